#include "ImageBytes.h"
#include "ProjectImage.h"
#include "Runtime.h"
#include "StatusLine.h"
#include "TestImage.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

using namespace testimage;

namespace {

class ProjectImageTest : public ::testing::Test {
protected:
    CProjectImage& Image() { return GetProjectImage(); }

    bool LoadBytes(const CByteArray& bytes)
    {
        m_folder.WriteFile("hmi.bin", Bytes(bytes));
        Image().SetPath((m_folder.Path() / "hmi.bin").string());
        return Image().Load();
    }

    CRuntime m_runtime;
    TempFolder m_folder;
};

// The smallest useful image, byte by byte: header, directory with the port
// section at 52 and the screens section at 56, each holding a count of 0.
const uint8_t kMinimalImage[60] = {
    'Z', 'o', 'r', 'V', 'e', 'k', 0, 0, // magic
    1, 0, 0, 0,                         // version
    60, 0, 0, 0,                        // length
    108, 0, 0, 0,                       // byte sum of 24..59: 52 + 56
    24, 0, 0, 0,                        // directory offset
    0, 0, 0, 0,                         // settings: absent
    52, 0, 0, 0,                        // ports
    0, 0, 0, 0,                         // reserved
    56, 0, 0, 0,                        // screens
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, // trends, alarms, transfers: absent
    0, 0, 0, 0,                         // port count
    0, 0, 0, 0,                         // screen count
};

CByteArray MinimalImage()
{
    return CByteArray(std::begin(kMinimalImage), std::end(kMinimalImage));
}

// Five screens numbered 2, 5, 9, 14, 30 in ascending order.
const uint16_t kScreenNumbers[5] = {2, 5, 9, 14, 30};

CByteArray FiveScreens(std::vector<uint32_t>* recordOffsets = nullptr)
{
    CByteArray image = Start();
    const uint32_t section = BeginSection(image, 3);
    AppendU32(image, 5);
    const size_t table = image.size();
    for (int i = 0; i < 5; ++i)
        AppendU32(image, 0);
    for (int i = 0; i < 5; ++i) {
        WriteU32At(image, table + 4 * i, static_cast<uint32_t>(image.size()));
        if (recordOffsets)
            recordOffsets->push_back(static_cast<uint32_t>(image.size()));
        AppendScreen(image, kScreenNumbers[i], 1, 1);
    }
    Finish(image);
    EXPECT_EQ(section, 52u);
    return image;
}

// A port section of `offsets.size()` entries; entries of -1 get 0, others
// name the port whose record follows.
CByteArray PortImage(const std::vector<int>& ports, std::vector<uint32_t>* recordOffsets = nullptr)
{
    CByteArray image = Start();
    BeginSection(image, 1);
    AppendU32(image, static_cast<uint32_t>(ports.size()));
    const size_t table = image.size();
    for (size_t i = 0; i < ports.size(); ++i)
        AppendU32(image, 0);
    for (size_t i = 0; i < ports.size(); ++i) {
        if (ports[i] < 0)
            continue;
        WriteU32At(image, table + 4 * i, static_cast<uint32_t>(image.size()));
        if (recordOffsets)
            recordOffsets->push_back(static_cast<uint32_t>(image.size()));
        AppendPortRecord(image, static_cast<uint8_t>(ports[i]));
    }
    Finish(image);
    return image;
}

// Everything a reader can ask of an absent image yields nothing.
void ExpectNothingReadable(CProjectImage& image)
{
    EXPECT_FALSE(image.HasImage());
    EXPECT_EQ(image.GetLength(), 0u);
    EXPECT_EQ(image.GetHeader(), nullptr);
    for (int slot = 0; slot < CProjectImage::kSectionCount; ++slot)
        EXPECT_EQ(image.GetSectionOffset(slot), 0u);
    EXPECT_EQ(image.GetSettingsBlock(), nullptr);
    for (int port = 0; port < 4; ++port)
        EXPECT_EQ(image.FindPort(port), nullptr);
    EXPECT_EQ(image.FindPort('Z'), nullptr);
    for (uint32_t offset : {0u, 8u, 24u, 60u}) {
        image.Seek(offset, CProjectImage::kSeekSet);
        uint8_t bytes[8];
        std::memset(bytes, 0xAA, sizeof bytes);
        EXPECT_EQ(image.Read(bytes, sizeof bytes), 0u);
        EXPECT_EQ(bytes[0], 0);
        EXPECT_EQ(bytes[7], 0);
        image.Seek(offset, CProjectImage::kSeekSet);
        EXPECT_EQ(image.ReadRecord(bytes, sizeof bytes), 0u);
        image.Seek(offset, CProjectImage::kSeekSet);
        EXPECT_EQ(image.TakeRecord(), nullptr);
        EXPECT_EQ(image.GetIndexedOffset(offset, 0), 0u);
    }
    EXPECT_EQ(image.ReadU32(), 0u);
    EXPECT_EQ(image.FindScreen(1), 0u);
    EXPECT_EQ(image.At(0, 1), nullptr);
}

} // namespace

