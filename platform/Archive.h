// The binary object archive in which every model class stores itself: the
// project file, the model templates and the element clipboard.
//
// All numbers are little-endian. A class writes and reads its fields with one
// Serialize(CArchive&) that asks IsStoring(). Objects that may be of several
// classes are written with a class tag; the reader creates them by class name
// through a CClassRegistry. Reading is bounds-checked everywhere: running past
// the data, an unknown class, a schema mismatch, an undefined class index, a
// null or wrong-class entry where an object of a given base is expected all
// throw CArchiveException before anything is used.
#pragma once

#include "ByteArray.h"
#include "CString.h"

#include <cstdint>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

class CArchive;

// Base of every class that can be stored with a class tag.
class CObject {
public:
    virtual ~CObject() = default;
    virtual void Serialize(CArchive& ar) = 0;
    // The name under which the class is registered and stored ("CHMIFrame").
    virtual const char* GetClassName() const = 0;
};

class CArchiveException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
    // A failure while reading: what was wrong and the position in the data.
    CArchiveException(const std::string& cause, size_t offset)
        : std::runtime_error(cause + " (at byte " + std::to_string(offset) + ")"), m_cause(cause), m_offset(offset),
          m_bHasOffset(true)
    {
    }
    // What was wrong, without the position.
    std::string Cause() const { return m_bHasOffset ? m_cause : std::string(what()); }
    bool HasOffset() const { return m_bHasOffset; }
    size_t Offset() const { return m_offset; }

private:
    std::string m_cause;
    size_t m_offset = 0;
    bool m_bHasOffset = false;
};

// Name -> schema and factory of each class that appears with a tag.
class CClassRegistry {
public:
    using Factory = std::function<std::unique_ptr<CObject>()>;

    void Register(const std::string& name, uint16_t schema, Factory factory);
    // Null when the name is not registered.
    const Factory* FindFactory(const std::string& name) const;
    // The registered schema; throws CArchiveException for an unknown name.
    uint16_t SchemaOf(const std::string& name) const;
    bool Contains(const std::string& name) const { return m_classes.count(name) != 0; }

private:
    struct Entry {
        uint16_t schema;
        Factory factory;
    };
    std::map<std::string, Entry> m_classes;
};

// The tag that stores the first object of a class: the new-class tag
// 0xFFFF, the class's schema and the length of its name (u16 each), then
// the name. A file whose first object is of that class starts with it.
std::string NewClassTag(const std::string& name, uint16_t schema);

// Gives a loading archive the next bytes of its data: fills up to `count`
// bytes at `into` and returns how many (0 when there are no more); throws
// when the data cannot be read.
using ArchiveSource = std::function<size_t(uint8_t* into, size_t count)>;

class CArchive {
public:
    // An archive that stores into an empty byte array.
    explicit CArchive(const CClassRegistry& registry);
    // An archive that loads from the given bytes (copied).
    CArchive(const CClassRegistry& registry, CByteArray data);
    // An archive that loads `size` bytes taken from `source` a piece at a
    // time as they are read, so that a large file is never held whole.
    // Data that ends early is an archive error at the byte where it ended.
    CArchive(const CClassRegistry& registry, size_t size, ArchiveSource source);

    bool IsStoring() const { return m_storing; }
    bool IsLoading() const { return !m_storing; }

    // The bytes written so far (storing archives).
    const CByteArray& Bytes() const { return m_data; }
    // Bytes not yet read (loading archives).
    size_t Remaining() const { return (m_storing ? m_data.size() : m_size) - m_pos; }

    // Fixed-width primitives.
    void WriteU8(uint8_t v);
    void WriteU16(uint16_t v);
    void WriteU32(uint32_t v);
    void WriteI32(int32_t v) { WriteU32(static_cast<uint32_t>(v)); }
    void WriteI16(int16_t v) { WriteU16(static_cast<uint16_t>(v)); }
    uint8_t ReadU8();
    uint16_t ReadU16();
    uint32_t ReadU32();
    int32_t ReadI32() { return static_cast<int32_t>(ReadU32()); }
    int16_t ReadI16() { return static_cast<int16_t>(ReadU16()); }

    // Loading: when the next bytes are exactly `bytes`, moves past them and
    // returns true; otherwise reads nothing.
    bool SkipIf(const uint8_t* bytes, size_t count)
    {
        if (count > Remaining())
            return false;
        Need(count);
        if (std::memcmp(Next(), bytes, count) != 0)
            return false;
        m_pos += count;
        return true;
    }

