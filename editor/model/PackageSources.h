// The files the download package of a project is made of: the project's
// compile file, the protocol drivers of ports 0 and 1 (only those two reach
// the panel) and the firmware of the project's model.
#pragma once

#include "PackageWriter.h"

class CKQ820Project;

// The driver entries a package holds: ports 0 and 1.
inline constexpr int kPackageDriverCount = 2;

// Fills `sources` for the project, with the model's firmware taken from the
// editor-wide hardware description (the project must be the published one).
// A used port whose protocol is not in the catalogue is reported and gives
// false.
bool GetPackageSources(const CKQ820Project& project, PackageSources& sources);
