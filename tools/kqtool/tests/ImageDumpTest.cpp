// The image listing of kqtool dump, on images laid out by hand.
#include "ImageDump.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

void Put32(Bytes& bytes, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

void Put16(Bytes& bytes, uint16_t value)
{
    bytes.push_back(static_cast<uint8_t>(value));
    bytes.push_back(static_cast<uint8_t>(value >> 8));
}

void Set32(Bytes& bytes, size_t at, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + static_cast<size_t>(i)] = static_cast<uint8_t>(value >> (8 * i));
}

// Length and byte sum into the header.
void Finish(Bytes& bytes)
{
    Set32(bytes, 12, static_cast<uint32_t>(bytes.size()));
    uint32_t sum = 0;
    for (size_t i = 24; i < bytes.size(); ++i)
        sum += bytes[i];
    Set32(bytes, 16, sum);
}

// Screen 7 with one static-text block whose text table reaches a text of
// two characters: a 6 x 8 glyph and one without a glyph.
Bytes OneScreenImage()
{
    Bytes b = {'Z', 'o', 'r', 'V', 'e', 'k', 0, 0};
    Put32(b, 1);
    Put32(b, 0);
    Put32(b, 0);
    Put32(b, 24);
    for (int slot = 0; slot < 7; ++slot)
        Put32(b, slot == 3 ? 52 : 0);
    Put32(b, 1);  // 52: one screen
    Put32(b, 60); // its record
    b.insert(b.end(), {4, 0, 0, 0, 0, 0, 191, 63}); // 60: screen header
    Put16(b, 7);
    Put16(b, 0);
    Put16(b, 6);
    Put16(b, 8);
    Put16(b, 0);
    Put16(b, 1);        // one element
    Put32(b, 88);       // its block
    Put16(b, 2);        // a static text
    Put16(b, 0xFFFF);   // empty focus chain
    b.insert(b.end(), {0, 0, 11, 7, 0, 0, 0, 0}); // 88: rectangle, no bindings
    Put32(b, 4);        // table mask: text table
    Put32(b, 108);      // 100: the table
    Put32(b, 1);        // 104: payload
    b.push_back(1);     // 108: table of one entry
    Put32(b, 113);
    b.push_back(6);     // 113: text record
    Put32(b, 118);
    b.push_back(2);     // 118: character list
    Put32(b, 127);
    Put32(b, 0);
    b.insert(b.end(), {7, 6, 8, 0x04, 0x0A, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x00}); // 127: glyph
    Finish(b);
    return b;
}

bool Contains(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

TEST(ImageDumpTest, ListsAScreenWithItsBlockAndRecords)
{
    const Bytes image = OneScreenImage();
    ASSERT_EQ(image.size(), 138u);
    bool whole = false;
    const std::string listing = DumpImage(image, &whole);
    EXPECT_TRUE(whole) << listing;
    for (const char* line : {
             "magic: ZorVek\n",
             "length: 138 bytes\n",
             "  3 screens    52\n",
             "  4 trends     absent\n",
             "screens at 52: 1 in the index\n",
             "  screen 7 at 60: rectangle 0,0-191,63, up 6, down 8, 1 elements\n",
             "    focus chain: empty\n",
             "    element 0, static text (kind 2), block at 88: rectangle 0,0-11,7, 0 bindings (mask 0x0000)\n",
             "      payload at 104, 4 bytes: 01 00 00 00\n",
             "      table 2 at 108: 1 entries\n",
             "        text at 113: list at 118, 2 characters: 6x8@127 -\n",
             "verdict: magic, length and byte sum right; every part read\n",
         })
        EXPECT_TRUE(Contains(listing, line)) << line << "\n" << listing;
    EXPECT_FALSE(Contains(listing, "differs")) << listing;
}

TEST(ImageDumpTest, DamagedImagesAreListedAsFarAsTheyGo)
{
    struct Case {
        const char* what;
        size_t at;        // byte to change (or the new length when cut)
        uint8_t value;
        bool cut;
        const char* expected;
    };
    const Case cases[] = {
        {"wrong magic", 0, 'z', false, "magic: wrong (not a panel image)\n"},
        {"screen count far too large", 52, 0xFF, false, "damaged: reading 1020 bytes at 56 runs past"},
        {"glyph offset outside", 119, 0xF0, false, "damaged: "},
        {"unknown record tag", 113, 9, false, "has the unknown tag 9"},
        {"cut in the glyph", 134, 0, true, "length 138 (differs)"},
        {"binding count 3", 92, 3, false, "binding count 3"},
    };
    for (const Case& c : cases) {
        Bytes image = OneScreenImage();
        if (c.cut) {
            image.resize(c.at);
        } else {
            image[c.at] = c.value;
            if (c.at >= 24)
                Finish(image); // only the damage itself is wrong
        }
        bool whole = true;
        const std::string listing = DumpImage(image, &whole);
        EXPECT_FALSE(whole) << c.what;
        EXPECT_TRUE(Contains(listing, c.expected)) << c.what << "\n" << listing;
    }
}

TEST(ImageDumpTest, TooShortForTheHeaderAndDirectory)
{
    bool whole = true;
    const std::string listing = DumpImage(Bytes(51, 0), &whole);
    EXPECT_FALSE(whole);
    EXPECT_TRUE(Contains(listing, "not an image: 51 bytes")) << listing;
    EXPECT_TRUE(Contains(DumpImage(Bytes()), "not an image: 0 bytes"));
}

} // namespace
