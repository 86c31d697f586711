// The editor's procedures on whole projects, shared by the editor's menus,
// kqtool and samplegen: publishing a project (it fills the editor state,
// EditorState.h: its model, its ports' protocols), the ports' reset flags,
// the languages' fonts, a new project for a panel model, opening a project
// and making it the current one, compiling it into its image file and making
// its download package.
//
// Each procedure reports in one of two ways: what the user must see at once
// (a file that cannot be read, a save that failed, a package that cannot be
// made) goes through the message seam (Messages.h) as the editor shows it;
// anything else comes back as a text in `error` for the caller to show. An
// empty `error` after a failure means the message seam has told the user.
#pragma once

#include "ByteArray.h"
#include "CString.h"
#include "EditorState.h"
#include "OutputCheck.h"
#include "StringIds.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class CKQ820Doc;
class CKQ820Project;

// "COM0", "COM1", "COM2" or "CAN": how messages name a project port.
CString PortLabel(int port);
// Says that a used port's protocol id is not in the catalogue; Report...
// tells the user so.
CString UnknownProtocolText(int port, int plcId);
void ReportUnknownProtocol(int port, int plcId);
// Says that the panel model `modelId` is not in the hardware catalogue.
CString UnknownModelText(int modelId);
// Says that the panel model `modelId` did not load.
CString ModelNotLoadedText(int modelId);

// Reloads the protocol configuration of one project port from the port's
// settings. A port that is not in use gets the empty configuration. A port
// in use whose protocol id is not in the catalogue (or whose file fails)
// gets the empty configuration too, and one message in the user's language
// names the port and the id (and the file that failed). True when the port
// is unused or its protocol loaded.
bool LoadPortPLCConfig(int port, bool enabled, int plcId);

// Reloads the protocol configurations of all four ports from the project's
// ports. True when every used port's protocol loaded.
bool LoadProjectPLCConfigs(const CKQ820Project& project);

// What the view does when a project was loaded: the project becomes the
// current one, the hardware description of its model, the protocol
// configuration of each port and the display size of the model are loaded.
// A model missing from the catalogue is reported and leaves an empty
// description (display size 0 x 0), never another model's. True when the
// model and every used port's protocol loaded. What did not load is told
// one message each, or, given `problems`, gathered there with nothing told
// on the way (a line each, naming the model id or the port and its
// protocol id, and the file that did not load) for the caller to tell at
// once.
bool PublishProject(CKQ820Project& project, std::vector<CString>* problems = nullptr);

// Why `project` may not be compiled now, for the user; empty when it may.
// Only the published current project compiles, and not while its model or
// the protocol of a port in use is missing from the editor state (it did not
// load when the project was published or its ports were last changed):
// every address on such a port would silently turn into a panel register.
// Changing the ports (the communication settings) loads them again, and the
// project compiles once they load.
CString WhyProjectCannotCompile(const CKQ820Project& project);

// Why the communication settings may not open for the current project, for
// the user; empty when they may. Not while its panel model is missing from
// the editor state: the model says which ports there are and which line
// types each offers, so the settings could neither show the ports as the
// model has them nor keep those it lacks. A missing protocol does not stop
// them: its port is shown and kept as stored.
CString WhyCommSettingsCannotOpen(const CKQ820Project& project);

// Per project port 0..3: whether it is used and its protocol id.
struct PortUse {
    bool used = false;
    int plcId = 0;
};
using PortUses = std::array<PortUse, kPortCount>;
PortUses GetPortUses(const CKQ820Project& project);

// Sets the reset flags for a change of the communication settings from
// `saved` to `edited`: a port is flagged when its use changed, or when it
// stays in use with another protocol. True when any flag is set.
bool SetPortResetFlags(const CKQ820Project& saved, const CKQ820Project& edited);
bool SetPortResetFlags(const PortUses& saved, const PortUses& edited);

// The font face and the LANGID of display language `index` of the open
// project; without a project (or past its languages) the default face and
// the system default language.
CString GetLanguageFontName(int index);
uint16_t GetLanguageId(int index);

