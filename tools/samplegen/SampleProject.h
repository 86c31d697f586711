// The sample project of samples/ and the large generated project of the
// compile benchmark, both made only through the model's API (never written
// as bytes by hand), so the committed sample can be made again exactly.
//
// Both need the program folder's catalogues (lib/): panel model 1 and the
// Modbus RTU protocol (id 1).
#pragma once

#include "CString.h"

#include <cstddef>
#include <utility>
#include <vector>

class CKQ820Doc;

// The sample's file names inside its folder.
inline constexpr char16_t kSampleProjectFile[] = u"demo.ZVX";
inline constexpr char16_t kSamplePictureFile[] = u"logo.bmp";

// The outputs of this tool (OutputProblem's check): each replaces only a
// file of its own kind, one of them made before.
struct OutputKind;
extern const OutputKind kProjectOutput;
extern const OutputKind kBmpOutput;

// An output of this tool: its path and its kind.
using SampleOutput = std::pair<CString, const OutputKind*>;

// False, with `error` naming the first output refused and why, unless
// every output may be written: checked all before any is written, so a
// refused output leaves no other one made.
bool CheckOutputs(const std::vector<SampleOutput>& outputs, CString& error);

// Makes ready the folder `outputs` go into: checks them all, then makes the
// folder unless it is there. A folder not there yet must be one the system
// can make (its parent there and open to this user), and its outputs are
// checked as they will be in it (a name too long is refused), all before
// it is made; `folder` is taken by its bytes. False, with `error`, when the
// folder cannot be made (with the system's reason) or an output is
// refused; nothing is made then.
bool PrepareOutputFolder(const CString& folder, const std::vector<SampleOutput>& outputs, CString& error);

// Writes the sample picture (a small 1-bit BMP) and the sample project made
// from it into `folder`: model 1 with COM0 on Modbus RTU, three screens that
// hold every element kind, alarms, data transfers and a trend graph. The
// project is the document's (and the current one) afterwards. False, with
// `error`, when the catalogues lack what it needs or a file cannot be
// written; nothing is written when either file is refused (CheckOutputs).
bool WriteSample(CKQ820Doc& document, const CString& folder, CString& error);

// Fills the document with a project of model 1 (COM0 on Modbus RTU) whose
// image is as large as it can be without passing `maxImageBytes`: screens
// full of elements with texts of their own, plus alarms and transfers. The
// project is the current one afterwards. False, with `error`, when the
// catalogues lack what it needs.
bool BuildLargeProject(CKQ820Doc& document, size_t maxImageBytes, CString& error);
// The same with system-font texts: every screen carries static and dynamic
// texts in "Microsoft Sans Serif" (with Chinese in it) and "宋体".
bool BuildSystemFontProject(CKQ820Doc& document, size_t maxImageBytes, CString& error);

// The canvas benchmark's project (model 1, 192 x 64): screen 1 is the
// overview of the sample with its screen text (12 elements); screen 2 holds
// `fills` times the elements of one capacity screen (13 each: 45 fills are
// the 585 elements the compile benchmark's project holds), each placed
// inside the display at a fixed pseudo-random place. Screen 1 is current.
bool BuildCanvasProject(CKQ820Doc& document, int fills, CString& error);

// Builds a benchmark project with `build` and saves it as `path` (the
// folder is made when missing, once the project's file is checked, before
// the build). False, with `error`, when it is refused or cannot be built or
// written.
bool BuildCapacityFile(CKQ820Doc& document, bool (*build)(CKQ820Doc&, size_t, CString&), size_t maxImageBytes,
                       const CString& path, CString& error);