TEST_F(ProjectImageTest, LoadsTheMinimalImageByteForByte)
{
    // The test images are built as the literal bytes say.
    CByteArray built = Start();
    BeginSection(built, 1);
    AppendU32(built, 0);
    BeginSection(built, 3);
    AppendU32(built, 0);
    Finish(built);
    ASSERT_EQ(built, MinimalImage());

    ASSERT_TRUE(LoadBytes(MinimalImage()));
    CProjectImage& image = Image();
    EXPECT_TRUE(image.HasImage());
    EXPECT_EQ(image.GetLoadState(), CProjectImage::LoadState::Loaded);
    EXPECT_EQ(image.GetLoadError(), "");
    EXPECT_FALSE(GetStatusLine().IsRaised(CStatusLine::kMessageNoUserData));
    EXPECT_EQ(image.GetLength(), 60u);
    ASSERT_NE(image.GetHeader(), nullptr);
    EXPECT_EQ(LoadU32(image.GetHeader() + 8), 1u);
    EXPECT_EQ(image.GetSectionTableOffset(), 24u);
    EXPECT_EQ(image.GetSettingsOffset(), 0u);
    EXPECT_EQ(image.GetPortsOffset(), 52u);
    EXPECT_EQ(image.GetScreensOffset(), 56u);
    EXPECT_EQ(image.GetTrendsOffset(), 0u);
    EXPECT_EQ(image.GetAlarmsOffset(), 0u);
    EXPECT_EQ(image.GetTransfersOffset(), 0u);
    EXPECT_EQ(image.GetSettingsBlock(), nullptr);
    EXPECT_EQ(image.GetPortRecord(0), nullptr);
    EXPECT_EQ(image.GetPortRecord(1), nullptr);
    EXPECT_EQ(image.FindScreen(1), 0u); // empty index
}

TEST_F(ProjectImageTest, ReadsFieldsInOrderFromTheSharedPosition)
{
    ASSERT_TRUE(LoadBytes(MinimalImage()));
    CProjectImage& image = Image();
    EXPECT_EQ(image.Seek(8, CProjectImage::kSeekSet), 8u);
    EXPECT_EQ(image.ReadU32(), 1u);
    EXPECT_EQ(image.ReadU32(), 60u);
    EXPECT_EQ(image.GetPosition(), 16u);
    EXPECT_EQ(image.Seek(4, CProjectImage::kSeekCurrent), 20u);
    EXPECT_EQ(image.ReadU16(), 24u);
    EXPECT_EQ(image.Seek(-2, CProjectImage::kSeekCurrent), 20u);
    EXPECT_EQ(image.ReadU8(), 24u);
    EXPECT_EQ(image.Seek(99, 2), 21u); // other modes leave the position
}

