/*
 * Turns the bytes of a compiled panel image into an indented text listing and a verdict on whether
 * the image is whole. A bounded reader checks each range against the image's length and throws
 * when one does not fit; the dumper catches that around separate parts, notes the damage in the
 * listing and goes on with the next part. Control runs from the header and the directory to the
 * sections, and from screens through element blocks and tables to the records they name by offset.
 * The section offsets must be stored before the sections are listed, since where one ends is
 * worked out from the others. Text gathers in one buffer that is handed to the caller's writer in
 * pieces, so a last flush has to follow the run.
 */
#include "ImageDump.h"

#include "ByteArray.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <stdexcept>
#include <unordered_set>

namespace {

// The attribute lets the compiler check the arguments against the format: the format is parameter
// 2 and its values start at parameter 3.
void Add(std::string& out, const char* format, ...) __attribute__((format(printf, 2, 3)));

void Add(std::string& out, const char* format, ...)
{
    // One call appends at most 1023 characters; vsnprintf cuts longer text there and still ends it
    // with a null.
    char line[1024];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(line, sizeof line, format, arguments);
    va_end(arguments);
    out += line;
}

const char* const kSectionNames[kDumpSectionCount] = {
    "settings", "ports", "reserved", "screens", "trends", "alarms", "transfers",
};

// Indexed by the kind number stored with each element, 0 to 10. The order is therefore part of the
// image format, and the lookup in Block must stay bounded by the array's size.
const char* const kKindNames[] = {
    "lamp",        "function key", "static text", "dynamic text", "register field", "bar graph",
    "trend graph", "picture",      "reserved",    "ASCII string", "alarm/event list",
};

const char* SerialTypeText(uint8_t value)
{
    switch (value) {
    case 0:
        return "RS232";
    case 1:
        return "RS422";
    case 2:
        return "RS485";
    default:
        return "unknown";
    }
}

// A read that does not fit the image.
class DumpError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Bounded reads over the image.
class Reader {
public:
    // The image is held by reference, so it must outlive the reader and keep its size and storage
    // while pointers from Bytes are in use.
    explicit Reader(const std::vector<uint8_t>& image) : m_Image(image) {}

    size_t Size() const { return m_Image.size(); }
    // Subtracting from the size instead of adding to the offset keeps huge values from wrapping
    // round. In an image of 100 bytes, offset 90 with length 10 fits and length 11 does not;
    // offset 100 fits only with length 0.
    bool Fits(uint64_t at, uint64_t length) const { return at <= Size() && length <= Size() - at; }
    // Every bounded read goes through here, and its exception is what Guarded turns into a
    // "damaged" line.
    void Need(uint64_t at, uint64_t length) const
    {
        if (!Fits(at, length))
            throw DumpError("reading " + std::to_string(length) + " bytes at " + std::to_string(at) +
                            " runs past the image's end");
    }
    uint8_t U8(uint64_t at) const
    {
        Need(at, 1);
        return m_Image[at];
    }
    uint16_t U16(uint64_t at) const
    {
        Need(at, 2);
        return LoadU16(m_Image.data() + at);
    }
    uint32_t U32(uint64_t at) const
    {
        Need(at, 4);
        return LoadU32(m_Image.data() + at);
    }
    // The pointer is good for `length` bytes only; whoever reads through it must have asked for
    // the full range.
    const uint8_t* Bytes(uint64_t at, uint64_t length) const
    {
        Need(at, length);
        return m_Image.data() + at;
    }
    // The range is checked once as a whole before the loop. Bytes 1 and 255 give "01 FF", with no
    // space in front.
    std::string Hex(uint64_t at, uint64_t length) const
    {
        const uint8_t* bytes = Bytes(at, length);
        std::string text;
        for (uint64_t i = 0; i < length; ++i)
            Add(text, i ? " %02X" : "%02X", bytes[i]);
        return text;
    }

private:
    const std::vector<uint8_t>& m_Image;
};

// The register parameter record: 12 bytes.
std::string DescribeRegPrm(const Reader& r, uint64_t at)
{
    // Asking for all 12 bytes at once covers every index used below, so a record cut short by the
    // image's end throws before anything is described.
    const uint8_t* p = r.Bytes(at, 12);
    std::string text;
    // 0xFF in the port byte marks a panel register, which has no port or station to show.
    if (p[2] == 0xFF)
        Add(text, "panel register %u", p[4]);
    else
        Add(text, "port %u station %u register %u", p[2], p[3], p[4]);
    Add(text, ", type 0x%02X, %u units, address %u", p[5], LoadU16(p + 6), LoadU32(p + 8));
    // The two flag bits are independent: 0x81 gives both ", BCD" and ", bytes swapped".
    if (p[1] & 0x80)
        text += ", BCD";
    if (p[1] & 0x01)
        text += ", bytes swapped";
    if (p[0] != 3)
        Add(text, " (length byte %u, not 3)", p[0]);
    return text;
}

// The parts of an image that references reach, each listed once: the
// first reference lists it, every later one names it by its offset.
enum class Part : uint64_t {
    // These values form the upper half of the keys in m_Listed, so each must stay distinct.
    Screen,
    Block,
    Table,
    Record,
    CharacterList,
    PortRecord,
    TrendSource,
    AlarmEntry,
    TransferTask,
};

// The listing goes to `write` in pieces of about this size, so a large
// image's listing is never held whole.
constexpr size_t kDumpPieceSize = 64 * 1024;

class Dumper {
public:
    // Both arguments are kept as references and must live until the last Flush. A temporary
    // function object passed here would be gone before Run uses it.
    Dumper(const std::vector<uint8_t>& image, const std::function<void(std::string_view)>& write)
        : r(image), m_Write(write)
    {
    }

