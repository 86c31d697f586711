// Test aid: the bytes the element tests look at (a compiled block, a stored
// form, a stored form carrying hand-written fields) and pieces of them.
#pragma once

#include "ByteArray.h"

#include <cstddef>
#include <initializer_list>

class CClassRegistry;
class CGraphElement;

// `image` with the element's block appended.
CByteArray Compiled(CGraphElement& element, CByteArray image = {});

// The element's stored form as its Serialize writes it: no class tag.
CByteArray StoredForm(CGraphElement& element);

// The element as WriteObject stores it (class tag first; the class must be
// registered in `registry`), cut after the first `basePartSize` bytes of
// its stored form and continued with `fields`: how a test feeds fields it
// wrote by hand, of any version, through the reader that goes by class name.
CByteArray TaggedFormWithFields(const CClassRegistry& registry, CGraphElement& element, size_t basePartSize,
                                const CByteArray& fields);

// Pieces of a byte array; a piece that does not lie inside it throws
// std::out_of_range.
CByteArray Head(const CByteArray& bytes, size_t count);
CByteArray Tail(const CByteArray& bytes, size_t count);
CByteArray Slice(const CByteArray& bytes, size_t from, size_t count);
// The parts one after the other.
CByteArray Concat(std::initializer_list<CByteArray> parts);