TEST_F(ProjectImageTest, SettingsBlockIsTakenInPlace)
{
    CByteArray bytes = Start();
    const uint32_t settings = BeginSection(bytes, 0);
    CByteArray block(56, 0);
    block[4] = 7; // start screen
    AppendBytes(bytes, block.data(), block.size());
    Finish(bytes);
    ASSERT_TRUE(LoadBytes(bytes));
    EXPECT_EQ(settings, 52u);
    const uint8_t* found = Image().GetSettingsBlock();
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(LoadU16(found + 4), 7u);
}

// Each damaged file counts as absent: no image, no section, no read.
TEST_F(ProjectImageTest, RefusesUnusableFilesCleanly)
{
    using State = CProjectImage::LoadState;
    struct Case {
        const char* name;
        CByteArray bytes;
        State state;
    };
    CByteArray wrongMagic = MinimalImage();
    wrongMagic[5] = 'K';
    CByteArray noZero = MinimalImage();
    noZero[6] = '!';
    CByteArray farDirectory = MinimalImage();
    WriteU32At(farDirectory, 20, 0xFFFFFFF0u);
    CByteArray cutDirectory = MinimalImage();
    WriteU32At(cutDirectory, 20, 40); // 28 bytes from 40 end at 68 > 60
    CByteArray headerDirectory = MinimalImage();
    WriteU32At(headerDirectory, 20, 0);
    CByteArray large = MinimalImage();
    large.resize(70 * 1024, 0);
    WriteU32At(large, 12, static_cast<uint32_t>(large.size()));
    CByteArray oneTooMany = MinimalImage();
    oneTooMany.resize(65537, 0);
    CByteArray longerLength = MinimalImage();
    WriteU32At(longerLength, 12, 61);
    CByteArray farLength = MinimalImage();
    WriteU32At(farLength, 12, 0xFFFFFFFFu);

    const std::vector<Case> cases = {
        {"empty file", {}, State::WrongMagic},
        {"wrong magic", wrongMagic, State::WrongMagic},
        {"magic without its zero", noZero, State::WrongMagic},
        {"10-byte file", CByteArray(kMinimalImage, kMinimalImage + 10), State::DamagedHeader},
        {"15-byte file: no length field", CByteArray(kMinimalImage, kMinimalImage + 15), State::DamagedHeader},
        {"cut inside the header", CByteArray(kMinimalImage, kMinimalImage + 23), State::CutShort},
        {"cut inside the directory", CByteArray(kMinimalImage, kMinimalImage + 40), State::CutShort},
        {"one byte short", CByteArray(kMinimalImage, kMinimalImage + 59), State::CutShort},
        {"length field one more than the file", longerLength, State::CutShort},
        {"length field far past the file", farLength, State::CutShort},
        {"directory far past the end", farDirectory, State::DamagedHeader},
        {"directory running past the end", cutDirectory, State::DamagedHeader},
        {"directory over the header", headerDirectory, State::DamagedHeader},
        {"70 KB file", large, State::TooLarge},
        {"65537-byte file", oneTooMany, State::TooLarge},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CRuntime fresh;
        EXPECT_FALSE(LoadBytes(c.bytes));
        EXPECT_EQ(Image().GetLoadState(), c.state);
        EXPECT_NE(Image().GetLoadError(), "");
        ExpectNothingReadable(Image());
        EXPECT_TRUE(GetStatusLine().IsRaised(CStatusLine::kMessageNoUserData)) << "the panel says so";
    }
}

TEST_F(ProjectImageTest, RefusesAMissingFile)
{
    Image().SetPath((m_folder.Path() / "absent.bin").string());
    EXPECT_FALSE(Image().Load());
    EXPECT_EQ(Image().GetLoadState(), CProjectImage::LoadState::FileMissing);
    EXPECT_NE(Image().GetLoadError().find("absent.bin"), std::string::npos);
    ExpectNothingReadable(Image());
    EXPECT_TRUE(GetStatusLine().IsRaised(CStatusLine::kMessageNoUserData));

    // A folder is no image either.
    Image().SetPath(m_folder.Path().string());
    EXPECT_FALSE(Image().Load());
    ExpectNothingReadable(Image());
}

