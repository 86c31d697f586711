/*
 * Answers questions about languages from one fixed table of ids, locale names and Chinese source
 * names. The default language comes from a value pinned in the editor context or, without one,
 * from the locale variables matched against the table. Display names go through the translation
 * lookup, and the map fillers use those translated names as keys. Two switches at the end form a
 * chain: a language id gives a character set number, and that number gives a font language. Apart
 * from the pinned value nothing here keeps state.
 */
#include "Languages.h"

#include "EditorContext.h"
#include "TranslatedText.h"

#include <cstdlib>
#include <string>

namespace {

struct Language {
    uint16_t id;
    const char* locale; // the POSIX locale name it stands for
    const char* name; // Chinese, the source text of its translations
};

// The languages the editor offers, with the names it shows (in the
// interface language).
const Language kLanguages[] = {
    {0x0401, "ar_SA", KQ_TRANSLATE_NOOP("Languages", "阿拉伯语(沙特阿拉伯)")},
    {0x0402, "bg_BG", KQ_TRANSLATE_NOOP("Languages", "保加利亚语(保加利亚)")},
    {0x0403, "ca_ES", KQ_TRANSLATE_NOOP("Languages", "加泰罗尼亚语(加泰罗尼亚)")},
    {0x0404, "zh_TW", KQ_TRANSLATE_NOOP("Languages", "中文(台湾)")},
    {0x0405, "cs_CZ", KQ_TRANSLATE_NOOP("Languages", "捷克语(捷克)")},
    {0x0406, "da_DK", KQ_TRANSLATE_NOOP("Languages", "丹麦语(丹麦)")},
    {0x0407, "de_DE", KQ_TRANSLATE_NOOP("Languages", "德语(德国)")},
    {0x0408, "el_GR", KQ_TRANSLATE_NOOP("Languages", "希腊语(希腊)")},
    {0x0409, "en_US", KQ_TRANSLATE_NOOP("Languages", "英语(美国)")},
    {0x040B, "fi_FI", KQ_TRANSLATE_NOOP("Languages", "芬兰语(芬兰)")},
    {0x040C, "fr_FR", KQ_TRANSLATE_NOOP("Languages", "法语(法国)")},
    {0x040D, "he_IL", KQ_TRANSLATE_NOOP("Languages", "希伯来语(以色列)")},
    {0x040E, "hu_HU", KQ_TRANSLATE_NOOP("Languages", "匈牙利语(匈牙利)")},
    {0x0410, "it_IT", KQ_TRANSLATE_NOOP("Languages", "意大利语(意大利)")},
    {0x0411, "ja_JP", KQ_TRANSLATE_NOOP("Languages", "日语(日本)")},
    {0x0412, "ko_KR", KQ_TRANSLATE_NOOP("Languages", "朝鲜语(韩国)")},
    {0x0413, "nl_NL", KQ_TRANSLATE_NOOP("Languages", "荷兰语(荷兰)")},
    {0x0414, "nb_NO", KQ_TRANSLATE_NOOP("Languages", "挪威语(博克马尔)(挪威)")},
    {0x0415, "pl_PL", KQ_TRANSLATE_NOOP("Languages", "波兰语(波兰)")},
    {0x0416, "pt_BR", KQ_TRANSLATE_NOOP("Languages", "葡萄牙语(巴西)")},
    {0x0418, "ro_RO", KQ_TRANSLATE_NOOP("Languages", "罗马尼亚语(罗马尼亚)")},
    {0x0419, "ru_RU", KQ_TRANSLATE_NOOP("Languages", "俄语(俄罗斯)")},
    {0x041A, "hr_HR", KQ_TRANSLATE_NOOP("Languages", "克罗地亚语(克罗地亚)")},
    {0x041B, "sk_SK", KQ_TRANSLATE_NOOP("Languages", "斯洛伐克语(斯洛伐克)")},
    {0x041D, "sv_SE", KQ_TRANSLATE_NOOP("Languages", "瑞典语(瑞典)")},
    {0x041E, "th_TH", KQ_TRANSLATE_NOOP("Languages", "泰语(泰国)")},
    {0x041F, "tr_TR", KQ_TRANSLATE_NOOP("Languages", "土耳其语(土耳其)")},
    {0x0421, "id_ID", KQ_TRANSLATE_NOOP("Languages", "印度尼西亚语(印度尼西亚)")},
    {0x0422, "uk_UA", KQ_TRANSLATE_NOOP("Languages", "乌克兰语(乌克兰)")},
    {0x0424, "sl_SI", KQ_TRANSLATE_NOOP("Languages", "斯洛文尼亚语(斯洛文尼亚)")},
    {0x0425, "et_EE", KQ_TRANSLATE_NOOP("Languages", "爱沙尼亚语(爱沙尼亚)")},
    {0x0426, "lv_LV", KQ_TRANSLATE_NOOP("Languages", "拉脱维亚语(拉脱维亚)")},
    {0x0427, "lt_LT", KQ_TRANSLATE_NOOP("Languages", "立陶宛语(立陶宛)")},
    {0x042A, "vi_VN", KQ_TRANSLATE_NOOP("Languages", "越南语(越南)")},
    {0x0804, "zh_CN", KQ_TRANSLATE_NOOP("Languages", "中文(中华人民共和国)")},
    {0x0809, "en_GB", KQ_TRANSLATE_NOOP("Languages", "英语(英国)")},
    {0x080A, "es_MX", KQ_TRANSLATE_NOOP("Languages", "西班牙语(墨西哥)")},
    {0x0816, "pt_PT", KQ_TRANSLATE_NOOP("Languages", "葡萄牙语(葡萄牙)")},
    {0x0C04, "zh_HK", KQ_TRANSLATE_NOOP("Languages", "中文(香港特别行政区)")},
    {0x0C0A, "es_ES", KQ_TRANSLATE_NOOP("Languages", "西班牙语(西班牙)")},
    {0x1004, "zh_SG", KQ_TRANSLATE_NOOP("Languages", "中文(新加坡)")},
};

constexpr uint16_t kEnglishUnitedStates = 0x0409;

// The editor context's pinned default language; 0: from the locale.
struct DefaultLanguageForTests {
    uint16_t langId = 0;
};

// Returns a reference, so that the setter for tests writes the very slot that
// GetSystemDefaultLangId reads.
uint16_t& PinnedDefault()
{
    return EditorObject<DefaultLanguageForTests>().langId;
}

// The result points into the constant table and stays valid for the whole run; null means the id
// is not listed.
const Language* FindLanguage(uint16_t id)
{
    for (const Language& language : kLanguages)
        if (language.id == id)
            return &language;
    return nullptr;
}

// "zh_CN.UTF-8@x" -> the table entry for zh_CN, else one for the bare
// language ("zh" -> the first Chinese entry).
uint16_t LangIdFromLocale(const std::string& locale)
{
    // Without a "." or "@" find_first_of gives npos, and substr then keeps the whole text.
    const std::string name = locale.substr(0, locale.find_first_of(".@"));
    // These name no language. The 0 returned here and at the end is no id in the table, so the
    // caller can take it as "unknown".
    if (name.empty() || name == "C" || name == "POSIX")
        return 0;
    // The full name must be tried before the bare language; otherwise "zh_CN" would end at zh_TW,
    // the first Chinese entry.
    for (const Language& language : kLanguages)
        if (name == language.locale)
            return language.id;
    const std::string bare = name.substr(0, name.find('_'));
    // Table order decides here: "es_AR" has no entry of its own, becomes "es" and gives 0x080A,
    // because es_MX stands before es_ES. Reordering the table changes such results.
    for (const Language& language : kLanguages)
        if (std::string(language.locale).substr(0, 2) == bare && bare.size() == 2)
            return language.id;
    return 0;
}

} // namespace

