/*
 * Builds the transfer settings in layers: defaults first, then the settings file, then environment
 * variables, each replacing what came before. LoadTransferSettings drives this, and the file and
 * the variables go through the same two value parsers, so both accept the same syntax. Each parser
 * fills a local copy and hands it over only at the end, so a failure leaves the caller's value
 * untouched and sets an error text, to which the outer levels add the line number and the file or
 * variable name.
 */
#include "TransferSettings.h"

#include "Paths.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr size_t kMaxSettingsFileSize = 64 * 1024;

// Returns -1 for a character that is no hex digit; both callers test for a negative value before
// using it.
int HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// '\r' counts as blank, so files with CRLF line ends parse like those with LF. '\n' does not:
// ParseTransferSettings splits on it first.
bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r';
}

// The result points into the caller's text and is valid only as long as that is; a text of blanks
// gives an empty view.
std::string_view Trim(std::string_view text)
{
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

// Exactly four hex digits.
bool ParseHex16(std::string_view text, uint16_t& value)
{
    if (text.size() != 4)
        return false;
    unsigned v = 0;
    for (char c : text) {
        const int digit = HexValue(c);
        if (digit < 0)
            return false;
        // For "1209" v runs 1, 18, 288, 4617, which is 0x1209. Four digits reach at most 0xFFFF,
        // so the cast below loses nothing.
        v = v * 16 + static_cast<unsigned>(digit);
    }
    value = static_cast<uint16_t>(v);
    return true;
}

} // namespace

ModeConstant DefaultModeConstant()
{
    return ModeConstant{0, 0, 0, 0, 0, 0};
}

TransferSettings DefaultTransferSettings()
{
    TransferSettings settings;
    // No ids: ids of other devices would let the tool talk to a device
    // that is not a panel.
    settings.usbIds.clear();
    settings.modeConstant = DefaultModeConstant();
    return settings;
}

std::string FormatUsbId(const UsbDeviceId& id)
{
    char text[16];
    std::snprintf(text, sizeof text, "%04x:%04x", id.vendorId, id.productId);
    return text;
}

bool ParseUsbIdList(std::string_view text, std::vector<UsbDeviceId>& ids, std::string& error)
{
    std::vector<UsbDeviceId> parsed;
    size_t pos = 0;
    while (pos < text.size()) {
        // Runs of separators are skipped one by one, so "a, b", doubled commas and a trailing
        // comma add no empty items.
        if (text[pos] == ',' || IsBlank(text[pos])) {
            ++pos;
            continue;
        }
        size_t end = pos;
        while (end < text.size() && text[end] != ',' && !IsBlank(text[end]))
            ++end;
        const std::string_view item = text.substr(pos, end - pos);
        UsbDeviceId id;
        // Nine characters are 4 + 1 + 4. The length test comes first, so item[4] and both substr
        // calls stay inside the item.
        if (item.size() != 9 || item[4] != ':' || !ParseHex16(item.substr(0, 4), id.vendorId) ||
            !ParseHex16(item.substr(5), id.productId)) {
            error = "USB标识'" + std::string(item) + "'无效（应为十六进制的vvvv:pppp）";
            return false;
        }
        // Tested before adding: the 32nd id is taken and a 33rd fails the whole list. Duplicates
        // are kept and count too.
        if (parsed.size() == kMaxUsbIds) {
            error = "USB标识多于" + std::to_string(kMaxUsbIds) + "个";
            return false;
        }
        parsed.push_back(id);
        pos = end;
    }
    ids = std::move(parsed);
    return true;
}

bool ParseModeConstant(std::string_view text, ModeConstant& constant, std::string& error)
{
    ModeConstant parsed{};
    size_t digits = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (IsBlank(c)) {
            // Spaces only between bytes, never inside one.
            if (digits % 2 != 0) {
                error = "模式常数'" + std::string(text) + "'无效";
                return false;
            }
            continue;
        }
        const int digit = HexValue(c);
        // The twelfth digit leaves `digits` at 12, so a thirteenth is refused here before it could
        // index past the sixth byte.
        if (digit < 0 || digits == 12) {
            error = "模式常数'" + std::string(text) + "'无效（应为六个十六进制字节）";
            return false;
        }
        // Two digits share the index digits / 2, the high one first: "1a" makes the byte 1, then 1
        // * 16 + 10 = 26. Digits 10 and 11 fill byte 5.
        parsed[digits / 2] = static_cast<uint8_t>(parsed[digits / 2] * 16 + digit);
        ++digits;
    }
    // Too few digits end here, and so does an empty text: unlike the id list, the constant has no
    // empty form.
    if (digits != 12) {
        error = "模式常数'" + std::string(text) + "'无效（应为六个十六进制字节）";
        return false;
    }
    constant = parsed;
    return true;
}

bool ParseTransferSettings(std::string_view text, TransferSettings& settings, std::string& error)
{
    TransferSettings result = settings;
    size_t lineNumber = 0;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        std::string_view line = Trim(text.substr(0, end));
        // The last line may lack its '\n'; the rest then becomes empty and the loop ends.
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        ++lineNumber;
        if (line.empty() || line.front() == '#')
            continue;
        // Only the first '=' splits the line. A '#' further along a line belongs to the value and
        // does not start a comment.
        const size_t equals = line.find('=');
        const std::string where = "第" + std::to_string(lineNumber) + "行：";
        if (equals == std::string_view::npos) {
            error = where + "应为“键 = 值”";
            return false;
        }
        const std::string_view key = Trim(line.substr(0, equals));
        const std::string_view value = Trim(line.substr(equals + 1));
        std::string valueError;
        bool ok = true;
        // A key given twice is no error: the later line replaces the earlier value as a whole.
        if (key == "usb_ids")
            ok = ParseUsbIdList(value, result.usbIds, valueError);
        else if (key == "mode_constant")
            ok = ParseModeConstant(value, result.modeConstant, valueError);
        else
            ok = false, valueError = "未知的设置项'" + std::string(key) + "'";
        if (!ok) {
            error = where + valueError;
            return false;
        }
    }
    settings = std::move(result);
    return true;
}

CString TransferSettingsPath()
{
    CString path;
    GetModulePath(path, true);
    return path + CString(u"lib/transfer.ini");
}

bool LoadTransferSettings(TransferSettings& settings, std::string& error)
{
    TransferSettings result = DefaultTransferSettings();
    const CString path = TransferSettingsPath();
    // A missing file is no error; the defaults then go on to the environment. A file that exists
    // but is bad fails the load, even if variables would have replaced its values.
    if (PathExists(path)) {
        CByteArray bytes;
        CString readError;
        if (!ReadFileBytes(path, bytes, readError, kMaxSettingsFileSize)) {
            error = path.ToUtf8() + ": " + readError.ToUtf8();
            return false;
        }
        const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
        std::string parseError;
        if (!ParseTransferSettings(text, result, parseError)) {
            error = path.ToUtf8() + ": " + parseError;
            return false;
        }
    }
    std::string variableError;
    // A variable that is set but empty still counts: it replaces the file's ids with an empty
    // list.
    if (const char* ids = std::getenv(kUsbIdsVariable)) {
        if (!ParseUsbIdList(ids, result.usbIds, variableError)) {
            error = std::string(kUsbIdsVariable) + ": " + variableError;
            return false;
        }
    }
    if (const char* constant = std::getenv(kModeConstantVariable)) {
        if (!ParseModeConstant(constant, result.modeConstant, variableError)) {
            error = std::string(kModeConstantVariable) + ": " + variableError;
            return false;
        }
    }
    settings = std::move(result);
    return true;
}
