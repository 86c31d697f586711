// Little-endian fields of image records used in place (LoadU16, LoadU32):
// the platform's readers, beside its writers.
#pragma once

#include "ByteArray.h"
