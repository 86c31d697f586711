/*
 * Holds the rows of the commands, the button orders of the toolbars and the menu titles as
 * constant tables, and answers questions about them with plain functions. Lookups by id go through
 * FindCommand, and the menu text is then translated from the row it returns. IsCommandEnabled
 * works on the rule and the state it is given and reads no table, so the caller brings both.
 * Prompts and tool tips don't come from the rows: they are cut from the string-table text of the
 * same id.
 */
#include "CommandTable.h"

#include "CommandIds.h"
#include "StringTable.h"
#include "TranslatedText.h"

#include <algorithm>

namespace {

using M = CommandMenu;
using R = EnableRule;

// Each row gives id, menu, text, rule and keys, then optionally the separator flag and the
// disambiguation. A row that needs the last one must spell out the flag before it, as the two
// centre alignments do with false. Their Chinese texts are equal, so the word in the row has to
// match the word in the KQ_TRANSLATE_NOOP3 mark, or the translation is not found under it. The
// recent-file rows count up from ID_FILE_MRU_FILE1, because the RecentFile rule turns the distance
// from that id into a list position.
const std::vector<CommandInfo> kCommands = {
    {ID_FILE_NEW_PROJECT, M::File, KQ_TRANSLATE_NOOP("CommandTable", "新建工程(&N)   Ctrl+N"), R::Always, "Ctrl+N"},
    {ID_FILE_OPEN_PROJECT, M::File, KQ_TRANSLATE_NOOP("CommandTable", "打开工程(&O)...Ctrl+O"), R::Always, "Ctrl+O"},
    {ID_FILE_CLOSE_PROJECT, M::File, KQ_TRANSLATE_NOOP("CommandTable", "关闭工程(&E)   Ctrl+E"), R::ProjectOpen,
     "Ctrl+E"},
    {ID_FILE_SAVE_PROJECT, M::File, KQ_TRANSLATE_NOOP("CommandTable", "保存工程(&S)   Ctrl+S"), R::ProjectOpen,
     "Ctrl+S", true},
    {ID_FILE_SAVE_PROJECT_AS, M::File, KQ_TRANSLATE_NOOP("CommandTable", "工程另存为(&A)"), R::ProjectOpen, ""},
    // The recent-file entries show the file names; these are their texts
    // until the list fills them.
    {ID_FILE_MRU_FILE1, M::File, "&1", R::RecentFile, "", true},
    {ID_FILE_MRU_FILE1 + 1, M::File, "&2", R::RecentFile, ""},
    {ID_FILE_MRU_FILE1 + 2, M::File, "&3", R::RecentFile, ""},
    {ID_FILE_MRU_FILE4, M::File, "&4", R::RecentFile, ""},

    {ID_EDIT_CUT, M::Edit, KQ_TRANSLATE_NOOP("CommandTable", "剪切(&T)\tCtrl+X"), R::Selected1, "Ctrl+X;Shift+Del"},
    {ID_EDIT_COPY, M::Edit, KQ_TRANSLATE_NOOP("CommandTable", "复制(&C)\tCtrl+C"), R::Selected1, "Ctrl+C;Ctrl+Ins"},
    {ID_EDIT_PASTE, M::Edit, KQ_TRANSLATE_NOOP("CommandTable", "粘贴(&P)\tCtrl+V"), R::CanPaste, "Ctrl+V;Shift+Ins"},
    {ID_EDIT_DELETE, M::Edit, KQ_TRANSLATE_NOOP("CommandTable", "删除(&D)\tCtrl+D"), R::Selected1, "Ctrl+D"},
    {ID_EDIT_SELECT_ALL, M::Edit, KQ_TRANSLATE_NOOP("CommandTable", "全选(&A)\tCtrl+A"), R::ScreenHasElements, "Ctrl+A",
     true},
    {ID_EDIT_SELECT_NONE, M::Edit, KQ_TRANSLATE_NOOP("CommandTable", "全不选(&E) ESC"), R::Selected1, "Esc"},
    // The canvas has no undo: the keys reach a command that never runs.
    {ID_EDIT_UNDO, M::None, nullptr, R::Never, "Alt+Backspace;Ctrl+Z"},
    {ID_EDIT_REDO, M::None, nullptr, R::Never, ""},

    {ID_INSERT_LAMP, M::Insert, KQ_TRANSLATE_NOOP("CommandTable", "指示灯(&L)"), R::ScreenCurrent, ""},
    {ID_INSERT_FUNCKEY, M::Insert, KQ_TRANSLATE_NOOP("CommandTable", "功能键(&F)"), R::ScreenCurrent, ""},
    {ID_INSERT_STATIC_TEXT, M::Insert, KQ_TRANSLATE_NOOP("CommandTable", "静态文本(&T)"), R::ScreenCurrent, ""},
    {ID_INSERT_DYNAMIC_TEXT, M::Insert, KQ_TRANSLATE_NOOP("CommandTable", "动态文本(&D)"), R::ScreenCurrent, ""},
    {ID_INSERT_REGISTER, M::Insert, KQ_TRANSLATE_NOOP("CommandTable", "数值元件(&R)"), R::ScreenCurrent, ""},
    {ID_INSERT_BAR, M::Insert, KQ_TRANSLATE_NOOP("CommandTable", "棒状图(&B)"), R::ScreenCurrent, ""},
    {ID_INSERT_TREND, M::Insert, KQ_TRANSLATE_NOOP("CommandTable", "趋势图(&Q)"), R::ScreenCurrent, ""},
    {ID_INSERT_PICTURE, M::Insert, KQ_TRANSLATE_NOOP("CommandTable", "图片(&P)"), R::ScreenCurrent, ""},
    {ID_INSERT_ASCII, M::Insert, KQ_TRANSLATE_NOOP("CommandTable", "ASCII字串(&A)"), R::ScreenCurrent, ""},
    {ID_INSERT_EVENT_LIST, M::Insert, KQ_TRANSLATE_NOOP("CommandTable", "报警显示元件(&E)"), R::ScreenCurrent, ""},

    {ID_NEW_FRAME, M::Screen, KQ_TRANSLATE_NOOP("CommandTable", "新建画面(&N)"), R::ProjectOpen, ""},
    {ID_COPY_FRAME, M::Screen, KQ_TRANSLATE_NOOP("CommandTable", "复制画面(&C)"), R::ScreenCurrent, ""},
    {ID_DELETE_FRAME, M::Screen, KQ_TRANSLATE_NOOP("CommandTable", "删除画面(&D)"), R::ScreenCurrent, ""},

    {ID_MOVE_LEFT, M::Arrange, KQ_TRANSLATE_NOOP("CommandTable", "左移"), R::Selected1, ""},
    {ID_MOVE_RIGHT, M::Arrange, KQ_TRANSLATE_NOOP("CommandTable", "右移"), R::Selected1, ""},
    {ID_MOVE_UP, M::Arrange, KQ_TRANSLATE_NOOP("CommandTable", "上移"), R::Selected1, ""},
    {ID_MOVE_DOWN, M::Arrange, KQ_TRANSLATE_NOOP("CommandTable", "下移"), R::Selected1, ""},
    {ID_BRING_TO_FRONT, M::Arrange, KQ_TRANSLATE_NOOP("CommandTable", "置前"), R::Selected1, "Ctrl+L", true},
    {ID_SEND_TO_BACK, M::Arrange, KQ_TRANSLATE_NOOP("CommandTable", "置后"), R::Selected1, ""},
    {ID_ALIGN_LEFT, M::Arrange, KQ_TRANSLATE_NOOP("CommandTable", "左对齐"), R::Selected2, "", true},
    {ID_ALIGN_HCENTER, M::Arrange, KQ_TRANSLATE_NOOP3("CommandTable", "中间对齐", "horizontal"), R::Selected2, "", false,
     "horizontal"},
    {ID_ALIGN_RIGHT, M::Arrange, KQ_TRANSLATE_NOOP("CommandTable", "右对齐"), R::Selected2, ""},
    {ID_ALIGN_TOP, M::Arrange, KQ_TRANSLATE_NOOP("CommandTable", "上对齐"), R::Selected2, ""},
    {ID_ALIGN_VCENTER, M::Arrange, KQ_TRANSLATE_NOOP3("CommandTable", "中间对齐", "vertical"), R::Selected2, "", false,
     "vertical"},
    {ID_ALIGN_BOTTOM, M::Arrange, KQ_TRANSLATE_NOOP("CommandTable", "下对齐"), R::Selected2, ""},
    {ID_SPACE_HORIZONTAL, M::Arrange, KQ_TRANSLATE_NOOP("CommandTable", "水平等间隔"), R::Selected3, "", true},
    {ID_SPACE_VERTICAL, M::Arrange, KQ_TRANSLATE_NOOP("CommandTable", "垂直等间隔"), R::Selected3, ""},
    {ID_CENTER_HORIZONTAL, M::Arrange, KQ_TRANSLATE_NOOP("CommandTable", "水平居中"), R::Selected1, "", true},
    {ID_CENTER_VERTICAL, M::Arrange, KQ_TRANSLATE_NOOP("CommandTable", "垂直居中"), R::Selected1, ""},
    {ID_CENTER_BOTH, M::Arrange, KQ_TRANSLATE_NOOP("CommandTable", "水平和垂直均居中"), R::Selected1, ""},

    {ID_SHOW_LABELS, M::Settings, KQ_TRANSLATE_NOOP("CommandTable", "元件标签(&V)"), R::ProjectOpen, ""},
    {ID_GLOBAL_SETTINGS, M::Settings, KQ_TRANSLATE_NOOP("CommandTable", "全局设置(&S)"), R::ProjectOpen, "", true},
    {ID_ALARM_SETTINGS, M::Settings, KQ_TRANSLATE_NOOP("CommandTable", "报警设置(&E)"), R::ProjectOpen, ""},
    {ID_LANGUAGE_SETTINGS, M::Settings, KQ_TRANSLATE_NOOP("CommandTable", "语言设置(&L)"), R::ProjectOpen, ""},
    {ID_DATA_TRANSFER_SETTINGS, M::Settings, KQ_TRANSLATE_NOOP("CommandTable", "数据传输设置(&T)"), R::ProjectOpen, ""},
    {ID_COMM_SETTINGS, M::Settings, KQ_TRANSLATE_NOOP("CommandTable", "通讯设置(&C)"), R::ProjectOpen, "Ctrl+P", true},
    {ID_SWAP_COM_PORTS, M::Settings, KQ_TRANSLATE_NOOP("CommandTable", "交换串口(&P)"), R::ProjectOpen, ""},

    {ID_SIMULATE, M::Tools, KQ_TRANSLATE_NOOP("CommandTable", "离线模拟(&S)"), R::ProjectOpen, ""},
    {ID_DOWNLOAD, M::Tools, KQ_TRANSLATE_NOOP("CommandTable", "下载(&D)"), R::ProjectOpen, "Alt+D"},

    {ID_APP_ABOUT, M::Help, KQ_TRANSLATE_NOOP("CommandTable", "关于ZORVEK QW7400(&A)..."), R::Always, ""},
    {ID_USER_MANUAL, M::Help, KQ_TRANSLATE_NOOP("CommandTable", "使用手册(&M)"), R::Always, ""},

    // On no menu: keys only.
    {ID_COMPILE_AND_SHOW, M::None, nullptr, R::ProjectOpen, "Alt+C"},
    {ID_MISSION, M::None, nullptr, R::Always, "Ctrl+U;Alt+U"},
    {ID_IMPORT_OLD_PROJECT, M::None, nullptr, R::NoProject, "Ctrl+H"},
    {ID_PC_COM_PORT, M::None, nullptr, R::ProjectOpen, "Ctrl+Q"},
    // The alarm list's row menu.
    {ID_ALARM_MODIFY, M::None, KQ_TRANSLATE_NOOP("CommandTable", "修改(&M)"), R::Always, ""},
    {ID_ALARM_DELETE, M::None, KQ_TRANSLATE_NOOP("CommandTable", "删除(&D)"), R::Always, ""},
};

// The order here also fixes the pictures: ToolBarImageIndex counts the nonzero entries, so a
// button put in the middle moves the image index of every button after it. The image strip must
// change with it. Adding or removing a 0 moves no image.
const std::vector<unsigned> kMainToolBarButtons = {
    2,     32794, 32793, 0,     57635, 57634, 57637, 32805, 0,     32719, 32720, 32777,
    32799, 32800, 32780, 32781, 32804, 32857, 32860, 0,     32801, 32802, 32803, 0,
    32834, 0,     32786, 32787, 32783, 32869, 0,     32795, 32865, 0,     32864, 32788};
const std::vector<unsigned> kAlignToolBarButtons = {32784, 32785, 32825, 32827, 0,     32797, 32798,
                                                    0,     32808, 32809, 32810, 32811, 32812, 32813,
                                                    0,     32815, 32816, 0,     32822, 32823, 32824};

// Eighteen entries make five rows when wrapped at four: four full rows of two buttons and two
// separators, then the last pair, which needs no separators after it.
const std::vector<unsigned> kElementToolBarButtons = {32719, 32720, 0, 0, 32777, 32799, 0, 0, 32800, 32780, 0, 0,
                                                      32781, 32804, 0, 0, 32857, 32860};

// Indexed by the value of CommandMenu, so the order must follow the enum. The first entry holds
// the place of None, which puts File at 1 and Help at 8.
const char* const kMenuTitles[] = {"",
                                   KQ_TRANSLATE_NOOP("CommandTable", "文件(&F)"),
                                   KQ_TRANSLATE_NOOP("CommandTable", "编辑(&E)"),
                                   KQ_TRANSLATE_NOOP("CommandTable", "插入(&I)"),
                                   KQ_TRANSLATE_NOOP("CommandTable", "画面(&R)"),
                                   KQ_TRANSLATE_NOOP("CommandTable", "排列(&A)"),
                                   KQ_TRANSLATE_NOOP("CommandTable", "设置(&S)"),
                                   KQ_TRANSLATE_NOOP("CommandTable", "工具(&T)"),
                                   KQ_TRANSLATE_NOOP("CommandTable", "帮助(&H)")};

// Counted in UTF-16 units, as ToolTipFromText measures a std::u16string.
constexpr int kMaxToolTipLength = 79;

} // namespace

