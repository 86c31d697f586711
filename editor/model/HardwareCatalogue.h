// The catalogue of panel models: one entry per readable file in
// lib/hardware beside the program, sorted by model id. It is read on first
// use and kept by the editor context; while no file could be read, every
// use scans again.
#pragma once

#include "CString.h"

#include <vector>

struct HardwareCatalogEntry {
    int m_nId = 0;
    CString m_strPath;        // full path of the model file
    CString m_strDescription; // the file's "discription"
};

// Fills the catalogue when it is empty.
void ScanHardwareCatalogue();
// The catalogue, scanned first when empty.
const std::vector<HardwareCatalogEntry>& GetHardwareCatalogue();
// The file of the first entry with that model id; empty when none has it.
CString FindHardwarePath(int id);
// Appends each entry's description in catalogue order, so that a list
// index is a catalogue index.
void FillHardwareDescriptions(std::vector<CString>& descriptions);
// The folder of the model files, with a trailing '/'.
CString GetHardwareFolder();
