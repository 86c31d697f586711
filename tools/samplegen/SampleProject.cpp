/*
 * Builds whole projects in code: a three-screen sample saved with its picture, and larger projects
 * that are either grown until their compiled image reaches a byte limit or packed onto one screen.
 * Every build starts with StartProject, which gives the document a published project; only then
 * are screens added and filled. The sample and the larger projects share the same screen-filling
 * code, so a change to the first screen also changes the benchmarks' load. Where files are
 * written, their paths are checked before the project is built. Failures return false with the
 * reason in `error`.
 */
#include "SampleProject.h"

#include "ProjectBuilding.h"

#include "AlarmItem.h"
#include "AsciiGE.h"
#include "BarGE.h"
#include "DataTransferItem.h"
#include "DynamicText.h"
#include "EditorState.h"
#include "EventListGE.h"
#include "FunckeyGE.h"
#include "HMIFrame.h"
#include "KQ820Doc.h"
#include "KQ820Project.h"
#include "LangDefine.h"
#include "LedGE.h"
#include "MonoBmpWriter.h"
#include "OutputCheck.h"
#include "PLCConfig.h"
#include "Paths.h"
#include "PictureGE.h"
#include "ProjectProcedures.h"
#include "RegisterGE.h"
#include "StaticText.h"
#include "TrendGE.h"

#include <cerrno>
#include <cstring>
#include <functional>
#include <memory>
#include <sys/stat.h>

// Saved as the editor saves a project: through a link in its place where
// the system would follow it.
const OutputKind kProjectOutput = {"project", "project file", "project", ProjectFileSignature(),
                                   WriteLinks::FollowAsSystem};
// A BMP file starts with the two bytes "BM". No link policy is given here, so OutputKind's default
// applies, unlike for the project file.
const OutputKind kBmpOutput = {"picture", "BMP file", "BMP picture", std::string_view("BM", 2)};

// Stops at the first output with a problem and reports only that one, as path and reason; an empty
// list passes.
bool CheckOutputs(const std::vector<SampleOutput>& outputs, CString& error)
{
    for (const auto& [path, kind] : outputs) {
        if (const auto problem = OutputProblem(path, *kind)) {
            error = path.ForDisplay() + u": " + CString::FromUtf8(*problem);
            return false;
        }
    }
    return true;
}

namespace {

// Takes an errno value as `reason`. The result is false in every case, so callers can return it
// directly.
bool RefuseFolder(const CString& folder, int reason, CString& error)
{
    error = CString::Format(u"cannot create the folder %s: %s", folder.ForDisplay(),
                            CString::FromUtf8(std::strerror(reason)));
    return false;
}

// The outputs of a folder not made yet, checked as they will be once it is
// made: only their folder being missing is no refusal.
bool CheckOutputsOfNewFolder(const std::vector<SampleOutput>& outputs, CString& error)
{
    for (const auto& [path, kind] : outputs) {
        const auto refusal = CheckOutput(path, *kind);
        // A refusal is passed over only if all three hold: it is Unwritable, has no problem of its
        // own in words, and its error is ENOENT. A refusal with EACCES, for example, still stops
        // here.
        if (refusal && !(refusal->reason == OutputRefusal::Reason::Unwritable && !refusal->write.problem &&
                         refusal->write.error == ENOENT)) {
            error = path.ForDisplay() + u": " + CString::FromUtf8(refusal->Words());
            return false;
        }
    }
    return true;
}

} // namespace

