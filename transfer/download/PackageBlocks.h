// A part goes to the panel in blocks numbered with 16-bit indexes, so a part
// that needs more blocks than they number can never be sent. The whole
// package is held to that before a download sends anything, and when the
// dialog opens a package, so such a package is refused before a panel is
// needed.
#pragma once

#include "CString.h"

#include <cstdint>

class CPackage;

// Why a link whose frames hold at most `maxBlock` bytes carries no block with
// data; empty when it does.
CString LinkBlocksProblem(int maxBlock);
// Why the part `name` of `length` bytes cannot be sent over that link,
// naming it, its size and the blocks it needs; empty when it can.
CString PartBlocksProblem(const CString& name, uint32_t length, int maxBlock);
// The problem of the first part of the package (the user data, each driver
// entry, each firmware entry) that cannot be sent over that link; empty when
// every part can.
CString PackageBlocksProblem(const CPackage& package, int maxBlock);
