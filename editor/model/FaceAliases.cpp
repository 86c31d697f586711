#include "FaceAliases.h"

const std::vector<FaceAlias>& FaceAliases()
{
    // The CJK faces map to the WenQuanYi families that the setup script
    // installs (the "Sharp" family carries hand-tuned bitmaps at small
    // sizes, as the bitmap Song faces did); the Latin faces to Liberation.
    static const std::vector<FaceAlias> aliases = {
        {u"宋体", "WenQuanYi Zen Hei Sharp", "zh-cn"},
        {u"SimSun", "WenQuanYi Zen Hei Sharp", "zh-cn"},
        {u"新宋体", "WenQuanYi Zen Hei Mono", "zh-cn"},
        {u"NSimSun", "WenQuanYi Zen Hei Mono", "zh-cn"},
        {u"黑体", "WenQuanYi Zen Hei", "zh-cn"},
        {u"SimHei", "WenQuanYi Zen Hei", "zh-cn"},
        {u"微软雅黑", "WenQuanYi Zen Hei", "zh-cn"},
        {u"Microsoft YaHei", "WenQuanYi Zen Hei", "zh-cn"},
        {u"细明体", "WenQuanYi Zen Hei Sharp", "zh-tw"},
        {u"MingLiU", "WenQuanYi Zen Hei Sharp", "zh-tw"},
        {u"Microsoft Sans Serif", "Liberation Sans", ""},
        {u"MS Sans Serif", "Liberation Sans", ""},
        {u"Arial", "Liberation Sans", ""},
        {u"Tahoma", "Liberation Sans", ""},
        {u"Verdana", "Liberation Sans", ""},
        {u"Segoe UI", "Liberation Sans", ""},
        {u"Times New Roman", "Liberation Serif", ""},
        {u"Courier New", "Liberation Mono", ""},
        {u"Courier", "Liberation Mono", ""},
    };
    return aliases;
}

std::string ResolveFaceFamily(const CString& face)
{
    for (const FaceAlias& alias : FaceAliases())
        if (face.CompareNoCase(alias.storedName) == 0)
            return alias.family;
    return face.ToUtf8();
}
