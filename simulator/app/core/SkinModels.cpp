/*
 * Holds the built-in panel records and answers questions about them. A model's record is put
 * together from the tables once; the index look-ups fall back to a default entry or an empty
 * record, so callers get a valid reference for any number. HitTestKey turns a click into a key bit
 * through KeyBitOfRect.
 */
#include "SkinModels.h"

namespace {

constexpr SkinRect kLcdTable[kLcdTableCount] = {{93, 138, 192, 64}};

// Table 0: seven keys along the bottom (codes 1-7), alarm and clear
// (codes 8, 9) and the digits 1-9, 0 (codes 10-19) in a keypad on the
// right. Table 1 (with encoder): the same bottom row, alarm and clear beside
// the knob, and the knob itself.
constexpr SkinKeyTable kKeyTables[kKeyTableCount] = {
    {{
        {64, 300, 92, 44},  {168, 300, 68, 44}, {236, 300, 78, 44}, {314, 300, 78, 44},
        {392, 300, 68, 44}, {486, 300, 86, 44}, {580, 300, 82, 44}, {603, 226, 40, 40},
        {652, 226, 40, 40}, {554, 79, 40, 40},  {603, 79, 40, 40},  {652, 79, 40, 40},
        {554, 128, 40, 40}, {603, 128, 40, 40}, {652, 128, 40, 40}, {554, 177, 40, 40},
        {603, 177, 40, 40}, {652, 177, 40, 40}, {554, 226, 40, 40},
    }},
    {{
        {64, 300, 92, 44},  {168, 300, 68, 44}, {236, 300, 78, 44}, {314, 300, 78, 44},
        {392, 300, 68, 44}, {486, 300, 86, 44}, {580, 300, 82, 44}, {642, 240, 50, 30},
        {642, 78, 50, 30},  {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {},
        {572, 128, 100, 100},
    }},
};

SkinModel MakeModel(uint32_t flags, const char* skinName, int keyTable)
{
    SkinModel model;
    model.flags = flags;
    model.skinName = skinName;
    model.lcd = kLcdTable[0];
    model.keys = kKeyTables[keyTable];
    return model;
}

} // namespace

const SkinModel& GetBuiltinModel(int index)
{
    // Built on the first call and kept until the program ends, so returned references stay valid.
    // Callers tell the empty record by its empty skinName.
    static const SkinModel empty;
    static const SkinModel jr5043 = MakeModel(SkinModel::kFlagOutline, "jr5043.bmp", 0);
    static const SkinModel jr5043e = MakeModel(SkinModel::kFlagOutline | SkinModel::kFlagWheel, "jr5043e.bmp", 1);
    switch (index) {
    case 1:
        return jr5043;
    case 2:
        return jr5043e;
    default:
        return empty;
    }
}

const SkinKeyTable& GetKeyTable(int index)
{
    return kKeyTables[index == 1 ? 1 : 0];
}

const SkinRect& GetLcdRect(int)
{
    return kLcdTable[0];
}

int KeyBitOfRect(int rect)
{
    // In table 1, rectangle 6 of the bottom row and the knob thus set the same bit.
    return rect == kKnobRect ? kKnobKeyBit : rect;
}

int HitTestKey(const SkinKeyTable& keys, int x, int y)
{
    for (int i = 0; i < kSkinKeyCount; ++i) {
        const SkinRect& key = keys[static_cast<size_t>(i)];
        // The last column inside: rectangle 0 of (64, 300, 92, 44) covers x 64 to 155 and y 300 to
        // 343. An unused all-zero entry gets right = -1, so x >= 0 and x <= -1 cannot both hold.
        const int right = key.x + key.cx - 1;
        const int bottom = key.y + key.cy - 1;
        if (x >= key.x && x <= right && y >= key.y && y <= bottom)
            return KeyBitOfRect(i);
    }
    return -1;
}

int WheelStepOf(uint32_t modelFlags, int deltaY)
{
    if (!(modelFlags & SkinModel::kFlagWheel) || deltaY == 0)
        return 0;
    // A delta of 120 and one of 240 both give 1.
    return deltaY > 0 ? 1 : -1;
}
