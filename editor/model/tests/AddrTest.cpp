/*
 * Checks how a CAddr turns into its 12-byte register record, how it is stored and read back, and
 * how it reacts to lost registers, changed ports and port swaps. MakeAddr builds the input from an
 * AddrSpec, the test runs one CAddr operation, and ToBytes or ExpectSameAddr compares the outcome
 * with values written out by hand. The fixture supplies PLC ports with sample registers and a
 * message sink, m_sink, that collects what the code reports. Some tests also write shared state,
 * the published project or the port reset flags, and must do so before the call that reads it.
 */
#include "Addr.h"

#include "CatalogueHome.h"
#include "EditorState.h"
#include "KQ820Project.h"
#include "Messages.h"
#include "ProjectProcedures.h"
#include "SampleProtocolPorts.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

// The members of an address, all defaulting to a panel word LW 0.
struct AddrSpec {
    // Designated initializers have to follow declaration order in C++, so moving a field here
    // breaks the case tables that name the fields.
    int kind = kAddrWord;
    int port = kInternalPort;
    uint32_t station = 0;
    const char16_t* name = u"LW";
    int address = 0;
    int bitInWord = 0;
    int bit = 0;
    int bcd = 0;
    // Counts words, so a double word has to be given 2 explicitly; the odd-length case passes 3 on
    // purpose.
    int length = 1;
    int subIndex = 0;
    int subIndexValue = 0;
};

// Overwrites what the CAddr constructor chose, which depends on the published project. Only
// m_strSpare is left as constructed; tests that need a spare text set it afterwards.
CAddr MakeAddr(const AddrSpec& spec)
{
    CAddr addr;
    addr.m_nDataKind = spec.kind;
    addr.m_nPort = spec.port;
    addr.m_nStation = spec.station;
    addr.m_strRegName = spec.name;
    addr.m_nAddress = spec.address;
    addr.m_bBitInWord = spec.bitInWord;
    addr.m_nBit = spec.bit;
    addr.m_bBCD = spec.bcd;
    addr.m_nLength = spec.length;
    addr.m_bSubIndex = spec.subIndex;
    addr.m_nSubIndex = spec.subIndexValue;
    return addr;
}

// Copies the record into the vector type of the expected bytes, so that EXPECT_EQ can compare the
// two and print both on a mismatch.
Bytes ToBytes(const RegPrm& record)
{
    return Bytes(record.begin(), record.end());
}

// Uses EXPECT rather than ASSERT, so one run lists each member that differs. A member added to
// CAddr needs a line here as well, or the copy, storage and reset tests will not notice it.
void ExpectSameAddr(const CAddr& a, const CAddr& b)
{
    EXPECT_EQ(a.m_nDataKind, b.m_nDataKind);
    EXPECT_EQ(a.m_nPort, b.m_nPort);
    EXPECT_EQ(a.m_nStation, b.m_nStation);
    EXPECT_EQ(a.m_strRegName, b.m_strRegName);
    EXPECT_EQ(a.m_strSpare, b.m_strSpare);
    EXPECT_EQ(a.m_nAddress, b.m_nAddress);
    EXPECT_EQ(a.m_bBitInWord, b.m_bBitInWord);
    EXPECT_EQ(a.m_nBit, b.m_nBit);
    EXPECT_EQ(a.m_bSubIndex, b.m_bSubIndex);
    EXPECT_EQ(a.m_nSubIndex, b.m_nSubIndex);
    EXPECT_EQ(a.m_bBCD, b.m_bBCD);
    EXPECT_EQ(a.m_nLength, b.m_nLength);
}

// The cases rely on the registers of the inherited ports: D, D.B, DD, C and T on port 0, X and T
// on port 1, V.B on port 2, and nothing found on port 3.
class AddrTest : public SampleProtocolPorts {};

// One address and the complete 12-byte record it must give, multi-byte fields low byte first.
struct RegPrmCase {
    const char* label;
    AddrSpec spec;
    Bytes bytes;
};