TEST_F(ProjectImageTest, NeverLoadedImageReadsNothing)
{
    EXPECT_EQ(Image().GetPath(), "hmi.bin");
    EXPECT_EQ(Image().GetLoadState(), CProjectImage::LoadState::NotLoaded);
    ExpectNothingReadable(Image());
}

TEST_F(ProjectImageTest, ImageFillingTheWholeBufferLoads)
{
    CByteArray bytes = MinimalImage();
    bytes.resize(CProjectImage::kBufferSize, 0);
    bytes.back() = 0x5A;
    ASSERT_TRUE(LoadBytes(bytes));
    CProjectImage& image = Image();
    EXPECT_EQ(image.GetLength(), 65536u);
    image.Seek(65535, CProjectImage::kSeekSet);
    EXPECT_EQ(image.ReadU8(), 0x5A);
    EXPECT_EQ(image.ReadU8(), 0u); // past the end
    EXPECT_EQ(image.GetPosition(), 65536u);
}

TEST_F(ProjectImageTest, ReadsPastTheEndReadNothing)
{
    ASSERT_TRUE(LoadBytes(MinimalImage()));
    CProjectImage& image = Image();
    uint8_t bytes[4] = {1, 2, 3, 4};

    image.Seek(56, CProjectImage::kSeekSet); // the last four bytes fit
    EXPECT_EQ(image.Read(bytes, 4), 4u);
    EXPECT_EQ(image.GetPosition(), 60u);

    image.Seek(58, CProjectImage::kSeekSet); // straddles the end
    std::memset(bytes, 0xAA, 4);
    EXPECT_EQ(image.Read(bytes, 4), 0u);
    EXPECT_EQ(bytes[0], 0);
    EXPECT_EQ(bytes[3], 0);
    EXPECT_EQ(image.GetPosition(), 58u);

    for (int64_t position : {int64_t{60}, int64_t{61}, int64_t{65536}, int64_t{0xFFFFFFFF}}) {
        image.Seek(position, CProjectImage::kSeekSet);
        EXPECT_EQ(image.Read(bytes, 1), 0u) << position;
    }
    // Moving back from 0 wraps far outside, never to a negative address.
    image.Seek(0, CProjectImage::kSeekSet);
    EXPECT_EQ(image.Seek(-1, CProjectImage::kSeekCurrent), 0xFFFFFFFFu);
    EXPECT_EQ(image.Read(bytes, 4), 0u);
    // A length that wraps the position around.
    image.Seek(8, CProjectImage::kSeekSet);
    EXPECT_EQ(image.Read(bytes, 0), 0u);
    std::vector<uint8_t> big(70000);
    EXPECT_EQ(image.Read(big.data(), 70000), 0u);
    EXPECT_EQ(image.At(59, 1), image.GetHeader() + 59);
    EXPECT_EQ(image.At(59, 2), nullptr);
    EXPECT_EQ(image.At(0xFFFFFFFFull, 0xFFFFFFFFull), nullptr);
}