    bool Run();
    // Hands what is left of the listing to the writer.
    void Flush();

private:
    uint32_t Section(int slot) const { return m_Sections[slot]; }
    // The first byte after the section that starts at `start`: the next
    // section's start or the image's end.
    uint64_t SectionEnd(uint64_t start) const;
    // Runs one part of the listing; a read past the end is listed where it
    // happened and marks the image damaged, and the listing goes on.
    template <class Listing>
    void Guarded(const char* indent, Listing listing)
    {
        // Calls nest: a failure inside an element's table is caught there, so the element, its
        // screen and the section carry on. Lines added before the failure stay in the listing.
        // Exceptions other than DumpError pass through to the caller.
        try {
            listing();
        } catch (const DumpError& error) {
            Add(m_Out, "%sdamaged: %s\n", indent, error.what());
            m_bDamaged = true;
        }
        // The size is checked after each guarded part, not after each line, so a piece can be
        // larger than kDumpPieceSize by what the last part added.
        if (m_Out.size() >= kDumpPieceSize)
            Flush();
    }
    // True the first time the part at `at` is reached: it is listed now.
    // Later references only name it, so the listing grows with the image,
    // not with the references into it.
    bool FirstReached(Part part, uint32_t at) { return m_Listed.insert(static_cast<uint64_t>(part) << 32 | at).second; }

    void Settings(uint32_t at);
    void Ports(uint32_t at);
    void Screens(uint32_t at);
    void Screen(uint32_t at, uint64_t end);
    void Block(int index, uint16_t kind, uint32_t at, uint64_t end);
    void Table(int bit, uint32_t at, const char* indent);
    void Record(uint32_t at, const char* indent);
    void TextRecord(uint32_t at, const char* indent);
    void Text(uint32_t at, const char* indent);
    void Trends(uint32_t at);
    void Alarms(uint32_t at);
    void Transfers(uint32_t at);

