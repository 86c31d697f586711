// The one check every output passes before it is written: a compiled image,
// a download package, a picture of the panel or of the editor, a generated
// sample (the project the editor saves has rules of its own). Made before
// the work that fills the output, so that a refused output costs nothing
// and no file the user still needs is written over; the output itself is
// written only once that work has succeeded.
#pragma once

#include "CString.h"
#include "Paths.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// What an output is: how every file of its kind starts, its names in the
// refusals, and how it is written.
struct OutputKind {
    const char* name;           // "image": "the image would overwrite it"
    const char* fileName;       // "image file": "name the image file to write"
    const char* kindName;       // "panel image": "exists and is not a panel image"
    std::string_view signature; // the first bytes of every file of the kind
    // What its write does with a link in its place: the check judges what
    // the write writes (the link itself, or where it leads).
    WriteLinks links = WriteLinks::Replace;
};

extern const OutputKind kPanelImageOutput;
extern const OutputKind kPngOutput;

// A file an output never replaces (the input it is made from, the open
// project), named for the refusal: "project".
struct KeptFile {
    CString path;
    const char* name;
};

// Why `out` may not take an output of `kind`.
struct OutputRefusal {
    enum class Reason {
        Folder,
        Kept,
        OtherKind,
        // The write would be refused (WriteRefusalFor): an entry that may
        // not be replaced, or a file that cannot be made there.
        Unwritable,
    };

    // In the words of the tools' messages: "is a folder; name the image
    // file to write", "cannot be made: its folder does not exist".
    std::string Words() const;
    // In the interface language, naming the file: "无法写入文件“OUT”：这是
    // 一个文件夹".
    CString Text() const;

    CString out;
    Reason reason;
    const OutputKind* kind;
    KeptFile kept;         // the file `out` is, for Kept
    WriteRefusal write;    // why the write would be refused, for Unwritable
    bool replaces = false; // for Unwritable: the write would replace an entry
};

// Why `out` may not take an output of `kind`, checked in this order, before
// the work that fills the output:
// - a folder (a link to one, or a name ending in '/' even before it is
//   made: NamesAFolder);
// - one of `kept`, by any spelling or link;
// - an existing entry that is not a regular file holding nothing or
//   starting with the kind's signature (a named pipe, a device, a text):
//   the entry the write writes (WrittenEntry), so a link the write
//   replaces is no refusal, and one it follows is judged by its target;
// - what the write itself would refuse (WriteRefusalFor): a file, or its
//   folder, this user may not write, another user's entry in a sticky
//   folder, and a file that cannot be made (its folder missing or
//   read-only, a file on its path).
// Nothing when `out` may take the output.
std::optional<OutputRefusal> CheckOutput(const CString& out, const OutputKind& kind,
                                         const std::vector<KeptFile>& kept = {});
// The same in the tools' words (OutputRefusal::Words).
std::optional<std::string> OutputProblem(const CString& out, const OutputKind& kind,
                                         const std::vector<KeptFile>& kept = {});

// Whether `out` names a folder: it ends in '/' (made or not), or it is one,
// or a link to one.
bool NamesAFolder(const CString& out);
