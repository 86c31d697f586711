/*
 * Pins how port settings turn into bytes: the record compiled into the panel image, the form
 * stored in a project archive, and the section that gathers the records behind a count and
 * offsets. FillSample and kSampleRecord are the same settings before and after compiling, and many
 * expectations build on the pair, so a change to one needs a change to the other. A port that is
 * not used compiles to nothing and stores just its version and enable word, which the archive and
 * section tests rely on.
 */
#include "PortCan.h"
#include "PortCom.h"
#include "PortSection.h"

#include "CatalogueHome.h"
#include "EditorState.h"
#include "KQ820Project.h"
#include "Messages.h"
#include "ProjectProcedures.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

// COM1 on RS485 at 187500 baud, 8E2, with every field holding a value of
// its own; narrow fields get values wider than they are.
void FillSample(CPortCom& port)
{
    // The port number is left alone, so callers set it themselves or keep the one the project
    // assigned.
    port.m_bEnable = 1;
    port.m_nPlcId = 40;
    port.m_nSerialType = 1;  // RS485: compiled 2
    port.m_nBaudRate = 8;    // 187500
    port.m_nDataBit = 1;     // 8
    port.m_nVerifyBit = 2;   // 'E'
    port.m_nStopBit = 1;     // 2
    port.m_bSlave = 5;       // any non-zero: 1
    port.m_nStation = 70000; // u16: 4464
    port.m_nTimeout = 1500;
    port.m_nProtocolTimeout1 = 11;
    port.m_nProtocolTimeout2 = -12;
    port.m_nPackMaxWord = 64;
    port.m_nPackMaxBit = 256;
    port.m_nWordInterval = 6;
    port.m_nBitInterval = 24;
    port.m_nCommInterval = 300; // u8: 44
    port.m_nMessageTime = 5;
    port.m_nRetryCount = 10;
    port.m_bRetry = 1; // keeps retrying: byte 35 is 0
}

// The compiled form of FillSample on port 1, 36 bytes with the low byte first. Narrow fields keep
// the low bits: 70000 - 65536 = 4464 (0x1170) and 300 - 256 = 44 (0x2C). The section test patches
// byte 0, the port number, to reuse this record for other ports.
const Bytes kSampleRecord = {
    0x01, 0x02, 0x08, 0x45, // port 1, RS485 -> 2, 8 data bits, 'E'
    0x6C, 0xDC, 0x02, 0x00, // 187500
    0x02, 0x01, 0x28, 0x00, // 2 stop bits, slave, protocol 40
    0xDC, 0x05, 0x00, 0x00, // time-out 1500
    0x0B, 0x00, 0x00, 0x00, // protocol time-out 1
    0xF4, 0xFF, 0xFF, 0xFF, // protocol time-out 2 (-12)
    0x70, 0x11, 0x40, 0x00, // station 70000 -> 4464, 64 words
    0x00, 0x01, 0x06, 0x18, // 256 bits, gaps 6 and 24
    0x2C, 0x05, 0x0A, 0x00, // interval 300 -> 44, 5 s, 10 retries, keep retrying
};

// Takes the common base class, so the same helper serves COM and CAN ports.
Bytes Stored(CObject& object)
{
    CClassRegistry registry;
    CArchive out(registry);
    object.Serialize(out);
    return out.Bytes();
}

// Stored port fields are four bytes each, so an archive can be written as a plain list of numbers.
void AppendWords(Bytes& bytes, std::initializer_list<uint32_t> words)
{
    for (uint32_t word : words)
        AppendU32(bytes, word);
}

class PortTest : public ::testing::Test {
protected:
    ScopedCatalogueHome m_home{ProjectFixtureCatalogue()};
    RecordingMessageSink m_sink;
    ScopedMessageSink m_scope{m_sink};
};

TEST_F(PortTest, ProjectNumbersItsPortsAndUsesNone)
{
    CKQ820Project project;
    for (int port = 0; port < 3; ++port) {
        EXPECT_EQ(project.GetComPort(port)->m_nPort, port);
        EXPECT_FALSE(project.IsPortEnabled(port));
    }
    EXPECT_EQ(project.m_Can.m_nPort, 3);
    EXPECT_FALSE(project.IsPortEnabled(3));
    // Port 3 is CAN and is no COM port, so GetComPort returns null for it just as for -1, while
    // IsPortEnabled accepts it.
    EXPECT_EQ(project.GetComPort(3), nullptr);
    EXPECT_EQ(project.GetComPort(-1), nullptr);
    EXPECT_FALSE(project.IsPortEnabled(4));
    EXPECT_EQ(project.GetPortPlcId(-1), 0);
}

