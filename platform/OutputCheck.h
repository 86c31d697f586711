// The one check every output passes before it is written: a compiled image,
// a download package, a picture of the panel or of the editor, a generated
// sample (the project the editor saves has rules of its own). Made before
// the work that fills the output, so that a refused output costs nothing
// and no file the user still needs is written over; the output itself is
// written only once that work has succeeded.
#pragma once

#include "CString.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// What an output is: how every file of its kind starts, and its names in
// the refusals.
struct OutputKind {
    const char* name;           // "image": "the image would overwrite it"
    const char* fileName;       // "image file": "name the image file to write"
    const char* kindName;       // "panel image": "exists and is not a panel image"
    std::string_view signature; // the first bytes of every file of the kind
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
    enum class Reason { Folder, Kept, OtherKind, ReadOnly, ReadOnlyFolder };

    // In the words of the tools' messages: "is a folder; name the image
    // file to write".
    std::string Words() const;
    // In the interface language, naming the file: "无法写入文件“OUT”：这是
    // 一个文件夹".
    CString Text() const;

    CString out;
    Reason reason;
    const OutputKind* kind;
    KeptFile kept; // the file `out` is, for Kept
};

// Why `out` may not take an output of `kind`, checked in this order:
// - a folder (a link to one, or a name ending in '/' even before it is
//   made: NamesAFolder);
// - one of `kept`, by any spelling or link;
// - an existing entry that is not a regular file holding nothing or
//   starting with the kind's signature (a named pipe, a device, a text);
//   any other link is no refusal, as the write replaces the link itself;
// - a file, or its folder, this user may not write (ReplaceRefusal).
// Nothing when `out` may take the output.
std::optional<OutputRefusal> CheckOutput(const CString& out, const OutputKind& kind,
                                         const std::vector<KeptFile>& kept = {});
// The same in the tools' words (OutputRefusal::Words).
std::optional<std::string> OutputProblem(const CString& out, const OutputKind& kind,
                                         const std::vector<KeptFile>& kept = {});

// Whether `out` names a folder: it ends in '/' (made or not), or it is one,
// or a link to one.
bool NamesAFolder(const CString& out);
