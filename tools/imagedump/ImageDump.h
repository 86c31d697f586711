// Readable listings of a compiled panel image, made from its bytes alone.
// The image comes from outside: every read is bounded by its length, and a
// part that does not fit is listed as damaged instead of being read.
//
// kqtool dump lists the whole image (DumpImage); qwrun lists what the
// simulator loaded and shares the header, directory and port-record lines.
#pragma once

#include "PanelImageFormat.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

inline constexpr size_t kDumpHeaderSize = kImageHeaderSize;
inline constexpr int kDumpSectionCount = kImageSectionCount;
inline constexpr size_t kDumpPortRecordSize = 36;

// The section names of the directory's slots, "settings" .. "transfers".
const char* ImageSectionName(int slot);

// "length: N bytes" and the header line, saying where the stored length or
// byte sum differs from the image. Needs the 24-byte header.
void ListImageHeader(const uint8_t* image, size_t length, std::string& out);
// The seven slots of the directory at `directory`: offset, "absent" or
// "(outside the image)".
void ListSectionDirectory(const uint8_t* image, size_t length, size_t directory, std::string& out);
// One 36-byte port record in words ("port 1, RS485, 8E1, 187500 baud, ...").
std::string DescribePortRecord(const uint8_t* record);

// The whole image: header and its checks, directory, every section with its
// records, the screens with their element blocks and the records those
// reach. A screen, block, table or record that several references reach is
// listed where it is first reached; the later references name it by its
// offset ("... at N: listed above"). The listing goes to `write` in pieces
// as it is made. Returns whether the image's magic, length and byte sum are
// right and every part could be read.
bool DumpImageTo(const std::vector<uint8_t>& image, const std::function<void(std::string_view)>& write);
// The same listing whole; `verdict` (optional) is set as DumpImageTo returns.
std::string DumpImage(const std::vector<uint8_t>& image, bool* verdict = nullptr);