    Reader r;
    const std::function<void(std::string_view)>& m_Write;
    std::string m_Out;
    std::unordered_set<uint64_t> m_Listed;
    // Offsets by directory slot, filled in by Run. Zero stands for a section that is absent or
    // starts outside the image.
    uint32_t m_Sections[kDumpSectionCount] = {};
    bool m_bDamaged = false;
};

// The writer is never called with an empty piece, and clearing afterwards keeps text from being
// handed over twice.
void Dumper::Flush()
{
    if (!m_Out.empty())
        m_Write(m_Out);
    m_Out.clear();
}

// Takes the smallest section offset above `start`, so the sections may lie in any order. With
// sections at 100, 300 and 200, the one at 100 ends at 200 and the one at 300 at the image's end.
// Slots holding zero never qualify.
uint64_t Dumper::SectionEnd(uint64_t start) const
{
    uint64_t end = r.Size();
    for (uint32_t section : m_Sections)
        if (section > start && section < end)
            end = section;
    return end;
}

bool Dumper::Run()
{
    // This check must come first: the header is read outside Guarded, where a DumpError would
    // leave Run instead of being listed.
    if (r.Size() < kDumpHeaderSize + 4 * kDumpSectionCount) {
        Add(m_Out, "not an image: %zu bytes, shorter than the header and the section directory\n", r.Size());
        return false;
    }
    const uint8_t* header = r.Bytes(0, kDumpHeaderSize);
    // A wrong magic does not stop the listing; it only settles the verdict.
    const bool magic = std::equal(header, header + sizeof kImageMagic, kImageMagic);
    Add(m_Out, "magic: %s\n", magic ? "ZorVek" : "wrong (not a panel image)");
    ListImageHeader(header, r.Size(), m_Out);
    const uint32_t directory = LoadU32(header + kImageDirectoryField);
    // `header` points at the image's first byte, so the byte sum can run over the whole image from
    // it. The result is kept for the verdict, and the sections are listed even when a check fails.
    const bool sane = magic && LoadU32(header + kImageVersionField) == kImageVersion &&
                      LoadU32(header + kImageLengthField) == r.Size() &&
                      LoadU32(header + kImageSumField) == PanelImageByteSum(header, r.Size()) && directory == kDumpHeaderSize;
    // The stored offset can be any 32-bit value, and ListSectionDirectory reads the slots without
    // checking that they fit, so this must stay ahead of that call.
    if (!r.Fits(directory, 4 * kDumpSectionCount)) {
        Add(m_Out, "the section directory at %u lies outside the image\n", directory);
        return false;
    }
    ListSectionDirectory(r.Bytes(0, r.Size()), r.Size(), directory, m_Out);
    for (int slot = 0; slot < kDumpSectionCount; ++slot) {
        const uint32_t offset = r.U32(directory + 4 * static_cast<uint64_t>(slot));
        // An offset with not even one byte inside the image is stored as zero, so the tests below
        // need to look for zero alone.
        m_Sections[slot] = r.Fits(offset, 1) ? offset : 0;
    }

    // Each section is guarded by itself, so damage in one leaves the others listed. Slot 2,
    // "reserved", has no listing of its own.
    if (Section(0))
        Guarded("  ", [&] { Settings(Section(0)); });
    if (Section(1))
        Guarded("  ", [&] { Ports(Section(1)); });
    if (Section(3))
        Guarded("  ", [&] { Screens(Section(3)); });
    if (Section(4))
        Guarded("  ", [&] { Trends(Section(4)); });
    if (Section(5))
        Guarded("  ", [&] { Alarms(Section(5)); });
    if (Section(6))
        Guarded("  ", [&] { Transfers(Section(6)); });
    // Right checks are not enough: one part caught by Guarded also makes the image count as
    // damaged.
    const bool whole = sane && !m_bDamaged;
    Add(m_Out, "verdict: %s\n", whole ? "magic, length and byte sum right; every part read" : "damaged");
    return whole;
}

void Dumper::Settings(uint32_t at)
{
    Add(m_Out, "settings at %u:\n", at);
    // Covers every fixed field below, up to the common screen at offset 54, so a short section is
    // reported once with its full length.
    r.Need(at, 56);
    Add(m_Out, "  flags 0x%08X, start screen %u, screen saver: screen %u after %u minutes\n", r.U32(at),
        r.U16(at + 4), r.U16(at + 6), r.U16(at + 8));
    Add(m_Out, "  wake level byte %u, password levels mask 0x%04X, login screen %u, common screen %u\n",
        r.U8(at + 10), r.U16(at + 12), r.U16(at + 52), r.U16(at + 54));
    std::string passwords;
    // The eight 32-bit values fill offsets 16 to 47, right up to the offset of the PLC screen
    // control at 48.
    for (int i = 0; i < 8; ++i)
        Add(passwords, i ? " %u" : "%u", r.U32(at + 16 + 4 * static_cast<uint64_t>(i)));
    Add(m_Out, "  passwords %s\n", passwords.c_str());
    const uint32_t control = r.U32(at + 48);
    if (control == 0) {
        Add(m_Out, "  PLC screen control: none\n");
        return;
    }
    const uint8_t count = r.U8(control);
    Add(m_Out, "  PLC screen control at %u: control 0x%04X, %u registers\n", control, r.U16(control + 2), count);
    // The register records follow a head of 4 bytes and take 12 bytes each: the third starts at
    // control + 28.
    for (uint64_t i = 0; i < count; ++i)
        Add(m_Out, "    %s\n", DescribeRegPrm(r, control + 4 + 12 * i).c_str());
}

void Dumper::Ports(uint32_t at)
{
    const uint32_t count = r.U32(at);
    Add(m_Out, "ports at %u: %u records\n", at, count);
    // Checking the whole index first makes a nonsense count fail here instead of during a long
    // loop. The count is widened before multiplying, as 0x40000000 * 4 would be 0 in 32 bits.
    r.Need(at + 4, 4 * uint64_t{count});
    for (uint64_t i = 0; i < count; ++i) {
        const uint32_t record = r.U32(at + 4 + 4 * i);
        // A zero offset means the slot has no record; following it would describe the image's
        // header as a port.
        if (record == 0) {
            Add(m_Out, "  record %u: none\n", static_cast<unsigned>(i));
            continue;
        }
        if (!FirstReached(Part::PortRecord, record)) {
            Add(m_Out, "  record %u at %u: listed above\n", static_cast<unsigned>(i), record);
            continue;
        }
        Guarded("  ", [&] {
            // DescribePortRecord does no checking of its own, so the full record size is claimed
            // here first.
            Add(m_Out, "  record %u at %u: %s\n", static_cast<unsigned>(i), record,
                DescribePortRecord(r.Bytes(record, kDumpPortRecordSize)).c_str());
        });
    }
}

void Dumper::Screens(uint32_t at)
{
    const uint32_t count = r.U32(at);
    Add(m_Out, "screens at %u: %u in the index\n", at, count);
    r.Need(at + 4, 4 * uint64_t{count});
    // Bounds the last screen, which has no successor in the index, and caps the ends of the
    // others.
    const uint64_t sectionEnd = SectionEnd(at);
    for (uint64_t i = 0; i < count; ++i) {
        const uint32_t record = r.U32(at + 4 + 4 * i);
        // A screen's blocks and records end where the next screen begins.
        const uint64_t end = i + 1 < count ? std::min<uint64_t>(r.U32(at + 8 + 4 * i), sectionEnd) : sectionEnd;
        // The end handed over limits how much payload is shown, not what may be read. With screens
        // at 200 and 500 in a section ending at 900, the first ends at 500 and the second at 900.
        if (FirstReached(Part::Screen, record))
            Guarded("  ", [&] { Screen(record, end); });
        else
            Add(m_Out, "  screen at %u: listed above\n", record);
    }
}

// A screen is a 20-byte header, one 4-byte block offset per element, one 2-byte kind per element,
// then the focus chain. With 3 elements the offsets start at 20, the kinds at 32 and the chain at
// 38, counted from the screen's start.
void Dumper::Screen(uint32_t at, uint64_t end)
{
    r.Need(at, 20);
    const uint16_t count = r.U16(at + 18);
    Add(m_Out, "  screen %u at %u: rectangle %u,%u-%u,%u, up %u, down %u, %u elements\n", r.U16(at + 8), at,
        r.U8(at + 4), r.U8(at + 5), r.U8(at + 6), r.U8(at + 7), r.U16(at + 12), r.U16(at + 14), count);
    if (r.U8(at) != 4)
        Add(m_Out, "    header length byte %u, not 4\n", r.U8(at));
    const uint64_t blocks = at + 20;
    const uint64_t kinds = blocks + 4 * uint64_t{count};
    // 6 bytes per element cover both arrays, 4 for the block offset and 2 for the kind.
    r.Need(blocks, 6 * uint64_t{count});
    std::string chain;
    uint64_t link = kinds + 2 * uint64_t{count};
    // The chain holds at most one index per element and then the mark 0xFFFF, hence up to count +
    // 1 reads. If the last of these is not the mark, the walk stops and says so, so a missing mark
    // cannot make it run on through the image.
    for (int n = 0; n <= count; ++n, link += 2) {
        const uint16_t index = r.U16(link);
        if (index == 0xFFFF)
            break;
        Add(chain, " %u", index);
        if (n == count)
            chain += " (no end mark)";
    }
    Add(m_Out, "    focus chain:%s\n", chain.empty() ? " empty" : chain.c_str());
    for (uint64_t i = 0; i < count; ++i) {
        const uint32_t block = r.U32(blocks + 4 * i);
        // A block is taken to end where the next one in the list starts, but never beyond the
        // screen's end.
        const uint64_t blockEnd = i + 1 < count ? std::min<uint64_t>(r.U32(blocks + 4 * i + 4), end) : end;
        // Guarding each element separately keeps the later ones in the listing when one block is
        // damaged.
        Guarded("    ", [&] { Block(static_cast<int>(i), r.U16(kinds + 2 * i), block, blockEnd); });
    }
}

void Dumper::Block(int index, uint16_t kind, uint32_t at, uint64_t end)
{
    // Kinds beyond the table are still listed, with their number, because the block's layout does
    // not depend on the kind.
    const char* name = kind < std::size(kKindNames) ? kKindNames[kind] : "unknown kind";
    if (!FirstReached(Part::Block, at)) {
        Add(m_Out, "    element %d, %s (kind %u), block at %u: listed above\n", index, name, kind, at);
        return;
    }
    r.Need(at, 8);
    const uint16_t bindings = r.U16(at + 4);
    Add(m_Out, "    element %d, %s (kind %u), block at %u: rectangle %u,%u-%u,%u, %u bindings (mask 0x%04X)\n", index,
        name, kind, at, r.U8(at), r.U8(at + 1), r.U8(at + 2), r.U8(at + 3), bindings, r.U16(at + 6));
    // The table mask lies right behind the register records, so a wrong count would shift
    // everything read after it. Giving up on the block is better than listing misplaced fields.
    if (bindings > 2)
        throw DumpError("binding count " + std::to_string(bindings) + " of the block at " + std::to_string(at));
    uint64_t field = at + 8;
    for (int i = 0; i < bindings; ++i, field += 12)
        Add(m_Out, "      register: %s\n", DescribeRegPrm(r, field).c_str());
    // The mask says which tables exist, and only the set bits have an offset stored, in rising bit
    // order. Mask 0x05 is followed by two offsets, for tables 0 and 2.
    const uint32_t mask = r.U32(field);
    field += 4;
    std::vector<std::pair<int, uint32_t>> tables;
    for (int bit = 0; bit < 32; ++bit) {
        if (mask & (1u << bit)) {
            tables.emplace_back(bit, r.U32(field));
            field += 4;
        }
    }
    // The payload runs to the first record the block itself introduced.
    uint64_t payloadEnd = std::max<uint64_t>(end, field);
    // Tables shared with an earlier block can lie before `field` and must not shorten the payload.
    // With the payload starting at 100, an end of 400 and tables at 180 and 60, it ends at 180.
    // The end starts out no lower than `field`, so the subtraction below cannot wrap.
    for (const auto& [bit, table] : tables)
        if (table >= field && table < payloadEnd)
            payloadEnd = table;
    // At most 64 bytes are printed, which is 191 characters and fits one Add call; " ..." tells
    // that more follow.
    const uint64_t shown = std::min<uint64_t>(payloadEnd - field, 64);
    Add(m_Out, "      payload at %u, %u bytes: %s%s\n", static_cast<unsigned>(field),
        static_cast<unsigned>(payloadEnd - field), shown ? r.Hex(field, shown).c_str() : "none",
        shown < payloadEnd - field ? " ..." : "");
    // Tables come after the payload line, each guarded, so a damaged one does not hide the next.
    for (const auto& entry : tables)
        Guarded("      ", [&] { Table(entry.first, entry.second, "      "); });
}

void Dumper::Table(int bit, uint32_t at, const char* indent)
{
    if (at == 0) {
        Add(m_Out, "%stable %d: none\n", indent, bit);
        return;
    }
    if (!FirstReached(Part::Table, at)) {
        Add(m_Out, "%stable %d at %u: listed above\n", indent, bit, at);
        return;
    }
    // The one-byte count puts the 4-byte offsets at odd distances from the table's start: entry 1
    // is at + 5.
    const uint8_t count = r.U8(at);
    Add(m_Out, "%stable %d at %u: %u entries\n", indent, bit, at, count);
    const std::string deeper = std::string(indent) + "  ";
    // The entries are not guarded one by one: a bad record ends this table's listing, and the
    // caller's guard goes on with the next table.
    for (uint64_t i = 0; i < count; ++i)
        Record(r.U32(at + 1 + 4 * i), deeper.c_str());
}

// A bitmap, glyph or text record, told apart by its tag.
void Dumper::Record(uint32_t at, const char* indent)
{
    if (at == 0) {
        Add(m_Out, "%snone\n", indent);
        return;
    }
    // Marked before the tag is read, so a damaged record is reported once and later references
    // just name it.
    if (!FirstReached(Part::Record, at)) {
        Add(m_Out, "%srecord at %u: listed above\n", indent, at);
        return;
    }
    // Tag 1 has 16-bit sizes and a head of 5 bytes, tag 7 has 8-bit sizes and a head of 3; the
    // pixel data follows the head.
    switch (r.U8(at)) {
    case 1: {
        const uint16_t width = r.U16(at + 1);
        const uint16_t height = r.U16(at + 3);
        // Rows are rounded up to whole bytes: a width of 10 takes (10 + 7) / 8 = 2 bytes, so 16
        // rows need 32. The pixels are not printed, but they must lie inside the image.
        r.Need(at + 5, uint64_t{(width + 7u) / 8u} * height);
        Add(m_Out, "%sbitmap at %u: %u x %u\n", indent, at, width, height);
        break;
    }
    case 7: {
        const uint8_t width = r.U8(at + 1);
        const uint8_t height = r.U8(at + 2);
        r.Need(at + 3, uint64_t{(width + 7u) / 8u} * height);
        Add(m_Out, "%sglyph at %u: %u x %u\n", indent, at, width, height);
        break;
    }
    case 6:
        Text(at, indent);
        break;
    default:
        // Without a known tag neither the size nor the layout can be told, so nothing more is read
        // from the record.
        throw DumpError("record at " + std::to_string(at) + " has the unknown tag " + std::to_string(r.U8(at)));
    }
}

// A record that must be a text.
void Dumper::TextRecord(uint32_t at, const char* indent)
{
    // Record would accept a bitmap or glyph as well, so the tag is tested first. Callers handle a
    // zero offset themselves, because here it would read the image's first byte as a tag.
    if (r.U8(at) != 6)
        throw DumpError("no text record at " + std::to_string(at));
    Record(at, indent);
}

void Dumper::Text(uint32_t at, const char* indent)
{
    const uint32_t list = r.U32(at + 1);
    if (list == 0) {
        Add(m_Out, "%stext at %u: no characters\n", indent, at);
        return;
    }
    // Several text records can share one character list, so the list is tracked separately from
    // the record that names it.
    if (!FirstReached(Part::CharacterList, list)) {
        Add(m_Out, "%stext at %u: list at %u, listed above\n", indent, at, list);
        return;
    }
    const uint8_t count = r.U8(list);
    // The glyphs are collected before the line is added, so a bad glyph leaves the damage message
    // and no half-finished line.
    std::string glyphs;
    for (uint64_t i = 0; i < count; ++i) {
        const uint32_t glyph = r.U32(list + 1 + 4 * i);
        // A zero offset is a character without a glyph; the dash keeps its place in the row.
        if (glyph == 0) {
            glyphs += " -";
            continue;
        }
        if (r.U8(glyph) != 7)
            throw DumpError("no glyph record at " + std::to_string(glyph));
        const uint8_t width = r.U8(glyph + 1);
        const uint8_t height = r.U8(glyph + 2);
        r.Need(glyph + 3, uint64_t{(width + 7u) / 8u} * height);
        // Glyphs are not entered in m_Listed: each use shows size and offset, so 8 by 16 at 1200
        // reads " 8x16@1200".
        Add(glyphs, " %ux%u@%u", width, height, glyph);
    }
    Add(m_Out, "%stext at %u: list at %u, %u characters:%s\n", indent, at, list, count, glyphs.c_str());
}

void Dumper::Trends(uint32_t at)
{
    const uint32_t count = r.U32(at);
    Add(m_Out, "trends at %u: %u sources\n", at, count);
    r.Need(at + 4, 4 * uint64_t{count});
    for (uint64_t i = 0; i < count; ++i) {
        const uint32_t source = r.U32(at + 4 + 4 * i);
        if (!FirstReached(Part::TrendSource, source)) {
            Add(m_Out, "  source %u at %u: listed above\n", static_cast<unsigned>(i), source);
            continue;
        }
        Guarded("  ", [&] {
            // The 24 bytes are 4 that are not shown, the register record at 4, and two 32-bit
            // values at 16 and 20.
            r.Need(source, 24);
            Add(m_Out, "  source %u at %u: %s, every %u ticks, %u samples kept\n", static_cast<unsigned>(i), source,
                DescribeRegPrm(r, source + 4).c_str(), r.U32(source + 16), r.U32(source + 20));
        });
    }
}

void Dumper::Alarms(uint32_t at)
{
    const uint32_t count = r.U32(at);
    const uint16_t flags = r.U16(at + 4);
    Add(m_Out, "alarms at %u: %u entries, flags 0x%04X, alarm screen %u\n", at, count, flags, r.U16(at + 6));
    const uint32_t stamp = r.U32(at + 8);
    // The index sits behind a head of 12 bytes, and the extra 4 bytes are the history offset after
    // it. With 5 entries the index fills offsets 12 to 31 and the history offset is at 32.
    r.Need(at + 12, 4 * uint64_t{count} + 4);
    // Has its own guard so that a damaged time-stamp text does not cost the alarm entries below.
    Guarded("  ", [&] {
        Add(m_Out, "  time-stamp characters:\n");
        if (stamp)
            TextRecord(stamp, "    ");
        else
            Add(m_Out, "    none\n");
    });
    for (uint64_t i = 0; i < count; ++i) {
        const uint32_t entry = r.U32(at + 12 + 4 * i);
        if (!FirstReached(Part::AlarmEntry, entry)) {
            Add(m_Out, "  entry %u at %u: listed above\n", static_cast<unsigned>(i), entry);
            continue;
        }
        Guarded("  ", [&] {
            r.Need(entry, 32);
            // A and B are signed values, so a stored 0xFFFFFFFF is shown as -1.
            Add(m_Out, "  entry %u at %u: flags 0x%08X, A %d, B %d, buzzer %u s\n", static_cast<unsigned>(i), entry,
                r.U32(entry), static_cast<int32_t>(r.U32(entry + 4)), static_cast<int32_t>(r.U32(entry + 8)),
                r.U16(entry + 12));
            Add(m_Out, "    register: %s\n", DescribeRegPrm(r, entry + 16).c_str());
            const uint32_t text = r.U32(entry + 28);
            if (text)
                TextRecord(text, "    ");
            else
                Add(m_Out, "    text: none\n");
        });
    }
    // Its place depends on the count, and the check ahead of the entries has already covered it.
    const uint32_t extension = r.U32(at + 12 + 4 * uint64_t{count});
    if (extension == 0)
        Add(m_Out, "  history kept over power loss: no\n");
    else
        Add(m_Out, "  history kept over power loss at %u: tag %u, from RW%u, %u entries\n", extension,
            r.U32(extension), r.U16(extension + 4), r.U16(extension + 6));
}

void Dumper::Transfers(uint32_t at)
{
    const uint32_t count = r.U32(at);
    Add(m_Out, "transfers at %u: %u tasks\n", at, count);
    r.Need(at + 4, 4 * uint64_t{count});
    for (uint64_t i = 0; i < count; ++i) {
        const uint32_t task = r.U32(at + 4 + 4 * i);
        if (!FirstReached(Part::TransferTask, task)) {
            Add(m_Out, "  task %u at %u: listed above\n", static_cast<unsigned>(i), task);
            continue;
        }
        Guarded("  ", [&] {
            // A task is its flags, three 12-byte register records at 4, 16 and 28, then the period
            // at 40 and two 16-bit fields, 48 bytes together.
            r.Need(task, 48);
            Add(m_Out, "  task %u at %u: flags 0x%08X, period %u, screen %u, times %u\n", static_cast<unsigned>(i),
                task, r.U32(task), r.U32(task + 40), r.U16(task + 44), r.U16(task + 46));
            Add(m_Out, "    source: %s\n", DescribeRegPrm(r, task + 4).c_str());
            Add(m_Out, "    destination: %s\n", DescribeRegPrm(r, task + 16).c_str());
            Add(m_Out, "    trigger: %s\n", DescribeRegPrm(r, task + 28).c_str());
        });
    }
}

} // namespace

