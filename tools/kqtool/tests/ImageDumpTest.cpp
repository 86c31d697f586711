// The image listing of kqtool dump, on images laid out by hand.
#include "ImageDump.h"

#include <gtest/gtest.h>

#include <chrono>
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

size_t Occurrences(const std::string& text, const std::string& part)
{
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++count;
    return count;
}

// How many references an image built by SharedImage makes at each level;
// every reference of a level names the same one screen, block, table or
// record.
struct Sharing {
    uint32_t indexEntries; // screens index entries, all naming the one screen
    uint16_t elements;     // elements of that screen, all naming the one block
    int slots;             // table slots of the block (1..32), all naming the one table
    uint8_t entries;       // entries of that table, all naming the one record
    bool texts = false;    // the entries name texts of their own that share one character list
    uint8_t recordTag = 1; // the shared record's tag (1: an 8 x 8 bitmap)
};

// Where SharedImage put the shared parts.
struct SharedLayout {
    uint32_t screen = 0;
    uint32_t block = 0;
    uint32_t table = 0;
    uint32_t record = 0; // the bitmap, or the first text
    uint32_t list = 0;   // the texts' character list
};

// A sound image whose screens index, screen, element block and table
// reference one shared part each, as many times as `sharing` says.
Bytes SharedImage(const Sharing& sharing, SharedLayout* layout = nullptr)
{
    SharedLayout at;
    Bytes b = {'Z', 'o', 'r', 'V', 'e', 'k', 0, 0};
    Put32(b, 1);
    Put32(b, 0);
    Put32(b, 0);
    Put32(b, 24);
    for (int slot = 0; slot < 7; ++slot)
        Put32(b, slot == 3 ? 52 : 0);
    Put32(b, sharing.indexEntries); // 52: the screens index
    at.screen = 56 + 4 * sharing.indexEntries;
    for (uint32_t i = 0; i < sharing.indexEntries; ++i)
        Put32(b, at.screen);
    b.insert(b.end(), {4, 0, 0, 0, 0, 0, 191, 63}); // the screen's header
    Put16(b, 1);
    Put16(b, 0);
    Put16(b, 1);
    Put16(b, 1);
    Put16(b, 0);
    Put16(b, sharing.elements);
    at.block = at.screen + 20 + 6 * uint32_t{sharing.elements} + 2;
    for (uint16_t i = 0; i < sharing.elements; ++i)
        Put32(b, at.block);
    for (uint16_t i = 0; i < sharing.elements; ++i)
        Put16(b, 0); // lamps
    Put16(b, 0xFFFF); // empty focus chain
    b.insert(b.end(), {0, 0, 11, 11, 0, 0, 0, 0}); // the block: rectangle, no bindings
    Put32(b, sharing.slots == 32 ? 0xFFFFFFFFu : (1u << sharing.slots) - 1);
    at.table = at.block + 12 + 4 * static_cast<uint32_t>(sharing.slots) + 4;
    for (int i = 0; i < sharing.slots; ++i)
        Put32(b, at.table);
    Put32(b, 1); // payload
    b.push_back(sharing.entries);
    at.record = at.table + 1 + 4 * uint32_t{sharing.entries};
    if (!sharing.texts) {
        for (int i = 0; i < sharing.entries; ++i)
            Put32(b, at.record);
        b.insert(b.end(), {sharing.recordTag, 8, 0, 8, 0, 0x18, 0x24, 0x42, 0x81, 0x81, 0x42, 0x24, 0x18});
    } else {
        // Texts of 5 bytes each, then their one list naming one glyph.
        at.list = at.record + 5 * uint32_t{sharing.entries};
        for (uint32_t i = 0; i < sharing.entries; ++i)
            Put32(b, at.record + 5 * i);
        for (int i = 0; i < sharing.entries; ++i) {
            b.push_back(6);
            Put32(b, at.list);
        }
        const uint32_t glyph = at.list + 1 + 4 * uint32_t{sharing.entries};
        b.push_back(sharing.entries);
        for (int i = 0; i < sharing.entries; ++i)
            Put32(b, glyph);
        b.insert(b.end(), {7, 6, 8, 0x04, 0x0A, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x00});
    }
    Finish(b);
    if (layout)
        *layout = at;
    return b;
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

// A screen, block, table or record that many references reach is listed
// once, where it is first reached, and named by its offset at every other
// reference: the listing grows with the image, not with the references.
TEST(ImageDumpTest, SharedPartsAreListedOnceAndNamedAtEveryOtherReference)
{
    struct Case {
        const char* what;
        Sharing sharing;
    };
    const Case cases[] = {
        {"one screen for every index entry", {200, 1, 1, 1}},
        {"one block for every element", {1, 200, 1, 1}},
        {"one table for all 32 slots", {1, 1, 32, 1}},
        {"one record for all 255 entries", {1, 1, 1, 255}},
        {"shared at all four levels", {16, 16, 32, 255}},
        {"one damaged record at all four levels", {16, 16, 32, 255, false, 9}},
        {"one character list for 255 texts", {4, 4, 32, 255, true}},
    };
    for (const Case& c : cases) {
        const Sharing& s = c.sharing;
        SharedLayout at;
        const Bytes image = SharedImage(s, &at);
        const auto start = std::chrono::steady_clock::now();
        bool whole = false;
        const std::string listing = DumpImage(image, &whole);
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        EXPECT_LT(took.count(), 2.0) << c.what;
        // About a line for each offset stored in the image.
        const size_t bound = 2048 + 16 * image.size();
        EXPECT_LE(listing.size(), bound) << c.what << ": " << image.size() << " bytes";
        if (listing.size() > bound)
            continue; // the rest would only print the flood
        const bool damaged = s.recordTag != 1;
        EXPECT_EQ(whole, !damaged) << c.what << "\n" << listing;
        EXPECT_TRUE(Contains(listing, "header: version 1, length " + std::to_string(image.size()) + ", byte sum"))
            << c.what;
        EXPECT_FALSE(Contains(listing, "(differs)")) << c.what << "\n" << listing;
        EXPECT_TRUE(Contains(listing, damaged ? "verdict: damaged\n"
                                              : "verdict: magic, length and byte sum right; every part read\n"))
            << c.what << "\n" << listing;

        const std::string screen = std::to_string(at.screen);
        const std::string block = std::to_string(at.block);
        const std::string table = std::to_string(at.table);
        const std::string record = std::to_string(at.record);
        const std::string entries = std::to_string(s.entries);
        EXPECT_EQ(Occurrences(listing, "  screen 1 at " + screen + ": rectangle"), 1u) << c.what;
        EXPECT_EQ(Occurrences(listing, "  screen at " + screen + ": listed above\n"), s.indexEntries - 1) << c.what;
        EXPECT_EQ(Occurrences(listing, "element 0, lamp (kind 0), block at " + block + ": rectangle"), 1u) << c.what;
        EXPECT_EQ(Occurrences(listing, ", lamp (kind 0), block at " + block + ": listed above\n"), s.elements - 1u)
            << c.what;
        EXPECT_TRUE(Contains(listing, "    element 1, lamp (kind 0), block at " + block + ": listed above\n") ||
                    s.elements == 1)
            << c.what;
        EXPECT_EQ(Occurrences(listing, "      table 0 at " + table + ": " + entries + " entries\n"), 1u) << c.what;
        EXPECT_EQ(Occurrences(listing, " at " + table + ": listed above\n"), s.slots - 1u) << c.what;
        EXPECT_TRUE(Contains(listing, "      table 31 at " + table + ": listed above\n") || s.slots < 32) << c.what;
        size_t backReferences = (s.indexEntries - 1) + (s.elements - 1u) + (s.slots - 1u);
        if (s.texts) {
            const std::string list = std::to_string(at.list);
            EXPECT_TRUE(Contains(listing, "        text at " + record + ": list at " + list + ", " + entries +
                                              " characters: 6x8@"))
                << c.what;
            EXPECT_EQ(Occurrences(listing, ": list at " + list + ", listed above\n"), s.entries - 1u) << c.what;
            EXPECT_TRUE(Contains(listing, "        text at " + std::to_string(at.record + 5) + ": list at " + list +
                                              ", listed above\n"))
                << c.what;
            backReferences += s.entries - 1u;
        } else {
            EXPECT_EQ(Occurrences(listing, damaged ? "record at " + record + " has the unknown tag 9\n"
                                                   : "        bitmap at " + record + ": 8 x 8\n"),
                      1u)
                << c.what;
            // The damage ends the listing of its table.
            const size_t recordReferences = damaged ? 0 : s.entries - 1u;
            EXPECT_EQ(Occurrences(listing, "        record at " + record + ": listed above\n"), recordReferences)
                << c.what;
            backReferences += recordReferences;
        }
        // Nothing else is listed again.
        EXPECT_EQ(Occurrences(listing, "listed above"), backReferences) << c.what << "\n" << listing;
    }
}

// The back references in place, offsets counted by hand: the screen at 64
// (after the index count and its two entries at 52), its block at 98 (20
// header bytes, two elements of 6, the chain's end mark), the table at 242
// (8 bytes of block, the mask, 32 slots, 4 bytes of payload), the bitmap
// at 251 (the count and two entries), 13 bytes to the image's end.
TEST(ImageDumpTest, ABackReferenceNamesTheOffsetListedAbove)
{
    const Bytes image = SharedImage({2, 2, 32, 2});
    ASSERT_EQ(image.size(), 264u);
    const std::string listing = DumpImage(image);
    for (const char* lines : {
             "  screen 1 at 64: rectangle 0,0-191,63, up 1, down 1, 2 elements\n"
             "    focus chain: empty\n"
             "    element 0, lamp (kind 0), block at 98: rectangle 0,0-11,11, 0 bindings (mask 0x0000)\n",
             "      table 0 at 242: 2 entries\n"
             "        bitmap at 251: 8 x 8\n"
             "        record at 251: listed above\n"
             "      table 1 at 242: listed above\n",
             "      table 31 at 242: listed above\n"
             "    element 1, lamp (kind 0), block at 98: listed above\n"
             "  screen at 64: listed above\n"
             "verdict: magic, length and byte sum right; every part read\n",
         })
        EXPECT_TRUE(Contains(listing, lines)) << lines << "\n" << listing;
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