// Something already at the path only has its outputs checked; a missing folder is made once
// nothing speaks against it. Only the last part of the path is created, so the parent must exist.
bool PrepareOutputFolder(const CString& folder, const std::vector<SampleOutput>& outputs, CString& error)
{
    // "out/" names the folder "out": the system's checks take it without
    // the separator.
    CString named = folder;
    // At least one character is kept, so "/" stays the root while "out//" becomes "out".
    while (named.GetLength() > 1 && named[named.GetLength() - 1] == u'/')
        named = named.Left(named.GetLength() - 1);
    const std::string native = NativePath(named).native();
    struct stat info {};
    // lstat does not follow a link, so even a link that leads nowhere counts as present and goes
    // to the output checks instead of to mkdir.
    if (::lstat(native.c_str(), &info) == 0)
        return CheckOutputs(outputs, error);
    // ENOENT is the one error that lets the work go on. Any other, such as a parent that may not
    // be searched, means the path cannot be judged and is refused.
    if (const int reason = errno; reason != ENOENT)
        return RefuseFolder(folder, reason, error);
    // The system's reason the folder could not be made, asked before
    // anything is made: its parent missing, a file, or closed to this user.
    if (const auto refusal = WriteRefusalFor(named))
        return RefuseFolder(folder, refusal->problem ? EACCES : refusal->error, error);
    // Checked before mkdir, so that a refused output does not leave an empty folder behind.
    if (!CheckOutputsOfNewFolder(outputs, error))
        return false;
    if (::mkdir(native.c_str(), 0777) != 0) {
        // Kept at once, because the stat below may overwrite errno and the message must name
        // mkdir's reason. That stat follows links, so a link to a folder is accepted as well.
        const int reason = errno;
        // Made by another program meanwhile: a folder like any other.
        if (reason == EEXIST && ::stat(native.c_str(), &info) == 0 && S_ISDIR(info.st_mode))
            return CheckOutputs(outputs, error);
        return RefuseFolder(folder, reason, error);
    }
    return true;
}

