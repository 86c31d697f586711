#include "OutputCheck.h"

#include "PanelImageFormat.h"
#include "Paths.h"

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

const OutputKind kPanelImageOutput = {
    "image", "image file", "panel image",
    std::string_view(reinterpret_cast<const char*>(kImageMagic), sizeof kImageMagic)};
const OutputKind kPngOutput = {"picture", "PNG file", "PNG picture", std::string_view("\x89PNG\r\n\x1A\n", 8)};

std::optional<std::string> OutputProblem(const CString& out, const OutputKind& kind, const std::vector<KeptFile>& kept)
{
    const fs::path path = NativePath(out);
    std::error_code error;
    if ((!out.IsEmpty() && out[out.GetLength() - 1] == u'/') || fs::is_directory(path, error))
        return std::string("is a folder; name the ") + kind.fileName + " to write";
    for (const KeptFile& file : kept)
        if (fs::equivalent(path, NativePath(file.path), error))
            return std::string("is the ") + file.name + " itself; the " + kind.name + " would overwrite it";
    // A link in the output's place is replaced, not written through
    // (WriteLinks::Replace): what it leads to keeps its kind.
    const fs::file_status entry = fs::symlink_status(path, error);
    if (fs::exists(entry) && !fs::is_symlink(entry) && !HoldsSignatureOrNothing(out, kind.signature))
        return std::string("exists and is not a ") + kind.kindName + "; it was left as it is";
    if (const auto refusal = ReplaceRefusal(out))
        return *refusal == FileProblem::ReadOnly ? "is read-only; it was left as it is"
                                                 : "is in a read-only folder; it was left as it is";
    return std::nullopt;
}