// The message of a cut image names the file, how many bytes it holds and
// how many its header states.
TEST_F(ProjectImageTest, ACutImageIsRefusedNamingBothLengths)
{
    CByteArray farLength = MinimalImage();
    WriteU32At(farLength, 12, 0xFFFFFFFFu);
    const struct {
        CByteArray bytes;
        const char* message;
    } cases[] = {
        {CByteArray(kMinimalImage, kMinimalImage + 16), "' is cut short: it holds 16 bytes, its header states 60"},
        {CByteArray(kMinimalImage, kMinimalImage + 59), "' is cut short: it holds 59 bytes, its header states 60"},
        {farLength, "' is cut short: it holds 60 bytes, its header states 4294967295"},
        {CByteArray(kMinimalImage, kMinimalImage + 15), "' holds 15 bytes, too short for the 24-byte image header"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        CRuntime fresh;
        EXPECT_FALSE(LoadBytes(c.bytes));
        EXPECT_EQ(Image().GetLoadError(), "'" + (m_folder.Path() / "hmi.bin").string() + c.message);
    }
}

namespace {

// Settings at 52, the port section at 108 (count 2, entries at 112 and
// 116, records at 120 and 156), an empty screen index at 192; 196 bytes.
CByteArray SettingsAndPorts()
{
    CByteArray bytes = Start();
    BeginSection(bytes, 0);
    const CByteArray settings(CProjectImage::kSettingsBlockSize, 0);
    AppendBytes(bytes, settings.data(), settings.size());
    BeginSection(bytes, 1);
    AppendU32(bytes, 2);
    AppendU32(bytes, 120);
    AppendU32(bytes, 156);
    AppendPortRecord(bytes, 0);
    AppendPortRecord(bytes, 1);
    BeginSection(bytes, 3);
    AppendU32(bytes, 0);
    Finish(bytes);
    return bytes;
}

} // namespace

// Before the run the loader takes the section directory, the settings
// block and the first two port records in place: one of them outside the
// file refuses the image, with the file, its length and the offset named.
// What the loader does not take (the reserved slot, port entries after the
// second) and a byte sum that disagrees do not.
TEST_F(ProjectImageTest, SectionsAndRecordsTheLoaderTakesLieInsideTheImage)
{
    const CByteArray base = SettingsAndPorts();
    ASSERT_EQ(base.size(), 196u);
    ASSERT_EQ(LoadU32(&base[108 + 4]), 120u);
    const auto patched = [&base](size_t at, uint32_t value) {
        CByteArray bytes = base;
        WriteU32At(bytes, at, value);
        return bytes;
    };
    CByteArray portCountAtTheEnd = base;
    AppendU32(portCountAtTheEnd, 1); // a count of one at 196, its entry past the end
    Finish(portCountAtTheEnd);
    WriteU32At(portCountAtTheEnd, kDirectory + 4, 196);
    CByteArray longer = base;
    AppendU32(longer, 0xDEADBEEF); // more than the length field says: runs as today

    struct Case {
        const char* name;
        CByteArray bytes;
        const char* problem; // null: the image loads
    };
    const Case cases[] = {
        {"settings block cut by the end", patched(kDirectory + 0, 176),
         "the settings block of '#' (196 bytes) at offset 176 runs past the image's end"},
        {"screens section far outside", patched(kDirectory + 12, 0xFFFFFFFFu),
         "the screens section of '#' (196 bytes) at offset 4294967295 lies outside the image"},
        {"trends section at the end", patched(kDirectory + 16, 196),
         "the trends section of '#' (196 bytes) at offset 196 lies outside the image"},
        {"alarms section past the end", patched(kDirectory + 20, 0x10000),
         "the alarms section of '#' (196 bytes) at offset 65536 lies outside the image"},
        {"port count cut by the end", patched(kDirectory + 4, 194),
         "the port section of '#' (196 bytes) at offset 194 runs past the image's end"},
        {"port entry past the end", portCountAtTheEnd,
         "the port section of '#' (200 bytes) at offset 196 runs past the image's end"},
        {"first port record cut by the end", patched(112, 186),
         "port record 0 of '#' (196 bytes) at offset 186 runs past the image's end"},
        {"second port record far outside", patched(116, 0x7FFFFFF0u),
         "port record 1 of '#' (196 bytes) at offset 2147483632 runs past the image's end"},
        {"the reserved slot is never read", patched(kDirectory + 8, 0xFFFFFFFFu), nullptr},
        {"a third port entry is never taken", patched(108, 3), nullptr},
        {"a port entry of 0 leaves its slot empty", patched(112, 0), nullptr},
        {"a byte sum that disagrees", patched(16, 0x12345678u), nullptr},
        {"more bytes than the length field states", longer, nullptr},
    };
    const std::string path = (m_folder.Path() / "hmi.bin").string();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CRuntime fresh;
        const bool loaded = LoadBytes(c.bytes);
        EXPECT_EQ(loaded, c.problem == nullptr);
        if (!c.problem) {
            EXPECT_EQ(Image().GetLoadState(), CProjectImage::LoadState::Loaded);
            EXPECT_EQ(Image().GetLength(), c.bytes.size());
            EXPECT_FALSE(GetStatusLine().IsRaised(CStatusLine::kMessageNoUserData));
            continue;
        }
        std::string expected = c.problem;
        expected.replace(expected.find('#'), 1, path);
        EXPECT_EQ(Image().GetLoadState(), CProjectImage::LoadState::RecordOutside);
        EXPECT_EQ(Image().GetLoadError(), expected);
        ExpectNothingReadable(Image());
        EXPECT_TRUE(GetStatusLine().IsRaised(CStatusLine::kMessageNoUserData));
    }
    // Where the records lie inside, each is taken in place.
    CRuntime fresh;
    ASSERT_TRUE(LoadBytes(base));
    EXPECT_EQ(Image().GetSettingsBlock(), Image().GetHeader() + 52);
    EXPECT_EQ(Image().GetPortRecord(0), Image().GetHeader() + 120);
    EXPECT_EQ(Image().GetPortRecord(1), Image().GetHeader() + 156);
}

