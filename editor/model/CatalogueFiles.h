// Finding the catalogue files beside the program.
#pragma once

#include "CString.h"

#include <vector>

// The program folder followed by `name` ("lib/plc/index.CFG"), matched
// without regard to case when the exact name is not on disk.
CString CatalogueFile(const CString& name);
// The names of the "*.CFG" files of a folder (the extension in any case), in
// name order, so that entries with equal ids keep the same order everywhere.
// Empty when the folder cannot be read.
std::vector<CString> ListCfgFiles(const CString& folder);
