/*
 * Decides whether an output may be written, without writing anything. CheckOutput runs its tests
 * in a fixed order and returns the first refusal as data; Words and Text turn that data into the
 * tools' English or the interface language. `reason` tells which other fields count: `kept` for
 * Kept, `write` and `replaces` for Unwritable. A refusal points to its OutputKind, which must
 * therefore outlive it.
 */
#include "OutputCheck.h"

#include "FileErrors.h"
#include "PanelImageFormat.h"
#include "Paths.h"
#include "TranslatedText.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

// sizeof counts every byte of the signature, zero bytes included, and needs kImageMagic to be an
// array, not a pointer.
const OutputKind kPanelImageOutput = {
    "image", "image file", "panel image",
    std::string_view(reinterpret_cast<const char*>(kImageMagic), sizeof kImageMagic)};
const OutputKind kPngOutput = {"picture", "PNG file", "PNG picture", std::string_view("\x89PNG\r\n\x1A\n", 8)};

namespace {

// Why the write would be refused, in the tools' words.
std::string UnwritableWords(const WriteRefusal& write, bool replaces)
{
    // The program's own problems are matched first; the errno value in `write.error` is used only
    // when none of them fits.
    if (write.problem == FileProblem::ReadOnly)
        return "is read-only; it was left as it is";
    if (write.problem == FileProblem::ReadOnlyFolder)
        return replaces ? "is in a read-only folder; it was left as it is" : "cannot be made: its folder is read-only";
    if (write.problem == FileProblem::OtherUsersEntry)
        return "belongs to another user in a shared folder; it was left as it is";
    if (write.error == ENOENT)
        return "cannot be made: its folder does not exist";
    if (write.error == ENOTDIR)
        return "cannot be made: a part of its path is a file, not a folder";
    return std::string("cannot be made: ") + std::strerror(write.error);
}

} // namespace

// The sentences have no subject, so that the output's name can go in front: for a folder,
// kPngOutput gives "is a folder; name the PNG file to write".
std::string OutputRefusal::Words() const
{
    switch (reason) {
    case Reason::Folder:
        return std::string("is a folder; name the ") + kind->fileName + " to write";
    case Reason::Kept:
        return std::string("is the ") + kept.name + " itself; the " + kind->name + " would overwrite it";
    case Reason::OtherKind:
        return std::string("exists and is not a ") + kind->kindName + "; it was left as it is";
    case Reason::Unwritable:
        return UnwritableWords(write, replaces);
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
    case Reason::Unwritable:
        why = write.Reason();
        break;
    }
    return FileFailureText(FileAction::Write, out.ForDisplay(), why);
}

std::optional<OutputRefusal> CheckOutput(const CString& out, const OutputKind& kind, const std::vector<KeptFile>& kept)
{
    using Reason = OutputRefusal::Reason;
    // Fills in what all refusals share. `write` and `replaces` keep their defaults here and are
    // set afterwards for Unwritable.
    const auto refused = [&](Reason reason, const KeptFile& file = {}) {
        return std::optional<OutputRefusal>(OutputRefusal{out, reason, &kind, file});
    };
    const fs::path path = NativePath(out);
    // Passing this to the filesystem calls keeps them from throwing. Its value is not read: a call
    // that fails simply counts as no match or no entry, as when `out` does not exist yet.
    std::error_code error;
    if (NamesAFolder(out))
        return refused(Reason::Folder);
    // Compares the files themselves and not their names, so a hard link to a kept file is refused
    // too.
    for (const KeptFile& file : kept)
        if (fs::equivalent(path, NativePath(file.path), error))
            return refused(Reason::Kept, file);
    // What the write writes keeps its kind: a link it replaces is no file
    // of the kind's, and one it follows is judged by what it leads to.
    const CString written = WrittenEntry(out, kind.links);
    // symlink_status does not follow links, so a link that the write will replace is seen as a
    // link and skips the signature test, whatever it leads to.
    const fs::file_status entry = fs::symlink_status(NativePath(written), error);
    if (fs::exists(entry) && !fs::is_symlink(entry) && !HoldsSignatureOrNothing(written, kind.signature))
        return refused(Reason::OtherKind);
    // Comes last, so the more telling reasons win: a read-only text file named as the image output
    // is refused as OtherKind, not as Unwritable.
    if (const auto refusal = WriteRefusalFor(out, kind.links)) {
        auto unwritable = refused(Reason::Unwritable);
        unwritable->write = *refusal;
        // A link counts as an existing entry here, even when its target is missing.
        unwritable->replaces = fs::exists(entry);
        return unwritable;
    }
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
    // The test for an empty name must come first, or the index would be -1. The slash is looked
    // for before the disk is asked, so "new/" counts as a folder that need not exist.
    return (!out.IsEmpty() && out[out.GetLength() - 1] == u'/') || fs::is_directory(NativePath(out), error);
}
