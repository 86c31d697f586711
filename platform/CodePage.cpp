/*
 * Converts text through iconv with UTF-16LE as the fixed format on the CString side. Both
 * directions share one loop: Run converts until iconv stops at input it cannot take, the caller
 * appends a replacement, steps over that input and calls Run again with the same pointer, count
 * and output. The code page that cannot be opened is caught before the loop starts.
 */
#include "CodePage.h"

#include <algorithm>
#include <cerrno>
#include <iconv.h>

namespace {

// One iconv conversion descriptor, closed when it goes out of scope.
class Converter {
public:
    Converter(const char* to, const char* from) : m_cd(iconv_open(to, from)) {}
    ~Converter()
    {
        if (IsOpen())
            iconv_close(m_cd);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    // iconv_open reports failure as -1, not as null, so the destructor needs this test before it
    // closes the descriptor.
    bool IsOpen() const { return m_cd != reinterpret_cast<iconv_t>(-1); }

    // Converts as much as it can; returns false at the first byte the
    // source code page cannot take and leaves `in` pointing at it.
    bool Run(const char*& in, size_t& inLeft, std::string& out)
    {
        char buffer[1024];
        while (inLeft > 0) {
            char* outPtr = buffer;
            size_t outLeft = sizeof buffer;
            const size_t rc = iconv(m_cd, const_cast<char**>(&in), &inLeft, &outPtr, &outLeft);
            out.append(buffer, static_cast<size_t>(outPtr - buffer));
            // E2BIG only means that the 1024-byte buffer is full; its contents are already in
            // `out`, so the loop goes on with an empty one. An invalid or cut-off sequence ends
            // the run.
            if (rc == static_cast<size_t>(-1) && errno != E2BIG)
                return false;
        }
        return true;
    }

private:
    iconv_t m_cd;
};

std::string ToUtf16leBytes(char16_t c)
{
    return std::string{static_cast<char>(c & 0xFF), static_cast<char>(c >> 8)};
}

} // namespace

bool IsKnownCodePage(const char* codePage)
{
    return Converter("UTF-16LE", codePage).IsOpen();
}

CString DecodeCodePage(std::string_view bytes, const char* codePage)
{
    Converter converter("UTF-16LE", codePage);
    if (!converter.IsOpen())
        return CString();
    std::string utf16;
    const char* in = bytes.data();
    size_t inLeft = bytes.size();
    while (!converter.Run(in, inLeft, utf16)) {
        utf16 += ToUtf16leBytes(0xFFFD);
        // Only one byte is dropped, so the byte after it gets its own chance to start a character.
        ++in;
        --inLeft;
    }
    std::u16string text(utf16.size() / 2, u'\0');
    // Joins the low and high byte of each unit. Without the unsigned casts, a byte of 0x80 or more
    // could be sign-extended and spoil the other half.
    for (size_t i = 0; i < text.size(); ++i)
        text[i] = static_cast<char16_t>(static_cast<unsigned char>(utf16[2 * i]) |
                                        (static_cast<unsigned char>(utf16[2 * i + 1]) << 8));
    return CString(std::move(text));
}

std::string EncodeCodePage(const CString& text, const char* codePage, bool* lossless)
{
    if (lossless)
        *lossless = true;
    Converter converter(codePage, "UTF-16LE");
    if (!converter.IsOpen()) {
        if (lossless)
            *lossless = false;
        return std::string();
    }
    std::string utf16;
    for (char16_t c : text.Str())
        utf16 += ToUtf16leBytes(c);
    std::string out;
    const char* in = utf16.data();
    size_t inLeft = utf16.size();
    while (!converter.Run(in, inLeft, out)) {
        if (lossless)
            *lossless = false;
        out += '?';
        // Skip the whole character: a surrogate pair is four bytes.
        const auto unit = static_cast<char16_t>(static_cast<unsigned char>(in[0]) |
                                                (static_cast<unsigned char>(in[1]) << 8));
        // Where the code page lacks U+1F600, its units D83D DE00 become one '?', not two. A high
        // surrogate at the very end has just two bytes left and skips those.
        const size_t skip = (unit >= 0xD800 && unit <= 0xDBFF && inLeft >= 4) ? 4 : 2;
        in += std::min(skip, inLeft);
        inLeft -= std::min(skip, inLeft);
    }
    return out;
}