TEST_F(PortTest, RecordMatchesTheLayout)
{
    CPortCom port;
    port.m_nPort = 1;
    FillSample(port);
    // Bytes already in the image must survive, since compiling appends.
    CByteArray image = {0xEE, 0xEE, 0xEE, 0xEE};
    port.CompileForDspPrm(image);
    Bytes expected = {0xEE, 0xEE, 0xEE, 0xEE};
    expected.insert(expected.end(), kSampleRecord.begin(), kSampleRecord.end());
    EXPECT_EQ(image, expected);
    EXPECT_TRUE(m_sink.Texts().empty());
}

TEST_F(PortTest, RecordOfTheOtherTableEnds)
{
    CPortCom port;
    port.m_nPort = 2;
    FillSample(port);
    // The setting is an index and not the compiled value: 0, 1 and 2 for RS232, RS485 and RS422
    // become 0, 2 and 1.
    port.m_nSerialType = 2; // RS422: compiled 1
    port.m_nBaudRate = 0;   // 1200
    port.m_nDataBit = 0;    // 7
    port.m_nVerifyBit = 0;  // 'N'
    port.m_nStopBit = 0;    // 1
    port.m_bSlave = 0;
    port.m_bRetry = 0;      // cuts the link off: byte 35 is 1
    CByteArray image;
    port.CompileForDspPrm(image);
    ASSERT_EQ(image.size(), kPortRecordSize);
    EXPECT_EQ(Bytes(image.begin(), image.begin() + 12),
              (Bytes{0x02, 0x01, 0x07, 0x4E, 0xB0, 0x04, 0x00, 0x00, 0x01, 0x00, 0x28, 0x00}));
    EXPECT_EQ(image[35], 1);

    port.m_nSerialType = 0; // RS232: 0
    port.m_nVerifyBit = 1;  // 'O'
    // Without this the second record would be appended, and the checks below would read the first
    // one again.
    image.clear();
    port.CompileForDspPrm(image);
    EXPECT_EQ(image[1], 0);
    EXPECT_EQ(image[3], 'O');
}

TEST_F(PortTest, IndexesOutsideTheTablesAreReportedAndTheRecordIsStillWritten)
{
    CPortCom port;
    FillSample(port);
    // 3 and 9 are the first indexes past the serial and baud tables, whose last entries are RS422
    // and 187500.
    port.m_nSerialType = 3;
    port.m_nBaudRate = 9;
    CByteArray image;
    port.CompileForDspPrm(image);
    ASSERT_EQ(image.size(), kPortRecordSize);
    EXPECT_EQ(image[1], 0);
    // A bad baud index falls back to 1200 (0x04B0), and a bad serial type to 0, as for RS232. The
    // record keeps its full size, so offsets to later records stay right.
    EXPECT_EQ(Bytes(image.begin() + 4, image.begin() + 8), (Bytes{0xB0, 0x04, 0x00, 0x00}));
    EXPECT_EQ(m_sink.Texts(), (std::vector<CString>{u"[CommuUtils::SerialTypeCompileValue]Not support: 3",
                                                     u"[CommuUtils::BaudRateCompileValue]Not support: 9"}));
}

TEST_F(PortTest, UnusedPortsCompileNothing)
{
    CPortCom com;
    FillSample(com);
    com.m_bEnable = 0;
    CPortCan can;
    // Enabled on purpose: a used CAN port has no record either.
    can.m_bEnable = 1;
    CByteArray image;
    com.CompileForDspPrm(image);
    can.CompileForDspPrm(image);
    EXPECT_TRUE(image.empty());
}