// The address field joins word and bit according to the register's bit width. D.B 10.7 has 4 bits:
// 10 x 16 + 7 = 167 = 0xA7; V.B 20.6 has 3 bits: 20 x 8 + 6 = 166 = 0xA6. A sub-index is added on
// top: C 16 with sub-index 2 gives 16 + 200000 = 200016 = 0x030D50, stored as 50 0D 03. Units
// count double words for a double word, so length 3 becomes 2.
TEST_F(AddrTest, RegisterParameterMatchesTheRecordLayout)
{
    // [0] 3, [1] flags (0x80 BCD, 0x01 byte-swapped), [2] port, [3] station,
    // [4] register id, [5] size code + 16 x mode code, [6] u16 units,
    // [8] u32 address.
    const RegPrmCase cases[] = {
        {"LW.B 3.5: word x 16 + bit",
         {.kind = kAddrBit, .name = u"LW.B", .address = 3, .bitInWord = 1, .bit = 5},
         {0x03, 0x00, 0xFF, 0x00, 0xF9, 0x00, 0x01, 0x00, 0x35, 0x00, 0x00, 0x00}},
        {"LW double word 10, length 2: size 2, mode code 4, one unit",
         {.kind = kAddrDWord, .name = u"LW", .address = 10, .length = 2},
         {0x03, 0x00, 0xFF, 0x00, 0xFF, 0x42, 0x01, 0x00, 0x0A, 0x00, 0x00, 0x00}},
        {"RW 511 in BCD",
         {.kind = kAddrWord, .name = u"RW", .address = 511, .bcd = 1},
         {0x03, 0x80, 0xFF, 0x00, 0xFE, 0x22, 0x01, 0x00, 0xFF, 0x01, 0x00, 0x00}},
        {"RW.B 511.15",
         {.kind = kAddrBit, .name = u"RW.B", .address = 511, .bitInWord = 1, .bit = 15},
         {0x03, 0x00, 0xFF, 0x00, 0xF8, 0x00, 0x01, 0x00, 0xFF, 0x1F, 0x00, 0x00}},
        {"LW text of 5 words; a panel register never carries a station",
         {.kind = kAddrWord, .station = 7, .name = u"LW", .address = 200, .length = 5},
         {0x03, 0x00, 0xFF, 0x00, 0xFF, 0x22, 0x05, 0x00, 0xC8, 0x00, 0x00, 0x00}},
        {"LW.B 0.0 with sub-index 1: 800000",
         {.kind = kAddrBit, .name = u"LW.B", .bitInWord = 1, .subIndex = 1, .subIndexValue = 1},
         {0x03, 0x00, 0xFF, 0x00, 0xF9, 0x00, 0x01, 0x00, 0x00, 0x35, 0x0C, 0x00}},
        {"PLC bit X 100 on a bit-addressed type; station low byte",
         {.kind = kAddrBit, .port = 1, .station = 258, .name = u"X", .address = 100},
         {0x03, 0x00, 0x01, 0x02, 0x01, 0x00, 0x01, 0x00, 0x64, 0x00, 0x00, 0x00}},
        {"PLC D.B 10.7: word mode, 4-bit field",
         {.kind = kAddrBit, .port = 0, .station = 3, .name = u"D.B", .address = 10, .bitInWord = 1, .bit = 7},
         {0x03, 0x00, 0x00, 0x03, 0x02, 0x20, 0x01, 0x00, 0xA7, 0x00, 0x00, 0x00}},
        {"PLC V.B 20.6: byte-swapped, byte mode, 3-bit field",
         {.kind = kAddrBit, .port = 2, .station = 1, .name = u"V.B", .address = 20, .bitInWord = 1, .bit = 6},
         {0x03, 0x01, 0x02, 0x01, 0x03, 0x10, 0x01, 0x00, 0xA6, 0x00, 0x00, 0x00}},
        {"PLC D 1000: byte-swapped and BCD",
         {.kind = kAddrWord, .port = 0, .station = 3, .name = u"D", .address = 1000, .bcd = 1},
         {0x03, 0x81, 0x00, 0x03, 0x04, 0x22, 0x01, 0x00, 0xE8, 0x03, 0x00, 0x00}},
        {"PLC DD 70000: double word, double-word mode",
         {.kind = kAddrDWord, .port = 0, .station = 3, .name = u"DD", .address = 70000, .length = 2},
         {0x03, 0x00, 0x00, 0x03, 0x06, 0x44, 0x01, 0x00, 0x70, 0x11, 0x01, 0x00}},
        {"PLC DD with an odd length rounds the units up",
         {.kind = kAddrDWord, .port = 0, .station = 3, .name = u"DD", .address = 70000, .length = 3},
         {0x03, 0x00, 0x00, 0x03, 0x06, 0x44, 0x02, 0x00, 0x70, 0x11, 0x01, 0x00}},
        {"PLC word T on a bit-addressed type: mode code 0",
         {.kind = kAddrWord, .port = 1, .station = 3, .name = u"T", .address = 5},
         {0x03, 0x00, 0x01, 0x03, 0x07, 0x02, 0x01, 0x00, 0x05, 0x00, 0x00, 0x00}},
        {"PLC C 16 with sub-index 2: + 200000",
         {.kind = kAddrWord, .port = 0, .station = 3, .name = u"C", .address = 16, .subIndex = 1, .subIndexValue = 2},
         {0x03, 0x00, 0x00, 0x03, 0x05, 0x12, 0x01, 0x00, 0x50, 0x0D, 0x03, 0x00}},
        {"PLC D.B 10.7 with sub-index 2: + 2 x 800000",
         {.kind = kAddrBit, .port = 0, .station = 3, .name = u"D.B", .address = 10, .bitInWord = 1, .bit = 7,
          .subIndex = 1, .subIndexValue = 2},
         {0x03, 0x00, 0x00, 0x03, 0x02, 0x20, 0x01, 0x00, 0xA7, 0x6A, 0x18, 0x00}},
    };
    for (const RegPrmCase& c : cases) {
        SCOPED_TRACE(c.label);
        const CAddr addr = MakeAddr(c.spec);
        EXPECT_EQ(ToBytes(addr.GetRegPrm()), c.bytes);

        // Compiling a valid address appends the same record and changes nothing.
        CAddr compiled = addr;
        // Two bytes already in the image show that the record goes after them, at offset 2, with
        // neither overwriting nor alignment.
        CByteArray image = {0xAA, 0xBB};
        compiled.CompileForDspPrm(image);
        Bytes expected = {0xAA, 0xBB};
        expected.insert(expected.end(), c.bytes.begin(), c.bytes.end());
        EXPECT_EQ(image, expected);
        ExpectSameAddr(compiled, addr);
    }
    // Checked once after the loop: not one of the valid addresses may have produced a message.
    EXPECT_TRUE(m_sink.Texts().empty());
}