TEST_F(ProjectImageTest, FindScreenFindsEveryNumberAndMissesTheOthers)
{
    std::vector<uint32_t> records;
    ASSERT_TRUE(LoadBytes(FiveScreens(&records)));
    // Hand layout: section at 52, count, five offsets, then 22-byte records.
    ASSERT_EQ(records, (std::vector<uint32_t>{76, 98, 120, 142, 164}));
    CProjectImage& image = Image();
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(image.FindScreen(kScreenNumbers[i]), records[i]) << kScreenNumbers[i];
    for (uint32_t missing : {0u, 1u, 3u, 4u, 6u, 8u, 10u, 13u, 15u, 29u, 31u, 65535u, 65536u + 2u})
        EXPECT_EQ(image.FindScreen(missing), 0u) << missing;
}

TEST_F(ProjectImageTest, FindScreenStopsAtAnEmptyOrDamagedIndexEntry)
{
    // The first probe of five entries is the middle one; a 0 there ends
    // every search.
    CByteArray bytes = FiveScreens();
    WriteU32At(bytes, 52 + 4 + 2 * 4, 0);
    ASSERT_TRUE(LoadBytes(bytes));
    for (uint16_t number : kScreenNumbers)
        EXPECT_EQ(Image().FindScreen(number), 0u) << number;
}

TEST_F(ProjectImageTest, FindScreenSurvivesAnIndexThatOverstatesItsCount)
{
    CByteArray bytes = FiveScreens();
    WriteU32At(bytes, 52, 0xFFFFFFFFu); // count
    WriteU32At(bytes, 52 + 4, 0x7FFFFFFFu); // entry 0 points far away
    ASSERT_TRUE(LoadBytes(bytes));
    for (uint32_t number : {0u, 1u, 2u, 30u, 65535u})
        EXPECT_EQ(Image().FindScreen(number), 0u) << number;
}