uint16_t GetSystemDefaultLangId()
{
    if (PinnedDefault() != 0)
        return PinnedDefault();
    // The first variable that is set and not empty decides alone. With LC_ALL=C and LANG=de_DE the
    // result is English (United States), as LANG is no longer looked at.
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value && *value) {
            const uint16_t id = LangIdFromLocale(value);
            return id != 0 ? id : kEnglishUnitedStates;
        }
    }
    return kEnglishUnitedStates;
}

void SetSystemDefaultLangIdForTests(uint16_t langId)
{
    PinnedDefault() = langId;
}

// The language id is ignored; the parameter is there for the callers, which pass the language they
// need a face for.
CString GetDefaultFontName(uint16_t)
{
    return CString(u"Microsoft Sans Serif");
}

CString GetLanguageName(uint16_t langId)
{
    const Language* language = FindLanguage(langId);
    return language ? TranslatedText("Languages", language->name) : CString();
}

// Skips two characters and gathers hexadecimal digits, four bits each, up to the first other
// character. "00010409" leaves "010409", which makes 0x10409, and the mask cuts that to 0x0409.
// Text with no digit after the first two characters gives 0.
uint16_t LangIdFromLocaleIdText(const CString& localeId)
{
    uint32_t value = 0;
    for (char16_t c : localeId.Mid(2).Str()) {
        int digit = -1;
        if (c >= u'0' && c <= u'9')
            digit = c - u'0';
        else if (c >= u'a' && c <= u'f')
            digit = c - u'a' + 10;
        else if (c >= u'A' && c <= u'F')
            digit = c - u'A' + 10;
        if (digit < 0)
            break;
        // The value is unsigned, so the top bits of an overlong text drop out without overflow.
        value = (value << 4) | static_cast<uint32_t>(digit);
    }
    return static_cast<uint16_t>(value & 0xFFFF);
}