// Decides from its arguments alone. The id matters only to RecentFile, where one rule serves
// several commands; the other rules give the same answer for any id.
bool IsCommandEnabled(EnableRule rule, unsigned id, const CommandState& state)
{
    switch (rule) {
    case EnableRule::Always:
        return true;
    case EnableRule::ProjectOpen:
        return state.projectOpen;
    case EnableRule::NoProject:
        return !state.projectOpen;
    case EnableRule::ScreenCurrent:
        return state.screenCurrent;
    case EnableRule::ScreenHasElements:
        // Both parts are needed: an element count without a current screen does not enable the
        // command.
        return state.screenCurrent && state.screenElements > 0;
    case EnableRule::Selected1:
        return state.selected >= 1;
    case EnableRule::Selected2:
        return state.selected >= 2;
    case EnableRule::Selected3:
        return state.selected >= 3;
    case EnableRule::CanPaste:
        return state.screenCurrent && state.clipboardHasElements;
    case EnableRule::RecentFile:
        // The range check comes first because the ids are unsigned: a smaller id would wrap round
        // in the subtraction. With recentFiles at 2, the first two entries give 0 < 2 and 1 < 2
        // and are enabled, while the third gives 2 < 2 and is not.
        return id >= ID_FILE_MRU_FILE1 && id <= ID_FILE_MRU_FILE4 &&
               static_cast<int>(id - ID_FILE_MRU_FILE1) < state.recentFiles;
    case EnableRule::Never:
        // Leaves the switch for the shared false below, which also answers a value that no case
        // names.
        break;
    }
    return false;
}

