/*
 * Stores or reads a stream of little-endian numbers, texts, byte arrays and class-tagged objects,
 * in the direction the constructor fixes. Storing appends to m_data; reading moves m_pos through
 * the piece of the data held there, which Fill replaces from the source if there is one.
 * WriteObject and ReadObject number classes and objects from one counter, so both must take the
 * numbers in the same order. Serialize gets the archive itself, so nested objects continue the
 * same numbering. Input that fails a check ends in a CArchiveException.
 */
#include "Archive.h"

#include "CodePage.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr uint16_t kNullTag = 0;
constexpr uint16_t kNewClassTag = 0xFFFF;
constexpr uint16_t kClassTag = 0x8000;
constexpr uint16_t kBigObjectTag = 0x7FFF;
constexpr uint32_t kBigClassTag = 0x80000000u;
constexpr uint16_t kWideMarker = 0xFFFE;

} // namespace

// Three little-endian words, then the bare name: "CObj" with schema 1 gives FF FF 01 00 04 00 and
// the four letters.
std::string NewClassTag(const std::string& name, uint16_t schema)
{
    std::string tag;
    for (const uint16_t word : {kNewClassTag, schema, static_cast<uint16_t>(name.size())}) {
        tag += static_cast<char>(word & 0xFF);
        tag += static_cast<char>(word >> 8);
    }
    return tag + name;
}

// A second registration of the same name replaces the first.
void CClassRegistry::Register(const std::string& name, uint16_t schema, Factory factory)
{
    m_classes[name] = Entry{schema, std::move(factory)};
}

const CClassRegistry::Factory* CClassRegistry::FindFactory(const std::string& name) const
{
    auto it = m_classes.find(name);
    return it == m_classes.end() ? nullptr : &it->second.factory;
}

uint16_t CClassRegistry::SchemaOf(const std::string& name) const
{
    auto it = m_classes.find(name);
    if (it == m_classes.end())
        throw CArchiveException("class not registered: " + name);
    return it->second.schema;
}

CArchive::CArchive(const CClassRegistry& registry) : m_registry(registry), m_storing(true) {}

CArchive::CArchive(const CClassRegistry& registry, CByteArray data)
    : m_registry(registry), m_storing(false), m_data(std::move(data)), m_held(m_data.size()), m_size(m_data.size())
{
}

CArchive::CArchive(const CClassRegistry& registry, size_t size, ArchiveSource source)
    : m_registry(registry), m_storing(false), m_size(size), m_source(std::move(source))
{
}

void CArchive::Fail(const std::string& reason) const
{
    throw CArchiveException(reason, m_pos);
}

// Makes at least `bytes` unread bytes available from m_pos on. For example, with 65536 bytes held
// from base 0 and m_pos at 65534, a request for 4 moves the last 2 to the front, sets m_base to
// 65534 and reads on at offset 2. This can move or reallocate the buffer, so pointers into it from
// before are stale.
void CArchive::Fill(size_t bytes)
{
    // A piece large enough that the source is asked seldom, small enough
    // that the same memory serves every piece.
    constexpr size_t kPiece = 64 * 1024;
    // The bytes not read yet move to the front; the room after them is
    // only written by the source, never cleared first.
    size_t have = m_held - (m_pos - m_base);
    if (have > 0)
        std::memmove(m_data.data(), Next(), have);
    m_base = m_pos;
    // Capped by what is left of the declared size, so the source is not asked for bytes beyond it.
    const size_t room = std::min(std::max(bytes, kPiece), m_size - m_pos);
    if (m_data.size() < room)
        m_data.resize(room);
    // The source may deliver less than asked; only a piece of 0 bytes counts as the end.
    while (have < bytes) {
        const size_t got = m_source ? m_source(m_data.data() + have, room - have) : 0;
        if (got == 0) {
            // Shorter than its size: as if the data had ended there.
            m_held = have;
            m_size = m_base + have;
            Fail("unexpected end of data");
        }
        have += got;
    }
    m_held = have;
}


void CArchive::WriteU8(uint8_t v) { m_data.push_back(v); }

void CArchive::WriteU16(uint16_t v)
{
    m_data.push_back(static_cast<uint8_t>(v));
    m_data.push_back(static_cast<uint8_t>(v >> 8));
}

