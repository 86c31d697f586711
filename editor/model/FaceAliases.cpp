#include "FaceAliases.h"

const std::vector<FaceAlias>& FaceAliases()
{
    // The CJK faces map to the WenQuanYi families that the setup script
    // installs (the "Sharp" family carries hand-tuned bitmaps at small
    // sizes, as the bitmap Song faces did); the Latin faces to Liberation.
    // The Song and Ming faces have a cell exactly one em high, so their
    // stand-ins are measured that way: a 12-pixel text is a 12-pixel em.
    static const std::vector<FaceAlias> aliases = {
        {u"宋体", "WenQuanYi Zen Hei Sharp", "zh-cn", 859},
        {u"SimSun", "WenQuanYi Zen Hei Sharp", "zh-cn", 859},
        {u"新宋体", "WenQuanYi Zen Hei Mono", "zh-cn", 859},
        {u"NSimSun", "WenQuanYi Zen Hei Mono", "zh-cn", 859},
        {u"黑体", "WenQuanYi Zen Hei", "zh-cn", 0},
        {u"SimHei", "WenQuanYi Zen Hei", "zh-cn", 0},
        {u"微软雅黑", "WenQuanYi Zen Hei", "zh-cn", 0},
        {u"Microsoft YaHei", "WenQuanYi Zen Hei", "zh-cn", 0},
        {u"细明体", "WenQuanYi Zen Hei Sharp", "zh-tw", 859},
        {u"MingLiU", "WenQuanYi Zen Hei Sharp", "zh-tw", 859},
        {u"Microsoft Sans Serif", "Liberation Sans", "", 0},
        {u"MS Sans Serif", "Liberation Sans", "", 0},
        {u"Arial", "Liberation Sans", "", 0},
        {u"Tahoma", "Liberation Sans", "", 0},
        {u"Verdana", "Liberation Sans", "", 0},
        {u"Segoe UI", "Liberation Sans", "", 0},
        {u"Times New Roman", "Liberation Serif", "", 0},
        {u"Courier New", "Liberation Mono", "", 0},
        {u"Courier", "Liberation Mono", "", 0},
    };
    return aliases;
}

const FaceAlias* FindFaceAlias(const CString& face)
{
    for (const FaceAlias& alias : FaceAliases())
        if (face.CompareNoCase(alias.storedName) == 0)
            return &alias;
    return nullptr;
}

std::string ResolveFaceFamily(const CString& face)
{
    const FaceAlias* alias = FindFaceAlias(face);
    return alias ? std::string(alias->family) : face.ToUtf8();
}
