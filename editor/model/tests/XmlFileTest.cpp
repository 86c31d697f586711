#include "XmlFile.h"

#include "CatalogueHome.h"
#include "CodePage.h"
#include "Messages.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

namespace {

pugi::xml_node Load(pugi::xml_document& document, std::string_view bytes)
{
    EXPECT_TRUE(LoadXmlBytes(bytes, u"test.CFG", document));
    return XmlRoot(document);
}

TEST(XmlFileTest, NumbersReadAsLeadingDecimalIntegers)
{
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
    EXPECT_EQ(GetXmlChildText(root, "C"), u"7");
    EXPECT_EQ(GetXmlChildText(root, "E"), u"");
    EXPECT_EQ(GetXmlChildInt(root, "Nothing"), 0);
    EXPECT_EQ(GetXmlChildInt(root.child("Nothing"), "Deeper"), 0);
    EXPECT_EQ(GetXmlChildText(root, "M"), u"123");
    EXPECT_FALSE(XmlAttrEquals(root, "missing", u"x"));
    EXPECT_TRUE(XmlAttrEquals(root, "missing", u""));
}

TEST(XmlFileTest, AttrEqualsIgnoresCase)
{
    pugi::xml_document document;
    const pugi::xml_node root = Load(document, R"(<R p="sLaVe" q="Slaves"/>)");
    EXPECT_TRUE(XmlAttrEquals(root, "p", u"Slave"));
    EXPECT_TRUE(XmlAttrEquals(root, "p", u"SLAVE"));
    EXPECT_FALSE(XmlAttrEquals(root, "q", u"Slave"));
    EXPECT_FALSE(XmlAttrEquals(root, "P", u"Slave")); // names are case-sensitive
}

TEST(XmlFileTest, DeclaredGb2312IsDecoded)
{
    const CString text = u"编码测试：型号";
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
    std::string utf16;
    for (char16_t c : std::u16string(u"<?xml version=\"1.0\" encoding=\"UTF-16\"?><R n=\"面板\"/>")) {
        utf16 += static_cast<char>(c & 0xFF);
        utf16 += static_cast<char>(c >> 8);
    }
    EXPECT_EQ(GetXmlAttrText(Load(document, utf16), "n"), text);
    EXPECT_EQ(GetXmlAttrText(Load(document, "\xFF\xFE" + utf16), "n"), text);
}

TEST(XmlFileTest, BadFilesAreReportedWithTheirPath)
{
    const char* cases[] = {
        "<R><unclosed></R>",
        "",
        "just text",
        "<?xml version=\"1.0\" encoding=\"no-such-code-page\"?><R/>",
        "<?xml version=\"1.0\" encoding=\"UTF-16\"?><R/>",
        "<R/><R/>",
    };
    for (const char* bytes : cases) {
        RecordingMessageSink sink;
        ScopedMessageSink scope(sink);
        pugi::xml_document document;
        EXPECT_FALSE(LoadXmlBytes(bytes, u"/x/bad.CFG", document)) << bytes;
        EXPECT_FALSE(XmlRoot(document));
        ASSERT_EQ(sink.Texts().size(), 1u) << bytes;
        EXPECT_EQ(sink.Texts()[0], u"Error Load XML: /x/bad.CFG");
    }
}

TEST(XmlFileTest, FilesAreReadFromDisk)
{
    TempFolder folder;
    folder.WriteFile("ok.CFG", "<R a=\"3\"/>");
    RecordingMessageSink sink;
    ScopedMessageSink scope(sink);
    pugi::xml_document document;
    ASSERT_TRUE(LoadXmlFile(folder.Text("ok.CFG"), document));
    EXPECT_EQ(GetXmlAttrInt(XmlRoot(document), "a"), 3);

    EXPECT_FALSE(LoadXmlFile(folder.Text("missing.CFG"), document));
    EXPECT_FALSE(LoadXmlFile(folder.Text(), document)); // a folder is no file
    ASSERT_EQ(sink.Texts().size(), 2u);
    EXPECT_EQ(sink.Texts()[0], u"Error Load XML: " + folder.Text("missing.CFG"));
}

} // namespace