// The register id and the size code come from separate lookups by name, and each reports the
// unknown name itself, hence two messages for one record. The record is still built, with 0 for
// both values.
TEST_F(AddrTest, UnknownPanelRegisterNamesAreReportedTwiceAndCompileAsZero)
{
    const CAddr addr = MakeAddr({.kind = kAddrWord, .name = u"XW", .address = 4});
    // Register id 0; size code 0 with the word's mode code 2.
    EXPECT_EQ(ToBytes(addr.GetRegPrm()),
              (Bytes{0x03, 0x00, 0xFF, 0x00, 0x00, 0x20, 0x01, 0x00, 0x04, 0x00, 0x00, 0x00}));
    // The order is part of the expectation: the id lookup speaks before the type lookup.
    EXPECT_EQ(m_sink.Texts(), (std::vector<CString>{u"[CAddr::GetRegIdForRegPrm]Not support this register type: XW",
                                                     u"[CAddr::GetRegTypeForRegPrm]Not support this register type: XW"}));

    // Names are case-sensitive, and compiling keeps the name.
    m_sink.Clear();
    // The sink was cleared just before, so the count below covers this compile alone.
    CAddr lower = MakeAddr({.kind = kAddrWord, .name = u"lw"});
    CByteArray image;
    lower.CompileForDspPrm(image);
    EXPECT_EQ(image.size(), kRegPrmSize);
    // Compiling reports as often as one GetRegPrm call, and the 12-byte record is appended in
    // spite of the messages.
    EXPECT_EQ(m_sink.Texts().size(), 2u);
    EXPECT_EQ(lower.m_strRegName, u"lw");
}