namespace {

constexpr int kSampleModel = 1;
constexpr int kModbusRtu = 1;
constexpr uint16_t kChineseSimplified = 0x0804;
constexpr char16_t kSongTi[] = u"宋体";

// Key codes of model 1.
constexpr int kKeySet = 1;
constexpr int kKeyUp = 2;
constexpr int kKeyDown = 3;
constexpr int kKeyLeft = 4;
constexpr int kKeyRight = 5;
constexpr int kKeyEsc = 6;

// A new project of model 1 with COM0 on Modbus RTU (its catalogue
// defaults) and one display language, Chinese in "宋体", given to the
// document and published as the editor does when a project opens.
bool StartProject(CKQ820Doc& document, const CString& path, CString& error)
{
    auto owned = std::make_unique<CKQ820Project>();
    CKQ820Project& project = *owned;
    project.SetFilePath(path);
    project.m_nHardwareId = kSampleModel;
    // Cleared first, so that the project ends up with exactly the one language added below.
    project.m_Languages.m_Items.clear();
    auto language = std::make_unique<CLangDefineItem>();
    language->m_nLangId = kChineseSimplified;
    language->m_strFontFace = kSongTi;
    project.m_Languages.m_Items.push_back(std::move(language));

    // Must come before GetPLCConfig(0) is dereferenced: it loads the protocol for port 0, whose
    // defaults are then copied into the project's COM0.
    if (!LoadPortPLCConfig(0, true, kModbusRtu)) {
        error = u"the Modbus RTU protocol (id 1) is not in the catalogue";
        return false;
    }
    const CPLCConfig& protocol = *GetPLCConfig(0);
    CPortCom& com = project.m_Com[0];
    com.m_bEnable = 1;
    com.m_nPlcId = kModbusRtu;
    com.m_nSerialType = protocol.m_nSerialType;
    com.m_nBaudRate = protocol.m_nBaudRate;
    com.m_nDataBit = protocol.m_nDataBit;
    com.m_nVerifyBit = protocol.m_nVerifyBit;
    com.m_nStopBit = protocol.m_nStopBit;
    com.m_bSlave = protocol.m_bSlave;
    com.m_nStation = protocol.m_nStationDefault;
    com.m_nTimeout = protocol.m_nTimeout;
    com.m_nProtocolTimeout1 = protocol.m_nProtocolTimeout1;
    com.m_nProtocolTimeout2 = protocol.m_nProtocolTimeout2;
    com.m_nPackMaxWord = protocol.m_nPackMaxWord;
    com.m_nPackMaxBit = protocol.m_nPackMaxBit;
    com.m_nWordInterval = protocol.m_nWordInterval;
    com.m_nBitInterval = protocol.m_nBitInterval;
    com.m_nCommInterval = protocol.m_nCommInterval;
    // From here on the values are fixed in this function and not taken from the catalogue entry.
    com.m_nMessageTime = 5;
    com.m_nRetryCount = 3;
    com.m_bRetry = 1;

    document.SetPathName(path, false);
    document.SetProject(std::move(owned));
    // The project is fetched from the document again, since `owned` gave it up on the line before.
    if (!PublishProject(*document.GetProject())) {
        error = u"panel model 1 or the Modbus RTU protocol cannot be loaded";
        return false;
    }
    return true;
}

// The raw pointer is taken before the move empties `screen`. The project owns the screen, and the
// result is null when the project refuses it.
CHMIFrame* AddScreen(CKQ820Project& project, uint16_t number, uint16_t prev, uint16_t next, const CString& desc)
{
    auto screen = std::make_unique<CHMIFrame>();
    screen->SetNumber(number);
    screen->SetPrev(prev);
    screen->SetNext(next);
    screen->SetDesc(desc);
    CHMIFrame* raw = screen.get();
    return project.AddFrame(std::move(screen)) ? raw : nullptr;
}

std::unique_ptr<CStaticText> SongTiText(const CString& text, int sizeIndex)
{
    auto element = std::make_unique<CStaticText>();
    element->SetDotFont(false);
    element->SetFontName(kSongTi);
    element->SetSizeIndex(sizeIndex);
    element->SetText(text);
    return element;
}

std::unique_ptr<CRegisterGE> Field(const CString& reg, int number, int digits, bool input)
{
    auto field = std::make_unique<CRegisterGE>();
    PlcWord(field->m_Addr, reg.Str().c_str(), number);
    field->SetIntDigits(static_cast<uint8_t>(digits));
    field->SetSizeIndex(1);
    field->SetInputEnable(input);
    // Follows the digits and the size index, so that the size is worked out from their final
    // values.
    field->RecalcSize();
    if (input)
        field->SetFocusOrder(1);
    return field;
}

// A display-only field on panel word LW`word`.
std::unique_ptr<CRegisterGE> PanelField(int word, int digits)
{
    auto field = std::make_unique<CRegisterGE>();
    PanelWord(field->m_Addr, word);
    field->SetIntDigits(static_cast<uint8_t>(digits));
    field->SetSizeIndex(1);
    field->SetInputEnable(false);
    field->RecalcSize();
    return field;
}

// Gives states 1, 2, ... the values 0, 1, ... and the texts.
void FillStates(CDynamicText& text, std::initializer_list<CString> texts)
{
    // State keys start at 1 but values at 0: STOP, RUN, FAULT become states 1, 2, 3 with the
    // values "0", "1", "2". An empty list changes no state and only recalculates the size.
    int key = 1;
    for (const CString& display : texts) {
        CTextItem* state = text.GetState(key);
        state->SetValueText(CString::Format(u"%d", key - 1));
        state->SetDisplayText(display);
        ++key;
    }
    text.RecalcSize();
}

std::unique_ptr<CDynamicText> StateText(int number, std::initializer_list<CString> texts)
{
    auto text = std::make_unique<CDynamicText>();
    PlcWord(text->m_Addr, u"4X", number);
    text->SetDotFont(true);
    text->SetSizeIndex(1);
    // Comes last because it ends in RecalcSize, which should see the font and size index already
    // set.
    FillStates(*text, texts);
    return text;
}

// A 32 x 16 picture: a frame, a flame and a wave line.
MonoPicture SamplePicture()
{
    MonoPicture picture(32, 16);
    for (int x = 0; x < 32; ++x) {
        picture.Set(x, 0);
        picture.Set(x, 15);
    }
    for (int y = 0; y < 16; ++y) {
        picture.Set(0, y);
        picture.Set(31, y);
    }
    for (int y = 3; y < 13; ++y) {
        // The flame widens by one pixel on each side every second row: at y = 3 half is 0, a
        // single pixel at x = 8; at y = 12 half is 4, nine pixels from 4 to 12.
        const int half = (y - 3) / 2;
        for (int x = 8 - half; x <= 8 + half; ++x)
            picture.Set(x, y);
    }
    // The wave moves in steps of two pixels: x = 14 and 15 give 7 / 2-steps odd and so row 8, x =
    // 16 and 17 give row 6, and so on up to x = 29.
    for (int x = 14; x < 30; ++x)
        picture.Set(x, 7 + ((x / 2) % 2 ? 1 : -1));
    return picture;
}

// Gives a project one bit alarm, one word alarm with a single limit, one with a range, and one
// periodic and one triggered transfer. It needs no screens yet: FillToCapacity calls it before
// adding the first.
void AddAlarmsAndTransfers(CKQ820Project& project)
{
    CAlarmTable& alarms = project.m_AlarmTable;
    alarms.m_strFontName = kSongTi;
    alarms.m_nFontSizeIndex = 1;
    alarms.m_nAlarmScreen = 3;

    CAlarmItem pump;
    PlcBit(pump.m_Addr, u"0X", 5);
    pump.m_nFlags = kAlarmTriggerOn | kAlarmBuzzer;
    pump.m_nBuzzerSeconds = 3;
    pump.m_strText = u"水泵故障 P1";
    alarms.AddItem(pump);

    CAlarmItem level;
    PlcWord(level.m_Addr, u"4X", 13);
    // The comparison shares the flag word with the other marks, so it is shifted to its own bits
    // before being combined. The limit of 900 goes with it in m_nValue.
    level.m_nFlags = kAlarmWordAddress | (kAlarmGreater << kAlarmCompareShift);
    level.m_nValue = 900;
    level.m_strText = u"Level high";
    alarms.AddItem(level);

    CAlarmItem temperature;
    PlcWord(temperature.m_Addr, u"4X", 12);
    temperature.m_nFlags = kAlarmWordAddress | (kAlarmNotEqual << kAlarmCompareShift);
    // This alarm carries the bounds -20 and 80 instead of the single m_nValue that the level alarm
    // uses.
    temperature.m_bRange = 1;
    temperature.m_nLower = -20;
    temperature.m_nUpper = 80;
    temperature.m_strText = u"温度越限";
    alarms.AddItem(temperature);

    CDataTransferItem periodic;
    periodic.m_bPeriodical = 1;
    PanelBit(periodic.m_TriggerAddr, 0, 0);
    PlcWord(periodic.m_SourceAddr, u"4X", 100);
    PanelWord(periodic.m_DestAddr, 10);
    periodic.m_nPeriod = 10;
    periodic.m_nCount = 4;
    project.m_DataTransfers.AddItem(periodic);

    CDataTransferItem triggered;
    triggered.m_nCondition = kTransferRising;
    PlcBit(triggered.m_TriggerAddr, u"0X", 7);
    // LW20 is the word the SET key on the Trends screen raises by 7, so this transfer hands that
    // batch count to the PLC.
    PanelWord(triggered.m_SourceAddr, 20);
    PlcWord(triggered.m_DestAddr, u"4X", 200);
    triggered.m_nCount = 2;
    triggered.m_nWindowScreen = 2;
    triggered.m_nTimes = 5;
    project.m_DataTransfers.AddItem(triggered);
}

// A jump key whose (unused) address is the one its page settles on for
// COM0's protocol: the first bit register, at its first address. Left as a
// new address has it, showing the key's page would rewrite it.
std::unique_ptr<CFunckeyGE> SampleJumpKey(int code, int jumpKind, int screen)
{
    auto key = JumpKey(code, jumpKind, screen);
    PlcBit(key->m_Addr, u"0X", 0);
    return key;
}

// Screen 1: the overview.
void FillOverview(CHMIFrame& screen)
{
    // Places 11 elements. BuildCanvasProject adds one text to reach the 12 of its small screen,
    // and a text and a state text to reach 13 per fill, so adding or removing an element here
    // shifts the benchmark's numbers.
    Place(screen, DotText(u"BOILER 1", 1), 0, 0);
    Place(screen, SongTiText(u"锅炉监控", 2), 100, 0);

    auto running = std::make_unique<CLedGE>();
    PlcBit(running->m_Addr, u"0X", 0);
    running->SetSizeIndex(1);
    Place(screen, std::move(running), 0, 16);
    auto alarm = std::make_unique<CLedGE>();
    PlcBit(alarm->m_Addr, u"0X", 1);
    alarm->m_Shape = kLedSquare;
    alarm->m_bFlash = 1;
    alarm->m_FlashMode = kLedFlashWhileOn;
    alarm->m_FlashPeriod = 5;
    alarm->SetSizeIndex(1);
    Place(screen, std::move(alarm), 16, 16);

    Place(screen, DotText(u"SET", 0), 36, 18);
    // The field shows and edits the same word, 4X 10, that the up and down keys below change.
    Place(screen, Field(u"4X", 10, 4, true), 60, 16);
    Place(screen, StateText(11, {u"STOP", u"RUN", u"FAULT"}), 120, 16);

    auto start = std::make_unique<CFunckeyGE>();
    start->SetKeyCode(kKeySet);
    start->SetActionKind(kActionBit);
    PlcBit(start->m_Addr, u"0X", 2);
    start->m_BitSet.m_Mode = 3; // momentary
    start->SetSizeIndex(1);
    Place(screen, std::move(start), 0, 48);

    auto up = std::make_unique<CFunckeyGE>();
    up->SetKeyCode(kKeyUp);
    up->SetActionKind(kActionWord);
    PlcWord(up->m_Addr, u"4X", 10);
    up->m_WordSet.m_Mode = kWordIncrease;
    up->m_WordSet.m_Value = 1;
    up->m_WordSet.m_Limit = 100;
    up->m_WordSet.m_Delay = 5;
    up->m_WordSet.m_Speed = 2;
    up->SetSizeIndex(1);
    Place(screen, std::move(up), 16, 48);

    auto down = std::make_unique<CFunckeyGE>();
    down->SetKeyCode(kKeyDown);
    down->SetActionKind(kActionWord);
    PlcWord(down->m_Addr, u"4X", 10);
    down->m_WordSet.m_Mode = kWordSet;
    down->m_WordSet.m_Value = 0;
    // SampleKeysTest depends on this level: it puts 77 in the word, expects the key to leave it
    // alone until the password is entered, and then expects 0.
    down->SetPasswordLevel(1);
    down->SetSizeIndex(1);
    Place(screen, std::move(down), 32, 48);

    Place(screen, SampleJumpKey(kKeyRight, kJumpToScreen, 2), 176, 48);
}

// Screen 2: trend and level.
void FillTrends(CHMIFrame& screen)
{
    Place(screen, DotText(u"TEMP", 0), 0, 0);
    auto trend = std::make_unique<CTrendGE>();
    // The trend follows 4X 12, the word watched by the temperature alarm; the bar and the field
    // beside it show 4X 13, the word of the level alarm.
    PlcWord(trend->m_Addr, u"4X", 12);
    trend->m_FullScale = 100.0;
    trend->m_PointCount = 30;
    trend->m_SampleInterval = 20;
    trend->SetRect({0, 10, 96, 58});
    Place(screen, std::move(trend), 0, 10);

    auto bar = std::make_unique<CBarGE>();
    PlcWord(bar->m_Addr, u"4X", 13);
    // With a full scale of 1000, the level alarm's limit of 900 lies at nine tenths of the bar.
    bar->m_FullScale = 1000.0;
    bar->SetRect({104, 10, 116, 58});
    Place(screen, std::move(bar), 104, 10);

    Place(screen, DotText(u"LEVEL", 0), 124, 10);
    Place(screen, Field(u"4X", 13, 4, false), 124, 22);

    // A batch counter kept in the panel: each press of SET adds 7 to LW20,
    // which the field below the level shows.
    auto count = std::make_unique<CFunckeyGE>();
    count->SetKeyCode(kKeySet);
    count->SetActionKind(kActionWord);
    PanelWord(count->m_Addr, 20);
    count->m_WordSet.m_Mode = kWordAdd;
    count->m_WordSet.m_Value = 7;
    // 9999 is also the largest number the four-digit field on LW20 can show.
    count->m_WordSet.m_Limit = 9999;
    count->SetSizeIndex(1);
    Place(screen, std::move(count), 144, 48);
    Place(screen, PanelField(20, 4), 124, 36);

    // SampleKeysTest expects this key to return from screen 2 to screen 1, the screen it was
    // entered from.
    Place(screen, SampleJumpKey(kKeyLeft, kJumpBack, 0), 160, 48);
    Place(screen, SampleJumpKey(kKeyRight, kJumpToScreen, 3), 176, 48);
}

// Screen 3: alarms, the batch code and the picture.
void FillAlarms(CHMIFrame& screen, int pictureId, int pictureWidth, int pictureHeight)
{
    auto events = std::make_unique<CEventListGE>();
    events->m_ShowDate = 1;
    events->SetRect({0, 0, 192, 36});
    Place(screen, std::move(events), 0, 0);

    auto batch = std::make_unique<CAsciiGE>();
    PlcWord(batch->m_Addr, u"4X", 20);
    batch->m_CharCount = 6;
    batch->SetSizeIndex(1);
    // Both calls depend on the character count set above, so they must follow it.
    batch->RecalcSize();
    batch->FitAddrLength();
    Place(screen, std::move(batch), 0, 40);

    auto picture = std::make_unique<CPictureGE>();
    picture->SetPictureIndex(pictureId);
    // The rectangle only gives the size; Place then puts the picture at (80, 40). At 32 x 16 it
    // ends at x = 112, short of the lamp at 120.
    picture->SetRect({0, 0, pictureWidth, pictureHeight});
    Place(screen, std::move(picture), 80, 40);

    auto quiet = std::make_unique<CLedGE>();
    PanelBit(quiet->m_Addr, 3, 2);
    quiet->SetSizeIndex(1);
    Place(screen, std::move(quiet), 120, 44);

    // Closes the round trip by keys: right from screen 1 to 2, right again to 3, and Esc back to
    // 1.
    Place(screen, SampleJumpKey(kKeyEsc, kJumpToScreen, 1), 176, 48);
}

} // namespace

