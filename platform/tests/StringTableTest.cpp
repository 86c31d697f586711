#include "StringTable.h"
#include "TranslatedText.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(StringTable, ChineseTextsAreBuiltIn)
{
    SetTextTranslator({});
    EXPECT_EQ(LoadStringId(61281), CString(u"打开工程失败"));
    EXPECT_EQ(LoadStringId(1), CString());
}

// The program's translator gives the texts it knows in its language, under
// the table's context; a text it does not know stays Chinese.
TEST(StringTable, TextsGoThroughTheProgramsTranslator)
{
    std::string askedContext;
    // The fake knows the text only under one context, as a real set does, so
    // that a text asked under another context stays Chinese.
    std::string knownContext = "StringTable";
    SetTextTranslator([&](const char* context, const char* source, const char*) {
        askedContext = context;
        return context == knownContext && std::string(source) == "打开工程失败" ? CString(u"Opening the project failed")
                                                                                : CString();
    });
    EXPECT_EQ(LoadStringId(61281), CString(u"Opening the project failed"));
    EXPECT_EQ(askedContext, "StringTable");
    EXPECT_EQ(LoadStringId(61282), CString(u"此工程是由新版本软件创建的，请使用新版本软件"));
    EXPECT_EQ(LoadStringId(32718), CString(u"鼠标[x=%d  y=%d]"));
    // TranslatedText hands its own context on, not the table's.
    knownContext = "Other";
    EXPECT_EQ(TranslatedText("Other", "打开工程失败"), CString(u"Opening the project failed"));
    EXPECT_EQ(TranslatedText("Elsewhere", "打开工程失败"), CString(u"打开工程失败"));
    SetTextTranslator({});
    EXPECT_EQ(LoadStringId(61281), CString(u"打开工程失败"));
}

} // namespace
