// What the pages of text elements and the alarm list share: the character
// size choices and the questions asked before a change loses characters.
#pragma once

#include "CString.h"

class QComboBox;

// The question ids: strings 263 and 264 carry the same text; the static text
// and the alarm list ask 263, the dynamic text 264.
inline constexpr unsigned kIdsDropWideChars = 263;        // "所有非英文字符将丢失，是否继续？"
inline constexpr unsigned kIdsDropWideCharsStates = 264;  // the same text
inline constexpr unsigned kIdsCutTooWideText = 61273;     // "字符串长度越界，多余字符将被截断。是否继续？"

// Adds the five character sizes, entry = size index: "8(仅限英文)", "12",
// "16", "24", "32".
void AddTextSizeItems(QComboBox* combo);

// True when the change may go on: nothing is lost (no character of code
// 128 or above in `text`), or the user answers Yes to question `id`.
bool AcceptLossOfWideChars(const CString& text, unsigned id);
// The text no longer fits: true when the user answers Yes to 61273.
bool AcceptCutTooWideText();