    // Texts: the UTF-16 marker form on writing; on reading also the older
    // 8-bit form, decoded from the Chinese code page.
    void WriteString(const CString& text);
    CString ReadString();

    // Counts of lists and byte arrays: u16, or u16 0xFFFF and u32.
    void WriteCount(uint32_t count);
    uint32_t ReadCount();

    // Byte arrays: the count, then the bytes.
    void WriteByteArray(const CByteArray& bytes);
    CByteArray ReadByteArray();

    // Direction-following forms for Serialize bodies.
    void Exchange(uint8_t& v) { if (m_storing) WriteU8(v); else v = ReadU8(); }
    void Exchange(uint16_t& v) { if (m_storing) WriteU16(v); else v = ReadU16(); }
    void Exchange(int16_t& v) { if (m_storing) WriteI16(v); else v = ReadI16(); }
    void Exchange(uint32_t& v) { if (m_storing) WriteU32(v); else v = ReadU32(); }
    void Exchange(int32_t& v) { if (m_storing) WriteI32(v); else v = ReadI32(); }
    void Exchange(bool& v, int width); // width 1 or 4 bytes
    void Exchange(CString& v) { if (m_storing) WriteString(v); else v = ReadString(); }
    void Exchange(CByteArray& v) { if (m_storing) WriteByteArray(v); else v = ReadByteArray(); }

    // Class-tagged objects. A null pointer is written as the null tag.
    void WriteObject(const CObject* object);
    // Reads one tagged object; null for the null tag. `accepts` is asked
    // before the object reads its data; a refused class is an archive error.
    std::unique_ptr<CObject> ReadObject(const std::function<bool(const CObject&)>& accepts = {});

    // Throws CArchiveException with the given reason.
    [[noreturn]] void Fail(const std::string& reason) const;

private:
    // Fails unless `bytes` more can be read; then they are at Next().
    void Need(size_t bytes)
    {
        if (bytes > Remaining())
            Fail("unexpected end of data");
        if (m_pos + bytes > m_base + m_held)
            Fill(bytes);
    }
    // Takes more from the source until `bytes` from the read position are held.
    void Fill(size_t bytes);
    const uint8_t* Next() const { return m_data.data() + (m_pos - m_base); }
    uint32_t ReadStringLength(bool& wide);

    const CClassRegistry& m_registry;
    bool m_storing;
    // Storing: every byte written. Loading: the data from byte m_base on,
    // m_held bytes of it as far as taken from the source (all of it without
    // one); the rest is room for the next piece.
    CByteArray m_data;
    size_t m_held = 0;
    size_t m_pos = 0;  // the position in the whole data
    size_t m_base = 0; // the position of m_data's first byte
    size_t m_size = 0; // loading: the size of the whole data
    ArchiveSource m_source;
    // The running index shared by classes and objects; starts at 1.
    uint32_t m_nextIndex = 1;
    std::map<std::string, uint32_t> m_writtenClasses;
    std::map<uint32_t, std::string> m_readClasses;
};

// An object of class T (or derived), never null.
template <class T>
std::unique_ptr<T> ReadObjectOf(CArchive& ar)
{
    auto object = ar.ReadObject([](const CObject& o) { return dynamic_cast<const T*>(&o) != nullptr; });
    if (!object)
        ar.Fail("null object where an object is required");
    return std::unique_ptr<T>(dynamic_cast<T*>(object.release()));
}

// An owned object list: the count, then each entry as a tagged object.
template <class T>
void SerializeObjectList(CArchive& ar, std::vector<std::unique_ptr<T>>& list)
{
    if (ar.IsStoring()) {
        ar.WriteCount(static_cast<uint32_t>(list.size()));
        for (const auto& entry : list)
            ar.WriteObject(entry.get());
        return;
    }
    const uint32_t count = ar.ReadCount();
    // Every entry takes at least its two-byte tag.
    if (count > ar.Remaining() / 2)
        ar.Fail("object list count larger than the data");
    std::vector<std::unique_ptr<T>> loaded;
    loaded.reserve(count);
    for (uint32_t i = 0; i < count; ++i)
        loaded.push_back(ReadObjectOf<T>(ar));
    list = std::move(loaded);
}
