/*
 * Checks the package format from both sides against one package written out byte by byte. The
 * writer has to produce exactly those bytes from small source files, and the reader has to take
 * the same bytes apart into entries, versions and part data. Writer tests share a fixture that
 * creates the sources and records the messages shown to the user. Reader tests mostly work in
 * memory, on the golden bytes, on damaged copies of them or on a format 1 package built in place.
 * A change to the layout therefore has to be made in the golden bytes, the writer and the reader
 * together.
 */
#include "PackageReader.h"
#include "PackageWriter.h"

#include "Messages.h"
#include "Paths.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// Takes int so that values above 0x7F, such as 0x94, can stand in a braced list, where a signed
// char would be a narrowing error. Zero bytes are kept because the string stores its own length.
std::string Bytes(std::initializer_list<int> list)
{
    std::string out;
    for (int b : list)
        out += static_cast<char>(b);
    return out;
}

// A source file of the 16-byte header form with `version` at byte 8.
std::string Source(uint16_t version, const std::string& part)
{
    // Header bytes other than the version stay zero. The version is stored low byte first, so
    // 0x0102 becomes 2, 1 at bytes 8 and 9.
    std::string header(16, '\0');
    header[8] = static_cast<char>(version & 0xFF);
    header[9] = static_cast<char>(version >> 8);
    return header + part;
}

// Copies by iterator, not as a C string, so the many zero bytes in a package don't end it early.
CByteArray ToBytes(const std::string& text)
{
    return CByteArray(text.begin(), text.end());
}

// A 5-byte image, only port 1 with a driver, firmware 1 with version 0x0102,
// no firmware 2: every byte worked out from the format by hand.
const CByteArray kGoldenPackage = ToBytes(Bytes({
    'z', 'o', 'r', 'v', 'e', 'k', '-', 'q', 'w', 0, 0, 0,
    0, 0, 0, 0,                                                        // 12: 0
    2, 0, 0, 0,                                                        // 16: format 2
    0x94, 0, 0, 0, 8, 0, 0, 0, 0, 0, 0, 0, 0x0F, 0, 0, 0, 0, 0, 0, 0,  // 20: user data at 148, 8 bytes, sum 15
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,        // 40: unused
    0xA0, 0, 0, 0, 8, 0, 0, 0, 2, 1, 0, 0, 0x50, 1, 0, 0, 0, 0, 0, 0,  // 60: firmware 1 at 160, v0x0102, sum 0x150
    0, 0, 0, 0, 0, 0, 0, 0, 2, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,        // 80: no firmware 2, firmware 1's version
    2, 0, 0, 0, 0x6C, 0, 0, 0,                                         // 100: two drivers, table at 108
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,        // 108: port 0 not used
    0x9C, 0, 0, 0, 4, 0, 0, 0, 0, 0, 0, 0, 0x31, 2, 0, 0, 0, 0, 0, 0,  // 128: port 1 at 156, sum 0x231
    1, 2, 3, 4, 5, 0, 0, 0,                                            // 148: the image, padded
    0xAA, 0xBB, 0xCC, 0,                                               // 156: the driver from byte 16
    0x10, 0x20, 0x30, 0x40, 0x50, 0x60, 0, 0,                          // 160: firmware 1 from byte 16
}));

// GoogleTest builds a new fixture for each test, so files and recorded messages don't carry over
// from one test to the next.
class PackageFiles : public testing::Test {
protected:
    void SetUp() override
    {
        // The lengths 5, 3 and 6 are not multiples of four, so the parts need padding to 8, 4 and
        // 8 bytes. The padding is zero and leaves the sums unchanged.
        folder.WriteFile("p.bin~", Bytes({1, 2, 3, 4, 5}));
        folder.WriteFile("drv_1.bin", Source(7, Bytes({0xAA, 0xBB, 0xCC})));
        folder.WriteFile("fw.bin", Source(0x0102, Bytes({0x10, 0x20, 0x30, 0x40, 0x50, 0x60})));
    }
    PackageSources Sources() const
    {
        // The position in the driver list is the port number. The empty first path keeps port 0 in
        // the table as an unused entry, so the one driver lands at port 1; the last empty value
        // means no firmware 2.
        return PackageSources{folder.Text("p.bin~"), {CString(), folder.Text("drv_1.bin")}, folder.Text("fw.bin"), {}};
    }

    TempFolder folder;
    RecordingMessageSink sink;
    // Has to be declared after sink, because members are built in order and destroyed in reverse:
    // the scope ends while the sink it refers to still exists.
    ScopedMessageSink scope{sink};
};

