/*
 * Translates serial-port settings between text, table index and compiled value. Catalogue words
 * become indexes by linear search in Translate or TransBaudRate, and indexes become image values
 * through CompileValue. The tables are linked only by position, so the texts, words and values of
 * one setting must keep the same index order; reordering one alone would silently change what a
 * stored index means.
 */
#include "CommuUtils.h"

#include "Messages.h"
#include "StringTable.h"

#include <array>
#include <span>

namespace {

// String-table ids of the parity texts "无校验", "奇校验", "偶校验".
constexpr unsigned kVerifyBitTextIds[] = {252, 253, 254};

// Parallel to kBaudRates: "19200" is found at index 4, and kBaudRates[4] is 19200. A new rate
// needs the same place in both arrays.
constexpr std::array<const char16_t*, 9> kBaudRateTexts = {
    u"1200", u"2400", u"4800", u"9600", u"19200", u"38400", u"57600", u"115200", u"187500"};
constexpr std::array<int, 9> kBaudRates = {1200, 2400, 4800, 9600, 19200, 38400, 57600, 115200, 187500};

// One accepted catalogue word and the index it stands for.
struct Word {
    const char16_t* text;
    int index;
};

// Several words may share an index. Whole words are compared, so "RS485" does not match "RS485-4"
// and the order of the entries does not matter.
constexpr Word kSerialTypeWords[] = {
    {u"RS232", 0}, {u"RS485-2", 1}, {u"RS485", 1}, {u"RS485-4", 2}, {u"RS422", 2}};
constexpr Word kDataBitWords[] = {{u"7", 0}, {u"8", 1}};
constexpr Word kStopBitWords[] = {{u"1", 0}, {u"2", 1}};
constexpr Word kAddressWidthWords[] = {{u"BIT", 0}, {u"WORD", 1}, {u"DWORD", 2}};
constexpr Word kDataModeWords[] = {{u"OCT", 0}, {u"DEC", 1}, {u"HEX", 2}};
constexpr Word kAddressModeWords[] = {{u"BIT", 0}, {u"BYTE", 1}, {u"WORD", 2}, {u"DWORD", 3}};

// The table words must be upper case, since only the input is converted: "rs485-4" is found as
// "RS485-4" and gives 2. The message shows the text as it was passed in.
int Translate(const CString& text, std::span<const Word> words, const char16_t* errorFormat)
{
    CString upper = text;
    upper.MakeUpper();
    for (const Word& word : words)
        if (upper == word.text)
            return word.index;
    ShowMessage(CString::Format(errorFormat, text));
    return 0;
}

// The span must not be empty, because values[0] is the fallback. The sign is tested before the
// cast, which would turn a negative index into a huge one.
int CompileValue(int index, std::span<const int> values, const char16_t* errorFormat)
{
    if (index >= 0 && static_cast<size_t>(index) < values.size())
        return values[static_cast<size_t>(index)];
    ShowMessage(CString::Format(errorFormat, index));
    return values[0];
}

} // namespace

namespace CommuUtils {

std::vector<CString> BaudRateTexts()
{
    return {kBaudRateTexts.begin(), kBaudRateTexts.end()};
}

std::vector<CString> DataBitTexts()
{
    // Same order as kDataBitWords and the values in DataBitCompileValue.
    return {u"7", u"8"};
}

std::vector<CString> StopBitTexts()
{
    return {u"1", u"2"};
}

std::vector<CString> VerifyBitTexts()
{
    std::vector<CString> texts;
    for (unsigned id : kVerifyBitTextIds)
        texts.push_back(LoadStringId(id));
    return texts;
}

CString SerialTypeText(int serialType)
{
    switch (serialType) {
    case 0: return u"RS232";
    case 1: return u"RS485";
    case 2: return u"RS422";
    // Unlike the parsers, this shows no message for an unknown index.
    default: return u"ERROR";
    }
}

int TransSerialType(const CString& text)
{
    return Translate(text, kSerialTypeWords, u"TransSerialType Error: %s");
}

int TransBaudRate(const CString& text)
{
    CString upper = text;
    upper.MakeUpper();
    for (size_t i = 0; i < kBaudRateTexts.size(); ++i)
        if (upper == kBaudRateTexts[i])
            return static_cast<int>(i);
    ShowMessage(CString::Format(u"TransBaudRate Error: %s", text));
    return 0;
}

int TransDataBit(const CString& text)
{
    return Translate(text, kDataBitWords, u"TransDataBit Error: %s");
}

int TransStopBit(const CString& text)
{
    return Translate(text, kStopBitWords, u"TransStopBit Error: %s");
}

int TransAddressWidth(const CString& text)
{
    return Translate(text, kAddressWidthWords, u"TransAddressWidth Error: %s");
}

int TransDataMode(const CString& text)
{
    return Translate(text, kDataModeWords, u"TransDataMode Error: %s");
}

int TransAddressMode(const CString& text)
{
    return Translate(text, kAddressModeWords, u"TransAddressMode Error: %s");
}

int SerialTypeCompileValue(int serialType)
{
    // The last two values run against the index order, so the index cannot be written to the image
    // directly.
    static constexpr int kValues[] = {0, 2, 1};
    return CompileValue(serialType, kValues, u"[CommuUtils::SerialTypeCompileValue]Not support: %d");
}

int DataBitCompileValue(int dataBit)
{
    static constexpr int kValues[] = {7, 8};
    return CompileValue(dataBit, kValues, u"[CommuUtils::DataBitCompileValue]Not support: %d");
}

int VerifyBitCompileValue(int verifyBit)
{
    // Character codes in the order of kVerifyBitTextIds; index 3 would be reported and compile as
    // 'N'.
    static constexpr int kValues[] = {'N', 'O', 'E'};
    return CompileValue(verifyBit, kValues, u"[CommuUtils::VerifyBitCompileValue]Not support: %d");
}

int BaudRateCompileValue(int baudRate)
{
    return CompileValue(baudRate, kBaudRates, u"[CommuUtils::BaudRateCompileValue]Not support: %d");
}

int StopBitCompileValue(int stopBit)
{
    static constexpr int kValues[] = {1, 2};
    return CompileValue(stopBit, kValues, u"[CommuUtils::StopBitCompileValue]Not support: %d");
}

} // namespace CommuUtils