// A new project of panel model `modelId` saved at `path` (an absolute path
// of the project file), as the new-project road makes it: from the model's
// template project when there is one (its ports cleared, as the unvisited
// protocol page leaves them), else an empty project of that model with
// screen 1 (previous 0, next 2); no port is in use. `prepare`, when given,
// then applies the protocol page's ports to it. The project's folder is
// created when missing. The project is saved before the document takes it:
// afterwards the document holds the saved project (as opened from its
// file, unmodified), replacing without asking any project it held, so the
// caller closes that first. On failure the document is as it was: false
// when the model is not in the hardware catalogue or the folder cannot be
// made (with `error`), or when the template cannot be read or the save
// failed (reported through the message seam, `error` empty).
bool NewProjectFromModel(CKQ820Doc& document, int modelId, const CString& path, CString& error,
                         const std::function<void(CKQ820Project&)>& prepare = {});

// Opens the project file at `path` as the editor does and publishes it (it
// becomes the current project: its model, its ports' protocols and the
// display size are loaded). Null when the file does not open (reported
// through the message seam, `error` empty) or when the project's model or a
// used port's protocol cannot be loaded (`error` says so, naming the model
// or each such port and its protocol id; nothing else is told): compiling
// then would silently turn every address on that port into a panel
// register.
CKQ820Project* OpenAndPublish(CKQ820Doc& document, const CString& path, CString& error);
// The publishing half of OpenAndPublish, for a project the document has
// just taken (CKQ820Doc::TakeOpenedProject); null, with `error`, as there
// (also when the document holds no project).
CKQ820Project* PublishOpenedProject(CKQ820Doc& document, CString& error);

// Compiles the document's project (the published current one) into
// `image` through the document (CKQ820Doc::Compile: a compile that changed
// what the project stores marks it modified); `warnings` receives what the
// compile did not store as given (texts cut, glyphs missing), in order. A
// refused compile (WhyProjectCannotCompile, or no project) gives false with
// the reason in `error`; the project is untouched then.
bool CompileProject(CKQ820Doc& document, CByteArray& image, std::vector<CString>& warnings, CString& error);

// Why `path` may not take the compiled image of `project`: the output
// check (CheckOutput) of an image that never replaces the project itself.
std::optional<OutputRefusal> CompileOutputProblem(const CKQ820Project& project, const CString& path);

// Compiles as above and writes the image to `path`, replacing an older
// image only once the new one is whole (WriteCompileFile). When the
// project may be compiled, a path the output check refuses
// (CompileOutputProblem) is refused before the compile: the refusal naming
// the file is shown, then "Create Compile File Failed!", and the project is
// untouched. `warnings` as above, also when
// the write fails. A refused compile writes nothing; `error` receives its
// reason, or the system's reason the write failed (either failure has been
// shown through the message seam too).
bool CompileToFile(CKQ820Doc& document, const CString& path, std::vector<CString>& warnings, CString& error);

// The download package of a project: beside the project file, named after
// the project with ".qw".
CString GetPackageFilePath(const CKQ820Project& project);

// Why the download package of `project` may not be written: the output
// check (CheckOutput) of a package that never replaces the project or its
// compile file.
std::optional<OutputRefusal> PackageOutputProblem(const CKQ820Project& project);

// True when the download package may be written (PackageOutputProblem);
// else the refusal naming the file and then string 61284 are shown. The
// download road asks before it compiles.
bool PackageMayBeWritten(const CKQ820Project& project);

// Makes the download package of the current, compiled project at
// GetPackageFilePath from its compile file, its ports' drivers and its
// model's firmware. A failure is shown through the message seam (string
// 61284, after any message naming the file at fault) and gives false; an
// older package then stays. A package path the output check refuses is
// not written (PackageMayBeWritten). `reason`, when given, receives the
// system's reason a package file could not be written.
bool MakeDownloadPackage(const CKQ820Project& project, CString* reason = nullptr);