TEST_F(PackageFiles, WriterMatchesTheHandWrittenPackage)
{
    ASSERT_TRUE(WritePackageFile(Sources(), folder.Text("p.qw")));
    CByteArray written;
    CString error;
    ASSERT_TRUE(ReadFileBytes(folder.Text("p.qw"), written, error));
    EXPECT_EQ(written, kGoldenPackage);
    // Written under a second name, so both results come from complete writes and a byte that
    // varies between runs would show up.
    ASSERT_TRUE(WritePackageFile(Sources(), folder.Text("again.qw")));
    CByteArray again;
    ASSERT_TRUE(ReadFileBytes(folder.Text("again.qw"), again, error));
    EXPECT_EQ(again, written) << "writing twice gives identical files";
    // A successful write reports nothing to the user.
    EXPECT_TRUE(sink.Records().empty());
}

TEST_F(PackageFiles, DriverSourceSizes)
{
    struct Case {
        size_t sourceSize;
        bool ok;
        uint32_t length;
        uint32_t sum;
    };
    // 16 bytes are a header with an empty driver, which is valid and has length 0. 17 bytes leave
    // one driver byte, 0x42, padded to length 4 with sum 0x42. 10 bytes can't hold the header and
    // fail.
    for (const Case& c : {Case{16, true, 0, 0}, Case{17, true, 4, 0x42}, Case{10, false, 0, 0}}) {
        SCOPED_TRACE(c.sourceSize);
        std::string driver = Source(1, std::string(1, '\x42'));
        // Source gives 17 bytes here, so resizing keeps them all or cuts from the end, into the
        // header for size 10.
        driver.resize(c.sourceSize);
        folder.WriteFile("drv_1.bin", driver);
        // Without this the package of the previous row would still be there, and the check that a
        // failed write leaves nothing behind would fail.
        std::filesystem::remove(folder.Path() / "p.qw");
        sink.Clear();
        EXPECT_EQ(WritePackageFile(Sources(), folder.Text("p.qw")), c.ok);
        if (!c.ok) {
            EXPECT_FALSE(std::filesystem::exists(folder.Path() / "p.qw")) << "no package is left behind";
            ASSERT_EQ(sink.Records().size(), 1u);
            EXPECT_GE(sink.Texts()[0].Find(u"drv_1.bin"), 0) << "the message names the file";
            continue;
        }
        CPackage package;
        ASSERT_TRUE(package.Load(folder.Text("p.qw")));
        EXPECT_EQ(package.Drivers()[1].length, c.length);
        EXPECT_EQ(package.Drivers()[1].sum, c.sum);
        // User data starts at 148 and takes 8 bytes, so the driver starts at 156, even when its
        // length is 0.
        EXPECT_EQ(package.Drivers()[1].offset, 156u);
    }
}

TEST_F(PackageFiles, MissingSourceLeavesTheOldPackage)
{
    folder.WriteFile("p.qw", "old");
    PackageSources sources = Sources();
    // Only the last source in the list is missing, so the writer fails although the user data and
    // the driver can be read.
    sources.firmware1 = folder.Text("missing.bin");
    EXPECT_FALSE(WritePackageFile(sources, folder.Text("p.qw")));
    CByteArray kept;
    CString error;
    ASSERT_TRUE(ReadFileBytes(folder.Text("p.qw"), kept, error));
    // The previous package has to survive a failed write byte for byte, so the target can't be
    // emptied before all sources are known to be readable.
    EXPECT_EQ(kept, (CByteArray{'o', 'l', 'd'}));
    ASSERT_EQ(sink.Records().size(), 1u);
    EXPECT_GE(sink.Texts()[0].Find(u"missing.bin"), 0);
}

TEST(PackageReader, ReadsTheGoldenPackage)
{
    CPackage package;
    ASSERT_TRUE(package.Parse(kGoldenPackage)) << package.Error().ToUtf8();
    EXPECT_EQ(package.Format(), 2u);
    // The entry's values are offset, length, version and sum, in that order. The length 8 includes
    // the padding of the 5-byte image.
    EXPECT_EQ(package.UserData(), (PackageEntry{148, 8, 0, 15}));
    ASSERT_EQ(package.Drivers().size(), 2u);
    // An all-zero entry still occupies its place in the table, so the index of a driver remains
    // its port.
    EXPECT_FALSE(package.Drivers()[0].IsPresent());
    EXPECT_EQ(package.Drivers()[1], (PackageEntry{156, 4, 0, 0x231}));
    ASSERT_NE(package.FirmwareFor(PanelModel::A), nullptr);
    EXPECT_EQ(package.FirmwareVersionFor(PanelModel::A), 0x0102);
    // Firmware 2 is absent: model B gets no firmware even though the entry
    // carries firmware 1's version.
    EXPECT_EQ(package.FirmwareFor(PanelModel::B), nullptr);
    EXPECT_EQ(package.FirmwareVersionFor(PanelModel::B), 0);
    EXPECT_EQ(package.FirmwareLengthForCapacity(PanelModel::A), 8u);
    EXPECT_EQ(package.FirmwareLengthForCapacity(PanelModel::B), 0u);
    // Part data is addressed from the part's own start: index 4 is file byte 152, the last image
    // byte before the padding.
    EXPECT_EQ(package.PartData(package.UserData())[4], 5);
}