void CArchive::WriteU32(uint32_t v)
{
    WriteU16(static_cast<uint16_t>(v));
    WriteU16(static_cast<uint16_t>(v >> 16));
}

uint8_t CArchive::ReadU8()
{
    Need(1);
    const uint8_t v = *Next();
    ++m_pos;
    return v;
}

uint16_t CArchive::ReadU16()
{
    Need(2);
    const uint8_t* bytes = Next();
    const uint16_t v = static_cast<uint16_t>(bytes[0] | (bytes[1] << 8));
    m_pos += 2;
    return v;
}

uint32_t CArchive::ReadU32()
{
    Need(4);
    const uint8_t* bytes = Next();
    m_pos += 4;
    // The top byte is widened first, because shifting it by 24 as an int could reach the sign bit.
    return bytes[0] | (bytes[1] << 8) | (bytes[2] << 16) | (static_cast<uint32_t>(bytes[3]) << 24);
}

// Width 1 is one byte, any other width four; on reading, every nonzero value counts as true.
void CArchive::Exchange(bool& v, int width)
{
    if (m_storing) {
        if (width == 1)
            WriteU8(v ? 1 : 0);
        else
            WriteU32(v ? 1 : 0);
    } else {
        v = (width == 1 ? ReadU8() : ReadU32()) != 0;
    }
}

void CArchive::WriteString(const CString& text)
{
    const auto length = static_cast<uint32_t>(text.GetLength());
    WriteU8(0xFF);
    WriteU16(kWideMarker);
    if (length < 0xFF) {
        WriteU8(static_cast<uint8_t>(length));
    } else {
        WriteU8(0xFF);
        // 0xFFFE is left to the 32-bit form because as a word it is the wide marker. A length of
        // 300 is written as FF FE FF, then FF 2C 01.
        if (length < 0xFFFE) {
            WriteU16(static_cast<uint16_t>(length));
        } else {
            WriteU16(0xFFFF);
            WriteU32(length);
        }
    }
    for (char16_t c : text.Str())
        WriteU16(c);
}

// Each length field escapes to the next larger one with its highest value: byte, word, then 32
// bits. The wide marker stands in the word's place and starts the sequence again.
uint32_t CArchive::ReadStringLength(bool& wide)
{
    wide = false;
    uint8_t byteLength = ReadU8();
    if (byteLength < 0xFF)
        return byteLength;
    uint16_t wordLength = ReadU16();
    if (wordLength == kWideMarker) {
        wide = true;
        byteLength = ReadU8();
        if (byteLength < 0xFF)
            return byteLength;
        wordLength = ReadU16();
    }
    if (wordLength < 0xFFFF)
        return wordLength;
    const uint32_t length = ReadU32();
    if (length == 0xFFFFFFFFu)
        Fail("text length too large");
    return length;
}

CString CArchive::ReadString()
{
    // The form every text is written in: wide, shorter than 255 characters.
    const uint8_t* head = nullptr;
    // A narrow text can be shorter than four bytes at the end of the data, so the peek is made
    // only when four remain. It leaves m_pos alone, and the general path below starts at the same
    // byte.
    if (Remaining() >= 4) {
        Need(4);
        head = Next();
    }
    if (head && head[0] == 0xFF && head[1] == (kWideMarker & 0xFF) && head[2] == (kWideMarker >> 8) &&
        head[3] < 0xFF) {
        const size_t length = head[3];
        m_pos += 4;
        if (length > Remaining() / 2)
            Fail("text longer than the data");
        if (length == 0)
            return CString();
        Need(2 * length);
        std::u16string text(length, u'\0');
        const uint8_t* bytes = Next();
        for (size_t i = 0; i < length; ++i)
            text[i] = static_cast<char16_t>(bytes[2 * i] | (bytes[2 * i + 1] << 8));
        m_pos += 2 * length;
        return CString(std::move(text));
    }
    bool wide = false;
    const uint32_t length = ReadStringLength(wide);
    if (!wide) {
        Need(length);
        std::string bytes(reinterpret_cast<const char*>(Next()), length);
        m_pos += length;
        return DecodeCodePage(bytes, kChineseCodePage);
    }
    // Tested before the text is allocated; halving the remainder avoids doubling a 32-bit length,
    // which could wrap.
    if (length > Remaining() / 2)
        Fail("text longer than the data");
    std::u16string text(length, u'\0');
    for (auto& c : text)
        c = ReadU16();
    return CString(std::move(text));
}