TEST_F(ProjectImageTest, PortSectionTakesOnlyTheFirstTwoSlots)
{
    // Three records; the second entry is 0 (a port that compiled nothing).
    std::vector<uint32_t> records;
    ASSERT_TRUE(LoadBytes(PortImage({2, -1, 1}, &records)));
    // Hand layout: count at 52, three offsets, records from 68.
    ASSERT_EQ(records, (std::vector<uint32_t>{68, 104}));
    CProjectImage& image = Image();
    EXPECT_EQ(image.GetPortRecordOffset(0), 68u);
    EXPECT_EQ(image.GetPortRecord(0), image.GetHeader() + 68);
    EXPECT_EQ(image.GetPortRecordOffset(1), 0u); // the 0 entry: an empty slot
    EXPECT_EQ(image.GetPortRecord(1), nullptr);
    EXPECT_EQ(image.FindPort(2), image.GetHeader() + 68); // port 2 keeps its slot
    EXPECT_EQ(image.FindPort(1), nullptr);                // third record not taken
    EXPECT_EQ(image.FindPort(0), nullptr);
    EXPECT_EQ(image.FindPort('Z'), nullptr); // the header is never a port record
}

TEST_F(ProjectImageTest, FindPortMatchesTheRecordsPortNumberNotTheSlot)
{
    std::vector<uint32_t> records;
    ASSERT_TRUE(LoadBytes(PortImage({1, 0, 2}, &records)));
    CProjectImage& image = Image();
    ASSERT_NE(image.FindPort(0), nullptr);
    EXPECT_EQ(image.FindPort(0)[0], 0);
    EXPECT_EQ(image.FindPort(0), image.GetPortRecord(1));
    EXPECT_EQ(image.FindPort(1), image.GetPortRecord(0));
    EXPECT_EQ(image.FindPort(2), nullptr);
    // The record is used in place as the editor wrote it.
    const uint8_t* record = image.FindPort(1);
    EXPECT_EQ(LoadU32(record + 4), 187500u);
    EXPECT_EQ(record[4], 0x6C);
    EXPECT_EQ(record[5], 0xDC);
    EXPECT_EQ(record[6], 0x02);
    EXPECT_EQ(LoadU16(record + 26), 64u);
    EXPECT_EQ(record[35], 1);
}

TEST_F(ProjectImageTest, PortSectionWithFewerRecordsThanSlots)
{
    for (const std::vector<int>& ports : {std::vector<int>{}, std::vector<int>{3}}) {
        CRuntime fresh;
        ASSERT_TRUE(LoadBytes(PortImage(ports)));
        EXPECT_EQ(Image().GetPortRecord(1), nullptr);
        EXPECT_EQ(Image().GetPortRecord(0) != nullptr, !ports.empty());
        EXPECT_EQ(Image().GetPortRecord(5), nullptr);
        EXPECT_EQ(Image().GetPortRecord(-1), nullptr);
    }
}

namespace {

// Records in section 4 from offset 52: a record of length 0, one of three
// units (12 bytes), and at the very end a length byte claiming 0xFF units.
CByteArray RecordImage()
{
    CByteArray bytes = Start();
    BeginSection(bytes, 4);
    const uint8_t records[] = {
        0,                                              // 52: length 0
        3, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77,    // 53: three units
        0x88, 0x99, 0xAA, 0xBB,                         //
        0xFF,                                           // 65: runs past the end
    };
    AppendBytes(bytes, records, sizeof records);
    Finish(bytes);
    return bytes;
}

} // namespace

