// The recent-file list of the File menu: at most four project paths, the
// most recently opened or saved first. A path added again moves to the top;
// the oldest falls off the end. The list lives in the user's settings file
// (an INI file, group "Recent File List", keys File1 to File4: the path's
// text, or its bytes when its name is not UTF-8, so it reopens) and is
// written on every change, so a crash loses nothing the user has seen. A
// settings file that is not a regular file of a sensible size is left
// alone: the list starts empty and is not written. Where the file cannot be
// written (its folder cannot be made, the user may not write it) the list
// goes on in memory only. Either way the reason goes to stderr, once.
#pragma once

#include "CString.h"

#include <QString>

#include <optional>
#include <vector>

class CRecentFileList {
public:
    static constexpr int kSize = 4;
    // Longest menu text of an entry, in characters.
    static constexpr int kDisplayLength = 260;

    // The list kept in `settingsFile` (an empty path: no settings file is
    // known, which is said on stderr); with no file at all, a list kept
    // nowhere: nothing is read or written (a run without a user).
    explicit CRecentFileList(std::optional<CString> settingsFile);

    // <config folder>/KQconfig/KQconfig.conf, the config folder being the
    // user's at the time of the call, found by the bytes of the environment
    // (UserConfigFolder: $XDG_CONFIG_HOME, else ~/.config); empty when
    // neither names one.
    static CString DefaultSettingsFile();

    // Puts `path` (made absolute) at the top.
    void Add(const CString& path);
    void Remove(const CString& path);
    const std::vector<CString>& Entries() const { return m_entries; }
    int Count() const { return static_cast<int>(m_entries.size()); }
    // Entry `index` (0 = most recent); empty outside the list.
    CString Entry(int index) const;
    // The menu text of entry `index`: "&<n> <path>", the path cut in the
    // middle when longer than kDisplayLength.
    QString MenuText(int index) const;

    // Empty for a list kept nowhere.
    const CString& SettingsFile() const { return m_file; }
    // Why the settings file is left alone; empty while it is used.
    const CString& Problem() const { return m_problem; }

private:
    void Load();
    void Save();
    // Leaves the settings file alone from now on, saying why on stderr.
    void GiveUp(const CString& reason);

    bool m_kept = true;
    CString m_file;
    CString m_problem;
    std::vector<CString> m_entries;
};
