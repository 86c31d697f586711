/*
 * Checks how CPLCConfig turns an XML protocol file into numeric settings and three register lists,
 * and how register types are then found by name. Some tests load the complete sample from the
 * fixture catalogue; others write a small file into a temporary folder to vary one detail. An
 * unknown word is reported to the message sink and loading goes on, while broken XML makes LoadCfg
 * return false and leaves the earlier contents. The recording sink therefore has to be in place
 * before LoadCfg runs.
 */
#include "PLCConfig.h"

#include "CatalogueHome.h"
#include "Messages.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

namespace {

CString FullSample()
{
    return CString::FromUtf8(FixtureCatalogue() + "/lib/plc/makerA/full.CFG");
}

// A protocol file with the given register types and nothing else.
std::string ProtocolWith(const std::string& body)
{
    // The four serial defaults are filled in because LoadCfg reports each one that is empty, and
    // such extra messages would upset the tests that compare or count the reports.
    return "<PLC ID=\"1\" PLCName=\"P\"><SerialPort><DefaultParam><Type>RS232</Type><Baud>9600</Baud>"
           "<ByteSize>8</ByteSize><StopBits>1</StopBits></DefaultParam></SerialPort>" +
           body + "</PLC>";
}

void ExpectType(const PLCRegType* type, int id, const char16_t* name, int width, int bigEndian, int minAddress,
                int maxAddress, int radix, int mode)
{
    // The pointer is dereferenced below, so a null has to end the helper here. ASSERT leaves only
    // this function; the calling test goes on.
    ASSERT_NE(type, nullptr) << CString(name).ToUtf8();
    EXPECT_EQ(type->m_nId, id);
    EXPECT_EQ(type->m_strName, name);
    EXPECT_EQ(type->m_nWidth, width);
    EXPECT_EQ(type->m_bBigEndian, bigEndian);
    EXPECT_EQ(type->m_nMinAddress, minAddress);
    EXPECT_EQ(type->m_nMaxAddress, maxAddress);
    EXPECT_EQ(type->m_nAddressRadix, radix);
    EXPECT_EQ(type->m_nAddressMode, mode);
}

TEST(PLCConfigTest, EveryItemOfACompleteFileIsMapped)
{
    RecordingMessageSink sink;
    // Declared after the sink, so it is destroyed first and the sink outlives its use.
    ScopedMessageSink scope(sink);
    CPLCConfig config;
    ASSERT_TRUE(config.LoadCfg(FullSample()));
    EXPECT_TRUE(sink.Records().empty());

    EXPECT_EQ(config.m_nId, 7);
    EXPECT_EQ(config.m_strName, u"Full Sample");
    EXPECT_EQ(config.m_SupportList, (std::vector<CString>{u"Model One", u"Model Two"}));
    EXPECT_EQ(config.m_nStationMax, 31);
    EXPECT_EQ(config.m_nStationMin, 2);
    EXPECT_EQ(config.m_nStationDefault, 5);
    EXPECT_EQ(config.m_bSlave, 1); // "slave" in lower case
    // The serial type, baud rate, data bits and stop bits are stored as codes, not as the values
    // in the file: 19200 becomes 4, 7 data bits become 0 and 2 stop bits become 1.
    EXPECT_EQ(config.m_nSerialType, 2); // "rs485-4"
    EXPECT_EQ(config.m_nBaudRate, 4);   // 19200
    EXPECT_EQ(config.m_nDataBit, 0);    // 7
    EXPECT_EQ(config.m_nVerifyBit, 1);  // a plain number
    EXPECT_EQ(config.m_nStopBit, 1);    // 2
    EXPECT_EQ(config.m_nTimeout, 1500);
    EXPECT_EQ(config.m_nProtocolTimeout1, 11);
    EXPECT_EQ(config.m_nProtocolTimeout2, -12);
    EXPECT_EQ(config.m_nPackMaxWord, 64);
    EXPECT_EQ(config.m_nPackMaxBit, 256);
    EXPECT_EQ(config.m_nWordInterval, 6);
    EXPECT_EQ(config.m_nBitInterval, 24);
    EXPECT_EQ(config.m_nCommInterval, 300);

    // ASSERT rather than EXPECT, since the checks below index these lists and would read past the
    // end of a shorter one.
    ASSERT_EQ(config.m_BitRegs.size(), 3u);
    ASSERT_EQ(config.m_WordRegs.size(), 2u);
    ASSERT_EQ(config.m_DWordRegs.size(), 2u);
    // The width code matches the list a type lands in: 0 for bits, 1 for words, 2 for double
    // words.
    ExpectType(&config.m_BitRegs[0], 10, u"X", 0, 0, 0, 377, 0, 0);
    ExpectType(&config.m_BitRegs[1], 11, u"M", 0, 0, 0, 7999, 1, 0);
    ExpectType(&config.m_BitRegs[2], 12, u"D.B", 0, 0, 0, 7999, 1, 2);
    ExpectType(&config.m_WordRegs[0], 20, u"D", 1, 1, 0, 7999, 1, 2);
    ExpectType(&config.m_WordRegs[1], 21, u"C", 1, 0, 16, 255, 2, 1);
    ExpectType(&config.m_DWordRegs[0], 30, u"D", 2, 1, 0, 7998, 1, 3);
    ExpectType(&config.m_DWordRegs[1], 31, u"T", 2, 0, -5, 99, 1, 3); // BigEndian="2" is not 1

    // Sub-addresses: "NONE" (any case) has none, even with a length.
    EXPECT_EQ(config.m_BitRegs[0].m_bHasSub, 0);
    EXPECT_EQ(config.m_BitRegs[1].m_bHasSub, 0);
    const PLCRegType& bitInWord = config.m_BitRegs[2];
    EXPECT_EQ(bitInWord.m_bHasSub, 1);
    // The largest sub-address follows from the length in bits: 4 bits give 2^4 - 1 = 15.
    EXPECT_EQ(bitInWord.m_nSubLength, 4);
    EXPECT_EQ(bitInWord.m_nSubMin, 0);
    EXPECT_EQ(bitInWord.m_nSubMax, 15);
    EXPECT_EQ(bitInWord.m_nSubRadix, 1);
    const PLCRegType& indexed = config.m_WordRegs[1];
    EXPECT_EQ(indexed.m_bHasSub, 1);
    EXPECT_EQ(indexed.m_nSubMax, 7);
    EXPECT_EQ(indexed.m_nSubRadix, 2);
    EXPECT_EQ(indexed.m_bHasIndex, 1);
    EXPECT_EQ(indexed.m_nIndexRadix, 2);
    EXPECT_EQ(indexed.m_nIndexMin, 1);
    EXPECT_EQ(indexed.m_nIndexMax, 16);
    EXPECT_EQ(config.m_WordRegs[0].m_bHasIndex, 0);

    std::vector<CString> names;
    config.GetRegAddrNames(true, names);
    EXPECT_EQ(names, (std::vector<CString>{u"X", u"M", u"D.B"}));
    names.clear();
    config.GetRegAddrNames(false, names); // words first, then double words
    // "D" is listed twice because the lists keep the word and the double-word type, whereas the
    // lookup by name below can return only one of them.
    EXPECT_EQ(names, (std::vector<CString>{u"D", u"C", u"D", u"T"}));

    // The word map holds word and double-word types; the later "D" wins.
    EXPECT_EQ(config.FindRegAddr(false, u"D"), &config.m_DWordRegs[0]);
    // The result points into the config's own vector, so it must not be used after the config has
    // been cleared, reloaded or destroyed.
    EXPECT_EQ(config.FindRegAddr(false, u"T"), &config.m_DWordRegs[1]);
    EXPECT_EQ(config.FindRegAddr(false, u"C"), &config.m_WordRegs[1]);
    EXPECT_EQ(config.FindRegAddr(true, u"D.B"), &config.m_BitRegs[2]);
    // Bit names and word names are looked up separately: "D" exists only among the words and "X"
    // only among the bits.
    EXPECT_EQ(config.FindRegAddr(true, u"D"), nullptr);
    EXPECT_EQ(config.FindRegAddr(false, u"X"), nullptr);
    EXPECT_EQ(config.FindRegAddr(false, u"d"), nullptr); // names compare case-sensitively
    EXPECT_TRUE(config.HasRegAddrs());
}

TEST(PLCConfigTest, CopiesFindTheirOwnTypes)
{
    CPLCConfig original;
    ASSERT_TRUE(original.LoadCfg(FullSample()));
    const CPLCConfig copy = original;
    // Clearing the original first shows that the copy's lookup does not lean on the original's
    // lists. The address compared below must be that of the copy's own element.
    original.Clear();
    EXPECT_EQ(copy.FindRegAddr(false, u"D"), &copy.m_DWordRegs[0]);
    EXPECT_EQ(original.FindRegAddr(false, u"D"), nullptr);
}

TEST(PLCConfigTest, SlaveFlagNeedsTheWordSlave)
{
    // The word is compared without regard to case but as a whole, so the trailing blank in "Slave
    // " already makes it 0, just like a missing attribute or element.
    const struct {
        const char* droit;
        int slave;
    } cases[] = {
        {"<Droit Position=\"Slave\"/>", 1},
        {"<Droit Position=\"SLAVE\"/>", 1},
        {"<Droit Position=\"Master\"/>", 0},
        {"<Droit Position=\"Slave \"/>", 0},
        {"<Droit/>", 0},
        {"", 0},
    };
    TempFolder folder;
    for (const auto& c : cases) {
        folder.WriteFile("p.CFG", ProtocolWith(c.droit));
        CPLCConfig config;
        // A value that loading cannot produce here shows that LoadCfg writes the flag even when
        // the element is absent.
        config.m_bSlave = 7;
        ASSERT_TRUE(config.LoadCfg(folder.Text("p.CFG")));
        EXPECT_EQ(config.m_bSlave, c.slave) << c.droit;
    }
}

TEST(PLCConfigTest, MissingItemsReadAsZero)
{
    TempFolder folder;
    folder.WriteFile("empty.CFG", "<PLC/>");
    RecordingMessageSink sink;
    ScopedMessageSink scope(sink);
    CPLCConfig config;
    // An empty root element still counts as a successful load: missing items become 0 or an empty
    // text, and the reports do not change the return value.
    ASSERT_TRUE(config.LoadCfg(folder.Text("empty.CFG")));
    EXPECT_EQ(config.m_nId, 0);
    EXPECT_EQ(config.m_strName, u"");
    EXPECT_EQ(config.m_nStationDefault, 0);
    EXPECT_EQ(config.m_nTimeout, 0);
    EXPECT_FALSE(config.HasRegAddrs());
    // The four word-parsed serial defaults each report their empty text.
    EXPECT_EQ(sink.Texts(), (std::vector<CString>{u"TransSerialType Error: ", u"TransBaudRate Error: ",
                                                  u"TransDataBit Error: ", u"TransStopBit Error: "}));
}

TEST(PLCConfigTest, BadWordsAreReportedAndReadingGoesOn)
{
    TempFolder folder;
    // The first register has three unknown words and the second has none, so the second one
    // arriving intact shows that reading continued. The Slave type "none" is accepted in either
    // case and causes no report.
    folder.WriteFile("p.CFG", ProtocolWith(R"(<REG_ADDRs>
        <REG_ADDR ID="1" Name="Q" AddressWidth="QWORD"><MaxAddress>9</MaxAddress>
          <Mask><Master Type="BIN" Mode="NIBBLE"/><Slave Type="none"/></Mask></REG_ADDR>
        <REG_ADDR ID="2" Name="W" AddressWidth="WORD"><MaxAddress>99</MaxAddress>
          <Mask><Master Type="DEC" Mode="WORD"/><Slave Type="NONE"/></Mask></REG_ADDR>
      </REG_ADDRs>)"));
    RecordingMessageSink sink;
    ScopedMessageSink scope(sink);
    CPLCConfig config;
    ASSERT_TRUE(config.LoadCfg(folder.Text("p.CFG")));
    // The reports come in a fixed order, width, then type, then mode, each with the offending word
    // at its end.
    EXPECT_EQ(sink.Texts(), (std::vector<CString>{u"TransAddressWidth Error: QWORD", u"TransDataMode Error: BIN",
                                                  u"TransAddressMode Error: NIBBLE"}));
    ASSERT_EQ(config.m_BitRegs.size(), 1u); // the unknown width reads as entry 0, bit
    ASSERT_EQ(config.m_WordRegs.size(), 1u);
    EXPECT_EQ(config.m_WordRegs[0].m_nMaxAddress, 99);
}

TEST(PLCConfigTest, SubAddressLengthIsBounded)
{
    // The maximum is 2^length - 1 and has to fit a signed 32-bit int, which allows lengths from 0
    // to 31: 16 gives 65535 and 31 gives 2147483647. A length outside that range is moved to the
    // nearer end and reported once.
    const struct {
        const char* length;
        int used;
        int max;
        bool reported;
    } cases[] = {
        {"0", 0, 0, false},
        {"16", 16, 65535, false},
        {"31", 31, 2147483647, false},
        {"32", 31, 2147483647, true},
        {"1000", 31, 2147483647, true},
        {"-3", 0, 0, true},
    };
    TempFolder folder;
    for (const auto& c : cases) {
        // The raw string breaks off inside the Length attribute so that the value of the case can
        // be put between the quotes.
        folder.WriteFile("p.CFG", ProtocolWith(std::string(R"(<REG_ADDRs><REG_ADDR ID="1" Name="B" AddressWidth="BIT">
            <Mask><Master Type="DEC" Mode="WORD"/><Slave Type="DEC" Length=")") +
                                                c.length + "\"/></Mask></REG_ADDR></REG_ADDRs>"));
        // A new sink for each round keeps the count below to the reports of one file.
        RecordingMessageSink sink;
        ScopedMessageSink scope(sink);
        CPLCConfig config;
        ASSERT_TRUE(config.LoadCfg(folder.Text("p.CFG")));
        ASSERT_EQ(config.m_BitRegs.size(), 1u);
        EXPECT_EQ(config.m_BitRegs[0].m_nSubLength, c.used) << c.length;
        EXPECT_EQ(config.m_BitRegs[0].m_nSubMax, c.max) << c.length;
        EXPECT_EQ(sink.Records().size(), c.reported ? 1u : 0u) << c.length;
    }
}

TEST(PLCConfigTest, AFileThatFailsKeepsThePreviousContents)
{
    TempFolder folder;
    // REG_ADDRs is never closed, so the closing PLC tag does not match the open element.
    folder.WriteFile("bad.CFG", "<PLC ID=\"3\"><REG_ADDRs></PLC>");
    RecordingMessageSink sink;
    ScopedMessageSink scope(sink);
    CPLCConfig config;
    ASSERT_TRUE(config.LoadCfg(FullSample()));
    EXPECT_FALSE(config.LoadCfg(folder.Text("bad.CFG")));
    // Column 26 is the name in the closing tag: the two opening tags take 12 + 11 = 23 characters,
    // and "</" takes columns 24 and 25.
    EXPECT_EQ(sink.Texts(),
              std::vector<CString>{u"无法读取文件“" + folder.Text("bad.CFG") + u"”：第 1 行第 26 列的XML有误"});
    // The id is still 7 from the sample, although the broken file has a readable ID of 3 before
    // the error. Nothing of a failed file is taken over.
    EXPECT_EQ(config.m_nId, 7);
    EXPECT_EQ(config.m_BitRegs.size(), 3u);
}

TEST(PLCConfigTest, ClearEmptiesEverything)
{
    CPLCConfig config;
    ASSERT_TRUE(config.LoadCfg(FullSample()));
    config.Clear();
    EXPECT_FALSE(config.HasRegAddrs());
    EXPECT_EQ(config.m_nId, 0);
    EXPECT_TRUE(config.m_SupportList.empty());
    EXPECT_EQ(config.m_nTimeout, 0);
    // The lookup by name has to be emptied together with the lists, or it would still return a
    // type that no longer exists.
    EXPECT_EQ(config.FindRegAddr(true, u"X"), nullptr);
}

} // namespace