const std::vector<CommandInfo>& Commands()
{
    return kCommands;
}

// Searches from the top, so if an id stood in two rows the first would win. The pointer leads into
// the constant table, which is never resized, so callers may keep it while the program runs and
// must not free it.
const CommandInfo* FindCommand(unsigned id)
{
    const auto it = std::find_if(kCommands.begin(), kCommands.end(), [id](const CommandInfo& c) { return c.id == id; });
    return it == kCommands.end() ? nullptr : &*it;
}

const std::vector<unsigned>& ToolBarButtons(unsigned toolbar)
{
    // Static because the function returns a reference, which must outlive the call.
    static const std::vector<unsigned> none;
    switch (toolbar) {
    case kMainToolBar:
        return kMainToolBarButtons;
    case kAlignToolBar:
        return kAlignToolBarButtons;
    case kElementToolBar:
        return kElementToolBarButtons;
    default:
        // An unknown toolbar gets an empty list rather than an error, so ToolBarImageIndex finds
        // no button in it and returns -1.
        return none;
    }
}

// Walks the button order and counts only real buttons. On the main toolbar 57635 is the fifth
// entry, but one separator stands before it, so its image index is 3 and not 4.
int ToolBarImageIndex(unsigned toolbar, unsigned id)
{
    if (id == 0)
        return -1;
    int image = 0;
    for (unsigned button : ToolBarButtons(toolbar)) {
        if (button == 0)
            continue;
        if (button == id)
            return image;
        ++image;
    }
    return -1;
}