TEST_F(PortTest, StoredFormOfUsedAndUnusedPorts)
{
    CPortCom unused;
    unused.m_nPort = 2;
    unused.m_nPlcId = 40;
    // Version 1 and enable 0, nothing more. The port number and protocol set above are lost on
    // saving.
    EXPECT_EQ(Stored(unused), (Bytes{1, 0, 0, 0, 0, 0, 0, 0}));

    CPortCom used;
    used.m_nPort = 1;
    FillSample(used);
    Bytes expected;
    // Version, enable, port and protocol, then the serial settings, 22 words or 88 bytes in total.
    // Here 70000 and 300 keep their full value, unlike in the compiled record, and -12 is written
    // as 0xFFFFFFF4.
    AppendWords(expected, {1, 1, 1, 40, 1, 8, 1, 2, 1, 5, 70000, 1500, 11, 0xFFFFFFF4, 64, 256, 6, 24, 300, 5, 10, 1});
    EXPECT_EQ(Stored(used), expected);
    EXPECT_EQ(expected.size(), 88u);

    CPortCan can;
    can.m_nPort = 3;
    can.m_nPlcId = 41;
    EXPECT_EQ(Stored(can), (Bytes{1, 0, 0, 0, 0, 0, 0, 0}));
    can.m_bEnable = 1;
    Bytes canExpected;
    AppendWords(canExpected, {1, 1, 3, 41});
    EXPECT_EQ(Stored(can), canExpected);
}

TEST_F(PortTest, ReadingIgnoresTheVersionAndReadsSettingsOnlyForUsedPorts)
{
    CClassRegistry registry;
    Bytes data;
    // Version 9 with the same fields as version 1: the number is read but does not change what
    // follows.
    AppendWords(data, {9, 1, 1, 40, 1, 8, 1, 2, 1, 5, 70000, 1500, 11, 0xFFFFFFF4, 64, 256, 6, 24, 300, 5, 10, 1});
    AppendWords(data, {0, 0});      // an unused port with version 0
    AppendWords(data, {1, 2, 3, 41}); // a used CAN port
    AppendWords(data, {0xABCDEF});  // what follows belongs to the project
    CArchive in(registry, data);

    CPortCom used;
    used.Serialize(in);
    CPortCom expected;
    expected.m_nPort = 1;
    FillSample(expected);
    EXPECT_EQ(Stored(used), Stored(expected));

    CPortCom unused;
    unused.m_nPort = 2;
    unused.Serialize(in);
    EXPECT_EQ(unused.m_bEnable, 0);
    // The stored form of an unused port has no number, so the one set beforehand must stay.
    EXPECT_EQ(unused.m_nPort, 2);

    CPortCan can;
    can.Serialize(in);
    // The enable word is kept as read and not reduced to 1; any non-zero value counts as used.
    EXPECT_EQ(can.m_bEnable, 2);
    EXPECT_EQ(can.m_nPort, 3);
    EXPECT_EQ(can.m_nPlcId, 41);
    EXPECT_EQ(in.Remaining(), 4u);
}

TEST_F(PortTest, TruncatedPortsAreArchiveErrors)
{
    CClassRegistry registry;
    CPortCom used;
    FillSample(used);
    const Bytes full = Stored(used);
    // The cuts fall after the version, after the enable word that promises more settings, and one
    // byte before the end.
    for (size_t length : {size_t{4}, size_t{8}, size_t{87}}) {
        SCOPED_TRACE(length);
        CArchive in(registry, Bytes(full.begin(), full.begin() + static_cast<long>(length)));
        CPortCom read;
        EXPECT_THROW(read.Serialize(in), CArchiveException);
    }
    Bytes can;
    // Used CAN port without its protocol id, the last of its four words.
    AppendWords(can, {1, 1, 3});
    CArchive in(registry, can);
    CPortCan read;
    EXPECT_THROW(read.Serialize(in), CArchiveException);
}

TEST_F(PortTest, SwapSettingsKeepsEachPortNumber)
{
    CKQ820Project project;
    FillSample(project.m_Com[0]);
    project.m_Com[0].m_nPort = 0;
    project.m_Com[1].m_bEnable = 0;
    project.m_Com[1].m_nPlcId = 41;

    // Exchanges the settings but not the port numbers, because a number belongs to the port's
    // place in the project.
    project.m_Com[0].SwapSettings(project.m_Com[1]);
    EXPECT_EQ(project.m_Com[0].m_nPort, 0);
    EXPECT_EQ(project.m_Com[1].m_nPort, 1);
    EXPECT_EQ(project.m_Com[0].m_bEnable, 0);
    EXPECT_EQ(project.m_Com[0].m_nPlcId, 41);
    EXPECT_EQ(project.m_Com[1].m_bEnable, 1);

    // COM1 now compiles the sample settings under its own number.
    CByteArray image;
    // COM0 is now unused and adds nothing, so the image holds one record, whose byte 0 is COM1's
    // number.
    project.m_Com[0].CompileForDspPrm(image);
    project.m_Com[1].CompileForDspPrm(image);
    EXPECT_EQ(image, kSampleRecord);
}