TEST(PackageReader, ReadsAFormat1Package)
{
    // Format 1: a 68-byte descriptor; the firmware entry at 60 serves both models.
    CByteArray bytes(kPackageMagic, kPackageMagic + 12);
    AppendU32(bytes, 0);
    AppendU32(bytes, 1);
    // This part is the word 0x04030201 appended below, stored as 1, 2, 3, 4 with sum 10. The
    // firmware is four bytes of 5, which gives sum 20.
    AppendPackageEntry(bytes, PackageEntry{88, 4, 0, 10});
    AppendPackageEntry(bytes, PackageEntry{});
    AppendPackageEntry(bytes, PackageEntry{92, 4, 3, 20});
    AppendU32(bytes, 0); // no drivers
    AppendU32(bytes, 0);
    // The parts above name offsets 88 and 92, so the head has to end at 88: 20 bytes up to the
    // format number plus the 68-byte descriptor.
    ASSERT_EQ(bytes.size(), 88u);
    AppendU32(bytes, 0x04030201);
    AppendU32(bytes, 0x05050505);
    CPackage package;
    ASSERT_TRUE(package.Parse(bytes)) << package.Error().ToUtf8();
    EXPECT_EQ(package.Format(), 1u);
    EXPECT_TRUE(package.Drivers().empty());
    EXPECT_EQ(package.FirmwareVersionFor(PanelModel::A), 3);
    EXPECT_EQ(package.FirmwareFor(PanelModel::B), nullptr) << "model B takes firmware only from format 2";
    // The capacity query uses the shared firmware entry for model B as well, although FirmwareFor
    // returns none for that model.
    EXPECT_EQ(package.FirmwareLengthForCapacity(PanelModel::B), 4u);
}

TEST(PackageReader, RefusesDamagedPackages)
{
    // Each row makes one change to the golden package: it overwrites the four bytes at `at`, or
    // cuts the file to `at` bytes.
    struct Case {
        const char* what;
        size_t at;     // byte to change (or the new size with `cut`)
        uint32_t value;
        bool cut;
        PackageProblem problem;
    };
    // The package is 168 bytes long, which decides the range rows. A table at 160 with two 20-byte
    // entries would end at 200; user data at 164 with 8 bytes, or firmware at 160 with 12, would
    // end at 172. A file too short for its header reports the same problem as a wrong magic.
    const Case cases[] = {
        {"bad magic", 2, 'X', false, PackageProblem::BadMagic},
        {"unknown format", 16, 3, false, PackageProblem::BadFormat},
        {"absurd driver count", 100, 100000, false, PackageProblem::BadDrivers},
        {"table past the end", 104, 160, false, PackageProblem::BadDrivers},
        {"user data past the end", 20, 164, false, PackageProblem::PartOutside},
        {"driver past the end", 128, 0xFFFFFFF0u, false, PackageProblem::PartOutside},
        {"firmware past the end", 64, 12, false, PackageProblem::PartOutside},
        {"empty user data", 24, 0, false, PackageProblem::NoUserData},
        {"cut header", 60, 0, true, PackageProblem::BadMagic},
        {"empty file", 0, 0, true, PackageProblem::BadMagic},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CByteArray bytes = kGoldenPackage;
        if (c.cut)
            bytes.resize(c.at);
        else
            WriteU32At(bytes, c.at, c.value);
        CPackage package;
        EXPECT_FALSE(package.Parse(bytes));
        EXPECT_EQ(package.Problem(), c.problem);
        EXPECT_FALSE(package.Error().IsEmpty());
        // A refused package exposes no drivers, even when the damage lies in a part and the driver
        // table itself is sound.
        EXPECT_TRUE(package.Drivers().empty());
    }
    CPackage missing;
    EXPECT_FALSE(missing.Load(u"/nonexistent/p.qw"));
    // A file that can't be opened has its own problem value, so callers can tell it from a damaged
    // one.
    EXPECT_EQ(missing.Problem(), PackageProblem::CannotOpen);
}

} // namespace
