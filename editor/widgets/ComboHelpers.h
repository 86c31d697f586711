// Combo-box helpers of the pages and dialogs. Like the combo boxes they
// stand for, filling or selecting by program tells nobody: every helper
// blocks the combo's signals, so a page that fills itself writes nothing
// back (pages react to the user with QComboBox::activated).
#pragma once

#include "CString.h"

#include <cstdint>
#include <vector>

class QComboBox;

// Selects the first entry that begins with `text` (case-insensitive), else
// entry 0.
void ComboSelectString(QComboBox* combo, const CString& text);
// Selects `index`, or 0 when it is out of range.
void ComboSelectIndex(QComboBox* combo, int index);
// The index of the first text of `texts` that is an entry (whole text,
// case-insensitive); -1 when none is.
int ComboFindFirstOf(QComboBox* combo, const std::vector<CString>& texts);
// Selects the first entry whose item data is `value`, else entry 0.
void ComboSelectByData(QComboBox* combo, int value);
// The selection's text (empty when none) and item data (`fallback` when none).
CString ComboGetSelText(QComboBox* combo);
int ComboGetSelData(QComboBox* combo, int fallback);
// A combo that sorts its entries as they are added (set once, before filling).
void SetComboSorted(QComboBox* combo, bool sorted);
// Adds a text: at the end, or in order when the combo sorts (case-insensitive).
int ComboAddString(QComboBox* combo, const CString& text);
// Adds every text: at the end in list order (keepOrder), or with
// ComboAddString.
void ComboFillFromList(QComboBox* combo, const std::vector<CString>& list, bool keepOrder);
// Empties the combo, then adds every text at the end in list order: the list
// holds these texts only, however often it is filled.
void ComboRefillFromList(QComboBox* combo, const std::vector<CString>& list);

// Fillers over the open project and the current model. Each empties the combo
// first.
// The number ("%d") of every screen of the open project, in project order.
void FillFrameCombo(QComboBox* combo);
// The key texts of the current model with their key ids as item data; with
// `onlyWithId` only keys whose id is not 0.
void FillComboFromGlobalList(QComboBox* combo, bool onlyWithId);
// "%d %s" (1-based number, language name) for each language of the open
// project, then ComboSelectIndex(selection).
void FillLanguageCombo(QComboBox* combo, int selection);
// The font families of the language's character set; entry 0 selected.
void FillFontCombo(QComboBox* combo, uint16_t langId);
// FillFontCombo for language `index` of the project, then SelectFontInCombo.
void FillFontComboSelect(QComboBox* combo, int index, const CString& face);
// FillFontComboSelect with the language's own face.
void FillFontComboForLanguage(QComboBox* combo, int index);
// Selects the face (FindFontEntry: the entry beginning with the face, else
// with one of its full names, else entry 0).
void SelectFontInCombo(QComboBox* combo, const CString& face);
void SelectFontInComboOrFallback(QComboBox* combo, const CString& face, const CString& fallback);
