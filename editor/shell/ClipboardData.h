// The bytes the element clipboard carries: the marker 5, the project's
// path, the current screen's number (0 for none) and the elements as a
// class-tagged object list, all in the project file's archive form.
// Pictures carry their bitmap, since no project is being stored while the
// clipboard is written.
//
// Clipboard bytes come from any process: reading takes only element
// classes, checks every count against the data and gives back nothing at
// all when anything is wrong.
#pragma once

#include "ByteArray.h"
#include "CString.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class CGraphElement;

inline constexpr uint16_t kClipboardMarker = 5;

struct CClipboardContent {
    CString projectPath;
    uint16_t screenNumber = 0;
    std::vector<std::unique_ptr<CGraphElement>> elements;
};

CByteArray WriteClipboardData(const CString& projectPath, uint16_t screenNumber,
                              const std::vector<CGraphElement*>& elements);
// Nothing for another marker, damaged, truncated or foreign data.
std::optional<CClipboardContent> ReadClipboardData(const CByteArray& bytes);