// Unlike an unknown panel name, a PLC register missing from the protocol is silent. GetRegPrm also
// keeps port 1, station 3 and address 9 as they are; replacing the register by LW 0 is left to
// CompileForDspPrm.
TEST_F(AddrTest, MissingPlcRegisterBuildsARecordWithoutResetOrMessage)
{
    const CAddr addr = MakeAddr({.kind = kAddrWord, .port = 1, .station = 3, .name = u"Q", .address = 9});
    EXPECT_EQ(addr.FindPlcRegister(), nullptr);
    // Register id 0 and the word's codes.
    EXPECT_EQ(ToBytes(addr.GetRegPrm()),
              (Bytes{0x03, 0x00, 0x01, 0x03, 0x00, 0x22, 0x01, 0x00, 0x09, 0x00, 0x00, 0x00}));
    // A bit type is not found under a word address.
    EXPECT_EQ(MakeAddr({.kind = kAddrWord, .port = 1, .name = u"X"}).FindPlcRegister(), nullptr);
    // The same name on the same port is found once the kind is a bit, so the lookup depends on
    // kind as well as name.
    EXPECT_NE(MakeAddr({.kind = kAddrBit, .port = 1, .name = u"X"}).FindPlcRegister(), nullptr);
    EXPECT_TRUE(m_sink.Texts().empty());
}

