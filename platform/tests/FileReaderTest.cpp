/*
 * Checks how files are opened and read, and how failures are worded. A refusal is tested through
 * both the piecewise reader and the whole-file read, which must give the same text. The texts pass
 * through a translator that stays installed until it is replaced, so the test that sets one also
 * removes it.
 */
#include "FileReader.h"

#include "FileErrors.h"
#include "Paths.h"
#include "TempFolder.h"
#include "TranslatedText.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <map>
#include <string>
#include <sys/stat.h>

namespace {

TEST(FileReader, RefusesWhatItCannotReadWithTheReason)
{
    TempFolder folder;
    // One byte more than the limit of 99 used below, so the size check is met at its edge.
    folder.WriteFile("big", std::string(100, 'x'));
    ASSERT_EQ(mkfifo((folder.Path() / "pipe").c_str(), 0600), 0);
    struct Case {
        std::string name;
        size_t maxBytes;
        std::u16string expected; // after the quoted path
    };
    // Each expected text is a format whose one %s takes the full path of the case.
    const Case cases[] = {
        {"missing", 1000, u"无法打开文件“%s”：文件或文件夹不存在"},
        {"", 1000, u"无法打开文件“%s”：不是普通文件"}, // the folder itself
        {"pipe", 1000, u"无法打开文件“%s”：不是普通文件"}, // refused without waiting for a writer
        {"big", 99, u"无法读取文件“%s”：文件太大"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CString path = folder.Text(c.name);
        CFileReader reader;
        CString error;
        EXPECT_FALSE(reader.Open(path, error, c.maxBytes));
        EXPECT_EQ(error.ToUtf8(), CString::Format(c.expected, path).ToUtf8());
        // The whole-file read says the same.
        CByteArray bytes;
        CString whole;
        EXPECT_FALSE(ReadFileBytes(path, bytes, whole, c.maxBytes));
        EXPECT_EQ(whole.ToUtf8(), error.ToUtf8());
    }
}

// The texts go through the program's translator: the translated format
// takes the path and the reason in its own words; a reason without a text of
// its own is named by its number.
TEST(FileReader, ReasonsComeInTheInterfaceLanguage)
{
    const std::map<std::string, std::string> english{
        {"无法写入文件“%s”：%s", "Cannot write file '%s': %s"},
        {"没有权限", "Permission denied"},
        {"系统错误 %d", "System error %d"},
    };
    // The lambda holds the local map by reference, so it must not stay installed after this test
    // returns. An empty result means there is no translation, and the source text is used.
    SetTextTranslator([&](const char* context, const char* source, const char*) {
        const auto found = english.find(source);
        return std::string(context) == "FileErrors" && found != english.end() ? CString::FromUtf8(found->second)
                                                                               : CString();
    });
    EXPECT_EQ(FileFailureText(FileAction::Write, u"/a/b.ZVX", SystemErrorText(EACCES)).ToUtf8(),
              "Cannot write file '/a/b.ZVX': Permission denied");
    // EPIPE has no text of its own, so the numbered format is translated and filled in.
    EXPECT_EQ(SystemErrorText(EPIPE).ToUtf8(), "System error " + std::to_string(EPIPE));
    // Untranslated texts stay Chinese.
    EXPECT_EQ(FileFailureText(FileAction::Open, u"x", SystemErrorText(ENOENT)).ToUtf8(),
              "无法打开文件“x”：文件或文件夹不存在");
    // An empty translator brings the Chinese texts back and drops the reference to the map before
    // it is destroyed.
    SetTextTranslator({});
    EXPECT_EQ(SystemErrorText(EPIPE).ToUtf8(), "系统错误 " + std::to_string(EPIPE));
}

TEST(FileReader, ReadsTheFileInPiecesThenNothing)
{
    TempFolder folder;
    std::string content;
    // Multiplying by 7 runs through all 256 byte values, zero included, so a read that stopped at
    // a zero byte would be noticed.
    for (int i = 0; i < 1000; ++i)
        content += static_cast<char>(i * 7);
    folder.WriteFile("data", content);
    CFileReader reader;
    CString error;
    // The limit equals the size of the file: a file of exactly the permitted size opens.
    ASSERT_TRUE(reader.Open(folder.Text("data"), error, 1000));
    EXPECT_EQ(reader.Size(), 1000u);
    std::string read;
    uint8_t piece[300];
    size_t got = 0;
    // The end of the file is a successful read of zero bytes, not a failure. With pieces of 300,
    // the 1000 bytes need at least four reads before that one.
    do {
        ASSERT_TRUE(reader.Read(piece, sizeof piece, got, error)) << error.ToUtf8();
        EXPECT_LE(got, sizeof piece);
        read.append(reinterpret_cast<const char*>(piece), got);
    } while (got > 0);
    EXPECT_EQ(read, content);
}

} // namespace
