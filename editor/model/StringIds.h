// The ids of the string-table texts the editor's model shows or writes
// (StringTable.h loads them in the user's language). One place, so that a
// text is found by its name and no id is written as a bare number.
#pragma once

inline constexpr unsigned kIdsAlarmContent = 273;        // "报警内容": the alarm text on sample lines
inline constexpr unsigned kIdsOpenProjectFailed = 61281; // "打开工程失败"
inline constexpr unsigned kIdsNewerProject = 61282;      // made by a newer program
inline constexpr unsigned kIdsPackageFailed = 61284;     // "制作下载文件包失败！"
inline constexpr unsigned kIdsUntitled = 61443;          // "无标题"
inline constexpr unsigned kIdsAskToSave = 61699;         // "是否保存对%s的更改？"
