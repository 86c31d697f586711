/*
 * Tests qwrun at three levels: option parsing and the listing as plain functions, a session run
 * inside the test process, and the built program started through the shell. Images are built in
 * memory, or compiled from the sample by kqtool, and written to a temporary folder. Tests that use
 * the panel's global objects create a CRuntime first. The program tests find their binaries
 * through environment variables and judge by exit status, stderr and the files left behind.
 */
#include "DisplayManager.h"
#include "ImageListing.h"
#include "LcdDevice.h"
#include "LcdPicture.h"
#include "ProjectImage.h"
#include "QwrunOptions.h"
#include "QwrunSession.h"
#include "Runtime.h"
#include "ScreenTestImage.h"
#include "StatusLine.h"
#include "Surface.h"
#include "TempFolder.h"
#include "TestImage.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sys/stat.h>
#include <sys/wait.h>

#include <gtest/gtest.h>

using namespace testimage;

// Each case parses into fresh options, so nothing carries over. Messages are compared in full, and
// the image must stay empty after a refusal because the parser sets it last.
TEST(QwrunOptionsTest, ParsesTheImageAndRefusesWrongArguments)
{
    // The defaults for ticks and lcd repeat those of QwrunOptions, so a case names them only when
    // its arguments change them.
    struct Case {
        std::vector<std::string> arguments;
        bool ok;
        std::string image;
        std::string error;
        int ticks = 1;
        std::string lcd;
    };
    const Case cases[] = {
        {{"demo.bin~"}, true, "demo.bin~", ""},
        {{"--", "-odd.bin"}, true, "-odd.bin", ""},
        {{"-"}, true, "-", ""},
        {{}, false, "", "no image given"},
        {{"a.bin", "b.bin"}, false, "", "more than one image given ('b.bin')"},
        {{"--ticks", "5", "a.bin"}, true, "a.bin", "", 5},
        {{"a.bin", "--ticks=0", "--lcd", "out.png"}, true, "a.bin", "", 0, "out.png"},
        {{"--ticks", "-1", "a.bin"}, false, "", "--ticks needs a number from 0 to 1000000, not '-1'"},
        {{"--ticks", "5x", "a.bin"}, false, "", "--ticks needs a number from 0 to 1000000, not '5x'"},
        {{"--ticks", "1000001", "a.bin"}, false, "", "--ticks needs a number from 0 to 1000000, not '1000001'"},
        {{"a.bin", "--lcd"}, false, "", "option '--lcd' needs OUT.png"},
        {{"a.bin", "--lcd="}, false, "", "--lcd needs a file name"},
        {{"--press", "7@", "a.bin"}, false, "", "--press needs CODE@TICK with a key code from 1 to 32 and a tick "
                                                 "from 1 to 1000000, not '7@'"},
        {{"--press=33@1", "a.bin"}, false, "", "--press needs CODE@TICK with a key code from 1 to 32 and a tick "
                                               "from 1 to 1000000, not '33@1'"},
        {{"--press", "0@1", "a.bin"}, false, "", "--press needs CODE@TICK with a key code from 1 to 32 and a tick "
                                                 "from 1 to 1000000, not '0@1'"},
        {{"--bogus", "a.bin"}, false, "", "unknown option '--bogus'"},
        {{"--help=yes"}, false, "", "option '--help' takes no value"},
    };
    for (const Case& c : cases) {
        QwrunOptions options;
        std::string error;
        EXPECT_EQ(ParseQwrunArguments(c.arguments, options, error), c.ok) << error;
        EXPECT_EQ(options.image, c.image);
        EXPECT_EQ(error, c.error);
        // Checked only after success, since a refused parse may have stored earlier options
        // already.
        if (c.ok) {
            EXPECT_EQ(options.ticks, c.ticks);
            EXPECT_EQ(options.lcd, c.lcd);
        }
    }
    QwrunOptions clicks;
    std::string error;
    // Covers both ways of giving a value, with the image between them, and the upper limits of
    // code and tick. The clicks must keep the order of the arguments.
    ASSERT_TRUE(ParseQwrunArguments({"--press", "7@3", "a.bin", "--press=32@1000000"}, clicks, error)) << error;
    ASSERT_EQ(clicks.presses.size(), 2u);
    EXPECT_EQ(clicks.presses[0].code, 7);
    EXPECT_EQ(clicks.presses[0].tick, 3);
    EXPECT_EQ(clicks.presses[1].code, 32);
    EXPECT_EQ(clicks.presses[1].tick, 1000000);
    // Help alone must succeed although no image is given.
    for (const char* help : {"--help", "-h"}) {
        QwrunOptions options;
        std::string error;
        EXPECT_TRUE(ParseQwrunArguments({help}, options, error));
        EXPECT_TRUE(options.help);
    }
}