// The image takes LW/LW.B 0 for a register the protocol lacks; the address
// itself stays as stored, and FallBackIfLost (what working copies take)
// gives that panel register.
TEST_F(AddrTest, AVanishedRegisterCompilesAsLwZeroAndStaysAsStored)
{
    // `spec` is the stored address and `bytes` the image it compiles to; `name`, `bitInWord` and
    // `length` are what the address itself holds after FallBackIfLost.
    struct Case {
        const char* label;
        AddrSpec spec;
        const char16_t* name;
        int bitInWord;
        int length;
        Bytes bytes;
    };
    // The replacement depends on the kind only: words and double words take LW, bits take LW.B
    // with the bit-in-word flag. Length returns to the kind's default, so the double word of
    // length 4 ends with 2, and the BCD flag of the first case does not reach the record.
    const Case cases[] = {
        {"word register the protocol lacks",
         {.kind = kAddrWord, .port = 1, .station = 3, .name = u"Q", .address = 9, .bcd = 1},
         u"LW", 0, 1,
         {0x03, 0x00, 0xFF, 0x00, 0xFF, 0x22, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00}},
        {"double word",
         {.kind = kAddrDWord, .port = 0, .station = 3, .name = u"DX", .address = 9, .length = 4},
         u"LW", 0, 2,
         {0x03, 0x00, 0xFF, 0x00, 0xFF, 0x42, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00}},
        {"bit on the CAN port, which has no protocol",
         {.kind = kAddrBit, .port = 3, .station = 3, .name = u"X", .address = 9},
         u"LW.B", 1, 1,
         {0x03, 0x00, 0xFF, 0x00, 0xF9, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00}},
        {"port number outside 0..3 from a damaged file",
         {.kind = kAddrWord, .port = 9, .station = 3, .name = u"D", .address = 9},
         u"LW", 0, 1,
         {0x03, 0x00, 0xFF, 0x00, 0xFF, 0x22, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00}},
        {"negative port number other than -1",
         {.kind = kAddrWord, .port = -7, .name = u"D"},
         u"LW", 0, 1,
         {0x03, 0x00, 0xFF, 0x00, 0xFF, 0x22, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        CAddr addr = MakeAddr(c.spec);
        CByteArray image;
        addr.CompileForDspPrm(image);
        EXPECT_EQ(image, c.bytes);
        // These checks have to come before FallBackIfLost, which changes the same object; they
        // show that compiling used the replacement without storing it.
        EXPECT_EQ(addr.m_nPort, c.spec.port);
        EXPECT_EQ(addr.m_strRegName, c.spec.name);
        EXPECT_EQ(addr.m_nAddress, c.spec.address);
        addr.FallBackIfLost();
        EXPECT_EQ(addr.m_nPort, kInternalPort);
        // The kind survives the fallback, because it decides which panel register is taken; port,
        // station, name, address and BCD do not.
        EXPECT_EQ(addr.m_nDataKind, c.spec.kind);
        EXPECT_EQ(addr.m_nStation, 0u);
        EXPECT_EQ(addr.m_strRegName, c.name);
        EXPECT_EQ(addr.m_nAddress, 0);
        EXPECT_EQ(addr.m_bBitInWord, c.bitInWord);
        EXPECT_EQ(addr.m_bBCD, 0);
        EXPECT_EQ(addr.m_nLength, c.length);
    }
    EXPECT_TRUE(m_sink.Texts().empty());
}

// With a port number that belongs to no port, the lookup yields null, and what depends on the
// register falls back: id 0, no byte swap, no bit shift.
TEST_F(AddrTest, InvalidPortNumbersNeverReachAConfiguration)
{
    // 4 lies just past the CAN port and -2 just below the panel's -1, so both edges of the valid
    // range are covered.
    for (int port : {4, 9, -2, 1000}) {
        SCOPED_TRACE(port);
        const CAddr addr = MakeAddr({.kind = kAddrBit, .port = port, .name = u"D.B", .address = 2, .bitInWord = 1,
                                     .bit = 1});
        EXPECT_EQ(addr.FindPlcRegister(), nullptr);
        const RegPrm record = addr.GetRegPrm();
        // The record keeps only the low byte of the port: 1000 = 0x3E8 leaves 0xE8, and -2 leaves
        // 0xFE.
        EXPECT_EQ(record[2], static_cast<uint8_t>(port));
        EXPECT_EQ(record[4], 0);
        EXPECT_FALSE(addr.IsByteSwapped());
        // No bit field is known, so the word is not shifted.
        EXPECT_EQ(addr.GetRecordAddress(), 3u);
    }
}

// The count is the number of address units one value covers, so it follows the size of the unit: a
// 16-bit word takes 1 unit in word mode, 2 in byte mode and 16 in bit mode. A double word in
// double-word units is 1, not 2, and a panel bit gives 0.
TEST_F(AddrTest, RegisterCountPerValueFollowsTheAddressUnit)
{
    struct Case {
        AddrSpec spec;
        int count;
    };
    const Case cases[] = {
        {{.kind = kAddrWord, .name = u"LW"}, 1},
        {{.kind = kAddrDWord, .name = u"LW", .length = 2}, 1},
        {{.kind = kAddrBit, .name = u"LW.B", .bitInWord = 1}, 0},
        {{.kind = kAddrWord, .port = 0, .name = u"D"}, 1},            // word mode
        {{.kind = kAddrWord, .port = 0, .name = u"C"}, 2},            // byte mode
        {{.kind = kAddrDWord, .port = 0, .name = u"DD", .length = 2}, 1}, // double-word mode
        {{.kind = kAddrWord, .port = 0, .name = u"T"}, 16},           // bit mode: the word's bits
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(CString(c.spec.name).ToUtf8());
        EXPECT_EQ(MakeAddr(c.spec).GetRegisterCount(), c.count);
    }
}

// The constructor alone already yields a usable bit address on the panel, the same state for a bit
// that Init gives the other kinds.
TEST_F(AddrTest, InitWithoutProjectGivesPanelRegisters)
{
    CAddr bit;
    EXPECT_EQ(bit.m_nDataKind, kAddrBit);
    EXPECT_EQ(bit.m_nPort, kInternalPort);
    EXPECT_EQ(bit.m_strRegName, u"LW.B");
    EXPECT_EQ(bit.m_bBitInWord, 1);
    EXPECT_EQ(bit.m_nLength, 1);

    // Init starts over from whatever the address held.
    CAddr addr = MakeAddr({.kind = kAddrWord, .port = 2, .station = 9, .name = u"D", .address = 5, .bitInWord = 1,
                           .bit = 3, .bcd = 1, .length = 7, .subIndex = 1, .subIndexValue = 4});
    // MakeAddr has no field for the spare text, so it is set here; the comparison below then shows
    // that Init clears it too.
    addr.m_strSpare = u"spare";
    addr.Init(kAddrDWord, false);
    ExpectSameAddr(addr, MakeAddr({.kind = kAddrDWord, .name = u"LW", .length = 2}));

    // A second Init on the same object must bring the length back from 2 to 1.
    addr.Init(kAddrWord, false);
    ExpectSameAddr(addr, MakeAddr({.kind = kAddrWord, .name = u"LW"}));
}

// Init looks through the ports of the published project from the lowest number up and takes the
// station from the protocol of the port it finds. The project is therefore published again after
// each change, before the next address is initialised.
TEST_F(AddrTest, InitTakesTheLowestUsedPortWithItsDefaultStation)
{
    CKQ820Project project;
    project.m_nHardwareId = 2;
    PublishProject(project);

    // No used port: a panel register.
    CAddr none;
    none.Init(kAddrWord, false);
    EXPECT_EQ(none.m_nPort, kInternalPort);
    EXPECT_EQ(none.m_nStation, 0u);

    // COM1 and CAN used, COM0 not: port 1 with protocol 40's station 3.
    project.m_Com[1].m_bEnable = 1;
    project.m_Com[1].m_nPlcId = 40;
    project.m_Can.m_bEnable = 1;
    project.m_Can.m_nPlcId = 41;
    ASSERT_TRUE(PublishProject(project));
    CAddr word;
    word.Init(kAddrWord, false);
    EXPECT_EQ(word.m_nPort, 1);
    EXPECT_EQ(word.m_nStation, 3u);
    // Only port and station follow the project; the name stays that of the panel register, even on
    // a PLC port.
    EXPECT_EQ(word.m_strRegName, u"LW");
    // The constructor consults the project as well, so a plain declaration can land on a PLC port.
    CAddr bit;
    EXPECT_EQ(bit.m_nPort, 1);
    EXPECT_EQ(bit.m_strRegName, u"LW.B");

    // The internal-only flag keeps it a panel register.
    CAddr internal;
    internal.Init(kAddrWord, true);
    EXPECT_EQ(internal.m_nPort, kInternalPort);
    EXPECT_EQ(internal.m_nStation, 0u);

    // Only the CAN port used: port 3 with protocol 41's station 9.
    project.m_Com[1].m_bEnable = 0;
    ASSERT_TRUE(PublishProject(project));
    CAddr can;
    can.Init(kAddrDWord, false);
    EXPECT_EQ(can.m_nPort, kCanPort);
    EXPECT_EQ(can.m_nStation, 9u);
    EXPECT_EQ(can.m_nLength, 2);
}

// Pins the stored bytes so that existing projects stay readable: thirteen fields, integers as four
// bytes low byte first, texts as FF FE FF, a length and UTF-16 units.
TEST_F(AddrTest, StoredFormIsVersionTwo)
{
    // The station has four different bytes, so a wrong byte order or a cut to fewer bytes would
    // show.
    CAddr addr = MakeAddr({.kind = kAddrWord, .port = 2, .station = 0x01020304, .name = u"D", .address = 1000,
                           .bcd = 1, .subIndex = 1, .subIndexValue = 2});
    addr.m_strSpare = u"s";
    CClassRegistry registry;
    CArchive out(registry);
    addr.Serialize(out);
    const Bytes expected = {
        0x02, 0x00, 0x00, 0x00,                          // version
        0x01, 0x00, 0x00, 0x00,                          // word
        0x02, 0x00, 0x00, 0x00,                          // port
        0x04, 0x03, 0x02, 0x01,                          // station
        0xFF, 0xFE, 0xFF, 0x01, 0x44, 0x00,              // "D"
        0xFF, 0xFE, 0xFF, 0x01, 0x73, 0x00,              // "s"
        0xE8, 0x03, 0x00, 0x00,                          // address
        0x00, 0x00, 0x00, 0x00,                          // bit in word
        0x00, 0x00, 0x00, 0x00,                          // bit
        0x01, 0x00, 0x00, 0x00,                          // BCD
        0x01, 0x00, 0x00, 0x00,                          // length
        0x01, 0x00, 0x00, 0x00,                          // sub-index flag
        0x02, 0x00, 0x00, 0x00,                          // sub-index
    };
    EXPECT_EQ(out.Bytes(), expected);

    CArchive in(registry, expected);
    CAddr read;
    read.Serialize(in);
    ExpectSameAddr(read, addr);
    // Reading must stop exactly at the end of its own 56 bytes, because an owner's data may follow
    // directly.
    EXPECT_EQ(in.Remaining(), 0u);

    // A later version reads the same way.
    Bytes later = expected;
    // Only the low byte of the version changes, from 2 to 7; the fields after it are still read as
    // version 2.
    later[0] = 7;
    CArchive inLater(registry, later);
    CAddr readLater;
    readLater.Serialize(inLater);
    ExpectSameAddr(readLater, addr);
}

// Version 1 ends after the length. A reader that went on to the sub-index fields would take the
// owner's bytes for them.
TEST_F(AddrTest, VersionOneHasNoSubIndex)
{
    const Bytes stored = {
        0x01, 0x00, 0x00, 0x00, // version 1
        0x00, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x00,
        0xFF, 0xFE, 0xFF, 0x04, 0x4C, 0x00, 0x57, 0x00, 0x2E, 0x00, 0x42, 0x00, // "LW.B"
        0xFF, 0xFE, 0xFF, 0x00,
        0x03, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x05, 0x00, 0x00, 0x00,
        0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00,
        0x09, 0x00, 0x00, 0x00, // what follows belongs to the owner
    };
    CClassRegistry registry;
    CArchive in(registry, stored);
    // Starts with a sub-index set, so the test fails if reading merely skips the two fields and
    // does not reset them.
    CAddr read = MakeAddr({.subIndex = 1, .subIndexValue = 6});
    read.Serialize(in);
    ExpectSameAddr(read, MakeAddr({.kind = kAddrBit, .name = u"LW.B", .address = 3, .bitInWord = 1, .bit = 5}));
    // The four bytes left are the trailing 9, untouched for the owner.
    EXPECT_EQ(in.Remaining(), 4u);
    // 53 is 3 x 16 + 5, the low byte of LW.B 3.5 without a sub-index.
    EXPECT_EQ(ToBytes(read.GetRegPrm())[8], 53);
}

TEST_F(AddrTest, TruncatedStoredFormIsAnArchiveError)
{
    CClassRegistry registry;
    CArchive out(registry);
    MakeAddr({.name = u"RW"}).Serialize(out);
    // The cuts fall before the version, inside it, one byte into the name (after four integers, 16
    // bytes) and one byte short of the end.
    for (size_t length : {size_t{0}, size_t{3}, size_t{17}, out.Bytes().size() - 1}) {
        SCOPED_TRACE(length);
        CArchive in(registry, Bytes(out.Bytes().begin(), out.Bytes().begin() + static_cast<long>(length)));
        CAddr read;
        EXPECT_THROW(read.Serialize(in), CArchiveException);
    }
}

// A flagged port turns its addresses into the default panel register of their kind; other
// addresses keep each member.
TEST_F(AddrTest, RefreshResetsAddressesOnFlaggedPortsOnly)
{
    // The flags are indexed by port number, so only port 1 is marked here.
    GetEditorState().g_bPortReset = {0, 1, 0, 0};
    CAddr onFlagged = MakeAddr({.kind = kAddrDWord, .port = 1, .station = 3, .name = u"DD", .address = 8, .length = 2});
    onFlagged.RefreshRegister();
    ExpectSameAddr(onFlagged, MakeAddr({.kind = kAddrDWord, .name = u"LW", .length = 2}));

    // An unflagged port, a panel register and port 9, which lies beyond the four flags and must
    // not be used as an index.
    for (const AddrSpec& spec : {AddrSpec{.port = 0, .name = u"D", .address = 8},
                                 AddrSpec{.name = u"RW", .address = 8},
                                 AddrSpec{.port = 9, .name = u"D", .address = 8}}) {
        CAddr addr = MakeAddr(spec);
        addr.RefreshRegister();
        ExpectSameAddr(addr, MakeAddr(spec));
    }
}

// The order of the two arguments does not matter, and an address on a third port stays put. When
// one side is the panel, nothing moves: swapping the panel with port 0 leaves both kinds of
// address where they were.
TEST_F(AddrTest, SwapPortExchangesTheTwoPortsOnly)
{
    struct Case {
        int a;
        int b;
        int before;
        int after;
    };
    const Case cases[] = {
        {1, 1, 1, 1}, {0, 2, 0, 2}, {0, 2, 2, 0}, {0, 2, 1, 1}, {0, 2, kInternalPort, kInternalPort},
        {2, 0, 0, 2}, {kInternalPort, 0, 0, 0}, {kInternalPort, 0, kInternalPort, kInternalPort},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a << " <-> " << c.b << " on " << c.before);
        CAddr addr = MakeAddr({.port = c.before, .name = u"D"});
        addr.SwapPort(c.a, c.b);
        EXPECT_EQ(addr.m_nPort, c.after);
    }
}

TEST_F(AddrTest, CopyFromCopiesEveryMember)
{
    CAddr source = MakeAddr({.kind = kAddrBit, .port = 2, .station = 4, .name = u"V.B", .address = 6, .bitInWord = 1,
                             .bit = 2, .bcd = 1, .length = 3, .subIndex = 1, .subIndexValue = 5});
    // Set separately because AddrSpec does not carry it; ExpectSameAddr compares it along with the
    // rest.
    source.m_strSpare = u"note";
    CAddr copy;
    copy.CopyFrom(source);
    ExpectSameAddr(copy, source);
}

} // namespace
