// The simulator's skins: the pictures of the two built-in panel models,
// drawn from the simulator's own model table so that the LCD window and
// every key sit exactly on their rectangles. A light grey panel with a dark
// outline and rounded corners (the window takes its shape from the
// outline), the model's name, a dark bezel around the LCD window (shown in
// the LCD's unlit green), light key caps with a dark border and their labels
// in the editor's 16-pixel dot font (arrows for the four arrow keys) and,
// on the model with an encoder, the knob.
#pragma once

#include "PngWriter.h"
#include "SkinModels.h"

#include <string>
#include <vector>

constexpr int kSkinWidth = 720;
constexpr int kSkinHeight = 372;

struct SkinPicture {
    std::string fileName; // under lib/
    RgbImage picture;
};

RgbImage DrawSkin(const SkinModel& model, const std::string& modelName);
// The skins of models 1 and 2.
std::vector<SkinPicture> GenerateSkins();

// What a key with this code shows: its label ("" for the arrow keys 2-5
// and for codes without a key).
const char* SkinKeyLabel(int code);