namespace {

bool Contains(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

} // namespace

TEST(QwrunOptionsTest, UsageListsTheKeyCodes)
{
    // The usage goes to a FILE, so a temporary file catches it for reading back.
    std::FILE* file = std::tmpfile();
    ASSERT_NE(file, nullptr);
    PrintQwrunUsage(file);
    // After the last write the file position is the length of the text. The rewind that follows is
    // also required by C between writing to a stream and reading from it.
    std::string text(static_cast<size_t>(std::ftell(file)), '\0');
    std::rewind(file);
    ASSERT_EQ(std::fread(text.data(), 1, text.size(), file), text.size());
    std::fclose(file);
    // Two spaces of indent and a code padded to two places give three spaces before 1 but two
    // before 19.
    for (const char* line : {"   1 SET ", "   6 ESC ", "   7 ENTER ", "   8 ALARM ", "  19 0 "})
        EXPECT_TRUE(Contains(text, line)) << line << " in\n" << text;
}

// Builds an image by hand with known offsets, so the expected lines can be worked out from the
// layout. Section 1 at 52 takes 4 bytes of count and 12 of offsets, so its first record is at 68;
// records of 36 bytes put the second at 104 and the next section at 140.
TEST(ImageListingTest, ListsHeaderSectionsScreensAndPorts)
{
    CByteArray bytes = Start();
    BeginSection(bytes, 1); // 52: count 3, offsets, records at 68 and 104
    AppendU32(bytes, 3);
    AppendU32(bytes, 68);
    // The zero offset leaves the middle slot without a record, which the listing must show as
    // empty and not skip.
    AppendU32(bytes, 0);
    AppendU32(bytes, 104);
    AppendPortRecord(bytes, 1);
    AppendPortRecord(bytes, 2);
    const uint32_t screens = BeginSection(bytes, 3); // 140
    AppendU32(bytes, 2);
    // Offsets count from the start of the image: 4 bytes of count and 8 of index put the first
    // screen at 140 + 12 = 152, and 22 bytes per screen put the second at 174 and the end at 196.
    AppendU32(bytes, screens + 12);
    AppendU32(bytes, screens + 12 + 22);
    AppendScreen(bytes, 4, 3, 5);
    AppendScreen(bytes, 9, 4, 4);
    Finish(bytes);

    CRuntime runtime;
    TempFolder folder;
    folder.WriteFile("x.bin", Bytes(bytes));
    CProjectImage& image = GetProjectImage();
    image.SetPath((folder.Path() / "x.bin").string());
    ASSERT_TRUE(image.Load());
    const std::string listing = ListImage(image);
    EXPECT_TRUE(Contains(listing, "length: 196 bytes\n")) << listing;
    EXPECT_TRUE(Contains(listing, "header: version 1, length 196, byte sum")) << listing;
    EXPECT_TRUE(Contains(listing, "  1 ports      52\n")) << listing;
    EXPECT_TRUE(Contains(listing, "  2 reserved   absent\n")) << listing;
    EXPECT_TRUE(Contains(listing, "  5 alarms     absent\n")) << listing;
    EXPECT_TRUE(Contains(listing, "screens: 2 in the index\n")) << listing;
    // The arguments of AppendScreen return here as number 4, up 3 and down 5. The line ends
    // straight after the element count, so the remark about index order must be absent.
    EXPECT_TRUE(Contains(listing, "  screen 4 at 152: rectangle 0,0-191,63, up 3, down 5, 0 elements\n"))
        << listing;
    EXPECT_TRUE(Contains(listing, "  screen 9 at 174:")) << listing;
    EXPECT_TRUE(Contains(listing, "ports: 3 in the section\n")) << listing;
    // The whole line is compared, so a change in the wording or in any value of the test record
    // shows up here.
    EXPECT_TRUE(Contains(listing, "  slot 0 at 68: port 1, RS485, 8E1, 187500 baud, slave 1, protocol 7, "
                                  "station 3, timeout 500 ms (20, 30), packets of 64 words / 256 bits, "
                                  "gaps 4 / 16, pause 44 ms, errors shown 5 s, 10 retries then cut off, "
                                  "worker thread yes\n"))
        << listing;
    EXPECT_TRUE(Contains(listing, "  slot 1: empty\n")) << listing;
}

// A file that exists but holds no image must fail to load, and the listing must pass on the
// loader's reason.
TEST(ImageListingTest, SaysWhyAnImageIsAbsent)
{
    CRuntime runtime;
    TempFolder folder;
    folder.WriteFile("bad.bin", "not an image at all");
    CProjectImage& image = GetProjectImage();
    image.SetPath((folder.Path() / "bad.bin").string());
    EXPECT_FALSE(image.Load());
    const std::string listing = ListImage(image);
    EXPECT_TRUE(Contains(listing, "no image: ")) << listing;
    EXPECT_TRUE(Contains(listing, "wrong magic")) << listing;
}

// The start screen's static text and picture reach the LCD picture.
TEST(QwrunSessionTest, ShowsTheStartScreenAndWritesThePicture)
{
    screentest::Builder builder(1u << 6, 2);
    // A glyph two pixels wide and one high with both pixels set, so two of them side by side light
    // four pixels in a row.
    const uint32_t glyph = builder.AddGlyph(2, 1, {0x03});
    const uint32_t texts = builder.AddTable({builder.AddText({glyph, glyph})});
    // Three pixels wide and two high: 0x05 is the row 101 and 0x02 the row 010.
    const uint32_t bitmaps = builder.AddTable({builder.AddBitmap(3, 2, {0x05, 0x02})});
    // Screen 1 is empty and added first, so the test would fail if the session simply showed the
    // first screen.
    builder.AddScreen(1, {});
    builder.AddScreen(2, {{2, screentest::StaticText(4, 6, 20, 13, texts)},
                          {7, screentest::Picture(30, 40, 39, 49, bitmaps)}});
    CRuntime runtime;
    TempFolder folder;
    const std::string image = (folder.Path() / "panel.bin").string();
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // before Start reads it.
    std::ofstream(image, std::ios::binary) << testimage::Bytes(builder.Build());

    CQwrunSession session;
    ASSERT_TRUE(session.Start(image));
    session.Run(5);
    EXPECT_EQ(GetDisplayManager().GetCurrentScreen(), 2);
    const RgbImage picture = RenderLcdPicture(GetLcdDevice());
    const uint32_t lit = 0x202020;
    const uint32_t unlit = 0x54BC0D;
    // The picture has two pixels for each LCD pixel in both directions; this reads the upper left
    // one of the four, so the checks below can use LCD coordinates.
    auto at = [&](int x, int y) { return picture.Get(2 * x, 2 * y); };
    for (int x = 4; x < 8; ++x)
        EXPECT_EQ(at(x, 6), lit) << x; // two glyphs of two pixels
    // The pixels just right of the text and just below it must be dark, which fixes its extent and
    // not only its place.
    EXPECT_EQ(at(8, 6), unlit);
    EXPECT_EQ(at(4, 7), unlit);
    EXPECT_EQ(at(30, 40), lit); // the picture's rows 101 and 010
    EXPECT_EQ(at(31, 40), unlit);
    EXPECT_EQ(at(32, 40), lit);
    EXPECT_EQ(at(31, 41), lit);
    // The lower right of the four pixels that stand for LCD pixel 31,41, where the reads above
    // take the upper left.
    EXPECT_EQ(picture.Get(2 * 31 + 1, 2 * 41 + 1), lit); // doubled

    const std::string png = (folder.Path() / "out.png").string();
    std::string error;
    ASSERT_TRUE(session.WriteLcd(png, error)) << error;
    std::ifstream file(png, std::ios::binary);
    // The extra parentheses keep this from being parsed as a function declaration.
    const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    ASSERT_GT(bytes.size(), 8u);
    // A PNG file starts with the byte 0x89, so the letters begin at index 1.
    EXPECT_EQ(bytes.substr(1, 3), "PNG");
    // No tick runs between rendering and writing, so encoding the earlier picture again must give
    // exactly the bytes in the file.
    const std::vector<uint8_t> expected = EncodePng(picture);
    EXPECT_EQ(bytes, std::string(expected.begin(), expected.end()));

    // The folders in this path do not exist. A successful write leaves error untouched and so
    // empty, which means any text in it now comes from this failure.
    EXPECT_FALSE(session.WriteLcd((folder.Path() / "no" / "such" / "x.png").string(), error));
    EXPECT_FALSE(error.empty());
}

// An image that cannot be used leaves the panel saying so: the status line's
// configuration-invalid text (Chinese, as a panel without settings speaks)
// blinks on in the middle of the LCD, and nothing else is lit.
TEST(QwrunSessionTest, ShowsTheStatusTextWhenTheImageIsUnusable)
{
    TempFolder folder;
    // Noise from a fixed seed, the same in each run, so a failure can be repeated. The
    // multiplication wraps in 32 bits, which is well defined for unsigned numbers, and bits 16 to
    // 23 become the byte.
    std::string random(200, '\0');
    uint32_t seed = 12345;
    for (char& byte : random) {
        seed = seed * 1103515245u + 12345u;
        byte = static_cast<char>(seed >> 16);
    }
    folder.WriteFile("random.bin", random);
    folder.WriteFile("short.bin", "ZorVek");
    // Three kinds of unusable file: one that was never written, one of 200 noise bytes and one of
    // 6 bytes, too short for a header.
    const std::string images[] = {(folder.Path() / "missing.bin").string(), (folder.Path() / "random.bin").string(),
                                  (folder.Path() / "short.bin").string()};

    // What the surface draws for the text in its box.
    const std::string text = GetSystemMessageText(CStatusLine::kMessageNoUserData, false);
    // Pins the text itself, so a changed message fails here and not as a long list of differing
    // pixels.
    ASSERT_EQ(text, "\xD7\xE9 \xCC\xAC \xCE\xDE \xD0\xA7 ");
    CSurface expected(CQwrunSession::kLcdWidth, CQwrunSession::kLcdHeight);
    expected.Clear();
    // Counts bytes, not characters: the text has 12, so at 6 pixels each the area drawn below is
    // 72 wide and 8 high.
    const int length = static_cast<int>(text.size());
    const PanelRect box = GetMessageLine(length, CQwrunSession::kLcdWidth, CQwrunSession::kLcdHeight);
    // The text sits 3 pixels in from the left of its box and 4 down from the top. The expected
    // surface is drawn directly, without a session, so it can be held against what the run shows.
    expected.DrawText(text, PanelRect::At(PanelPoint{box.left + 3, box.top + 4}, PanelSize{6 * length, 8}), false);

    for (const std::string& image : images) {
        SCOPED_TRACE(image);
        // A new runtime and session for each image, so that no status text or tick count is left
        // over from the one before.
        CRuntime runtime;
        CQwrunSession session;
        EXPECT_FALSE(session.Start(image));
        session.Run(5); // the text blinks on at tick 4
        EXPECT_EQ(GetStatusLine().GetShownKind(), CStatusLine::kMessageNoUserData);
        const RgbImage picture = RenderLcdPicture(GetLcdDevice());
        int lit = 0;
        for (int y = 0; y < CQwrunSession::kLcdHeight; ++y)
            for (int x = 0; x < CQwrunSession::kLcdWidth; ++x) {
                // Compares the full 192 by 64 pixels, so a stray lit pixel outside the text fails
                // just as a missing one inside it does.
                const bool on = picture.Get(2 * x, 2 * y) == 0x202020;
                EXPECT_EQ(on, expected.GetPixel(x, y)) << x << "," << y;
                lit += on ? 1 : 0;
            }
        EXPECT_GT(lit, 50); // the text, not a blank screen
    }
}

// The built qwrun with `arguments` (each quoted); its exit status, stderr
// in `err`.
int RunQwrunProgram(const std::string& arguments, const std::filesystem::path& err)
{
    // Without the variable the program is looked for under the current folder.
    const char* build = std::getenv("KQ_BUILD_DIR");
    // The single quotes are for the shell, so no path may contain one. Stdout is dropped and the
    // stderr file is overwritten by each call, so it must be read before the next.
    const std::string command = "'" + std::string(build ? build : ".") + "/bin/qwrun' " + arguments +
                                " >/dev/null 2>'" + err.string() + "'";
    const int status = std::system(command.c_str());
    // std::system returns a wait status, not the exit status. A program ended by a signal gives
    // -1, which no case expects.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string FileBytes(const std::filesystem::path& path)
{
    // A file that cannot be opened reads as an empty string and raises no error.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// --lcd writes only over a PNG picture (or an empty file), never over its
// own input or anything else the user may need, nor where it cannot be
// made, and only after the image ran: otherwise it refuses (before the run)
// and leaves every file as it was.
TEST(QwrunProgramTest, TheLcdPictureReplacesOnlyAPictureAndOnlyAfterARun)
{
    screentest::Builder builder(1u << 6, 2);
    builder.AddScreen(1, {});
    TempFolder folder;
    const std::string image = testimage::Bytes(builder.Build());
    folder.WriteFile("d.bin~", image);
    folder.WriteFile("notes.txt", "my notes");
    // The eight bytes of the PNG signature and a few letters: enough for the program to accept the
    // file as a picture it may replace.
    folder.WriteFile("old.png", "\x89PNG\r\n\x1A\nold");
    folder.WriteFile("empty.png", "");
    folder.WriteFile("locked.png", "\x89PNG\r\n\x1A\nlocked");
    // Read-only for everyone, although its content alone would make it replaceable.
    ASSERT_EQ(chmod((folder.Path() / "locked.png").c_str(), 0444), 0);
    std::filesystem::create_directory(folder.Path() / "pictures");
    ASSERT_EQ(mkfifo((folder.Path() / "pipe.png").c_str(), 0600), 0);
    // The target is relative to the link's own folder, so the link leads to the input image under
    // another name.
    std::filesystem::create_symlink("d.bin~", folder.Path() / "link.png");
    const std::filesystem::path err = folder.Path() / "stderr.txt";
    // One run of the program: the file it loads, the file it is told to write, both inside the
    // temporary folder, and what must come of it.
    struct Case {
        const char* what;
        std::string input;
        std::string out;
        int status;
        const char* problem; // null: the picture is written
    };
    const Case cases[] = {
        {"its input", "d.bin~", "d.bin~", 1, "is the image itself; the picture would overwrite it"},
        {"a link to its input", "d.bin~", "link.png", 1, "is the image itself; the picture would overwrite it"},
        {"a text file", "d.bin~", "notes.txt", 1, "exists and is not a PNG picture; it was left as it is"},
        {"a named pipe", "d.bin~", "pipe.png", 1, "exists and is not a PNG picture; it was left as it is"},
        {"a folder", "d.bin~", "pictures", 1, "is a folder; name the PNG file to write"},
        {"a picture nobody may write", "d.bin~", "locked.png", 1, "is read-only; it was left as it is"},
        {"a folder that is not there", "d.bin~", "absent/new.png", 1, "cannot be made: its folder does not exist"},
        {"after an image that did not load", "missing.bin~", "new.png", 1, "not written, the image was not loaded"},
        {"a picture", "d.bin~", "old.png", 0, nullptr},
        {"an empty file", "d.bin~", "empty.png", 0, nullptr},
        // Any name the system takes, and none it refuses.
        {"a name of 255 bytes", "d.bin~", std::string(251, 'n') + ".png", 0, nullptr},
        {"a name of 256 bytes", "d.bin~", std::string(252, 'n') + ".png", 1, "cannot be made: File name too long"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::filesystem::path out = folder.Path() / c.out;
        std::error_code noEntry; // a name too long has none
        // Regular files only: reading the named pipe would block for want of a writer. Links are
        // followed, so for the link case this holds the input's bytes.
        const std::string before = std::filesystem::is_regular_file(out, noEntry) ? FileBytes(out) : std::string();
        const int status = RunQwrunProgram("--lcd '" + out.string() + "' '" + (folder.Path() / c.input).string() + "'",
                                           err);
        EXPECT_EQ(status, c.status) << FileBytes(err);
        if (c.problem) {
            // The message follows the output's path, so searching from the file name on leaves out
            // the folder, which differs from run to run.
            EXPECT_NE(FileBytes(err).find(c.out + ": " + c.problem), std::string::npos) << FileBytes(err);
            if (std::filesystem::is_regular_file(out, noEntry)) {
                EXPECT_EQ(FileBytes(out), before);
            }
        } else {
            // The old picture began with the signature too, but was only 11 bytes long, so it is
            // the size check that proves it was replaced.
            EXPECT_EQ(FileBytes(out).substr(0, 8), "\x89PNG\r\n\x1A\n");
            EXPECT_GT(FileBytes(out).size(), 50u);
        }
    }
    // Checked once after all the runs: the input still has its bytes, the link, pipe and folder
    // are still what they were, and the refused runs made neither file nor folder.
    EXPECT_EQ(FileBytes(folder.Path() / "d.bin~"), image);
    EXPECT_TRUE(std::filesystem::is_symlink(folder.Path() / "link.png"));
    EXPECT_TRUE(std::filesystem::is_fifo(folder.Path() / "pipe.png"));
    EXPECT_TRUE(std::filesystem::is_empty(folder.Path() / "pictures"));
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "new.png"));
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "absent"));
    // The iterator leaves out the entries for the folder itself and its parent, so a name with a
    // leading dot here is a file that a run did not clean up.
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
        EXPECT_NE(entry.path().filename().string()[0], '.') << entry.path() << " was left behind";
}

