// The editor's commands as one table: for each command id its menu text and
// menu, its enable rule and its keys; the two toolbars' button orders. The
// menus, toolbars and keys are built from it (CommandActions.h), and the
// router (CommandRouter.h) checks the enable rule before any command runs,
// whether it comes from a menu, a button or a key.
//
// Texts:
// - The status-bar prompt and the tool tip of a command are the two halves of
//   the string-table text with the command's id ("prompt\ntip").
// - A menu text or menu title is the table's Chinese text, shown through the
//   translation of the interface (context "CommandTable").
//
// To add a command: one row in CommandTable.cpp (and its "prompt\ntip" text
// in platform/StringsZh.inc), then a handler on the window that carries it
// (CCmdTarget::OnCommand).
//
// No Qt here: the rules are plain functions, tested as tables.
#pragma once

#include "CString.h"

#include <string_view>
#include <vector>

// When a command may run.
enum class EnableRule {
    Always,
    ProjectOpen,       // the active document holds a project
    NoProject,         // ... holds none
    ScreenCurrent,     // a screen is current
    ScreenHasElements, // the current screen has elements
    Selected1,         // at least one element selected
    Selected2,         // at least two
    Selected3,         // at least three
    CanPaste,          // a screen is current and the clipboard holds elements
    RecentFile,        // the recent-file entry of the command exists
    Never,
};

// What the enable rules look at.
struct CommandState {
    bool projectOpen = false;
    bool screenCurrent = false;
    int screenElements = 0;
    int selected = 0;
    bool clipboardHasElements = false;
    int recentFiles = 0; // entries of the recent-file list
};

bool IsCommandEnabled(EnableRule rule, unsigned id, const CommandState& state);

// The menus of the menu bar, in their order; None: on no menu.
enum class CommandMenu { None, File, Edit, Insert, Screen, Arrange, Settings, Tools, Help };

struct CommandInfo {
    unsigned id;
    CommandMenu menu;
    // The Chinese menu text ('&' mnemonic, '\t' key text) as UTF-8, marked for
    // translation; CommandMenuText gives it as shown.
    const char* menuText;
    EnableRule rule;
    const char* keys; // accelerator keys in Qt's portable text, ';' between; "" none
    bool separatorBefore = false; // in its menu
    // Tells apart two commands whose Chinese menu texts are equal (as given
    // with the text's mark); null for the others.
    const char* menuTextDisambiguation = nullptr;
};

// Every command, in menu order.
const std::vector<CommandInfo>& Commands();
// The row of `id`; null when the table has none.
const CommandInfo* FindCommand(unsigned id);

// Toolbar button orders; 0 stands for a separator.
inline constexpr unsigned kMainToolBar = 128;
inline constexpr unsigned kAlignToolBar = 169;
// The element toolbar beside the canvas: the ten insert commands, two to a
// row (two separators after each pair, so that wrapping every fourth entry
// gives the rows).
inline constexpr unsigned kElementToolBar = 149;
const std::vector<unsigned>& ToolBarButtons(unsigned toolbar);
// The index of the command's image in the toolbar's image strip (buttons
// counted without separators); -1 when the command has no button there.
int ToolBarImageIndex(unsigned toolbar, unsigned id);

// The menu text and menu title as shown (translated).
CString CommandMenuText(unsigned id);
CString MenuTitle(CommandMenu menu);

// The tool tip of a command: the string-table text of `id` after its first
// newline (the whole text when it has none), at most 79 characters; empty
// for id 0.
CString ToolTipText(unsigned id);
// The status-bar prompt: the text before the first newline.
CString StatusPromptText(unsigned id);
// The rule on a given text (for tests and for texts not in the table).
CString ToolTipFromText(const CString& text);
