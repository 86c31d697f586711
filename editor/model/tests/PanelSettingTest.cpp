/*
 * Pins the two byte forms of the panel settings: the block compiled into the panel image and the
 * form stored in a project archive. They differ in field order and widths, so the expected bytes
 * are written out by hand for each and not derived from one another. Compiling appends to an image
 * that may already hold data; a control block, if needed, follows the fixed part and is found
 * through an absolute offset. The archive tests feed hand-built bytes through Serialize, covering
 * older versions and input cut off at each length.
 */
#include "PanelSetting.h"

#include "CatalogueHome.h"
#include "EditorState.h"
#include "KQ820Project.h"
#include "Messages.h"
#include "ProjectProcedures.h"
#include "SampleProtocolPorts.h"
#include "StoredAddr.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

// Register parameters as the address tests pin them.
const Bytes kLw100 = {0x03, 0x00, 0xFF, 0x00, 0xFF, 0x22, 0x01, 0x00, 0x64, 0x00, 0x00, 0x00};
// Differs from kLw100 in the address alone, which fills the last four bytes with the low byte
// first: 0x64 is 100, 0x65 is 101.
const Bytes kLw101 = {0x03, 0x00, 0xFF, 0x00, 0xFF, 0x22, 0x01, 0x00, 0x65, 0x00, 0x00, 0x00};