// The sample as kqtool compiles it, cut or patched: an image shorter than
// its header's length, or with a section outside the file, is refused with
// the file and both lengths named (exit status 1, nothing run); a whole
// image runs, also when its byte sum was patched, which stderr says in one
// line.
TEST(QwrunProgramTest, ACutImageIsRefusedAndAPatchedSumRuns)
{
    TempFolder folder;
    const std::filesystem::path sample = folder.Path() / "demo.bin~";
    const char* source = std::getenv("KQ_SOURCE_DIR");
    const char* build = std::getenv("KQ_BUILD_DIR");
    // The variable is set for this one command only. The test needs kqtool already built and the
    // sample in the source folder; a failed compile ends the test and prints the command.
    const std::string compile = "KQCONFIG_HOME='" + std::string(source ? source : ".") + "' '" +
                                std::string(build ? build : ".") + "/bin/kqtool' compile '" +
                                std::string(source ? source : ".") + "/samples/demo.ZVX' '" + sample.string() +
                                "' >/dev/null 2>&1";
    const int compiled = std::system(compile.c_str());
    ASSERT_TRUE(WIFEXITED(compiled) && WEXITSTATUS(compiled) == 0) << compile;
    const std::string whole = FileBytes(sample);
    // Long enough that the cut after 2000 bytes really removes something.
    ASSERT_GT(whole.size(), 2001u);
    // Reads a number stored with its lowest byte first: D0 07 00 00 gives 0x07D0, or 2000. The
    // inner cast to uint8_t keeps a byte of 0x80 or more from being extended with its sign where
    // char is signed.
    const auto u32At = [](const std::string& bytes, size_t at) {
        return static_cast<uint32_t>(static_cast<uint8_t>(bytes[at])) |
               static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + 1])) << 8 |
               static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + 2])) << 16 |
               static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + 3])) << 24;
    };
    // Returns a changed copy and leaves the compiled image alone, so the cases do not affect each
    // other.
    const auto withU32 = [&whole](size_t at, uint32_t value) {
        std::string bytes = whole;
        for (int i = 0; i < 4; ++i)
            bytes[at + i] = static_cast<char>(value >> (8 * i));
        return bytes;
    };
    const uint32_t size = static_cast<uint32_t>(whole.size());
    // This check and the sum below confirm the layout the cases rely on: length at 12, byte sum at
    // 16, and summed bytes from 24 on. If the layout changed, the test would stop here and not
    // patch the wrong field.
    ASSERT_EQ(u32At(whole, 12), size);
    uint32_t sum = 0;
    for (size_t i = 24; i < whole.size(); ++i)
        sum += static_cast<uint8_t>(whole[i]);
    ASSERT_EQ(u32At(whole, 16), sum);
    const std::string stated = std::to_string(size);

    // A message starting with a quote gets the image's path put before it; otherwise the path
    // replaces its '#'. The path is known only inside the loop.
    struct Case {
        const char* name;
        std::string bytes;
        int status;
        std::string message; // in stderr after "qwrun: " or the listing's "no image: "
    };
    // A cut at 20 bytes still holds the length field at 12, so even that message can name both
    // lengths. The alarms offset is the entry at 24 + 5 * 4 = 44; set to the file's size, it
    // points just past the last byte. Flipping one bit of the sum is sure to make it differ.
    const Case cases[] = {
        {"cut inside the header", whole.substr(0, 20), 1,
         "' is cut short: it holds 20 bytes, its header states " + stated},
        {"cut after 2000 bytes", whole.substr(0, 2000), 1,
         "' is cut short: it holds 2000 bytes, its header states " + stated},
        {"cut just before the end", whole.substr(0, size - 4), 1,
         "' is cut short: it holds " + std::to_string(size - 4) + " bytes, its header states " + stated},
        {"one byte short", whole.substr(0, size - 1), 1,
         "' is cut short: it holds " + std::to_string(size - 1) + " bytes, its header states " + stated},
        {"a length field larger than the file", withU32(12, size + 1), 1,
         "' is cut short: it holds " + stated + " bytes, its header states " + std::to_string(size + 1)},
        {"the alarms section at the file's end", withU32(24 + 5 * 4, size), 1,
         "the alarms section of '#' (" + stated + " bytes) at offset " + stated + " lies outside the image"},
        {"the whole image", whole, 0, ""},
        {"a patched byte sum", withU32(16, sum ^ 0x100), 0, ""},
    };
    const std::filesystem::path err = folder.Path() / "stderr.txt";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::filesystem::path image = folder.Path() / "case.bin~";
        // Each case overwrites the same file, so the path in the messages stays the same.
        folder.WriteFile("case.bin~", c.bytes);
        EXPECT_EQ(RunQwrunProgram("'" + image.string() + "'", err), c.status);
        const std::string errors = FileBytes(err);
        if (c.status != 0) {
            std::string message = c.message;
            if (message[0] == '\'')
                message = "'" + image.string() + message;
            else
                message.replace(message.find('#'), 1, image.string());
            // Stderr is compared as a whole: the listing's two lines and nothing more, so a
            // refused image must not bring a byte sum warning as well.
            EXPECT_EQ(errors, "image: " + image.string() + "\nno image: " + message + "\n");
            continue;
        }
        const uint32_t statedSum = u32At(c.bytes, 16);
        if (statedSum == sum) {
            // For a good image the listing goes to stdout, so stderr must be empty.
            EXPECT_EQ(errors, "");
        } else {
            char sums[64];
            std::snprintf(sums, sizeof sums, "0x%08X is not the image's 0x%08X", statedSum, sum);
            EXPECT_EQ(errors, "qwrun: " + image.string() + ": the header's byte sum " + sums + "; it runs as it is\n");
        }
    }
}
