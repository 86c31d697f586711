#include "ImageListing.h"

#include "ImageBytes.h"
#include "ProjectImage.h"

#include <cstdarg>
#include <cstdio>

namespace {

void Add(std::string& out, const char* format, ...) __attribute__((format(printf, 2, 3)));

void Add(std::string& out, const char* format, ...)
{
    char line[512];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(line, sizeof line, format, arguments);
    va_end(arguments);
    out += line;
}

const char* const kSectionNames[CProjectImage::kSectionCount] = {
    "settings", "ports", "reserved", "screens", "trends", "alarms", "transfers",
};

void ListHeader(CProjectImage& image, std::string& out)
{
    const uint8_t* header = image.GetHeader();
    const uint32_t length = image.GetLength();
    uint32_t sum = 0;
    for (uint32_t i = CProjectImage::kHeaderSize; i < length; ++i)
        sum += *image.At(i, 1);
    const uint32_t storedLength = LoadU32(header + 12);
    const uint32_t storedSum = LoadU32(header + 16);
    Add(out, "length: %u bytes\n", length);
    Add(out, "header: version %u, length %u%s, byte sum 0x%08X%s, directory at %u\n", LoadU32(header + 8),
        storedLength, storedLength == length ? "" : " (differs)", storedSum, storedSum == sum ? "" : " (differs)",
        LoadU32(header + 20));
}

void ListSections(CProjectImage& image, std::string& out)
{
    Add(out, "sections:\n");
    for (int slot = 0; slot < CProjectImage::kSectionCount; ++slot) {
        const uint8_t* entry = image.At(uint64_t{image.GetSectionTableOffset()} + 4 * slot, 4);
        const uint32_t stored = LoadU32(entry);
        if (stored == 0)
            Add(out, "  %d %-10s absent\n", slot, kSectionNames[slot]);
        else if (image.GetSectionOffset(slot) == 0)
            Add(out, "  %d %-10s %u (outside the image)\n", slot, kSectionNames[slot], stored);
        else
            Add(out, "  %d %-10s %u\n", slot, kSectionNames[slot], stored);
    }
}

void ListScreens(CProjectImage& image, std::string& out)
{
    const uint32_t section = image.GetScreensOffset();
    if (section == 0) {
        Add(out, "screens: none\n");
        return;
    }
    const uint8_t* countField = image.At(section, 4);
    const uint32_t count = countField ? LoadU32(countField) : 0;
    Add(out, "screens: %u in the index\n", count);
    for (uint32_t i = 0; i < count; ++i) {
        const uint8_t* entry = image.At(uint64_t{section} + 4 + 4 * uint64_t{i}, 4);
        if (!entry) {
            Add(out, "  the index ends at the image's end after %u entries\n", i);
            break;
        }
        const uint32_t offset = LoadU32(entry);
        image.Seek(offset, CProjectImage::kSeekSet);
        uint8_t header[CProjectImage::kScreenHeaderSize];
        if (offset == 0 || image.ReadRecord(header, sizeof header) < sizeof header) {
            Add(out, "  entry %u: no screen record at %u\n", i, offset);
            continue;
        }
        const uint8_t* elements = image.At(uint64_t{offset} + 18, 2);
        const uint16_t number = LoadU16(header + 8);
        Add(out, "  screen %u at %u: rectangle %u,%u-%u,%u, up %u, down %u, %u elements%s\n", number, offset,
            header[4], header[5], header[6], header[7], LoadU16(header + 12), LoadU16(header + 14),
            elements ? LoadU16(elements) : 0u,
            image.FindScreen(number) == offset ? "" : " (not found by number: index out of order)");
    }
}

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

void ListPorts(CProjectImage& image, std::string& out)
{
    const uint32_t section = image.GetPortsOffset();
    if (section == 0) {
        Add(out, "ports: none\n");
        return;
    }
    const uint8_t* countField = image.At(section, 4);
    Add(out, "ports: %u in the section\n", countField ? LoadU32(countField) : 0u);
    for (int slot = 0; slot < CProjectImage::kPortSlotCount; ++slot) {
        const uint8_t* record = image.GetPortRecord(slot);
        if (!record) {
            Add(out, "  slot %d: empty\n", slot);
            continue;
        }
        const char parity = record[3] >= 0x20 && record[3] < 0x7F ? static_cast<char>(record[3]) : '?';
        Add(out,
            "  slot %d at %u: port %u, %s, %u%c%u, %u baud, slave %u, protocol %u, station %u, "
            "timeout %u ms (%u, %u), packets of %u words / %u bits, gaps %u / %u, pause %u ms, "
            "errors shown %u s, %u retries then %s, worker thread %s\n",
            slot, image.GetPortRecordOffset(slot), record[0], SerialTypeText(record[1]), record[2], parity,
            record[8], LoadU32(record + 4), record[9], LoadU16(record + 10), LoadU16(record + 24),
            LoadU32(record + 12), LoadU32(record + 16), LoadU32(record + 20), LoadU16(record + 26),
            LoadU16(record + 28), record[30], record[31], record[32], record[33], record[34],
            record[35] == 1 ? "cut off" : "keep trying", record[0] <= 1 ? "yes" : "no");
    }
}

} // namespace

std::string ListImage(CProjectImage& image)
{
    std::string out;
    Add(out, "image: %s\n", image.GetPath().c_str());
    if (!image.HasImage()) {
        Add(out, "no image: %s\n", image.GetLoadError().c_str());
        return out;
    }
    ListHeader(image, out);
    ListSections(image, out);
    ListScreens(image, out);
    ListPorts(image, out);
    return out;
}
