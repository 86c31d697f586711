// The PLC protocol catalogue: the manufacturers listed in lib/plc/index.CFG
// beside the program and, for each, the protocol files in its folder.
//
// The catalogue is read once, on first use, and kept by the editor context
// (a fresh context reads it again).
#pragma once

#include "CString.h"

#include <map>
#include <vector>

class CPLCConfig;

struct PLCLibEntry {
    int m_nId = 0;
    CString m_strName; // the file's "PLCName"
    CString m_strPath; // full path of the protocol file
};

struct PLCManufacturer {
    CString m_strDescription;
    CString m_strDir;
    std::vector<PLCLibEntry> m_Entries; // sorted by id, stably
};

class CPLCLibrary {
public:
    // Reads the index and every manufacturer's folder.
    CPLCLibrary();

    const std::vector<PLCManufacturer>& Manufacturers() const { return m_Manufacturers; }
    // The protocol file of that id; empty when no file has it.
    CString FindPath(int id) const;

private:
    void LoadIndex();
    void ScanManufacturer(const CString& plcFolder, PLCManufacturer& manufacturer);

    std::vector<PLCManufacturer> m_Manufacturers;
    std::map<int, CString> m_PathById; // over all manufacturers; the file read last wins
};

// The editor context's catalogue; the first call reads it.
CPLCLibrary& GetPLCLibrary();

// Appends every manufacturer's description, in index order.
void GetPLCManufacturers(std::vector<CString>& names);
// Appends the names of manufacturer i's protocols in entry order; nothing for
// an index outside the list.
void GetPLCNames(int manufacturer, std::vector<CString>& names);
// The path of entry j of manufacturer i; empty outside the lists.
CString GetPLCCfgPath(int manufacturer, int entry);
// The driver file of that protocol for port n: the protocol file's path
// without ".CFG", then "_n.bin", in the same folder (the file on disk when
// one matches without regard to case). Empty outside the lists.
CString GetPLCProtocolFile(int manufacturer, int entry, int port);
// The first entry with that id, searching manufacturers and then entries in
// order; false when no entry has it.
bool FindPLCInLibrary(int id, int& manufacturer, int& entry);
// Loads the protocol of that id into `config`. When the id is not in the
// catalogue or its file does not load, `config` is emptied (it must never
// keep another protocol's register types) and the result is false.
bool LoadPLCConfig(CPLCConfig& config, int id);