// The order matters: the picture has to be on disk before the project's library can load it, and
// its id must be known before the alarm screen is filled. A failure after the picture is written
// leaves that file in the folder.
bool WriteSample(CKQ820Doc& document, const CString& folder, CString& error)
{
    const CString picturePath = folder + u"/" + kSamplePictureFile;
    const CString projectPath = folder + u"/" + kSampleProjectFile;
    // Both outputs are checked together, so a project file that cannot be written is noticed
    // before the picture is.
    if (!PrepareOutputFolder(folder, {{picturePath, &kBmpOutput}, {projectPath, &kProjectOutput}}, error))
        return false;
    if (!WriteFileAtomically(picturePath, EncodeMonoBmp(SamplePicture()), error))
        return false;

    if (!StartProject(document, projectPath, error))
        return false;
    CKQ820Project& project = *document.GetProject();
    const int pictureId = project.m_BitmapLib.LoadFromFile(picturePath);
    // Ids below 1 mean that the picture was not loaded.
    if (pictureId < 1) {
        error = CString::Format(u"the picture %s does not load", picturePath);
        return false;
    }

    // The previous and next numbers form a ring: 1, 2, 3 and back to 1.
    CHMIFrame* overview = AddScreen(project, 1, 3, 2, u"Overview");
    CHMIFrame* trends = AddScreen(project, 2, 1, 3, u"Trends");
    CHMIFrame* alarms = AddScreen(project, 3, 2, 1, u"Alarms");
    FillOverview(*overview);
    FillTrends(*trends);
    // The size comes from the library's loaded picture, so the element follows the file and not
    // constants repeated here.
    FillAlarms(*alarms, pictureId, project.m_BitmapLib.GetWidth(pictureId), project.m_BitmapLib.GetHeight(pictureId));
    AddAlarmsAndTransfers(project);

    if (!document.OnSaveDocument(projectPath)) {
        error = CString::Format(u"the project %s cannot be saved", projectPath);
        return false;
    }
    return true;
}

