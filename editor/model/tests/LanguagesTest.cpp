/*
 * Checks the language list with its archive form, and the lookups from language ids to character
 * sets, names and maps. The fixture fixes the system default language at 0x0804, because a new
 * list and a lookup outside the list both take their answer from it. That setting is global, so it
 * is withdrawn after each fixture test; the last test stands outside the fixture and reads the
 * language from the environment.
 */
#include "LangDefine.h"
#include "Languages.h"

#include <gtest/gtest.h>

namespace {

class LanguagesTest : public testing::Test {
protected:
    void SetUp() override { SetSystemDefaultLangIdForTests(0x0804); }
    // Passing 0 drops the fixed language, so that the test of LC_ALL below sees the environment
    // again.
    void TearDown() override { SetSystemDefaultLangIdForTests(0); }
};

CByteArray Bytes(std::initializer_list<int> list)
{
    CByteArray out;
    for (int b : list)
        out.push_back(static_cast<uint8_t>(b));
    return out;
}

TEST_F(LanguagesTest, NewListHoldsTheDefaultLanguageAndFace)
{
    const CLangDefine languages;
    ASSERT_EQ(languages.m_Items.size(), 1u);
    EXPECT_EQ(languages.m_Items[0]->m_nLangId, 0x0804);
    EXPECT_EQ(languages.m_Items[0]->m_strFontFace, CString(u"Microsoft Sans Serif"));
    // Past the list: the default face and the system language.
    EXPECT_EQ(languages.GetFontName(5), CString(u"Microsoft Sans Serif"));
    EXPECT_EQ(languages.GetLangId(5), 0x0804);
    EXPECT_EQ(languages.GetLangId(-1), 0x0804);
}

TEST_F(LanguagesTest, ArchiveFormMatchesHandComputedBytes)
{
    CClassRegistry registry;
    RegisterLanguageClasses(registry);
    CLangDefine languages;
    // The second item makes the archive refer back to a class already written and store a face
    // name outside ASCII.
    auto second = std::make_unique<CLangDefineItem>();
    second->m_nLangId = 0x0409;
    second->m_strFontFace = u"宋体";
    languages.m_Items.push_back(std::move(second));

    CArchive out(registry);
    languages.Serialize(out);
    // An item of a new class starts with the tag FFFF, a schema number, the name length (0x0F =
    // 15) and the name. FF FE FF marks a UTF-16 string, followed by its length in characters, 0x14
    // = 20 for the default face. All numbers are little-endian, so 宋 (U+5B8B) is stored as 8B 5B.
    const CByteArray expected = Bytes({
        0x01, 0x00, 0x00, 0x00, // list version
        0x02, 0x00,             // two items
        0xFF, 0xFF, 0x00, 0x00, 0x0F, 0x00, 'C', 'L', 'a', 'n', 'g', 'D', 'e', 'f', 'i', 'n', 'e', 'I', 't', 'e', 'm',
        0x01, 0x00, 0x00, 0x00, 0x04, 0x08, // version, LANGID 0x0804
        0xFF, 0xFE, 0xFF, 0x14, 'M', 0, 'i', 0, 'c', 0, 'r', 0, 'o', 0, 's', 0, 'o', 0, 'f', 0, 't', 0, ' ', 0,
        'S', 0, 'a', 0, 'n', 0, 's', 0, ' ', 0, 'S', 0, 'e', 0, 'r', 0, 'i', 0, 'f', 0,
        0x01, 0x80,             // the item class again (index 1)
        0x01, 0x00, 0x00, 0x00, 0x09, 0x04, 0xFF, 0xFE, 0xFF, 0x02, 0x8B, 0x5B, 0x53, 0x4F, // "宋体"
    });
    EXPECT_EQ(out.Bytes(), expected);

    CLangDefine loaded;
    CArchive in(registry, out.Bytes());
    loaded.Serialize(in);
    ASSERT_EQ(loaded.m_Items.size(), 2u); // reading replaced the default item
    EXPECT_EQ(loaded.GetLangId(1), 0x0409);
    EXPECT_EQ(loaded.GetFontName(1), CString(u"宋体"));
}

TEST_F(LanguagesTest, CharacterSetsByPrimaryLanguage)
{
    // The first five ids share the primary language 0x04, the low 10 bits, so there the
    // sublanguage decides between 134 and 136.
    const std::pair<uint16_t, int> cases[] = {
        {0x0404, 136}, {0x0804, 134}, {0x0C04, 136}, {0x1004, 134}, {0x1404, 136}, {0x0409, 1},
        {0x0401, 178}, {0x0408, 161}, {0x040D, 177}, {0x0411, 128}, {0x0412, 129}, {0x0419, 204},
        {0x041E, 222}, {0x041F, 162}, {0x0422, 238}, {0x0425, 186}, {0x042A, 163},
    };
    for (const auto& [langId, charset] : cases)
        EXPECT_EQ(LangIdToCharset(langId), charset) << std::hex << langId;
}

TEST_F(LanguagesTest, LocaleIdsAndMaps)
{
    EXPECT_EQ(LangIdFromLocaleIdText(u"00000804"), 0x0804);
    // Only the low word of the locale id text counts; the 0002 in front is dropped.
    EXPECT_EQ(LangIdFromLocaleIdText(u"00020804"), 0x0804);
    std::map<CString, uint16_t> map;
    FillLocaleLanguageMap(map);
    int chinesePrc = 0;
    // The map goes from name to id, so one id could appear under several names. Adding the
    // comparison result counts its entries.
    for (const auto& [name, id] : map)
        chinesePrc += id == 0x0804;
    EXPECT_EQ(chinesePrc, 1);
    EXPECT_EQ(map.at(GetLanguageName(0x0409)), 0x0409);
    std::map<CString, uint16_t> keyboards;
    FillKeyboardLanguageMap(keyboards);
    EXPECT_EQ(keyboards.size(), 2u);
    EXPECT_TRUE(GetLanguageName(0x7F7F).IsEmpty());
}

TEST(LanguageDefault, ComesFromTheEnvironment)
{
    const char* saved = std::getenv("LC_ALL");
    // The text is copied because the setenv calls below may invalidate the pointer that getenv
    // returned.
    const std::string restore = saved ? saved : "";
    // The country matters for zh_TW, while de_AT gives the id 0x0407. The C locale and an unknown
    // language both fall back to 0x0409.
    for (auto [locale, id] : {std::pair{"zh_CN.UTF-8", 0x0804}, {"zh_TW", 0x0404}, {"de_AT.UTF-8", 0x0407},
                              {"C.UTF-8", 0x0409}, {"xx_YY", 0x0409}}) {
        setenv("LC_ALL", locale, 1);
        EXPECT_EQ(GetSystemDefaultLangId(), id) << locale;
    }
    // An unset variable differs from an empty one, so it is removed again rather than set to "".
    if (saved)
        setenv("LC_ALL", restore.c_str(), 1);
    else
        unsetenv("LC_ALL");
}

} // namespace
