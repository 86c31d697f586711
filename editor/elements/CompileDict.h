// The two compile dictionaries through which a record that several elements
// (or sections) need is stored once per image, and the warnings gathered
// while an image is compiled.
//
// g_CompileDict1 holds records that describe one thing (a bitmap, a glyph, a
// text record); g_CompileDict2 composed records (character lists and the
// small tables of elements). Both map a key to the offset of a record
// already appended in the current compile; the image builder empties them
// at the start of every compile.
//
// A key is its format ("LED_%d_%d") with its arguments kept apart rather
// than pasted into one text: a text or face name holding "_" can then never
// be taken for another key, and two keys are equal exactly when their
// formats and every argument are equal.
#pragma once

#include "CString.h"

#include <compare>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <unordered_map>
#include <vector>

class CCompileKey {
public:
    // One argument: a text, or a number written in decimal. It is read
    // while the key is made, within the expression that makes it.
    struct Arg {
        Arg(const CString& value) : text(value.Str()) {}
        Arg(const char16_t* value) : text(value) {}
        Arg(int value);
        Arg(const Arg&) = delete;
        Arg& operator=(const Arg&) = delete;

        std::u16string_view text;
        char16_t digits[12]; // a number's text
    };

    CCompileKey(std::u16string_view format, std::initializer_list<Arg> args);

    // The key as one text, each %s or %d of the format replaced by the next
    // argument ("STATIC_TEXT_AB_0_"): for listings and messages only, since
    // two different keys may read the same.
    CString Text() const;

    friend bool operator==(const CCompileKey&, const CCompileKey&) = default;
    // By format, then argument by argument.
    friend std::strong_ordering operator<=>(const CCompileKey& a, const CCompileKey& b);

    // Equal keys hash equally.
    struct Hash {
        size_t operator()(const CCompileKey& key) const;
    };

private:
    // The format and the arguments, in one text so that a key costs one
    // allocation and one hash: each part after its length in two units.
    std::u16string m_Parts;
    // The parts apart again.
    std::vector<std::u16string_view> Parts() const;
};

class CCompileDict {
public:
    // True, with the offset, when the key was entered in this compile.
    bool Lookup(const CCompileKey& key, uint32_t& offset) const;
    void SetAt(const CCompileKey& key, uint32_t offset);
    void RemoveAll() { m_Map.clear(); }
    size_t GetCount() const { return m_Map.size(); }

private:
    std::unordered_map<CCompileKey, uint32_t, CCompileKey::Hash> m_Map;
};

// The compile under way, kept by the editor context (EditorContext.h): the
// two dictionaries of records already appended, by the names the whole
// compile knows them by, the warnings and whether the project changed.
struct CompileState {
    CCompileDict g_CompileDict1;
    CCompileDict g_CompileDict2;
    std::vector<CString> warnings;
};
CompileState& GetCompileState();

// The first step of a compile: empties both dictionaries, the warnings and
// the change note, so nothing of an earlier compile is reused.
void BeginCompile();

// Things the compile did not store as given (a text cut to the longest a
// record can count, characters with no glyph): kept in order, each text
// once, for the compile road to show when the image is done. They never
// stop the compile.
void AddCompileWarning(const CString& text);
const std::vector<CString>& GetCompileWarnings();