TEST_F(ProjectImageTest, ReadRecordCopiesWhatFitsAndEndsAfterTheRecord)
{
    ASSERT_TRUE(LoadBytes(RecordImage()));
    CProjectImage& image = Image();
    uint8_t buffer[16];

    // Length 0: nothing copied, the position stays.
    image.Seek(52, CProjectImage::kSeekSet);
    std::memset(buffer, 0xEE, sizeof buffer);
    EXPECT_EQ(image.ReadRecord(buffer, sizeof buffer), 0u);
    EXPECT_EQ(image.GetPosition(), 52u);
    EXPECT_EQ(buffer[0], 0);

    // Enough room: the whole record, length byte included; the rest zeroed.
    image.Seek(53, CProjectImage::kSeekSet);
    std::memset(buffer, 0xEE, sizeof buffer);
    EXPECT_EQ(image.ReadRecord(buffer, sizeof buffer), 12u);
    EXPECT_EQ(image.GetPosition(), 65u);
    const uint8_t whole[16] = {3, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x88, 0x99, 0xAA, 0xBB, 0, 0, 0, 0};
    EXPECT_EQ(std::memcmp(buffer, whole, 16), 0);

    // A record larger than the caller's room: the first bytes only, and
    // the position still at the record's end.
    image.Seek(53, CProjectImage::kSeekSet);
    std::memset(buffer, 0xEE, sizeof buffer);
    EXPECT_EQ(image.ReadRecord(buffer, 5), 5u);
    EXPECT_EQ(image.GetPosition(), 65u);
    EXPECT_EQ(buffer[4], 0x44);
    EXPECT_EQ(buffer[5], 0xEE); // nothing beyond the given room is touched

    // A record running past the image: nothing, position after its length byte.
    image.Seek(65, CProjectImage::kSeekSet);
    std::memset(buffer, 0xEE, sizeof buffer);
    EXPECT_EQ(image.ReadRecord(buffer, sizeof buffer), 0u);
    EXPECT_EQ(image.GetPosition(), 66u);
    EXPECT_EQ(buffer[15], 0);
}

TEST_F(ProjectImageTest, TakeRecordReturnsTheRecordInPlace)
{
    ASSERT_TRUE(LoadBytes(RecordImage()));
    CProjectImage& image = Image();

    image.Seek(52, CProjectImage::kSeekSet);
    EXPECT_EQ(image.TakeRecord(), nullptr); // length 0
    EXPECT_EQ(image.GetPosition(), 53u);

    const uint8_t* record = image.TakeRecord();
    ASSERT_EQ(record, image.GetHeader() + 53);
    EXPECT_EQ(record[11], 0xBB);
    EXPECT_EQ(image.GetPosition(), 65u);

    EXPECT_EQ(image.TakeRecord(), nullptr); // runs past the end
    EXPECT_EQ(image.GetPosition(), 66u);
    EXPECT_EQ(image.TakeRecord(), nullptr); // at the end
    EXPECT_EQ(image.GetPosition(), 66u);
}

TEST_F(ProjectImageTest, GetIndexedOffsetStaysInsideItsTable)
{
    CByteArray bytes = Start();
    const uint32_t table = BeginSection(bytes, 4);
    AppendU8(bytes, 3);
    AppendU32(bytes, 100);
    AppendU32(bytes, 200);
    AppendU32(bytes, 300);
    const auto empty = static_cast<uint32_t>(bytes.size());
    AppendU8(bytes, 0);
    const auto overstated = static_cast<uint32_t>(bytes.size());
    AppendU8(bytes, 200); // claims 200 entries; the image ends after one
    AppendU32(bytes, 400);
    Finish(bytes);
    ASSERT_TRUE(LoadBytes(bytes));
    CProjectImage& image = Image();

    struct Case {
        uint32_t table;
        int32_t index;
        uint32_t expected;
    };
    const Case cases[] = {
        {table, 0, 100},      {table, 1, 200},      {table, 2, 300},    {table, 3, 0},
        {table, -1, 0},       {table, INT32_MIN, 0}, {0, 0, 0},          {0, 1, 0},
        {empty, 0, 0},        {overstated, 0, 400}, {overstated, 1, 0}, {overstated, 199, 0},
        {0xFFFFFFFFu, 0, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(image.GetIndexedOffset(c.table, c.index), c.expected) << c.table << " " << c.index;
}

TEST_F(ProjectImageTest, AFreshRuntimeHasAFreshImage)
{
    ASSERT_TRUE(LoadBytes(MinimalImage()));
    {
        CRuntime inner;
        EXPECT_FALSE(GetProjectImage().HasImage());
        EXPECT_EQ(GetProjectImage().GetPath(), "hmi.bin");
    }
    EXPECT_TRUE(GetProjectImage().HasImage());
}
