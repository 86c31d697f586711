// The editor's command ids: menu items, toolbar buttons and keys carry them.
#pragma once

// Gives each command one distinct number, to be passed as the unsigned argument of RunMainCommand
// or carried by a menu item, button or key. The ids stand in groups by purpose, but the numbers
// follow no such order: compare for equality, and test a range only where a run is noted as
// unbroken. A new id must not reuse a number from another group.
inline constexpr unsigned ID_FILE_NEW_PROJECT = 2;
inline constexpr unsigned ID_FILE_OPEN_PROJECT = 32794;
inline constexpr unsigned ID_FILE_CLOSE_PROJECT = 32826;
inline constexpr unsigned ID_FILE_SAVE_PROJECT = 32793;
inline constexpr unsigned ID_FILE_SAVE_PROJECT_AS = 32792;
// Four consecutive ids, one per recent file: the slot is the command minus this id, so 57618 is
// slot 2.
inline constexpr unsigned ID_FILE_MRU_FILE1 = 57616; // ... 57619
inline constexpr unsigned ID_FILE_MRU_FILE4 = 57619;
inline constexpr unsigned ID_SHOW_LABELS = 32834;
inline constexpr unsigned ID_GLOBAL_SETTINGS = 32786;
inline constexpr unsigned ID_ALARM_SETTINGS = 32787;
inline constexpr unsigned ID_LANGUAGE_SETTINGS = 32783;
inline constexpr unsigned ID_DATA_TRANSFER_SETTINGS = 32869;
inline constexpr unsigned ID_COMM_SETTINGS = 32795;
inline constexpr unsigned ID_SWAP_COM_PORTS = 32865;
inline constexpr unsigned ID_SIMULATE = 32864;
inline constexpr unsigned ID_DOWNLOAD = 32788;
inline constexpr unsigned ID_COMPILE_AND_SHOW = 32831;
inline constexpr unsigned ID_MISSION = 32832;
inline constexpr unsigned ID_IMPORT_OLD_PROJECT = 32838;
inline constexpr unsigned ID_PC_COM_PORT = 32796;
inline constexpr unsigned ID_ALARM_MODIFY = 32854;
inline constexpr unsigned ID_ALARM_DELETE = 32855;
inline constexpr unsigned ID_APP_ABOUT = 57664;
inline constexpr unsigned ID_USER_MANUAL = 32866;

// Not a closed range: ID_EDIT_DELETE (32805), for one, lies between ID_INSERT_PICTURE and
// ID_INSERT_ASCII.
inline constexpr unsigned ID_INSERT_LAMP = 32719;
inline constexpr unsigned ID_INSERT_FUNCKEY = 32720;
inline constexpr unsigned ID_INSERT_STATIC_TEXT = 32777;
inline constexpr unsigned ID_INSERT_DYNAMIC_TEXT = 32799;
inline constexpr unsigned ID_INSERT_REGISTER = 32800;
inline constexpr unsigned ID_INSERT_BAR = 32780;
inline constexpr unsigned ID_INSERT_TREND = 32781;
inline constexpr unsigned ID_INSERT_PICTURE = 32804;
inline constexpr unsigned ID_INSERT_ASCII = 32857;
inline constexpr unsigned ID_INSERT_EVENT_LIST = 32860;

inline constexpr unsigned ID_EDIT_COPY = 57634;
inline constexpr unsigned ID_EDIT_CUT = 57635;
inline constexpr unsigned ID_EDIT_DELETE = 32805;
inline constexpr unsigned ID_EDIT_PASTE = 57637;
inline constexpr unsigned ID_EDIT_UNDO = 57643;
inline constexpr unsigned ID_EDIT_REDO = 57644;
inline constexpr unsigned ID_EDIT_SELECT_ALL = 57642;
inline constexpr unsigned ID_EDIT_SELECT_NONE = 32863;
// The four moves are two pairs, and ID_FILE_CLOSE_PROJECT (32826) lies between up and down, so a
// range test over them would catch it.
inline constexpr unsigned ID_MOVE_LEFT = 32784;
inline constexpr unsigned ID_MOVE_RIGHT = 32785;
inline constexpr unsigned ID_MOVE_UP = 32825;
inline constexpr unsigned ID_MOVE_DOWN = 32827;
inline constexpr unsigned ID_BRING_TO_FRONT = 32797;
inline constexpr unsigned ID_SEND_TO_BACK = 32798;
// The six alignments run unbroken from 32808 to 32813.
inline constexpr unsigned ID_ALIGN_LEFT = 32808;
inline constexpr unsigned ID_ALIGN_HCENTER = 32809;
inline constexpr unsigned ID_ALIGN_RIGHT = 32810;
inline constexpr unsigned ID_ALIGN_TOP = 32811;
inline constexpr unsigned ID_ALIGN_VCENTER = 32812;
inline constexpr unsigned ID_ALIGN_BOTTOM = 32813;
inline constexpr unsigned ID_SPACE_HORIZONTAL = 32815;
inline constexpr unsigned ID_SPACE_VERTICAL = 32816;
// The three centerings are consecutive, 32822 to 32824.
inline constexpr unsigned ID_CENTER_HORIZONTAL = 32822;
inline constexpr unsigned ID_CENTER_VERTICAL = 32823;
inline constexpr unsigned ID_CENTER_BOTH = 32824;

// Consecutive, but wedged between ID_INSERT_REGISTER (32800) and ID_INSERT_PICTURE (32804).
inline constexpr unsigned ID_NEW_FRAME = 32801;
inline constexpr unsigned ID_COPY_FRAME = 32802;
inline constexpr unsigned ID_DELETE_FRAME = 32803;
