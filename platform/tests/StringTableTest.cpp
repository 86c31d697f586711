#include "StringTable.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

namespace {

TEST(StringTable, ChineseTextsAreBuiltIn)
{
    SetStringTableFile(CString());
    EXPECT_EQ(LoadStringId(61281), CString(u"打开工程失败"));
    EXPECT_EQ(LoadStringId(1), CString());
}

TEST(StringTable, AnEnglishFileReplacesTheTextsItHas)
{
    TempFolder folder;
    folder.WriteFile("strings-en.txt", "# English texts\n61281\tOpening the project failed\\nTry again\r\nbad line\n");
    SetStringTableFile(folder.Text("strings-en.txt"));
    EXPECT_EQ(LoadStringId(61281), CString(u"Opening the project failed\nTry again"));
    EXPECT_EQ(LoadStringId(61282), CString(u"此工程是由新版本软件创建的，请使用新版本软件"));
    SetStringTableFile(CString());
}

} // namespace
