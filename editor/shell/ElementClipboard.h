// The element clipboard on the system clipboard: the archive bytes under a
// private type of this program. Elements put there outlive the project and
// the program (while a clipboard manager keeps them); releasing them on
// closing a project leaves whatever another program put there since.
#pragma once

#include "ByteArray.h"

#include <optional>

// The private type the bytes travel under.
extern const char kElementClipboardMimeType[];

// Replaces the clipboard's contents with the bytes.
void PutElementClipboardBytes(const CByteArray& bytes);
// The bytes under the private type; nothing when there are none.
std::optional<CByteArray> GetElementClipboardBytes();
bool ClipboardHasElements();
// Clears the clipboard only while it still holds this program's data.
void ReleaseOwnElementClipboard();
