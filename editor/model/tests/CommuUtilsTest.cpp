/*
 * Checks the conversions between a port setting's text, its table index and the value compiled for
 * the panel. Parsers turn text into an index, and the compile functions and text lists start from
 * that same index, so the tests pin the numbering they share. Each conversion is tried inside its
 * table and, for parsers, compile values and serial texts, outside it. A recording sink stands in
 * for the message output where reports matter, so a test can require silence for good input and
 * one exact message for bad input.
 */
#include "CommuUtils.h"

#include "CatalogueHome.h"
#include "Messages.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// One accepted word and the index it must give. The parser name is only a label for failure
// output, needed because the same word can mean different indexes: "Word" is 1 as an address width
// but 2 as an address mode.
struct ParseCase {
    const char* parser;
    std::function<int(const CString&)> parse;
    const char16_t* text;
    int index;
};

// Several spellings may share an index: RS485-2 and RS485 both give 1, while RS485-4 and RS422
// both give 2.
TEST(CommuUtilsTest, ParsersAcceptTheirWordsInAnyCase)
{
    const ParseCase cases[] = {
        {"serial", CommuUtils::TransSerialType, u"RS232", 0},
        {"serial", CommuUtils::TransSerialType, u"rs232", 0},
        {"serial", CommuUtils::TransSerialType, u"RS485-2", 1},
        {"serial", CommuUtils::TransSerialType, u"RS485", 1},
        {"serial", CommuUtils::TransSerialType, u"rs485-4", 2},
        {"serial", CommuUtils::TransSerialType, u"RS422", 2},
        {"baud", CommuUtils::TransBaudRate, u"1200", 0},
        {"baud", CommuUtils::TransBaudRate, u"9600", 3},
        {"baud", CommuUtils::TransBaudRate, u"115200", 7},
        {"baud", CommuUtils::TransBaudRate, u"187500", 8},
        {"data", CommuUtils::TransDataBit, u"7", 0},
        {"data", CommuUtils::TransDataBit, u"8", 1},
        {"stop", CommuUtils::TransStopBit, u"1", 0},
        {"stop", CommuUtils::TransStopBit, u"2", 1},
        {"width", CommuUtils::TransAddressWidth, u"bit", 0},
        {"width", CommuUtils::TransAddressWidth, u"Word", 1},
        {"width", CommuUtils::TransAddressWidth, u"DWORD", 2},
        {"radix", CommuUtils::TransDataMode, u"oct", 0},
        {"radix", CommuUtils::TransDataMode, u"DEC", 1},
        {"radix", CommuUtils::TransDataMode, u"Hex", 2},
        {"mode", CommuUtils::TransAddressMode, u"BIT", 0},
        {"mode", CommuUtils::TransAddressMode, u"byte", 1},
        {"mode", CommuUtils::TransAddressMode, u"WORD", 2},
        {"mode", CommuUtils::TransAddressMode, u"dword", 3},
    };
    // The sink is declared before the scope that refers to it, so it is destroyed after that scope
    // ends.
    RecordingMessageSink sink;
    ScopedMessageSink scope(sink);
    for (const ParseCase& c : cases)
        EXPECT_EQ(c.parse(c.text), c.index) << c.parser << " " << CString(c.text).ToUtf8();
    EXPECT_TRUE(sink.Records().empty());
}

// Index 0 is also a valid result, so the message is the only sign that a word was refused.
// Matching ignores case but does not trim: " 9600" is refused, and its message keeps both the
// separator and the word's own space.
TEST(CommuUtilsTest, ParsersReportWordsOutsideTheirTableAndGiveEntryZero)
{
    const struct {
        std::function<int(const CString&)> parse;
        const char16_t* text;
        const char16_t* message;
    } cases[] = {
        {CommuUtils::TransSerialType, u"RS485-3", u"TransSerialType Error: RS485-3"},
        {CommuUtils::TransSerialType, u"", u"TransSerialType Error: "},
        {CommuUtils::TransBaudRate, u"192000", u"TransBaudRate Error: 192000"},
        {CommuUtils::TransBaudRate, u" 9600", u"TransBaudRate Error:  9600"},
        {CommuUtils::TransDataBit, u"9", u"TransDataBit Error: 9"},
        {CommuUtils::TransStopBit, u"1.5", u"TransStopBit Error: 1.5"},
        {CommuUtils::TransAddressWidth, u"qword", u"TransAddressWidth Error: qword"},
        {CommuUtils::TransDataMode, u"BIN", u"TransDataMode Error: BIN"},
        {CommuUtils::TransAddressMode, u"NIBBLE", u"TransAddressMode Error: NIBBLE"},
    };
    for (const auto& c : cases) {
        // A fresh sink for each case makes the count below belong to this one call.
        RecordingMessageSink sink;
        ScopedMessageSink scope(sink);
        EXPECT_EQ(c.parse(c.text), 0);
        // Stops the test unless exactly one message came, since reading entry 0 of an empty list
        // would be undefined.
        ASSERT_EQ(sink.Texts().size(), 1u);
        EXPECT_EQ(sink.Texts()[0], c.message);
    }
}