namespace {

// Adds screens made by `fill` to the document's new project until the next
// one would take the image past `maxImageBytes`.
bool FillToCapacity(CKQ820Doc& document, size_t maxImageBytes, CString& error,
                    const std::function<void(CHMIFrame&, uint16_t)>& fill)
{
    // Nothing is saved under this path while filling; BuildCapacityFile sets the real one
    // afterwards.
    if (!StartProject(document, u"/nonexistent/large.ZVX", error))
        return false;
    CKQ820Project& project = *document.GetProject();
    AddAlarmsAndTransfers(project);

    CByteArray image;
    std::vector<CString> warnings;
    // Stopping before 0xFFFF keeps number + 1 within 16 bits: the last possible screen, 65534,
    // names 65535 as its next.
    for (uint16_t number = 1; number < 0xFFFF; ++number) {
        CHMIFrame* screen = AddScreen(project, number, static_cast<uint16_t>(number - 1),
                                      static_cast<uint16_t>(number + 1), CString::Format(u"Screen %d", number));
        fill(*screen, number);
        // The whole project is compiled again after each screen, because the size is read from the
        // finished image. The time per screen therefore grows with the project.
        if (!CompileProject(document, image, warnings, error))
            return false;
        // An image of exactly maxImageBytes is kept; one byte more takes the newest screen out
        // again and ends the filling. If even the first screen is too much, the project is left
        // without screens and the result is still true.
        if (image.size() > maxImageBytes) {
            project.RemoveFrame(screen);
            return true;
        }
    }
    // Reached when the screen numbers run out before the limit is passed, which counts as success.
    return true;
}

std::unique_ptr<CStaticText> SystemFontText(const CString& text, const CString& face, int sizeIndex)
{
    auto element = std::make_unique<CStaticText>();
    element->SetDotFont(false);
    element->SetFontName(face);
    element->SetSizeIndex(sizeIndex);
    element->SetText(text);
    return element;
}

std::unique_ptr<CDynamicText> SystemFontStateText(int number, const CString& face,
                                                  std::initializer_list<CString> texts)
{
    // Made without texts at first, so that the states are filled, and the size worked out, only
    // after the font has been changed.
    auto text = StateText(number, {});
    text->SetDotFont(false);
    text->SetFontName(face);
    text->SetSizeIndex(2);
    FillStates(*text, texts);
    return text;
}

} // namespace

