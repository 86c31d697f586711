// The rules of the new-project wizard and the communication settings that
// need no widget: the project name and folder, the default projects folder,
// the texts describing a panel model, the advanced record of a serial port
// and the finish of the communication settings.
#pragma once

#include "CString.h"
#include "EditorState.h"
#include "ProjectProcedures.h"

#include <array>
#include <cstdint>
#include <string_view>

class CHardwareInfo;
class CPLCConfig;
class CPortCom;

// The name with spaces and ideographic spaces (U+3000) removed at both ends.
CString TrimProjectName(const CString& name);

// A name that may become a folder and a file name: not empty, not "." or
// "..", no path separator ('/' or '\') and no control character. A name
// with a separator would place the project outside the chosen folder.
bool IsValidProjectName(const CString& name);

// The folder after the name changed: its parent (ParentOfFolder), then the
// name when it may become a folder (IsValidProjectName). The folder never
// takes pieces of a name: a name with a separator or ".." leaves the parent
// alone.
CString FolderFollowingName(const CString& folder, const CString& name);

// The folder's parent: its text up to and including its last '/' (the
// folder is a path of the system, where a '\' is part of a name); empty
// when it has none.
CString ParentOfFolder(const CString& folder);

// The project file: <folder>/<name>.ZVX.
CString ProjectFilePath(const CString& folder, const CString& name);

// Where new projects go by default: the folder "KQconfig" in the user's
// documents folder, or in the home folder when there is no documents
// folder. Ends with '/'.
CString DefaultProjectsFolder(const CString& documents, const CString& home);
// The same for this user (the XDG documents folder, $HOME), its bytes as
// the environment and the XDG user-dirs file hold them (CString::FromFileName).
CString DefaultProjectsFolder();
// The documents folder the XDG user-dirs file `text` names: the first
// XDG_DOCUMENTS_DIR= line whose value, quoted as the shell quotes it (a '\'
// keeps the byte after it) or not, is "$HOME", "$HOME/..." (in `home`) or an
// absolute path. Its bytes are kept (CString::FromFileName). Empty when no
// line names one: a relative path, "$HOME" without a home, a quoted value
// followed by anything (a CR too).
CString DocumentsFolderFromUserDirs(std::string_view text, const CString& home);
// Makes this user's default projects folder (and the documents folder
// above it) when missing; never below a home folder that does not exist.
// Only the default is ever made unasked: a folder the user chose must
// exist.
bool MakeDefaultProjectsFolder();
// Whether two folder texts name the same folder, trailing separators aside.
bool IsSameFolder(const CString& a, const CString& b);

// The eleven description texts of a panel model: name, size, resolution,
// colours, keys, touch, encoder and ports 1 to 4.
struct ModelTexts {
    CString name, size, resolution, colours, keys, touch, encoder;
    std::array<CString, 4> ports;
};
ModelTexts DescribeModel(const CHardwareInfo& hardware);

// The advanced settings of a serial port, in the port's stored order:
// response time-out, protocol time-outs 1 and 2, most words and bits per
// packet, word and bit packet gaps, communication interval, message time,
// retries, and retry (1) or cut off (0) after them.
using AdvancedRecord = std::array<int32_t, 11>;
// Before any protocol is chosen.
AdvancedRecord InitialAdvancedRecord();
// A protocol's defaults: entries 0 to 7 from the protocol, then 0, 10, 1.
AdvancedRecord DefaultAdvancedRecord(const CPLCConfig& config);
AdvancedRecord AdvancedRecordOf(const CPortCom& port);
void SetAdvancedRecord(CPortCom& port, const AdvancedRecord& record);

// The communication settings' finish from the ports the sheet started with
// to the ones the protocol page holds.
enum class CommSettingsFinish {
    Apply,             // nothing will be reset: apply without asking
    AskBeforeReset,    // some port's addresses will be reset: ask first
};
// Sets the reset flags (a port whose use changed, or that stays in use with
// another protocol) and says what the finish does.
CommSettingsFinish PrepareCommSettingsFinish(const PortUses& saved, const PortUses& edited);
