/*
 * Checks reading XML files into a pugi document and getting numbers and text out of it. The first
 * tests cover the value readers, on bare text and on a small tree. The next ones feed bytes in
 * several encodings through Load, which expects success and returns the root for the readers. The
 * last two check the messages of failed loads, from memory and from disk, by collecting them in a
 * RecordingMessageSink that a ScopedMessageSink puts in place.
 */
#include "XmlFile.h"

#include "CatalogueHome.h"
#include "CodePage.h"
#include "Messages.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

namespace {

// The returned node is a handle into `document`, so it is good only while that document lives and
// is not loaded again. EXPECT_TRUE does not stop the test: after a failed load the caller still
// gets whatever XmlRoot returns.
pugi::xml_node Load(pugi::xml_document& document, std::string_view bytes)
{
    EXPECT_TRUE(LoadXmlBytes(bytes, u"test.CFG", document));
    return XmlRoot(document);
}

TEST(XmlFileTest, NumbersReadAsLeadingDecimalIntegers)
{
    // Reading skips leading spaces, takes one sign and stops at the first character that is no
    // digit, so "0x1F" gives 0 and "3.7" gives 3. Values beyond int are held at its limits. The
    // lowest int is written as a subtraction because 2147483648 does not fit in an int.
    const struct {
        const char16_t* text;
        int value;
    } cases[] = {
        {u"", 0},
        {u"42", 42},
        {u"-17", -17},
        {u"+8", 8},
        {u"  12", 12},
        {u"12abc", 12},
        {u"0x1F", 0},
        {u"abc", 0},
        {u"3.7", 3},
        {u"2147483647", 2147483647},
        {u"99999999999", 2147483647},
        {u"-99999999999", -2147483647 - 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(XmlTextToInt(c.text), c.value) << CString(c.text).ToUtf8();
}

TEST(XmlFileTest, MissingItemsReadAsEmptyTextAndZero)
{
    pugi::xml_document document;
    const pugi::xml_node root = Load(document, R"(<R a="5" t=" x "><C> 7 </C><E/><M>1<!--c-->2<![CDATA[3]]></M></R>)");
    EXPECT_EQ(GetXmlAttrInt(root, "a"), 5);
    EXPECT_EQ(GetXmlAttrInt(root, "missing"), 0);
    EXPECT_EQ(GetXmlAttrText(root, "missing"), u"");
    EXPECT_EQ(GetXmlAttrText(root, "t"), u" x "); // attributes keep their spaces
    EXPECT_EQ(GetXmlChildInt(root, "C"), 7);
    // Unlike an attribute, the text of a child element loses its outer spaces.
    EXPECT_EQ(GetXmlChildText(root, "C"), u"7");
    EXPECT_EQ(GetXmlChildText(root, "E"), u"");
    EXPECT_EQ(GetXmlChildInt(root, "Nothing"), 0);
    // A null node is accepted as the parent, so lookups can be chained without testing each step.
    EXPECT_EQ(GetXmlChildInt(root.child("Nothing"), "Deeper"), 0);
    // The text on both sides of a comment and the CDATA section are joined into one value.
    EXPECT_EQ(GetXmlChildText(root, "M"), u"123");
    // A missing attribute compares as empty text: it differs from "x" but equals "".
    EXPECT_FALSE(XmlAttrEquals(root, "missing", u"x"));
    EXPECT_TRUE(XmlAttrEquals(root, "missing", u""));
}

TEST(XmlFileTest, AttrEqualsIgnoresCase)
{
    pugi::xml_document document;
    const pugi::xml_node root = Load(document, R"(<R p="sLaVe" q="Slaves"/>)");
    EXPECT_TRUE(XmlAttrEquals(root, "p", u"Slave"));
    EXPECT_TRUE(XmlAttrEquals(root, "p", u"SLAVE"));
    // The whole value has to match; a common beginning is not enough.
    EXPECT_FALSE(XmlAttrEquals(root, "q", u"Slave"));
    EXPECT_FALSE(XmlAttrEquals(root, "P", u"Slave")); // names are case-sensitive
}

TEST(XmlFileTest, DeclaredGb2312IsDecoded)
{
    const CString text = u"编码测试：型号";
    // The same bytes serve all three declared names, so each name must lead to the same decoding,
    // whatever its case.
    const std::string gbk = EncodeCodePage(text, "GB2312");
    for (const char* declared : {"GB2312", "gb2312", "GBK"}) {
        const std::string bytes = std::string("<?xml version=\"1.0\" encoding=\"") + declared + "\"?>\n<R n=\"" +
                                  gbk + "\"><T>" + gbk + "</T></R>";
        pugi::xml_document document;
        const pugi::xml_node root = Load(document, bytes);
        EXPECT_EQ(GetXmlAttrText(root, "n"), text) << declared;
        EXPECT_EQ(GetXmlChildText(root, "T"), text) << declared;
    }
}

TEST(XmlFileTest, UnicodeFormsAreRead)
{
    const CString text = u"面板";
    const std::string utf8 = text.ToUtf8();
    pugi::xml_document document;
    EXPECT_EQ(GetXmlAttrText(Load(document, "<R n=\"" + utf8 + "\"/>"), "n"), text);
    EXPECT_EQ(GetXmlAttrText(Load(document, "\xEF\xBB\xBF<?xml version=\"1.0\"?><R n=\"" + utf8 + "\"/>"), "n"),
              text);
    // A byte-order mark wins over a declaration that names another encoding.
    EXPECT_EQ(GetXmlAttrText(Load(document, "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"GB2312\"?><R n=\"" +
                                                utf8 + "\"/>"),
                             "n"),
              text);
    // Built by hand, low byte first, to have the bytes without a byte-order mark; the second load
    // below puts the mark in front.
    std::string utf16;
    for (char16_t c : std::u16string(u"<?xml version=\"1.0\" encoding=\"UTF-16\"?><R n=\"面板\"/>")) {
        utf16 += static_cast<char>(c & 0xFF);
        utf16 += static_cast<char>(c >> 8);
    }
    EXPECT_EQ(GetXmlAttrText(Load(document, utf16), "n"), text);
    EXPECT_EQ(GetXmlAttrText(Load(document, "\xFF\xFE" + utf16), "n"), text);
}

// UTF-16LE bytes of `text`, after a byte-order mark.
std::string Utf16Le(std::u16string_view text)
{
    std::string bytes = "\xFF\xFE";
    for (char16_t c : text) {
        bytes += static_cast<char>(c & 0xFF);
        bytes += static_cast<char>(c >> 8);
    }
    return bytes;
}

// One message naming the file and what is wrong with it, in the interface
// language; where the parser can tell, the line and the column in
// characters (a GB2312 file counted after decoding).
TEST(XmlFileTest, BadFilesAreReportedWithTheirPathAndWhy)
{
    // Columns count from 1. In the first case "</R>" starts at column 14 and the error is placed
    // at its name, column 16. In the GB2312 case the two Chinese characters count as one column
    // each, which gives 16; counting their four bytes would give 18. The UTF-16 case expects a
    // message without a position.
    const struct {
        std::string bytes;
        const char16_t* reason;
    } cases[] = {
        {"<R><unclosed></R>", u"第 1 行第 16 列的XML有误"},
        {"<R>\n  <a x=1/>\n</R>", u"第 2 行第 8 列的XML有误"},
        {"<?xml version=\"1.0\" encoding=\"GB2312\"?>\n<R n=\"" + EncodeCodePage(u"面板", "GB2312") + "\"><x></R>",
         u"第 2 行第 16 列的XML有误"},
        {Utf16Le(u"<R><x></R>"), u"XML有误"},
        {"", u"XML应当有且只有一个根元素"},
        {"just text", u"XML应当有且只有一个根元素"},
        {"<R/><R/>", u"XML应当有且只有一个根元素"},
        {"<?xml version=\"1.0\" encoding=\"no-such-code-page\"?><R/>", u"声明的编码“no-such-code-page”无法识别"},
        {"<?xml version=\"1.0\" encoding=\"UTF-16\"?><R/>", u"声明的编码“utf-16”与文件的内容不符"},
    };
    for (const auto& c : cases) {
        // A new sink for each case, so that the comparison below also proves that exactly one
        // message was sent.
        RecordingMessageSink sink;
        ScopedMessageSink scope(sink);
        pugi::xml_document document;
        EXPECT_FALSE(LoadXmlBytes(c.bytes, u"/x/bad.CFG", document)) << c.bytes;
        // A failed load leaves no root element behind in the document.
        EXPECT_FALSE(XmlRoot(document));
        EXPECT_EQ(sink.Texts(), std::vector<CString>{u"无法读取文件“/x/bad.CFG”：" + CString(c.reason)}) << c.bytes;
        // Quiet leaves the telling to the caller.
        sink.Clear();
        EXPECT_FALSE(LoadXmlBytes(c.bytes, u"/x/bad.CFG", document, XmlFailure::Quiet));
        EXPECT_TRUE(sink.Records().empty());
    }
}

TEST(XmlFileTest, FilesAreReadFromDisk)
{
    TempFolder folder;
    folder.WriteFile("ok.CFG", "<R a=\"3\"/>");
    RecordingMessageSink sink;
    ScopedMessageSink scope(sink);
    pugi::xml_document document;
    // ASSERT ends the test here on failure, as the attribute read next needs a loaded document.
    ASSERT_TRUE(LoadXmlFile(folder.Text("ok.CFG"), document));
    EXPECT_EQ(GetXmlAttrInt(XmlRoot(document), "a"), 3);

    EXPECT_FALSE(LoadXmlFile(folder.Text("missing.CFG"), document));
    EXPECT_FALSE(LoadXmlFile(folder.Text(), document)); // a folder is no file
    // Comparing the whole list also shows that the successful load sent no message.
    EXPECT_EQ(sink.Texts(),
              (std::vector<CString>{u"无法打开文件“" + folder.Text("missing.CFG") + u"”：文件或文件夹不存在",
                                    u"无法打开文件“" + folder.Text() + u"”：不是普通文件"}));
}

} // namespace
