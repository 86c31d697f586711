/*
 * Checks how full font names are read from a naming table, which faces are offered for a character
 * set, and how a wanted name is matched to a list entry. The naming tables are built by hand in
 * big-endian form, so that single records, lengths and counts can be made wrong on purpose.
 */
#include "SystemFonts.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Keeps the low 16 bits of the value; anything above is dropped.
void AppendBE16(CByteArray& bytes, uint32_t value)
{
    bytes.push_back(static_cast<uint8_t>(value >> 8));
    bytes.push_back(static_cast<uint8_t>(value));
}

// A naming table with the records (platform, encoding, name id, string).
CByteArray NameTable(const std::vector<std::tuple<int, int, int, std::string>>& records)
{
    // The header is 6 bytes: format, record count and start of the string storage. Each record
    // takes 12, so with two records the storage starts at 6 + 24 = 30. Lengths are in bytes, and
    // string offsets count from the start of the storage.
    CByteArray table;
    AppendBE16(table, 0);
    AppendBE16(table, static_cast<uint32_t>(records.size()));
    AppendBE16(table, static_cast<uint32_t>(6 + 12 * records.size()));
    std::string storage;
    for (const auto& [platform, encoding, nameId, text] : records) {
        AppendBE16(table, static_cast<uint32_t>(platform));
        AppendBE16(table, static_cast<uint32_t>(encoding));
        AppendBE16(table, 0x0409);
        AppendBE16(table, static_cast<uint32_t>(nameId));
        AppendBE16(table, static_cast<uint32_t>(text.size()));
        AppendBE16(table, static_cast<uint32_t>(storage.size()));
        storage += text;
    }
    table.insert(table.end(), storage.begin(), storage.end());
    return table;
}

TEST(SystemFonts, FullNamesFromANamingTable)
{
    const std::string song = std::string("\x5B\x8B\x4F\x53", 4);       // "宋体" UTF-16BE
    // The length is passed explicitly because the text begins with a zero byte, where the plain
    // constructor would stop.
    const std::string latin = std::string("\x00S\x00i\x00m", 6);       // starts with a zero byte
    const CByteArray table = NameTable({
        {3, 1, 4, song},
        {3, 1, 1, song},                  // family name: not a full name
        {3, 1, 4, latin},                 // passed over
        {1, 0, 4, "SimSun"},              // 8-bit text
        {3, 1, 4, song},                  // repeats kept
    });
    EXPECT_EQ(FullNamesFromNameTable(table, u"宋体"), (std::vector<CString>{u"宋体", u"SimSun", u"宋体"}));
    // An @ in front of the requested face is carried over to every name returned.
    EXPECT_EQ(FullNamesFromNameTable(table, u"@宋体"), (std::vector<CString>{u"@宋体", u"@SimSun", u"@宋体"}));
}

TEST(SystemFonts, DamagedNamingTablesReadNothingOutside)
{
    // The literal is split so that the A is not taken as a further hex digit of the escape. This
    // first name starts with a zero byte and is passed over anyway, so an empty result depends on
    // the cut second one.
    CByteArray table = NameTable({{3, 1, 4, std::string("\x00" "A", 2)}, {1, 0, 4, "Name"}});
    table.resize(table.size() - 2); // the last string runs past the end
    EXPECT_TRUE(FullNamesFromNameTable(table, u"x").empty());
    CByteArray header = NameTable({});
    header[3] = 200; // 200 records announced, none there
    EXPECT_TRUE(FullNamesFromNameTable(header, u"x").empty());
    // Two bytes are less than the 6-byte header.
    EXPECT_TRUE(FullNamesFromNameTable(CByteArray{0, 0}, u"x").empty());
}

TEST(SystemFonts, ChineseCharacterSetOffersTheStoredFaces)
{
    std::vector<CString> fonts;
    EnumFontsOfCharset(134, fonts, true);
    EXPECT_NE(std::find(fonts.begin(), fonts.end(), CString(u"宋体")), fonts.end());
    EXPECT_NE(std::find(fonts.begin(), fonts.end(), CString(u"WenQuanYi Zen Hei")), fonts.end());
    // The face list must hold a face once, unlike the full names above, which keep repeats.
    EXPECT_EQ(std::count(fonts.begin(), fonts.end(), CString(u"宋体")), 1);
    std::vector<CString> all;
    EnumFontsOfCharset(1, all, false);
    EXPECT_NE(std::find(all.begin(), all.end(), CString(u"Microsoft Sans Serif")), all.end());
}

TEST(SystemFonts, ChoosingAnEntryByFaceOrFullName)
{
    const std::vector<CString> entries = {u"Liberation Mono", u"Liberation Sans", u"文泉驿点阵正黑"};
    EXPECT_EQ(FindFontEntry(entries, u"liberation sans"), 1);
    // No match gives 0, which is also the index of the first entry, so a caller cannot tell the
    // two apart.
    EXPECT_EQ(FindFontEntry(entries, u"Nothing Like It"), 0);
    // Not in the list, but one of its full names is.
    EXPECT_EQ(FindFontEntry(entries, u"WenQuanYi Zen Hei Sharp"), 2);
    EXPECT_EQ(FindFontEntryOrFallback(entries, u"Nothing", u"Liberation Sans"), 1);
    EXPECT_EQ(FindFontEntryOrFallback(entries, u"Nothing", u"Nothing Either"), 0);
}

} // namespace