// The count 0xFFFF itself needs the long form, since that word is the escape: FF FF, then FF FF 00
// 00.
void CArchive::WriteCount(uint32_t count)
{
    if (count < 0xFFFF) {
        WriteU16(static_cast<uint16_t>(count));
    } else {
        WriteU16(0xFFFF);
        WriteU32(count);
    }
}

uint32_t CArchive::ReadCount()
{
    const uint16_t count = ReadU16();
    return count != 0xFFFF ? count : ReadU32();
}

void CArchive::WriteByteArray(const CByteArray& bytes)
{
    WriteCount(static_cast<uint32_t>(bytes.size()));
    m_data.insert(m_data.end(), bytes.begin(), bytes.end());
}

CByteArray CArchive::ReadByteArray()
{
    const uint32_t count = ReadCount();
    // A count larger than the data must fail here, before an array of that size is made.
    Need(count);
    CByteArray bytes(Next(), Next() + count);
    m_pos += count;
    return bytes;
}

void CArchive::WriteObject(const CObject* object)
{
    if (!object) {
        WriteU16(kNullTag);
        return;
    }
    const std::string name = object->GetClassName();
    const uint16_t schema = m_registry.SchemaOf(name);
    auto known = m_writtenClasses.find(name);
    if (known == m_writtenClasses.end()) {
        const std::string tag = NewClassTag(name, schema);
        m_data.insert(m_data.end(), tag.begin(), tag.end());
        // The class takes a number of its own ahead of the object. If the counter stands at 1, the
        // class gets 1 and the object 2; a second object of that class is tagged 0x8001 and gets
        // 3.
        m_writtenClasses[name] = m_nextIndex++;
    } else if (known->second < kBigObjectTag) {
        WriteU16(static_cast<uint16_t>(kClassTag | known->second));
    } else {
        // From index 0x7FFF on, the short form would collide with the new-class tag 0xFFFF.
        WriteU16(kBigObjectTag);
        WriteU32(kBigClassTag | known->second);
    }
    ++m_nextIndex; // the object's own index, taken before its data
    // Storing never changes the object; Serialize serves both directions.
    const_cast<CObject*>(object)->Serialize(*this);
}

std::unique_ptr<CObject> CArchive::ReadObject(const std::function<bool(const CObject&)>& accepts)
{
    const uint16_t tag = ReadU16();
    uint32_t fullTag = 0;
    if (tag == kBigObjectTag)
        fullTag = ReadU32();
    else
        fullTag = (static_cast<uint32_t>(tag & kClassTag) << 16) | (tag & ~kClassTag);

    if (!(fullTag & kBigClassTag)) {
        if (fullTag == kNullTag)
            return nullptr;
        // The model never stores one object twice, so a back-reference can
        // only come from damaged or foreign data.
        Fail("reference to an earlier object");
    }

    std::string name;
    if (tag == kNewClassTag) {
        const uint16_t schema = ReadU16();
        const uint16_t nameLength = ReadU16();
        Need(nameLength);
        name.assign(reinterpret_cast<const char*>(Next()), nameLength);
        m_pos += nameLength;
        if (!m_registry.Contains(name))
            Fail("unknown class '" + name + "'");
        if (m_registry.SchemaOf(name) != schema)
            Fail("class '" + name + "' stored with schema " + std::to_string(schema));
        m_readClasses[m_nextIndex++] = name;
    } else {
        const uint32_t classIndex = fullTag & ~kBigClassTag;
        auto known = m_readClasses.find(classIndex);
        if (known == m_readClasses.end())
            Fail("undefined class index " + std::to_string(classIndex));
        name = known->second;
    }

    std::unique_ptr<CObject> object = (*m_registry.FindFactory(name))();
    if (!object)
        Fail("class '" + name + "' cannot be created");
    if (accepts && !accepts(*object))
        Fail("class '" + name + "' is not expected here");
    ++m_nextIndex;
    object->Serialize(*this);
    return object;
}