CString CommandMenuText(unsigned id)
{
    const CommandInfo* info = FindCommand(id);
    // An unknown id and a row without menu text, such as a command reached by keys only, both give
    // an empty string. The disambiguation goes along so that the two equal alignment texts can be
    // translated differently.
    return info && info->menuText ? TranslatedText("CommandTable", info->menuText, info->menuTextDisambiguation) : CString();
}

CString MenuTitle(CommandMenu menu)
{
    // The value is used as an index without a range check, so it must be one of the named menus.
    return TranslatedText("CommandTable", kMenuTitles[static_cast<unsigned>(menu)]);
}

// Cuts at the first newline only; a later one stays in the tip. "Save\nSave the project" gives
// "Save the project". A text that ends with its only newline gives an empty tip.
CString ToolTipFromText(const CString& text)
{
    const std::u16string& s = text.Str();
    const size_t newline = s.find(u'\n');
    std::u16string tip = newline == std::u16string::npos ? s : s.substr(newline + 1);
    // Shorter tips are left alone, since resize would pad them up to the limit with null
    // characters. A tip of 85 units loses its last 6.
    if (tip.size() > kMaxToolTipLength)
        tip.resize(kMaxToolTipLength);
    return CString(std::move(tip));
}

CString ToolTipText(unsigned id)
{
    // Id 0 marks a separator in the button orders, so it is answered here without asking the
    // string table.
    return id == 0 ? CString() : ToolTipFromText(LoadStringId(id));
}

CString StatusPromptText(unsigned id)
{
    const std::u16string& s = LoadStringId(id).Str();
    // Without a newline find returns npos, and substr then takes the whole text, so such a text
    // serves as both prompt and tip. Unlike the tip, the prompt has no length limit.
    return CString(s.substr(0, s.find(u'\n')));
}
