#include "OutputCheck.h"

#include "FileErrors.h"
#include "PanelImageFormat.h"
#include "Paths.h"
#include "TranslatedText.h"

#include <cerrno>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

const OutputKind kPanelImageOutput = {
    "image", "image file", "panel image",
    std::string_view(reinterpret_cast<const char*>(kImageMagic), sizeof kImageMagic)};
const OutputKind kPngOutput = {"picture", "PNG file", "PNG picture", std::string_view("\x89PNG\r\n\x1A\n", 8)};

std::string OutputRefusal::Words() const
{
    switch (reason) {
    case Reason::Folder:
        return std::string("is a folder; name the ") + kind->fileName + " to write";
    case Reason::Kept:
        return std::string("is the ") + kept.name + " itself; the " + kind->name + " would overwrite it";
    case Reason::OtherKind:
        return std::string("exists and is not a ") + kind->kindName + "; it was left as it is";
    case Reason::ReadOnly:
        return "is read-only; it was left as it is";
    case Reason::ReadOnlyFolder:
        return "is in a read-only folder; it was left as it is";
    }
    return std::string();
}

CString OutputRefusal::Text() const
{
    CString why;
    switch (reason) {
    case Reason::Folder:
        why = SystemErrorText(EISDIR);
        break;
    case Reason::Kept:
        why = CString::Format(TranslatedText("OutputCheck", "这就是文件“%s”，不能覆盖它").Str(), kept.path.ForDisplay());
        break;
    case Reason::OtherKind:
        why = TranslatedText("OutputCheck", "已有的文件是另一种文件，没有改动");
        break;
    case Reason::ReadOnly:
        why = FileProblemText(FileProblem::ReadOnly);
        break;
    case Reason::ReadOnlyFolder:
        why = FileProblemText(FileProblem::ReadOnlyFolder);
        break;
    }
    return FileFailureText(FileAction::Write, out.ForDisplay(), why);
}

std::optional<OutputRefusal> CheckOutput(const CString& out, const OutputKind& kind, const std::vector<KeptFile>& kept)
{
    using Reason = OutputRefusal::Reason;
    const auto refused = [&](Reason reason, const KeptFile& file = {}) {
        return std::optional<OutputRefusal>(OutputRefusal{out, reason, &kind, file});
    };
    const fs::path path = NativePath(out);
    std::error_code error;
    if (NamesAFolder(out))
        return refused(Reason::Folder);
    for (const KeptFile& file : kept)
        if (fs::equivalent(path, NativePath(file.path), error))
            return refused(Reason::Kept, file);
    // A link in the output's place is replaced, not written through
    // (WriteLinks::Replace): what it leads to keeps its kind.
    const fs::file_status entry = fs::symlink_status(path, error);
    if (fs::exists(entry) && !fs::is_symlink(entry) && !HoldsSignatureOrNothing(out, kind.signature))
        return refused(Reason::OtherKind);
    if (const auto refusal = ReplaceRefusal(out))
        return refused(*refusal == FileProblem::ReadOnly ? Reason::ReadOnly : Reason::ReadOnlyFolder);
    return std::nullopt;
}

std::optional<std::string> OutputProblem(const CString& out, const OutputKind& kind, const std::vector<KeptFile>& kept)
{
    if (const auto refusal = CheckOutput(out, kind, kept))
        return refusal->Words();
    return std::nullopt;
}

bool NamesAFolder(const CString& out)
{
    std::error_code error;
    return (!out.IsEmpty() && out[out.GetLength() - 1] == u'/') || fs::is_directory(NativePath(out), error);
}