// Joins a block header and its parameters into one expected byte string, in the order given.
Bytes Concat(std::initializer_list<Bytes> parts)
{
    Bytes all;
    for (const Bytes& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

// Serialize works in both directions and so needs a non-const object. An archive built without
// data writes; one built with bytes, as in the reading tests, reads.
Bytes Stored(CPanelSetting& setting)
{
    CClassRegistry registry;
    CArchive out(registry);
    setting.Serialize(out);
    return out.Bytes();
}

CAddr WordAddr(int port, const char16_t* name, int address, uint32_t station = 0)
{
    CAddr addr;
    // Init comes before the assignments, so that the values chosen here replace whatever it sets.
    addr.Init(kAddrWord, true);
    addr.m_nPort = port;
    addr.m_nStation = station;
    addr.m_strRegName = name;
    addr.m_nAddress = address;
    return addr;
}

class PanelSettingTest : public SampleProtocolPorts {};

TEST_F(PanelSettingTest, NewSettingsCompileTheDefaultBlock)
{
    CPanelSetting setting;
    CByteArray image;
    setting.CompileForDspPrm(image);
    const Bytes expected = {
        0x01, 0x00, 0x00, 0x00, // flags: saver only switches the backlight off
        0x01, 0x00,             // start screen
        0x00, 0x00,             // saver screen
        0x03, 0x00,             // saver minutes
        0x01, 0x00,             // wake level 1, 0
        0xFF, 0x00, 0x00, 0x00, // level mask, 0
        0x35, 0x14, 0x00, 0x00, 0x35, 0x14, 0x00, 0x00, 0x35, 0x14, 0x00, 0x00, 0x35, 0x14, 0x00, 0x00,
        0x35, 0x14, 0x00, 0x00, 0x35, 0x14, 0x00, 0x00, 0x35, 0x14, 0x00, 0x00, 0x35, 0x14, 0x00, 0x00,
        0x00, 0x00, 0x00, 0x00, // no control block
        0x01, 0x00,             // login screen
        0x01, 0x00,             // common screen
    };
    EXPECT_EQ(image, expected);
    // The fixed part is 56 bytes: 16 up to the level mask, 32 for eight passwords, 4 for the
    // control block offset at byte 48, and 4 for the two screens.
    EXPECT_EQ(image.size(), kPanelSettingBlockSize);
    EXPECT_EQ(setting.m_nPlcControl, 0u);
    EXPECT_TRUE(m_sink.Texts().empty());
}

TEST_F(PanelSettingTest, ControlAddressIsAWordOnTheFirstUsedPort)
{
    // No project open: the panel word LW 0.
    const CPanelSetting alone;
    // The address is chosen in the constructor, so what counts is which project is published when
    // the object is created. This one is made before the project below.
    EXPECT_EQ(alone.m_ControlAddr.m_nDataKind, kAddrWord);
    EXPECT_EQ(alone.m_ControlAddr.m_nPort, kInternalPort);
    EXPECT_EQ(alone.m_ControlAddr.m_strRegName, u"LW");

    CKQ820Project project;
    project.m_nHardwareId = 2;
    project.m_Com[1].m_bEnable = 1;
    project.m_Com[1].m_nPlcId = 40;
    ASSERT_TRUE(PublishProject(project));
    // COM0 is unused, so the constructor settles on port 1. The project sets no station, so the 3
    // checked below is a default that comes with that port.
    const CPanelSetting setting;
    EXPECT_EQ(setting.m_ControlAddr.m_nDataKind, kAddrWord);
    EXPECT_EQ(setting.m_ControlAddr.m_nPort, 1);
    EXPECT_EQ(setting.m_ControlAddr.m_nStation, 3u);
    EXPECT_EQ(setting.m_ControlAddr.m_nLength, 1);
}

TEST_F(PanelSettingTest, ImageKeepsTheSaverScreenBeforeTheMinutes)
{
    CPanelSetting setting;
    setting.m_nFlags = 0xB6;
    setting.m_nStartScreen = 0x0102;
    setting.m_nSaverScreen = 7;
    setting.m_nSaverMinutes = 45;
    // The image holds the level counted from one, so 7 is written as 8.
    setting.m_nWakeLevel = 7;
    setting.m_nLevelMask = 0x81;
    // Values of growing size show that each password takes four bytes, low byte first: 333 is
    // 0x14D and becomes 4D 01 00 00, while 0x01020304 comes out reversed.
    setting.m_nPasswords = {0, 1, 22, 333, 4444, 55555, 999999999, 0x01020304};
    setting.m_nLoginScreen = 9;
    setting.m_nCommonScreen = 0x0C0B;
    CByteArray image;
    setting.CompileForDspPrm(image);
    const Bytes expected = {
        0xB6, 0x00, 0x00, 0x00, 0x02, 0x01, 0x07, 0x00, 0x2D, 0x00,
        0x08, 0x00,             // level 8
        0x81, 0x00, 0x00, 0x00,
        0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x16, 0x00, 0x00, 0x00, 0x4D, 0x01, 0x00, 0x00,
        0x5C, 0x11, 0x00, 0x00, 0x03, 0xD9, 0x00, 0x00, 0xFF, 0xC9, 0x9A, 0x3B, 0x04, 0x03, 0x02, 0x01,
        0x00, 0x00, 0x00, 0x00, 0x09, 0x00, 0x0B, 0x0C,
    };
    EXPECT_EQ(image, expected);
}

TEST_F(PanelSettingTest, ControlBlockFollowsTheSettingsWithOneParameterPerBit)
{
    // The block starts with a two-byte parameter count and the low two bytes of the control value,
    // followed by 12 bytes for each of bits 0 and 1 that is set. With both bits set that makes 4 +
    // 24 = 28 bytes.
    struct Case {
        const char* label;
        uint32_t control;
        CAddr addr;
        Bytes block;
    };
    // With both bits set, the second parameter is one word further on, and the step depends on how
    // the register type is addressed: D goes from 1000 to 1001, C from 16 to 18, T from 5 to 21
    // (0x15). With a single bit set there is no step, even if it is bit 1. For 0x00012345, bit 0
    // is set and bit 1 is clear, so one parameter follows 45 23, and the upper half is dropped.
    const Case cases[] = {
        {"both bits with LW 100: LW 100 read, LW 101 written", 3, WordAddr(kInternalPort, u"LW", 100),
         Concat({{0x02, 0x00, 0x03, 0x00}, kLw100, kLw101})},
        {"only bit 1: one parameter at the configured address", 2, WordAddr(kInternalPort, u"LW", 100),
         Concat({{0x01, 0x00, 0x02, 0x00}, kLw100})},
        {"only bit 0", 1, WordAddr(kInternalPort, u"LW", 100), Concat({{0x01, 0x00, 0x01, 0x00}, kLw100})},
        {"higher bits ride along in the low half only", 0x00012345, WordAddr(kInternalPort, u"LW", 100),
         Concat({{0x01, 0x00, 0x45, 0x23}, kLw100})},
        {"PLC word register D on a word-addressed type: D 1000, D 1001", 3, WordAddr(0, u"D", 1000, 3),
         {0x02, 0x00, 0x03, 0x00,
          0x03, 0x01, 0x00, 0x03, 0x04, 0x22, 0x01, 0x00, 0xE8, 0x03, 0x00, 0x00,
          0x03, 0x01, 0x00, 0x03, 0x04, 0x22, 0x01, 0x00, 0xE9, 0x03, 0x00, 0x00}},
        {"byte-addressed type C: the next word is two addresses on", 3, WordAddr(0, u"C", 16, 3),
         {0x02, 0x00, 0x03, 0x00,
          0x03, 0x00, 0x00, 0x03, 0x05, 0x12, 0x01, 0x00, 0x10, 0x00, 0x00, 0x00,
          0x03, 0x00, 0x00, 0x03, 0x05, 0x12, 0x01, 0x00, 0x12, 0x00, 0x00, 0x00}},
        {"bit-addressed type T: the next word is sixteen addresses on", 3, WordAddr(1, u"T", 5, 3),
         {0x02, 0x00, 0x03, 0x00,
          0x03, 0x00, 0x01, 0x03, 0x07, 0x02, 0x01, 0x00, 0x05, 0x00, 0x00, 0x00,
          0x03, 0x00, 0x01, 0x03, 0x07, 0x02, 0x01, 0x00, 0x15, 0x00, 0x00, 0x00}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        CPanelSetting setting;
        setting.m_nPlcControl = c.control;
        setting.m_ControlAddr = c.addr;
        // Something before the section: the stored offset is absolute.
        CByteArray image(8, 0xEE);
        setting.CompileForDspPrm(image);
        ASSERT_EQ(image.size(), 8 + kPanelSettingBlockSize + c.block.size());
        const Bytes offset = {image.begin() + 8 + 48, image.begin() + 8 + 52};
        // The offset counts from the start of the image: 8 bytes already there plus the 56-byte
        // fixed part gives 64. Counted from the section it would be 56.
        EXPECT_EQ(offset, (Bytes{8 + 56, 0x00, 0x00, 0x00}));
        EXPECT_EQ(Bytes(image.begin() + 8 + 56, image.end()), c.block);
        // The project's own address never moves.
        EXPECT_EQ(setting.m_ControlAddr.m_nAddress, c.addr.m_nAddress);
    }
    EXPECT_TRUE(m_sink.Texts().empty());
}

TEST_F(PanelSettingTest, NoControlBitMeansNoBlock)
{
    CPanelSetting setting;
    // The other low bits are set on purpose: a non-zero control value alone must not create a
    // block, and the offset then stays 0.
    setting.m_nPlcControl = 0xFFFC; // neither bit 0 nor bit 1
    CByteArray image;
    setting.CompileForDspPrm(image);
    EXPECT_EQ(image.size(), kPanelSettingBlockSize);
    EXPECT_EQ(Bytes(image.begin() + 48, image.begin() + 52), (Bytes{0, 0, 0, 0}));
}

TEST_F(PanelSettingTest, VanishedControlRegisterCompilesAsLwZeroOnlyInTheImage)
{
    CPanelSetting setting;
    setting.m_nPlcControl = 3;
    setting.m_ControlAddr = WordAddr(1, u"Q", 9, 3); // protocol 40 has no Q
    // Set so that a fallback that overwrote the setting itself would show up in the checks of the
    // project's own address.
    setting.m_ControlAddr.m_bBCD = 1;
    CByteArray image;
    setting.CompileForDspPrm(image);
    const Bytes lw0 = {0x03, 0x00, 0xFF, 0x00, 0xFF, 0x22, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00};
    const Bytes lw1 = {0x03, 0x00, 0xFF, 0x00, 0xFF, 0x22, 0x01, 0x00, 0x01, 0x00, 0x00, 0x00};
    // Both parameters fall back together: LW 0 takes the place of Q 9, and the usual one-word step
    // then gives LW 1. Neither the port nor the station of the lost register carries over.
    EXPECT_EQ(Bytes(image.begin() + 56, image.end()), Concat({{0x02, 0x00, 0x03, 0x00}, lw0, lw1}));

    // The replacement is made on a copy for the image. Saving the project afterwards must still
    // store Q 9, so the user's choice survives until the protocol offers the register again.
    const CAddr& own = setting.m_ControlAddr;
    EXPECT_EQ(own.m_nPort, 1);
    EXPECT_EQ(own.m_nStation, 3u);
    EXPECT_EQ(own.m_strRegName, u"Q");
    EXPECT_EQ(own.m_nAddress, 9);
    EXPECT_EQ(own.m_bBCD, 1);
    EXPECT_TRUE(m_sink.Texts().empty());
}

// Version 3 with every field distinct, so that a swapped pair shows.
Bytes StoredVersion3()
{
    CByteArray bytes;
    // The version leads the stored form and decides which of the later fields are present.
    AppendU32(bytes, 3);
    AppendU32(bytes, 0xB6);     // flags
    AppendU16(bytes, 2);        // start screen
    AppendU16(bytes, 10);       // minutes
    AppendU16(bytes, 7);        // saver screen
    // One byte here, two in the image; likewise the level mask is two bytes here and four there.
    AppendU8(bytes, 5);         // wake level
    AppendU16(bytes, 0x7F);     // level mask
    for (uint32_t password : {11u, 22u, 33u, 44u, 55u, 66u, 999999999u, 0u})
        AppendU32(bytes, password);
    AppendU32(bytes, 3);        // PLC control
    AppendU16(bytes, 9);        // login screen
    AppendU16(bytes, 12);       // common screen
    AppendStoredAddr(bytes, {.address = 100});
    return bytes;
}

// Covers the fields common to the stored versions under test. Login and common screen are left to
// the callers, because their values depend on the version.
void ExpectVersion3Fields(const CPanelSetting& s)
{
    EXPECT_EQ(s.m_nFlags, 0xB6u);
    EXPECT_EQ(s.m_nStartScreen, 2);
    EXPECT_EQ(s.m_nSaverMinutes, 10);
    EXPECT_EQ(s.m_nSaverScreen, 7);
    EXPECT_EQ(s.m_nWakeLevel, 5);
    EXPECT_EQ(s.m_nLevelMask, 0x7F);
    EXPECT_EQ(s.m_nPasswords, (std::array<int32_t, 8>{11, 22, 33, 44, 55, 66, 999999999, 0}));
    EXPECT_EQ(s.m_nPlcControl, 3u);
    EXPECT_EQ(s.m_ControlAddr.m_nDataKind, kAddrWord);
    EXPECT_EQ(s.m_ControlAddr.m_nPort, kInternalPort);
    EXPECT_EQ(s.m_ControlAddr.m_strRegName, u"LW");
    EXPECT_EQ(s.m_ControlAddr.m_nAddress, 100);
}

TEST_F(PanelSettingTest, StoredFormIsVersionThreeWithMinutesBeforeTheSaverScreen)
{
    CClassRegistry registry;
    CPanelSetting read;
    CArchive in(registry, StoredVersion3());
    read.Serialize(in);
    // Nothing may be left over: a reader that takes too few bytes would shift whatever follows in
    // the project file.
    EXPECT_EQ(in.Remaining(), 0u);
    ExpectVersion3Fields(read);
    EXPECT_EQ(read.m_nLoginScreen, 9);
    EXPECT_EQ(read.m_nCommonScreen, 12);

    // Writing back gives the same bytes, which also shows that saving produces version 3.
    EXPECT_EQ(Stored(read), StoredVersion3());
}

TEST_F(PanelSettingTest, OlderVersionsReadLoginAndCommonScreenAsOne)
{
    struct Case {
        uint32_t version;
        // These two flags say whether the screens are present in the bytes: version 1 has neither,
        // version 2 adds the login screen, version 3 the common screen.
        bool hasLogin;
        bool hasCommon;
        uint16_t login;
        uint16_t common;
    };
    const Case cases[] = {
        {1, false, false, 1, 1},
        {2, true, false, 9, 1},
        {3, true, true, 9, 12},
        {7, true, true, 9, 12}, // a later version reads as 3
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        CByteArray bytes;
        AppendU32(bytes, c.version);
        AppendU32(bytes, 0xB6);
        AppendU16(bytes, 2);
        AppendU16(bytes, 10);
        AppendU16(bytes, 7);
        AppendU8(bytes, 5);
        AppendU16(bytes, 0x7F);
        for (uint32_t password : {11u, 22u, 33u, 44u, 55u, 66u, 999999999u, 0u})
            AppendU32(bytes, password);
        AppendU32(bytes, 3);
        if (c.hasLogin)
            AppendU16(bytes, 9);
        if (c.hasCommon)
            AppendU16(bytes, 12);
        AppendStoredAddr(bytes, {.address = 100});
        // Four extra bytes stand for the next object in the archive. They must still be unread
        // after each version, so a field missing from an older version must not be read from them.
        AppendU32(bytes, 0xCAFE); // belongs to whatever follows

        CClassRegistry registry;
        CArchive in(registry, bytes);
        CPanelSetting read;
        // Values that differ from both the file and the default, so a screen absent from the
        // stored version must really be set to 1 and not just left alone.
        read.m_nLoginScreen = 40;
        read.m_nCommonScreen = 41;
        read.Serialize(in);
        EXPECT_EQ(in.Remaining(), 4u);
        ExpectVersion3Fields(read);
        EXPECT_EQ(read.m_nLoginScreen, c.login);
        EXPECT_EQ(read.m_nCommonScreen, c.common);
    }
}

TEST_F(PanelSettingTest, TruncatedSettingsAreArchiveErrorsAndChangeNothing)
{
    const Bytes full = StoredVersion3();
    CPanelSetting before;
    // These values differ from the ones in the file, so that a field taken over before the data
    // runs out is noticed.
    before.m_nStartScreen = 33;
    before.m_nPasswords.fill(4);
    before.m_ControlAddr.m_nAddress = 77;
    const Bytes unchanged = Stored(before);
    // Tries each proper prefix, from nothing up to one byte short. At length 8, for instance,
    // version and flags are readable, yet the flags must not reach the object: reading has to
    // finish completely before the settings change.
    for (size_t length = 0; length < full.size(); ++length) {
        SCOPED_TRACE(length);
        CClassRegistry registry;
        CArchive in(registry, Bytes(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(length)));
        CPanelSetting setting = before;
        EXPECT_THROW(setting.Serialize(in), CArchiveException);
        // Comparing the stored forms checks the stored fields at once, without listing them here.
        EXPECT_EQ(Stored(setting), unchanged);
    }
}

TEST_F(PanelSettingTest, TheProjectOwnsDefaultSettings)
{
    CKQ820Project project;
    CByteArray fromProject;
    // The project is not published, so its settings and the fresh ones start from the same
    // defaults, including the control address.
    project.m_PanelSetting.CompileForDspPrm(fromProject);
    CByteArray fresh;
    CPanelSetting().CompileForDspPrm(fresh);
    EXPECT_EQ(fromProject, fresh);
    EXPECT_EQ(project.m_PanelSetting.m_nPasswords[7], kDefaultPanelPassword);
}

} // namespace
