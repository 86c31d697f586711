// The panel models the simulator knows: for each model, whether it has a
// wheel (encoder) and takes the skin's outline as its window shape, the
// skin picture's file name, where the LCD goes in the skin and the
// rectangles of the keys on it. The command line picks a model and may
// replace its key rectangles, LCD place and skin (SimulatorArgs).
#pragma once

#include <array>
#include <cstdint>
#include <string>

// x, y, width, height in skin pixels. Key rectangles are client
// coordinates (y from the top) and inclusive on all four edges, so an
// all-zero rectangle never matches. The LCD rectangle's x and y address the
// skin's pixel data as stored (y counts rows from the bottom); its width and
// height are the LCD's size in panel pixels.
struct SkinRect {
    int16_t x = 0;
    int16_t y = 0;
    int16_t cx = 0;
    int16_t cy = 0;

    bool operator==(const SkinRect&) const = default;
};

constexpr int kSkinKeyCount = 32;
using SkinKeyTable = std::array<SkinRect, kSkinKeyCount>;

struct SkinModel {
    static constexpr uint32_t kFlagWheel = 0x1;   // wheel messages turn the encoder
    static constexpr uint32_t kFlagOutline = 0x2; // the window takes the skin's outline

    uint32_t flags = 0;
    std::string skinName; // empty: no record
    SkinRect lcd;
    SkinKeyTable keys{};

    bool operator==(const SkinModel&) const = default;
};

constexpr int kSkinModelCount = 32;
constexpr int kKeyTableCount = 2;
constexpr int kLcdTableCount = 1;
// Rectangle 31 of a key table is the encoder knob: it acts as the enter key.
constexpr int kKnobRect = 31;
constexpr int kKnobKeyBit = 6;

// The built-in record of model 0..31 (an empty record for a model without
// one or an index outside the table).
const SkinModel& GetBuiltinModel(int index);
// Key table 0 or 1; table 0 for any other number.
const SkinKeyTable& GetKeyTable(int index);
// LCD table entry 0; entry 0 for any other number.
const SkinRect& GetLcdRect(int index);

// The key bit rectangle `rect` sets (rectangle 31, the knob: bit 6).
int KeyBitOfRect(int rect);
// The key bit of the first of the 32 rectangles that holds the client point
// (x, y), edges included; -1 when none does.
int HitTestKey(const SkinKeyTable& keys, int x, int y);

// The encoder steps one wheel message of a model gives from its vertical
// movement: +1 up, -1 down (one step per message, whatever its size); 0
// when the model has no wheel and when nothing moved vertically (a
// sideways turn, or the empty messages touchpads send when a gesture starts
// and ends).
int WheelStepOf(uint32_t modelFlags, int deltaY);