TEST_F(PortTest, CopyFromCopiesThePortNumberToo)
{
    CPortCom source;
    source.m_nPort = 1;
    FillSample(source);
    CPortCom copy;
    // Differs from the source, so the test can see the number being overwritten, in contrast to
    // SwapSettings.
    copy.m_nPort = 2;
    copy.CopyFrom(source);
    EXPECT_EQ(Stored(copy), Stored(source));
    EXPECT_EQ(copy.m_nPort, 1);
}

TEST_F(PortTest, HasPlcNeedsAUsedPortWithRegisterTypes)
{
    // HasPLC looks at the protocol loaded for the port number, not at the port's own m_nPlcId,
    // which stays unset in this test.
    ASSERT_TRUE(LoadPortPLCConfig(1, true, 40));
    CPortCom port;
    port.m_nPort = 1;
    port.m_bEnable = 1;
    EXPECT_TRUE(port.HasPLC());
    port.m_bEnable = 0;
    EXPECT_FALSE(port.HasPLC());

    port.m_bEnable = 1;
    port.m_nPort = 2; // no protocol loaded on port 2
    EXPECT_FALSE(port.HasPLC());
    // HasPLC must check the number before looking up a configuration, because GetPLCConfig returns
    // null outside 0 to 3.
    for (int number : {3, 4, -1, 1000}) {
        port.m_nPort = number; // numbers a damaged file may hold
        EXPECT_FALSE(port.HasPLC());
    }
    CPortCan can;
    can.m_bEnable = 1;
    EXPECT_FALSE(can.HasPLC());
}

struct SectionCase {
    const char* label;
    bool com0;
    bool com1;
    bool com2;
    bool can;
    // The count comes first, then one slot per used port with the absolute offset of its record,
    // or 0 for CAN.
    std::vector<uint32_t> head; // count and slots
    std::vector<int> recordPorts;
};

TEST_F(PortTest, PortSectionCountsUsedPortsAndFillsSlotsInPortOrder)
{
    // The image already holds 8 bytes, so offsets are absolute.
    const SectionCase cases[] = {
        {"no port used", false, false, false, false, {0}, {}},
        {"COM1 only", false, true, false, false, {1, 16}, {1}},
        {"COM1 and COM2", false, true, true, false, {2, 20, 56}, {1, 2}},
        {"COM0 and CAN: CAN counted without a record", true, false, false, true, {2, 20, 0}, {0}},
        {"every port", true, true, true, true, {4, 28, 64, 100, 0}, {0, 1, 2}},
    };
    // The offsets follow from the 8 bytes in front. With COM1 and COM2 the head takes 4 + 2 * 4 =
    // 12 bytes, so the first record is at 20 and the second 36 bytes later at 56. With four used
    // ports the head is 20 bytes, giving 28, 64 and 100, and CAN's slot stays 0.
    for (const SectionCase& c : cases) {
        SCOPED_TRACE(c.label);
        CKQ820Project project;
        const bool used[] = {c.com0, c.com1, c.com2};
        // FillSample also enables the port, so ports left out here stay unused.
        for (size_t i = 0; i < 3; ++i)
            if (used[i])
                FillSample(project.m_Com[i]);
        project.m_Can.m_bEnable = c.can ? 1 : 0;

        CByteArray image(8, 0xEE);
        CompilePortSection(project, image);

        Bytes expected(8, 0xEE);
        for (uint32_t word : c.head)
            AppendU32(expected, word);
        for (int port : c.recordPorts) {
            // The ports share the same settings, so their records differ in the port number alone.
            Bytes record = kSampleRecord;
            record[0] = static_cast<uint8_t>(port);
            expected.insert(expected.end(), record.begin(), record.end());
        }
        EXPECT_EQ(image, expected);
    }
}

} // namespace
