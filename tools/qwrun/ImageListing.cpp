/*
 * Turns a panel image into listing text, with each part appended to one string that the List
 * functions share. ListImage writes the path first and, when no image is loaded, ends at the load
 * error; otherwise the header, sections, screens and ports follow in that order. ByteSumWarning
 * stands apart from the listing and returns its text for the caller to print.
 */
#include "ImageListing.h"

#include "ImageBytes.h"
#include "ImageDump.h"
#include "PanelImageFormat.h"
#include "ProjectImage.h"

#include <cstdarg>
#include <cstdio>

namespace {

// Declared apart from its definition to carry the format attribute, which lets the compiler check
// the arguments from the third on against the format string.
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

void ListHeader(CProjectImage& image, std::string& out)
{
    ListImageHeader(image.GetHeader(), image.GetLength(), out);
}

void ListSections(CProjectImage& image, std::string& out)
{
    ListSectionDirectory(image.At(0, image.GetLength()), image.GetLength(), image.GetSectionTableOffset(), out);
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
        // Computed in 64 bits, so a huge count in the image cannot wrap the position back to the
        // start; At's null ends the loop instead. With the section at 140, entry 1 is read at 140
        // + 4 + 4 = 148.
        const uint8_t* entry = image.At(uint64_t{section} + 4 + 4 * uint64_t{i}, 4);
        if (!entry) {
            Add(out, "  the index ends at the image's end after %u entries\n", i);
            break;
        }
        const uint32_t offset = LoadU32(entry);
        image.Seek(offset, CProjectImage::kSeekSet);
        uint8_t header[CProjectImage::kScreenHeaderSize];
        // A bad entry is reported and skipped, not the end of the list; header is used only after
        // a full read.
        if (offset == 0 || image.ReadRecord(header, sizeof header) < sizeof header) {
            Add(out, "  entry %u: no screen record at %u\n", i, offset);
            continue;
        }
        const uint8_t* elements = image.At(uint64_t{offset} + 18, 2);
        const uint16_t number = LoadU16(header + 8);
        // The listing goes by place in the index, FindScreen by number; an entry its own number
        // does not lead back to gets the closing remark.
        Add(out, "  screen %u at %u: rectangle %u,%u-%u,%u, up %u, down %u, %u elements%s\n", number, offset,
            header[4], header[5], header[6], header[7], LoadU16(header + 12), LoadU16(header + 14),
            elements ? LoadU16(elements) : 0u,
            image.FindScreen(number) == offset ? "" : " (not found by number: index out of order)");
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
    // The number of slots is fixed, whatever count the section states, so the count printed above
    // can differ from the lines below.
    for (int slot = 0; slot < CProjectImage::kPortSlotCount; ++slot) {
        const uint8_t* record = image.GetPortRecord(slot);
        if (!record) {
            Add(out, "  slot %d: empty\n", slot);
            continue;
        }
        Add(out, "  slot %d at %u: %s, worker thread %s\n", slot, image.GetPortRecordOffset(slot),
            DescribePortRecord(record).c_str(), record[0] <= 1 ? "yes" : "no");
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

std::string ByteSumWarning(CProjectImage& image)
{
    const uint8_t* header = image.GetHeader();
    if (!header)
        return "";
    const uint32_t stated = LoadU32(header + kImageSumField);
    // The whole image is passed in, although the header's own bytes do not count towards the sum.
    const uint32_t sum = PanelImageByteSum(image.At(0, image.GetLength()), image.GetLength());
    if (stated == sum)
        return "";
    std::string sums;
    Add(sums, "0x%08X is not the image's 0x%08X", stated, sum);
    return image.GetPath() + ": the header's byte sum " + sums + "; it runs as it is\n";
}