TEST(CommuUtilsTest, CompileValuesFollowTheTables)
{
    RecordingMessageSink sink;
    ScopedMessageSink scope(sink);
    // RS485 compiles as 2 and RS422 as 1: the panel's numbering, not the index.
    EXPECT_EQ(CommuUtils::SerialTypeCompileValue(0), 0);
    EXPECT_EQ(CommuUtils::SerialTypeCompileValue(1), 2);
    EXPECT_EQ(CommuUtils::SerialTypeCompileValue(2), 1);
    EXPECT_EQ(CommuUtils::DataBitCompileValue(0), 7);
    EXPECT_EQ(CommuUtils::DataBitCompileValue(1), 8);
    // Parity compiles to a character code rather than a number, in the order none, odd, even.
    EXPECT_EQ(CommuUtils::VerifyBitCompileValue(0), 'N');
    EXPECT_EQ(CommuUtils::VerifyBitCompileValue(1), 'O');
    EXPECT_EQ(CommuUtils::VerifyBitCompileValue(2), 'E');
    EXPECT_EQ(CommuUtils::StopBitCompileValue(0), 1);
    EXPECT_EQ(CommuUtils::StopBitCompileValue(1), 2);
    const int bauds[] = {1200, 2400, 4800, 9600, 19200, 38400, 57600, 115200, 187500};
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(CommuUtils::BaudRateCompileValue(i), bauds[i]);
    EXPECT_TRUE(sink.Records().empty());
}

// An index outside the table reports itself and gives the compile value of entry 0, which need not
// be 0: data bits -1 gives 7, and baud index 9, one past the end, gives 1200.
TEST(CommuUtilsTest, CompileValuesReportIndexesOutsideTheirTable)
{
    const struct {
        std::function<int(int)> map;
        int index;
        int fallback;
        const char16_t* message;
    } cases[] = {
        {CommuUtils::SerialTypeCompileValue, 3, 0, u"[CommuUtils::SerialTypeCompileValue]Not support: 3"},
        {CommuUtils::DataBitCompileValue, -1, 7, u"[CommuUtils::DataBitCompileValue]Not support: -1"},
        {CommuUtils::VerifyBitCompileValue, 3, 'N', u"[CommuUtils::VerifyBitCompileValue]Not support: 3"},
        {CommuUtils::BaudRateCompileValue, 9, 1200, u"[CommuUtils::BaudRateCompileValue]Not support: 9"},
        {CommuUtils::StopBitCompileValue, 2, 1, u"[CommuUtils::StopBitCompileValue]Not support: 2"},
    };
    for (const auto& c : cases) {
        RecordingMessageSink sink;
        ScopedMessageSink scope(sink);
        EXPECT_EQ(c.map(c.index), c.fallback);
        ASSERT_EQ(sink.Texts().size(), 1u);
        EXPECT_EQ(sink.Texts()[0], c.message);
    }
}

TEST(CommuUtilsTest, TextsAreListedInIndexOrder)
{
    EXPECT_EQ(CommuUtils::SerialTypeText(0), u"RS232");
    EXPECT_EQ(CommuUtils::SerialTypeText(1), u"RS485");
    EXPECT_EQ(CommuUtils::SerialTypeText(2), u"RS422");
    // Texts outside the table come back as a visible word on both sides of the range, unlike the
    // compile values, which fall back to entry 0.
    EXPECT_EQ(CommuUtils::SerialTypeText(3), u"ERROR");
    EXPECT_EQ(CommuUtils::SerialTypeText(-1), u"ERROR");
    // A catalogue default "RS485-4" is shown as "RS422".
    EXPECT_EQ(CommuUtils::SerialTypeText(CommuUtils::TransSerialType(u"RS485-4")), u"RS422");

    const std::vector<CString> bauds = CommuUtils::BaudRateTexts();
    ASSERT_EQ(bauds.size(), 9u);
    // Round trip: each listed text must parse back to its own position, as "9600" at position 3
    // gives 3. Reordering the list without the parser would break this.
    for (size_t i = 0; i < bauds.size(); ++i)
        EXPECT_EQ(CommuUtils::TransBaudRate(bauds[i]), static_cast<int>(i));
    EXPECT_EQ(CommuUtils::DataBitTexts(), (std::vector<CString>{u"7", u"8"}));
    EXPECT_EQ(CommuUtils::StopBitTexts(), (std::vector<CString>{u"1", u"2"}));
    EXPECT_EQ(CommuUtils::VerifyBitTexts(), (std::vector<CString>{u"无校验", u"奇校验", u"偶校验"}));
}

} // namespace