const char* ImageSectionName(int slot)
{
    // Both ends are tested because the slot is signed; a number outside the directory gets a name
    // instead of an array access.
    return slot >= 0 && slot < kDumpSectionCount ? kSectionNames[slot] : "unknown";
}

void ListImageHeader(const uint8_t* image, size_t length, std::string& out)
{
    // `length` is the real size and the stored fields are only compared with it. Differences are
    // written into the line and not returned, so a caller that needs a verdict has to compare for
    // itself, as Dumper::Run does.
    const uint32_t storedLength = LoadU32(image + kImageLengthField);
    const uint32_t storedSum = LoadU32(image + kImageSumField);
    Add(out, "length: %zu bytes\n", length);
    Add(out, "header: version %u, length %u%s, byte sum 0x%08X%s, directory at %u\n",
        LoadU32(image + kImageVersionField), storedLength, storedLength == length ? "" : " (differs)", storedSum,
        storedSum == PanelImageByteSum(image, length) ? "" : " (differs)", LoadU32(image + kImageDirectoryField));
}

void ListSectionDirectory(const uint8_t* image, size_t length, size_t directory, std::string& out)
{
    Add(out, "sections:\n");
    for (int slot = 0; slot < kDumpSectionCount; ++slot) {
        // The caller must have made sure that all slots fit behind `directory`; only the offsets
        // found in them are compared with the length.
        const uint32_t stored = LoadU32(image + directory + 4 * static_cast<size_t>(slot));
        if (stored == 0)
            Add(out, "  %d %-10s absent\n", slot, kSectionNames[slot]);
        else if (stored >= length)
            Add(out, "  %d %-10s %u (outside the image)\n", slot, kSectionNames[slot], stored);
        else
            Add(out, "  %d %-10s %u\n", slot, kSectionNames[slot], stored);
    }
}

