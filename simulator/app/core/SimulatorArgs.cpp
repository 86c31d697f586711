/*
 * Builds the record the window works from: a copy of a built-in model, changed by the layout and
 * then by the skin name. The built-in records themselves stay untouched.
 */
#include "SimulatorArgs.h"

#include "CString.h"
#include "ValueText.h"

#include <algorithm>

namespace {

int32_t ParseNumber(const std::string& text)
{
    return ParseLong32(CString::FromUtf8(text), 10);
}

// Flags are only added, so model 2 keeps its wheel with layout 0. Layout 17 (0x11) has key nibble
// 1 and LCD nibble 1: key table 1 exists, but the LCD falls back to entry 0.
void ApplyLayout(SkinModel& record, int32_t layout)
{
    const uint32_t keyNibble = static_cast<uint32_t>(layout) & 0x0F;
    const uint32_t lcdNibble = (static_cast<uint32_t>(layout) >> 4) & 0x0F;
    record.flags |= SkinModel::kFlagOutline;
    if (keyNibble == 1)
        record.flags |= SkinModel::kFlagWheel;
    record.keys = GetKeyTable(keyNibble < kKeyTableCount ? static_cast<int>(keyNibble) : 0);
    record.lcd = GetLcdRect(lcdNibble < kLcdTableCount ? static_cast<int>(lcdNibble) : 0);
}

} // namespace

SimulatorArgs ParseSimulatorArgs(const std::vector<std::string>& args)
{
    SimulatorArgs result;
    // The mask comes first: 33 becomes 1, while 32 becomes 0 and is raised to 1.
    if (!args.empty())
        result.model = std::clamp(ParseNumber(args[0]) & 0x1F, 1, 31);
    // Models without a record of their own would have no skin and no LCD.
    const SkinModel& builtin = GetBuiltinModel(result.model);
    result.record = builtin.skinName.empty() ? GetBuiltinModel(1) : builtin;
    if (args.size() >= 2)
        result.imagePath = args[1];
    if (args.size() >= 3)
        ApplyLayout(result.record, ParseNumber(args[2]));
    if (args.size() >= 4 && !args[3].empty())
        result.record.skinName = args[3];
    return result;
}
