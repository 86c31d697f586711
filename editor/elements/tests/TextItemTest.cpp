/*
 * Checks a text item that pairs a value text, read as a number in a chosen format, with a display
 * text. The tests cover how the setters affect each other, how the value is parsed, and the stored
 * bytes in both directions. StoredItem() supplies the hand-built bytes that the writer must match
 * and the reader must accept. Cloning and creation through the class registry close the set.
 */
#include "TextItem.h"

#include "ArchiveBytes.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(TextItem, AnEmptyValueTextTakesTheDisplayTextWithIt)
{
    CTextItem item;
    EXPECT_EQ(item.m_Format, 1);
    item.SetValueText(u"1");
    item.SetDisplayText(u"ON");
    // Setting the value empty clears the display text as a side effect, so a caller that wants
    // both has to set the display text afterwards.
    item.SetValueText(u"");
    EXPECT_EQ(item.GetValueText(), u"");
    EXPECT_EQ(item.GetDisplayText(), u"");

    // Without a value the text is kept until the value is set empty again.
    item.SetDisplayText(u"OFF");
    EXPECT_EQ(item.GetDisplayText(), u"OFF");
    item.SetValueText(u"2");
    EXPECT_EQ(item.GetDisplayText(), u"OFF");
    item.SetValueText(u"");
    EXPECT_EQ(item.GetDisplayText(), u"");
}

TEST(TextItem, ValueIsTheValueTextReadInItsFormat)
{
    struct Case {
        int format;
        const char16_t* text;
        int64_t value;
    };
    // Format 0 reads octal (17 is 1 * 8 + 7 = 15), 1 decimal, 2 hexadecimal in either case, and 3
    // takes a sign. Reading stops at the first character that does not fit, so "12ab" gives 12. An
    // empty text or a format outside the known ones gives 0.
    const Case cases[] = {
        {2, u"1F", 31},    {2, u"ffff", 65535}, {0, u"17", 15},  {1, u"65535", 65535},
        {3, u"-1", -1},    {1, u"12ab", 12},    {1, u"", 0},     {7, u"5", 0},
        {-1, u"5", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.format) + " " + CString(c.text).ToUtf8());
        CTextItem item;
        item.m_Format = c.format;
        item.SetValueText(c.text);
        EXPECT_EQ(item.GetValue(), c.value);
    }
}

// Version 1, display text "ON", format 2, value text "1F".
ArchiveBytes StoredItem(int32_t version)
{
    ArchiveBytes bytes;
    bytes.I32(version).Text("ON").I32(2).Text("1F");
    return bytes;
}

TEST(TextItem, StoresTheDisplayTextBeforeTheValueText)
{
    CTextItem item;
    item.m_Format = 2;
    item.SetValueText(u"1F");
    item.SetDisplayText(u"ON");
    CClassRegistry registry;
    CArchive out(registry);
    item.Serialize(out);
    EXPECT_EQ(out.Bytes(), StoredItem(1).bytes);

    // The stored version is not looked at.
    for (int32_t version : {1, 0, 9}) {
        CArchive in(registry, StoredItem(version).bytes);
        CTextItem loaded;
        loaded.Serialize(in);
        // Nothing may be left over: in a longer archive the next object starts where this one
        // ends.
        EXPECT_EQ(in.Remaining(), 0u);
        EXPECT_EQ(loaded.m_Format, 2);
        EXPECT_EQ(loaded.GetDisplayText(), u"ON");
        EXPECT_EQ(loaded.GetValueText(), u"1F");
        EXPECT_EQ(loaded.GetValue(), 31);
    }
}

TEST(TextItem, ACutStoredItemIsAnArchiveError)
{
    const CByteArray whole = StoredItem(1).bytes;
    CClassRegistry registry;
    // The first cut falls inside the four-byte version and the last drops a single byte, so the
    // item must fail at its start as well as at its very end.
    for (size_t cut : {size_t{2}, size_t{6}, size_t{14}, whole.size() - 1}) {
        CArchive in(registry, CByteArray(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(cut)));
        CTextItem loaded;
        EXPECT_THROW(loaded.Serialize(in), CArchiveException) << cut;
    }
}

TEST(TextItem, CloneCopiesAllThreeFields)
{
    CTextItem item;
    item.m_Format = 3;
    item.SetValueText(u"-7");
    // Characters beyond one byte show that the text is copied at full width.
    item.SetDisplayText(u"运行");
    const std::unique_ptr<CTextItem> copy = item.Clone();
    EXPECT_EQ(copy->m_Format, 3);
    EXPECT_EQ(copy->GetValueText(), u"-7");
    EXPECT_EQ(copy->GetDisplayText(), u"运行");
}

TEST(TextItem, CanBeCreatedByName)
{
    CClassRegistry registry;
    RegisterTextItemClass(registry);
    const CClassRegistry::Factory* factory = registry.FindFactory("CTextItem");
    ASSERT_NE(factory, nullptr);
    // The class is registered with schema 0, although the item writes 1 as its own version; the
    // two numbers are separate.
    EXPECT_EQ(registry.SchemaOf("CTextItem"), 0);
    EXPECT_STREQ((*factory)()->GetClassName(), "CTextItem");
}

} // namespace
