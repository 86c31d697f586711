/*
 * Produces the byte arrays the element tests compare and cuts them into pieces. Compiled() and
 * StoredForm() run the element's own writers, and TaggedFormWithFields() joins a real class tag
 * and base part to fields made by the test. Head() and Tail() go through Slice(), which does the
 * bounds check.
 */
#include "ElementBytes.h"

#include "Archive.h"
#include "GraphElement.h"

#include <stdexcept>
#include <string>

// The image is taken by value, so the caller's bytes stay unchanged and the result contains them
// in front of the new block.
CByteArray Compiled(CGraphElement& element, CByteArray image)
{
    element.CompileForDspPrm(image);
    return image;
}

CByteArray StoredForm(CGraphElement& element)
{
    CClassRegistry registry;
    CArchive out(registry);
    element.Serialize(out);
    return out.Bytes();
}

CByteArray TaggedFormWithFields(const CClassRegistry& registry, CGraphElement& element, size_t basePartSize,
                                const CByteArray& fields)
{
    CArchive tagged(registry);
    tagged.WriteObject(&element);
    // The tag's length depends on the class name, so it is measured: a tagged form of 120 bytes
    // and a bare one of 100 give a tag of 20.
    const size_t tagSize = tagged.Bytes().size() - StoredForm(element).size();
    return Concat({Head(tagged.Bytes(), tagSize + basePartSize), fields});
}

CByteArray Slice(const CByteArray& bytes, size_t from, size_t count)
{
    // Subtracting after the first test avoids the wrap that from + count could have. Of 10 bytes,
    // 3 from 8 throws because just 2 are left; 0 from 10 gives an empty piece.
    if (from > bytes.size() || count > bytes.size() - from)
        throw std::out_of_range("bytes " + std::to_string(from) + " + " + std::to_string(count) + " of " +
                                std::to_string(bytes.size()));
    const auto first = bytes.begin() + static_cast<std::ptrdiff_t>(from);
    return CByteArray(first, first + static_cast<std::ptrdiff_t>(count));
}

CByteArray Head(const CByteArray& bytes, size_t count)
{
    return Slice(bytes, 0, count);
}

CByteArray Tail(const CByteArray& bytes, size_t count)
{
    // Checked before the subtraction below, which would wrap for a count larger than the array.
    if (count > bytes.size())
        throw std::out_of_range("last " + std::to_string(count) + " of " + std::to_string(bytes.size()) + " bytes");
    return Slice(bytes, bytes.size() - count, count);
}

CByteArray Concat(std::initializer_list<CByteArray> parts)
{
    CByteArray all;
    for (const CByteArray& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}
