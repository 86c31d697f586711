// The answers of FindFontFamilyFile kept between runs.
//
// Asking fontconfig means loading its whole configuration first, which is
// most of the time a short command-line compile takes. The answers depend
// only on what fontconfig reads: the environment that locates its
// configuration, the configuration files and folders, and the font folders.
// So they are stored with the state of each of those (kind, size,
// modification time, inode, device) and used again only while every one is
// unchanged; otherwise they are dropped and fontconfig is asked afresh. A
// file that watches nothing is not one this program wrote and is not
// taken. Each answer also records the state of the font file it names and
// the style of the face it picked; the search checks those (and the face's
// family) before using it (FontFamilyFile.cpp). An answer that no family
// face was found names no file whose state could vouch for it: it is kept
// for the run that asked, never written.
#pragma once

#include "FontFamilyFile.h"

#include <map>
#include <string>
#include <vector>

struct FontFamilyAnswer {
    bool found = false;
    FontFamilyFile file; // when found
    std::string style;   // when found: the face's style name, as FreeType gives it
    std::string state;   // when found: FileStateText of file.path when it was found
};

// Every path here (the file, the watched paths, the font files) is the
// file name's bytes, whatever their encoding.
class CFontFamilyCache {
public:
    // At most this many families are kept; asking for one more starts the
    // list again.
    static constexpr size_t kMaxFamilies = 256;

    // Takes the answers stored in `file` when it was written under the same
    // `environment` and every path it watches is in the state it recorded;
    // otherwise (no file, damaged, anything changed) keeps none. True when
    // the answers were taken.
    bool Load(const std::string& file, const std::vector<std::string>& environment);

    // The stored answer for `family`; null when it is not known.
    const FontFamilyAnswer* Find(const std::string& family) const;
    void Remember(const std::string& family, const FontFamilyAnswer& answer);
    void Forget(const std::string& family);

    // Replaces `file` whole with the found answers, `environment` and the
    // present state of each of `watched`. False when it cannot be written.
    bool Save(const std::string& file, const std::vector<std::string>& environment,
              const std::vector<std::string>& watched) const;

private:
    std::map<std::string, FontFamilyAnswer> m_answers;
};

// The state of a path as the cache compares it: its kind, size,
// modification time, inode and device, or "-" when it does not exist.
std::string FileStateText(const std::string& path);
// The same for a file already opened (from fstat).
struct stat;
std::string FileStateText(const struct stat& info);
