// A catalogue file that is there but does not load (the index, a protocol
// file, a panel model file) is named in one message that says why, in the
// interface language: the system's reason it cannot be read, or what is
// wrong with its XML. The catalogue goes on without it.
#include "CatalogueHome.h"
#include "HardwareCatalogue.h"
#include "HardwareInfo.h"
#include "Messages.h"
#include "PLCLibrary.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;

constexpr char kIndex[] = "lib/plc/index.CFG";
constexpr char kProtocol[] = "lib/plc/maker/p.CFG";
constexpr char kModel[] = "lib/hardware/m.CFG";

// A program folder whose catalogue loads: one manufacturer with one
// protocol, one panel model.
void WriteGoodCatalogue(const TempFolder& home)
{
    home.WriteFile(kIndex, "<Index><manufacturer discription=\"Maker\" dir=\"maker\"/></Index>");
    home.WriteFile(kProtocol, "<PLC ID=\"4\" PLCName=\"P\"/>");
    home.WriteFile(kModel, "<Model id=\"2\" name=\"m\" discription=\"M\"/>");
}

// What makes one file of the catalogue fail.
enum class Spoil { Garbage, Folder, NoPermission };

void SpoilFile(const TempFolder& home, const std::string& name, Spoil spoil)
{
    const fs::path path = home.Path() / name;
    switch (spoil) {
    case Spoil::Garbage:
        home.WriteFile(name, "<Model id=\"7\">\n  <screen>\n</Model>\n");
        break;
    case Spoil::Folder:
        fs::remove(path);
        fs::create_directories(path);
        break;
    case Spoil::NoPermission:
        fs::permissions(path, fs::perms::none);
        break;
    }
}

TEST(CatalogueMessagesTest, AFileThatDoesNotLoadIsNamedWithItsReason)
{
    struct Case {
        const char* name;
        const char* file;
        Spoil spoil;
        const char16_t* message; // %s: the file's path
    };
    const Case cases[] = {
        {"garbage index", kIndex, Spoil::Garbage, u"无法读取文件“%s”：第 3 行第 3 列的XML有误"},
        {"index folder", kIndex, Spoil::Folder, u"无法打开文件“%s”：不是普通文件"},
        {"index without permission", kIndex, Spoil::NoPermission, u"无法打开文件“%s”：没有权限"},
        {"garbage protocol", kProtocol, Spoil::Garbage, u"无法读取文件“%s”：第 3 行第 3 列的XML有误"},
        {"protocol without permission", kProtocol, Spoil::NoPermission, u"无法打开文件“%s”：没有权限"},
        {"garbage model", kModel, Spoil::Garbage, u"无法读取文件“%s”：第 3 行第 3 列的XML有误"},
        {"model without permission", kModel, Spoil::NoPermission, u"无法打开文件“%s”：没有权限"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.spoil == Spoil::NoPermission && geteuid() == 0)
            continue; // root reads any file
        TempFolder home;
        WriteGoodCatalogue(home);
        SpoilFile(home, c.file, c.spoil);
        ScopedCatalogueHome scoped(home.Path().string());
        RecordingMessageSink sink;
        ScopedMessageSink scope(sink);

        // The catalogue's first read.
        std::vector<CString> makers;
        GetPLCManufacturers(makers);
        GetHardwareCatalogue();
        EXPECT_EQ(sink.Texts(), std::vector<CString>{CString::Format(c.message, home.Text(c.file))});
        // What did load is there.
        EXPECT_EQ(makers.size(), c.file == std::string(kIndex) ? 0u : 1u);
        EXPECT_EQ(GetHardwareCatalogue().size(), c.file == std::string(kModel) ? 0u : 1u);
    }
}

TEST(CatalogueMessagesTest, AModelFileLoadedByPathSaysWhyItDoesNot)
{
    TempFolder home;
    WriteGoodCatalogue(home);
    ScopedCatalogueHome scoped(home.Path().string());
    RecordingMessageSink sink;
    ScopedMessageSink scope(sink);
    CHardwareInfo info;
    ASSERT_TRUE(info.LoadById(2));
    SpoilFile(home, kModel, Spoil::Folder);
    EXPECT_FALSE(info.LoadFromFile(home.Text(kModel)));
    EXPECT_EQ(sink.Texts(), std::vector<CString>{u"无法打开文件“" + home.Text(kModel) + u"”：不是普通文件"});
    EXPECT_EQ(info.m_nId, 2);
}

} // namespace
