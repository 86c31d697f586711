#include "ImageListing.h"
#include "ProjectImage.h"
#include "QwrunOptions.h"
#include "Runtime.h"
#include "TestImage.h"

#include <gtest/gtest.h>

using namespace testimage;

TEST(QwrunOptionsTest, ParsesTheImageAndRefusesWrongArguments)
{
    struct Case {
        std::vector<std::string> arguments;
        bool ok;
        std::string image;
        std::string error;
    };
    const Case cases[] = {
        {{"demo.bin~"}, true, "demo.bin~", ""},
        {{"--", "-odd.bin"}, true, "-odd.bin", ""},
        {{"-"}, true, "-", ""},
        {{}, false, "", "no image given"},
        {{"a.bin", "b.bin"}, false, "", "more than one image given ('b.bin')"},
        {{"--ticks", "5", "a.bin"}, false, "", "unknown option '--ticks'"},
        {{"--help=yes"}, false, "", "option '--help' takes no value"},
    };
    for (const Case& c : cases) {
        QwrunOptions options;
        std::string error;
        EXPECT_EQ(ParseQwrunArguments(c.arguments, options, error), c.ok) << error;
        EXPECT_EQ(options.image, c.image);
        EXPECT_EQ(error, c.error);
    }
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

TEST(ImageListingTest, ListsHeaderSectionsScreensAndPorts)
{
    CByteArray bytes = Start();
    BeginSection(bytes, 1); // 52: count 3, offsets, records at 68 and 104
    AppendU32(bytes, 3);
    AppendU32(bytes, 68);
    AppendU32(bytes, 0);
    AppendU32(bytes, 104);
    AppendPortRecord(bytes, 1);
    AppendPortRecord(bytes, 2);
    const uint32_t screens = BeginSection(bytes, 3); // 140
    AppendU32(bytes, 2);
    AppendU32(bytes, screens + 12);
    AppendU32(bytes, screens + 12 + 22);
    AppendScreen(bytes, 4, 3, 5);
    AppendScreen(bytes, 9, 4, 4);
    Finish(bytes);
    WriteU32At(bytes, kDirectory + 5 * 4, 0x10000); // alarms: outside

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
    EXPECT_TRUE(Contains(listing, "  5 alarms     65536 (outside the image)\n")) << listing;
    EXPECT_TRUE(Contains(listing, "screens: 2 in the index\n")) << listing;
    EXPECT_TRUE(Contains(listing, "  screen 4 at 152: rectangle 0,0-191,63, up 3, down 5, 0 elements\n"))
        << listing;
    EXPECT_TRUE(Contains(listing, "  screen 9 at 174:")) << listing;
    EXPECT_TRUE(Contains(listing, "ports: 3 in the section\n")) << listing;
    EXPECT_TRUE(Contains(listing, "  slot 0 at 68: port 1, RS485, 8E1, 187500 baud, slave 1, protocol 7, "
                                  "station 3, timeout 500 ms (20, 30), packets of 64 words / 256 bits, "
                                  "gaps 4 / 16, pause 44 ms, errors shown 5 s, 10 retries then cut off, "
                                  "worker thread yes\n"))
        << listing;
    EXPECT_TRUE(Contains(listing, "  slot 1: empty\n")) << listing;
}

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
