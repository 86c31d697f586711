// Text as the model and the file formats count it: UTF-16 code units.
//
// Every length, index and width in the model counts UTF-16 units, as the
// project file and the panel image do. UTF-8 appears only at the edges
// (file names, XML, Qt, printing), through FromUtf8/ToUtf8.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class CString {
public:
    CString() = default;
    CString(const char16_t* text) : m_text(text ? text : u"") {}
    CString(std::u16string text) : m_text(std::move(text)) {}
    CString(std::u16string_view text) : m_text(text) {}
    CString(char16_t ch, int count = 1) : m_text(count > 0 ? count : 0, ch) {}

    // Conversions at the edges. Invalid UTF-8 becomes U+FFFD; a lone
    // surrogate becomes U+FFFD in UTF-8.
    static CString FromUtf8(std::string_view utf8);
    std::string ToUtf8() const;
    // File names, which are bytes: UTF-8 where they are, and every byte that
    // is not UTF-8 kept as U+DC80..U+DCFF (a lone surrogate that UTF-8 text
    // never gives), so ToFileName(FromFileName(b)) == b for any bytes. The
    // one conversion between file names (arguments, folder entries, paths
    // handed to the system) and texts, in every program.
    static CString FromFileName(std::string_view bytes);
    std::string ToFileName() const;
    // The text as it is shown to a user: a kept byte of a file name becomes
    // U+FFFD, a visible stand-in.
    CString ForDisplay() const;
    // ASCII/Latin-1 bytes taken one to one (class names, fixed texts).
    static CString FromLatin1(std::string_view bytes);

    // printf-style formatting with Windows' sizes: %d/%ld/%u/%lu/%x/%X/%o use
    // the low 32 bits (Windows' long is 32-bit), %lld and %I64d 64 bits; %s
    // takes a CString or a char16_t text; %hs an 8-bit text; %c a character;
    // %f/%e/%g never depend on the user's locale.
    template <class... Args>
    static CString Format(std::u16string_view format, const Args&... args);

    int GetLength() const { return static_cast<int>(m_text.size()); }
    bool IsEmpty() const { return m_text.empty(); }
    void Empty() { m_text.clear(); }
    char16_t GetAt(int index) const { return m_text.at(static_cast<size_t>(index)); }
    void SetAt(int index, char16_t ch) { m_text.at(static_cast<size_t>(index)) = ch; }
    char16_t operator[](int index) const { return GetAt(index); }

    // Out-of-range counts and starts are clamped, as the framework did.
    CString Left(int count) const;
    CString Right(int count) const;
    CString Mid(int first) const;
    CString Mid(int first, int count) const;

    // -1 when not found.
    int Find(char16_t ch, int start = 0) const;
    int Find(std::u16string_view sub, int start = 0) const;
    int ReverseFind(char16_t ch) const;
    // Number of replacements made.
    int Replace(std::u16string_view from, std::u16string_view to);
    int Replace(char16_t from, char16_t to);

    // Spaces, tabs, carriage returns and line feeds.
    CString& Trim();
    CString& TrimLeft();
    CString& TrimRight();
    CString& Trim(std::u16string_view chars);
    CString& TrimLeft(std::u16string_view chars);
    CString& TrimRight(std::u16string_view chars);

    // ASCII letters only, as the C locale folds them.
    CString& MakeUpper();
    CString& MakeLower();
    int Compare(const CString& other) const;
    int CompareNoCase(const CString& other) const;

    const std::u16string& Str() const& { return m_text; }
    // A temporary hands over its text, so `for (c : Make().Str())` is safe.
    std::u16string Str() && { return std::move(m_text); }
    const char16_t* c_str() const { return m_text.c_str(); }
    operator std::u16string_view() const { return m_text; }

    CString& operator+=(const CString& other) { m_text += other.m_text; return *this; }
    CString& operator+=(char16_t ch) { m_text += ch; return *this; }
    friend CString operator+(CString a, const CString& b) { a += b; return a; }
    friend CString operator+(CString a, char16_t b) { a += b; return a; }
    friend CString operator+(const char16_t* a, const CString& b) { return CString(a) + b; }
    friend bool operator==(const CString& a, const CString& b) { return a.m_text == b.m_text; }
    friend bool operator==(const CString& a, const char16_t* b) { return a.m_text == b; }
    friend auto operator<=>(const CString& a, const CString& b) { return a.m_text <=> b.m_text; }

private:
    std::u16string m_text;
};

// One argument of CString::Format, whatever the caller passed.
struct FormatArg {
    enum class Kind { Signed, Unsigned, Real, Text16, Text8, Pointer };
    Kind kind;
    int64_t i = 0;
    uint64_t u = 0;
    double d = 0;
    std::u16string_view text16;
    std::string_view text8;

    FormatArg(int v) : kind(Kind::Signed), i(v) {}
    FormatArg(long v) : kind(Kind::Signed), i(v) {}
    FormatArg(long long v) : kind(Kind::Signed), i(v) {}
    FormatArg(short v) : kind(Kind::Signed), i(v) {}
    FormatArg(signed char v) : kind(Kind::Signed), i(v) {}
    FormatArg(unsigned v) : kind(Kind::Unsigned), u(v) {}
    FormatArg(unsigned long v) : kind(Kind::Unsigned), u(v) {}
    FormatArg(unsigned long long v) : kind(Kind::Unsigned), u(v) {}
    FormatArg(unsigned short v) : kind(Kind::Unsigned), u(v) {}
    FormatArg(unsigned char v) : kind(Kind::Unsigned), u(v) {}
    FormatArg(bool v) : kind(Kind::Signed), i(v ? 1 : 0) {}
    FormatArg(char v) : kind(Kind::Unsigned), u(static_cast<unsigned char>(v)) {}
    FormatArg(char16_t v) : kind(Kind::Unsigned), u(v) {}
    FormatArg(double v) : kind(Kind::Real), d(v) {}
    FormatArg(float v) : kind(Kind::Real), d(v) {}
    FormatArg(const CString& v) : kind(Kind::Text16), text16(v.Str()) {}
    FormatArg(const std::u16string& v) : kind(Kind::Text16), text16(v) {}
    FormatArg(const char16_t* v) : kind(Kind::Text16), text16(v ? v : u"") {}
    FormatArg(const std::string& v) : kind(Kind::Text8), text8(v) {}
    FormatArg(const char* v) : kind(Kind::Text8), text8(v ? v : "") {}
};

CString FormatArgs(std::u16string_view format, const FormatArg* args, size_t count);

template <class... Args>
CString CString::Format(std::u16string_view format, const Args&... args)
{
    const FormatArg list[] = {FormatArg(args)..., FormatArg(0)};
    return FormatArgs(format, list, sizeof...(Args));
}