bool BuildLargeProject(CKQ820Doc& document, size_t maxImageBytes, CString& error)
{
    return FillToCapacity(document, maxImageBytes, error, [](CHMIFrame& screen, uint16_t number) {
        FillOverview(screen);
        // Texts of its own, so the screen brings new records.
        Place(screen, DotText(CString::Format(u"SCREEN %d", number), 2), 100, 30);
        // Each screen reads a word of its own: 401 on screen 1, 402 on screen 2.
        Place(screen, StateText(400 + number, {u"OFF", u"ON", u"AUTO", u"MANUAL"}), 60, 32);
    });
}

bool BuildSystemFontProject(CKQ820Doc& document, size_t maxImageBytes, CString& error)
{
    constexpr char16_t kWestern[] = u"Microsoft Sans Serif";
    // Capturing by reference is fine here, since the function is called only while FillToCapacity
    // runs and kWestern is still alive.
    return FillToCapacity(document, maxImageBytes, error, [&](CHMIFrame& screen, uint16_t number) {
        FillOverview(screen);
        Place(screen, SystemFontText(CString::Format(u"画面 %d Boiler", number), kWestern, 2), 40, 0);
        Place(screen, SystemFontText(CString::Format(u"锅炉 %d 号", number), kSongTi, 3), 60, 24);
        // The number in the last state's text makes this set of texts different on each screen,
        // like the two static texts above.
        Place(screen, SystemFontStateText(600 + number, kWestern, {u"停止", u"Run", CString::Format(u"故障 %d", number)}),
              0, 32);
        Place(screen, SystemFontStateText(900 + number, kSongTi, {u"手动", u"自动"}), 60, 48);
    });
}