void FillLocaleLanguageMap(std::map<CString, uint16_t>& map)
{
    // The map is not cleared: entries already there stay, and an equal name gets the new id. The
    // keys depend on the interface language at the time of the call.
    for (const Language& language : kLanguages)
        map[TranslatedText("Languages", language.name)] = language.id;
}

void FillKeyboardLanguageMap(std::map<CString, uint16_t>& map)
{
    // If the default is itself English (United States), both rounds write the same key and the map
    // gains a single entry.
    for (uint16_t id : {GetSystemDefaultLangId(), kEnglishUnitedStates}) {
        const CString name = GetLanguageName(id);
        // A pinned default may be an id outside the table; it has no name and is left out.
        if (!name.IsEmpty())
            map[name] = id;
    }
}

// Splits the id into the primary language (low 10 bits) and the sublanguage (the bits above).
// 0x0411 has primary 17 and gives 128, which CharsetFontLanguage turns into "ja".
int LangIdToCharset(uint16_t langId)
{
    const int primary = langId & 0x3FF;
    const int sub = langId >> 10;
    switch (primary) {
    case 1: return 178;
    // Chinese is the one primary language that needs the sublanguage: 0x0C04 has sub 3 and gives
    // 136 ("zh-tw" below), while 0x0804 has sub 2 and gives 134 ("zh-cn").
    case 4: return (sub == 1 || sub == 3 || sub == 5) ? 136 : 134;
    case 8: return 161;
    case 13: return 177;
    case 17: return 128;
    case 18: return 129;
    case 25: return 204;
    case 30: return 222;
    case 31: return 162;
    case 34: case 35: case 43: case 44: case 55: return 238;
    case 37: case 38: case 39: return 186;
    case 42: return 163;
    default: return 1;
    }
}

// One language speaks for a whole character set: 186 is shared by the primary languages 37, 38 and
// 39 but answers "lt". The results are string literals, so callers must not free them.
const char* CharsetFontLanguage(int charset)
{
    switch (charset) {
    case 128: return "ja";
    case 129: return "ko";
    case 134: return "zh-cn";
    case 136: return "zh-tw";
    case 161: return "el";
    case 162: return "tr";
    case 163: return "vi";
    case 177: return "he";
    case 178: return "ar";
    case 186: return "lt";
    case 204: return "ru";
    case 222: return "th";
    case 238: return "cs";
    default: return "";
    }
}
