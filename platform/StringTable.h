// Texts of the user interface by id. The Chinese texts are compiled in; they
// are shown in the interface language through the program's translator (see
// TranslatedText.h).
#pragma once

#include "CString.h"

// The text of `id`; empty when no table knows it.
CString LoadStringId(unsigned id);