bool BuildCanvasProject(CKQ820Doc& document, int fills, CString& error)
{
    if (!StartProject(document, u"/nonexistent/canvas.ZVX", error))
        return false;
    CKQ820Project& project = *document.GetProject();
    CHMIFrame* overview = AddScreen(project, 1, 0, 2, u"Overview");
    FillOverview(*overview);
    Place(*overview, DotText(u"SCREEN 1", 2), 100, 30);
    // The full screen: the capacity project's screens on one, each element
    // at a place of its own inside the display (a fixed pseudo-random walk,
    // the same on every run).
    CHMIFrame* full = AddScreen(project, 2, 1, 3, u"Full");
    // A fixed start value gives every run the same layout, so that timings can be compared.
    uint32_t seed = 12345;
    const auto next = [&seed](int range) {
        seed = seed * 1103515245u + 12345u;
        // The lowest 8 bits are dropped because they repeat quickly in a generator of this kind.
        // The result lies in 0 to range - 1; a range of 0 or less gives 0 but still advances the
        // seed.
        return range > 0 ? static_cast<int>((seed >> 8) % static_cast<uint32_t>(range)) : 0;
    };
    // Read after StartProject has published the project, so that the size belongs to its panel
    // model.
    const int width = GetEditorState().g_nDisplayWidth;
    const int height = GetEditorState().g_nDisplayHeight;
    // Each round adds 13 elements, so the benchmark's 45 fills make 585.
    for (int fill = 0; fill < fills; ++fill) {
        CHMIFrame scratch;
        FillOverview(scratch);
        Place(scratch, DotText(CString::Format(u"SCREEN %d", fill + 1), 2), 100, 30);
        Place(scratch, StateText(400 + fill, {u"OFF", u"ON", u"AUTO", u"MANUAL"}), 60, 32);
        for (const auto& element : scratch.GetElementList()) {
            // The scratch screen owns its elements and is gone at the end of the round, so the
            // full screen gets copies.
            std::unique_ptr<CGraphElement> copy = element->Clone();
            const CRect rect = copy->GetRect();
            // The + 1 lets an element touch the far edge: on a display 192 wide, one 50 wide gets
            // x from 0 to 142. One wider than the display is put at 0. Drawing x before y is part
            // of the fixed layout.
            const int x = next(width - rect.Width() + 1);
            const int y = next(height - rect.Height() + 1);
            copy->SetRect({x, y, x + rect.Width(), y + rect.Height()});
            full->AddElement(std::move(copy));
        }
    }
    document.SetCurrentFrame(overview);
    return true;
}

bool BuildCapacityFile(CKQ820Doc& document, bool (*build)(CKQ820Doc&, size_t, CString&), size_t maxImageBytes,
                       const CString& path, CString& error)
{
    const int slash = path.ReverseFind(u'/');
    // "out/big.ZVX" has its folder "out" prepared; a bare name, or a file directly under the root
    // where slash is 0, needs no folder and only has the file checked. This precedes the build,
    // which may compile many times.
    if (slash > 0 ? !PrepareOutputFolder(path.Left(slash), {{path, &kProjectOutput}}, error)
                  : !CheckOutputs({{path, &kProjectOutput}}, error))
        return false;
    if (!build(document, maxImageBytes, error))
        return false;
    // Replaces the placeholder path given by StartProject before the project is saved.
    document.GetProject()->SetFilePath(path);
    if (!document.OnSaveDocument(path)) {
        error = CString::Format(u"the project %s cannot be saved", path);
        return false;
    }
    return true;
}
