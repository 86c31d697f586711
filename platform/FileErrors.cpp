/*
 * Builds the sentences that tell a user why a file operation failed. A reason comes from
 * SystemErrorText for an errno value or from FileProblemText for a problem the program found
 * itself, and FileFailureText then sets it into a sentence with the action and the path. The table
 * holds source texts, which are translated only when one is returned.
 */
#include "FileErrors.h"

#include "TranslatedText.h"

#include <cerrno>

namespace {

constexpr char kContext[] = "FileErrors";

struct SystemReason {
    int error;
    const char* text;
};

// The reasons a user meets with files; the English is the C library's own.
constexpr SystemReason kSystemReasons[] = {
    {ENOENT, KQ_TRANSLATE_NOOP("FileErrors", "文件或文件夹不存在")},
    {EACCES, KQ_TRANSLATE_NOOP("FileErrors", "没有权限")},
    {EPERM, KQ_TRANSLATE_NOOP("FileErrors", "不允许的操作")},
    {EISDIR, KQ_TRANSLATE_NOOP("FileErrors", "这是一个文件夹")},
    {ENOTDIR, KQ_TRANSLATE_NOOP("FileErrors", "路径中的一项不是文件夹")},
    {ENOSPC, KQ_TRANSLATE_NOOP("FileErrors", "磁盘空间不足")},
    {EDQUOT, KQ_TRANSLATE_NOOP("FileErrors", "超出磁盘配额")},
    {EROFS, KQ_TRANSLATE_NOOP("FileErrors", "只读文件系统")},
    {EEXIST, KQ_TRANSLATE_NOOP("FileErrors", "文件已存在")},
    {ELOOP, KQ_TRANSLATE_NOOP("FileErrors", "符号链接的层数过多")},
    {ENAMETOOLONG, KQ_TRANSLATE_NOOP("FileErrors", "文件名过长")},
    {EIO, KQ_TRANSLATE_NOOP("FileErrors", "输入/输出错误")},
    {EMFILE, KQ_TRANSLATE_NOOP("FileErrors", "打开的文件过多")},
    {ENFILE, KQ_TRANSLATE_NOOP("FileErrors", "系统中打开的文件过多")},
    {EBUSY, KQ_TRANSLATE_NOOP("FileErrors", "设备或资源忙")},
    {ETXTBSY, KQ_TRANSLATE_NOOP("FileErrors", "文件正在被执行")},
    {EXDEV, KQ_TRANSLATE_NOOP("FileErrors", "不能跨文件系统移动")},
    {ENOMEM, KQ_TRANSLATE_NOOP("FileErrors", "内存不足")},
};

} // namespace

// Every translated format must take the path first and the reason second. Opening a.txt with the
// reason for ENOENT gives, before translation, 无法打开文件“a.txt”：文件或文件夹不存在.
CString FileFailureText(FileAction action, const CString& path, const CString& reason)
{
    // An action that is neither Open nor Read gets the wording for writing, so a new FileAction
    // needs a branch of its own here.
    const char* format = action == FileAction::Open   ? KQ_TRANSLATE_NOOP("FileErrors", "无法打开文件“%s”：%s")
                         : action == FileAction::Read ? KQ_TRANSLATE_NOOP("FileErrors", "无法读取文件“%s”：%s")
                                                      : KQ_TRANSLATE_NOOP("FileErrors", "无法写入文件“%s”：%s");
    return CString::Format(TranslatedText(kContext, format).Str(), path, reason);
}

// Searches the table from the top and returns the first match. The caller should save errno
// straight after the failed call, since later calls may change it.
CString SystemErrorText(int error)
{
    for (const SystemReason& reason : kSystemReasons)
        if (reason.error == error)
            return TranslatedText(kContext, reason.text);
    return CString::Format(TranslatedText("FileErrors", "系统错误 %d").Str(), error);
}

CString FileProblemText(FileProblem problem)
{
    // The switch has no default label, so a compiler that checks enum switches can point out a
    // FileProblem added without a text.
    switch (problem) {
    case FileProblem::NotRegular:
        return TranslatedText("FileErrors", "不是普通文件");
    case FileProblem::TooLarge:
        return TranslatedText("FileErrors", "文件太大");
    case FileProblem::ShortRead:
        return TranslatedText("FileErrors", "文件在读完之前就结束了");
    case FileProblem::TooShort:
        return TranslatedText("FileErrors", "文件太短");
    case FileProblem::ReadOnly:
        return TranslatedText("FileErrors", "文件是只读的");
    case FileProblem::ReadOnlyFolder:
        return TranslatedText("FileErrors", "文件所在的文件夹是只读的");
    case FileProblem::OtherUsersEntry:
        return TranslatedText("FileErrors", "这是另一用户在共享文件夹中的文件，不能替换它");
    }
    // Reached only by a value outside the cases above, which gets an empty text.
    return CString();
}