std::string DescribePortRecord(const uint8_t* record)
{
    // Reads up to record[35] without a check, so the caller must supply all kDumpPortRecordSize
    // bytes.
    std::string out;
    // The parity is stored as a character code. Codes outside printable ASCII become '?', so a
    // damaged record cannot put control characters into the listing.
    const char parity = record[3] >= 0x20 && record[3] < 0x7F ? static_cast<char>(record[3]) : '?';
    // The arguments follow the sentence, not the record: the 8, E and 1 of "8E1" come from bytes
    // 2, 3 and 8. Format and arguments must be changed together.
    Add(out,
        "port %u, %s, %u%c%u, %u baud, slave %u, protocol %u, station %u, "
        "timeout %u ms (%u, %u), packets of %u words / %u bits, gaps %u / %u, pause %u ms, "
        "errors shown %u s, %u retries then %s",
        record[0], SerialTypeText(record[1]), record[2], parity, record[8], LoadU32(record + 4), record[9],
        LoadU16(record + 10), LoadU16(record + 24), LoadU32(record + 12), LoadU32(record + 16), LoadU32(record + 20),
        LoadU16(record + 26), LoadU16(record + 28), record[30], record[31], record[32], record[33], record[34],
        record[35] == 1 ? "cut off" : "keep trying");
    return out;
}

bool DumpImageTo(const std::vector<uint8_t>& image, const std::function<void(std::string_view)>& write)
{
    Dumper dumper(image, write);
    const bool whole = dumper.Run();
    // Needed after every run, the early returns included: Guarded hands over full pieces only, so
    // the verdict line and any short listing are still in the buffer.
    dumper.Flush();
    return whole;
}

std::string DumpImage(const std::vector<uint8_t>& image, bool* verdict)
{
    std::string out;
    // The pieces arrive in order and are views into the dumper's buffer, which is cleared after
    // each call, so they are copied at once.
    const bool whole = DumpImageTo(image, [&out](std::string_view piece) { out += piece; });
    // `verdict` may be null when the caller wants just the text.
    if (verdict)
        *verdict = whole;
    return out;
}
