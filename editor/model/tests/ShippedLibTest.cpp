// The sample data shipped in the repository's lib/ tree reads without a
// message and holds what the other programs rely on.
#include "HardwareCatalogue.h"
#include "HardwareInfo.h"
#include "PLCConfig.h"
#include "PLCLibrary.h"

#include "CatalogueHome.h"
#include "Messages.h"

#include <gtest/gtest.h>

#include <set>

namespace {

class ShippedLibTest : public ::testing::Test {
protected:
    void TearDown() override { EXPECT_TRUE(m_sink.Records().empty()) << m_sink.Texts()[0].ToUtf8(); }

    ScopedCatalogueHome m_home{SourceDir()};
    RecordingMessageSink m_sink;
    ScopedMessageSink m_scope{m_sink};
};

// A placeholder driver or firmware file: only the 16-byte header, marked
// "PLACEHLD", with version 0 at byte 8, so a package carries an empty part.
void ExpectPlaceholder(const CString& path)
{
    const std::string bytes = ReadBytes(path.ToUtf8());
    ASSERT_EQ(bytes.size(), 16u) << path.ToUtf8();
    EXPECT_EQ(bytes.substr(0, 8), "PLACEHLD");
    EXPECT_EQ(static_cast<unsigned char>(bytes[8]) | static_cast<unsigned char>(bytes[9]) << 8, 0);
}

TEST_F(ShippedLibTest, ModbusRtuProtocolIsComplete)
{
    std::vector<CString> names;
    GetPLCManufacturers(names);
    ASSERT_EQ(names, std::vector<CString>{u"Modbus (sample)"});
    names.clear();
    GetPLCNames(0, names);
    ASSERT_EQ(names, std::vector<CString>{u"Modbus RTU"});

    CPLCConfig config;
    ASSERT_TRUE(LoadPLCConfig(config, 1));
    EXPECT_EQ(config.m_nStationMin, 1);
    EXPECT_EQ(config.m_nStationMax, 247);
    EXPECT_EQ(config.m_nStationDefault, 1);
    EXPECT_EQ(config.m_bSlave, 1);
    EXPECT_EQ(config.m_nSerialType, 1); // RS485
    EXPECT_EQ(config.m_nBaudRate, 3);   // 9600
    EXPECT_EQ(config.m_nDataBit, 1);    // 8
    EXPECT_EQ(config.m_nVerifyBit, 2);  // even
    EXPECT_EQ(config.m_nStopBit, 0);    // 1
    EXPECT_EQ(config.m_nPackMaxWord, 125);
    EXPECT_EQ(config.m_nPackMaxBit, 2000);
    // The port record keeps these in one byte each.
    EXPECT_LT(config.m_nWordInterval, 256);
    EXPECT_LT(config.m_nBitInterval, 256);
    EXPECT_LT(config.m_nCommInterval, 256);

    std::vector<CString> bits;
    config.GetRegAddrNames(true, bits);
    EXPECT_EQ(bits, (std::vector<CString>{u"0X", u"1X", u"4X.B"}));
    std::vector<CString> words;
    config.GetRegAddrNames(false, words);
    EXPECT_EQ(words, (std::vector<CString>{u"3X", u"4X", u"6X", u"3XD", u"4XD"}));

    const PLCRegType* bitInWord = config.FindRegAddr(true, u"4X.B");
    ASSERT_NE(bitInWord, nullptr);
    EXPECT_EQ(bitInWord->m_bHasSub, 1);
    EXPECT_EQ(bitInWord->m_nSubMax, 15);
    const PLCRegType* records = config.FindRegAddr(false, u"6X");
    ASSERT_NE(records, nullptr);
    EXPECT_EQ(records->m_bHasIndex, 1);
    EXPECT_EQ(config.FindRegAddr(false, u"4XD")->m_nWidth, 2);

    // Every register id is distinct: a register reference names its type by it.
    std::set<int> ids;
    for (const auto* list : {&config.m_BitRegs, &config.m_WordRegs, &config.m_DWordRegs})
        for (const PLCRegType& type : *list)
            EXPECT_TRUE(ids.insert(type.m_nId).second) << type.m_nId;
}

TEST_F(ShippedLibTest, DriverFilesArePlaceholdersForThePackagedPorts)
{
    for (int port = 0; port < 2; ++port)
        ExpectPlaceholder(GetPLCProtocolFile(0, 0, port));
}

TEST_F(ShippedLibTest, ModelsMatchTheSimulatorsKeysAndDisplay)
{
    // The simulator's key tables: model 1 has keys at bits 0-18, so codes
    // 1-19; model 2 has bits 0-8 (codes 1-9) and a knob that acts as code 7.
    // Besides the panel keys, the list offers the focus key 30 and "no key" 0.
    std::set<int> model1Codes{30, 0};
    for (int code = 1; code <= 19; ++code)
        model1Codes.insert(code);
    std::set<int> model2Codes{30, 0};
    for (int code = 1; code <= 9; ++code)
        model2Codes.insert(code);
    const struct {
        int id;
        const char16_t* name;
        int encoder;
        std::set<int> codes;
    } models[] = {{1, u"jr5043", 0, model1Codes}, {2, u"jr5043e", 1, model2Codes}};

    ASSERT_EQ(GetHardwareCatalogue().size(), 2u);
    for (size_t index = 0; index < std::size(models); ++index) {
        const auto& model = models[index];
        CHardwareInfo info;
        ASSERT_TRUE(info.LoadByIndex(static_cast<int>(index)));
        EXPECT_EQ(info.m_nId, model.id);
        EXPECT_EQ(info.m_strName, model.name);
        EXPECT_EQ(info.m_nResolutionX, 192);
        EXPECT_EQ(info.m_nResolutionY, 64);
        EXPECT_EQ(info.m_nPalette, 1);
        EXPECT_EQ(info.m_bEncoder, model.encoder);
        EXPECT_EQ(info.m_bTouch, 0);

        std::set<int> codes;
        for (const HardwareKeyEntry& key : info.m_Keys) {
            EXPECT_TRUE(codes.insert(key.m_nId).second) << key.m_nId;
            EXPECT_FALSE(key.m_strText.IsEmpty());
        }
        EXPECT_EQ(codes, model.codes);
        EXPECT_EQ(info.m_Keys.front().m_nId, 1); // a new function key takes SET
        EXPECT_EQ(info.m_nKeyCount, static_cast<int>(model.codes.size()) - 2);

        ASSERT_EQ(info.m_Ports.size(), 4u);
        for (int port = 0; port < 3; ++port) {
            EXPECT_EQ(info.m_Ports[static_cast<size_t>(port)].m_strType, u"serial");
            EXPECT_EQ(info.GetPortName(port), CString::Format(u"COM%d", port));
        }
        EXPECT_EQ(info.m_Ports[3].m_strType, u"can");
        EXPECT_EQ(info.FindPortId(u"CAN"), 3);

        EXPECT_EQ(info.m_strHWFile2, u"");
        ExpectPlaceholder(info.GetHWFilePath(false));
    }
}

} // namespace
