// The panel image builder: turns a project into the one byte array the
// panel (and the simulator) loads and the download package carries.
//
// Image layout (little-endian; offsets absolute from the first byte):
//   0   8 bytes  "ZorVek", 0, 0
//   8   u32      1, the format version
//   12  u32      total length of the image
//   16  u32      sum of the bytes from offset 24 to the end, mod 2^32
//   20  u32      24, the offset of the section directory
//   24  7 x u32  section directory: offset of section i, 0 when absent
//   52  ...      sections 0..6 in slot order, each starting 4-aligned
// Slots: 0 panel settings, 1 ports, 2 reserved (always 0), 3 screens,
// 4 trend sampling, 5 alarms, 6 data transfers. Padding comes only before a
// section, never after the last one.
#pragma once

#include "ByteArray.h"
#include "CString.h"
#include "PanelImageFormat.h"

#include <cstdint>
#include <vector>

class CKQ820Project;

class CDspPrmCompiler {
public:
    CDspPrmCompiler() { Reset(); }
    CDspPrmCompiler(const CDspPrmCompiler&) = delete;
    CDspPrmCompiler& operator=(const CDspPrmCompiler&) = delete;

    // Builds the image of `project` into `image` (its old contents are
    // dropped). The project must be the published current project: element
    // blocks take the display size, the ports' protocol configurations and
    // the trend sampling set from the editor-wide state. Any other project
    // is refused (false, an empty image, the project untouched): its trend
    // graphs would index another project's sampling table. So is the
    // current one while its model or a used port's protocol is missing
    // (WhyProjectCannotCompile): every address on that port would fall back.
    //
    // Compiling stores nothing into the project: a register address whose
    // PLC register vanished compiles as a panel register, an alarm screen
    // that no longer exists as the first screen, and each element block is
    // made from a working copy of its element (which fits its size and its
    // address length); only the trend sampling set, which no file holds, is
    // rebuilt. Texts a record cannot hold and glyphs that cannot be made
    // are listed in GetCompileWarnings afterwards.
    bool Compile(CKQ820Project& project, CByteArray& image);

    // Empties the working state of the compile.
    void Reset();

private:
    void CompileSections(CByteArray& image);
    void CompileSection(int slot, CByteArray& image);

    CKQ820Project* m_pProject = nullptr;
    std::vector<uint16_t> m_ScreenNumbers; // the project's screens in list order
};

// The byte sum the header holds: every byte from offset 24 on, mod 2^32.
uint32_t ImageByteSum(const CByteArray& image);

// Writes the image to the compile file `path`, replacing an older one only
// once the whole image is written. On failure the message "Create Compile
// File Failed!" is shown and false returned; the older file stays, and
// `reason` (optional) receives the system's reason.
bool WriteCompileFile(const CByteArray& image, const CString& path, CString* reason = nullptr);
// Shows "Create Compile File Failed!", the message of every compile file
// that is not written.
void ShowCompileFileFailed();
