/*
 * Fills the combo boxes of pages and dialogs and moves or reads their selection, turning CString
 * into QString on the way in and back on the way out. The fillers clear the combo, then draw on
 * the editor state's open project, the current hardware model or the font list; the selecting
 * functions end in SelectBlocked. Helpers call each other freely, because a nested QSignalBlocker
 * restores the state it found and so never unblocks a caller's combo early. A null combo is
 * accepted throughout.
 */
#include "ComboHelpers.h"

#include "EditorState.h"
#include "HMIFrame.h"
#include "KQ820Project.h"
#include "Languages.h"
#include "ProjectProcedures.h"
#include "QtText.h"
#include "SystemFonts.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QSignalBlocker>

namespace {

// Set by SetComboSorted and read by ComboAddString. An unset property reads as false, so a combo
// appends unless told otherwise.
const char* const kSortedProperty = "kqSorted";

// Positions in the result equal combo indexes, so an index found in this list can be selected
// directly.
std::vector<CString> Entries(const QComboBox* combo)
{
    std::vector<CString> entries;
    for (int i = 0; i < combo->count(); ++i)
        entries.push_back(FromQString(combo->itemText(i)));
    return entries;
}

void SelectBlocked(QComboBox* combo, int index)
{
    const QSignalBlocker blocker(combo);
    combo->setCurrentIndex(index);
}

} // namespace

void ComboSelectString(QComboBox* combo, const CString& text)
{
    if (!combo)
        return;
    const QString prefix = ToQString(text);
    for (int i = 0; i < combo->count(); ++i) {
        // The first prefix match wins, not the best one: with entries "10" and "1", the text "1"
        // selects "10".
        if (combo->itemText(i).startsWith(prefix, Qt::CaseInsensitive)) {
            SelectBlocked(combo, i);
            return;
        }
    }
    SelectBlocked(combo, combo->count() > 0 ? 0 : -1);
}

void ComboSelectIndex(QComboBox* combo, int index)
{
    if (!combo)
        return;
    // -1 counts as out of range too, so this cannot clear the selection of a filled combo; only an
    // empty one gets -1.
    if (index < 0 || index >= combo->count())
        index = combo->count() > 0 ? 0 : -1;
    SelectBlocked(combo, index);
}

int ComboFindFirstOf(QComboBox* combo, const std::vector<CString>& texts)
{
    if (!combo)
        return -1;
    // The order of `texts` decides, not that of the combo: {"B", "A"} against entries A, B gives
    // 1.
    for (const CString& text : texts) {
        const int index = combo->findText(ToQString(text), Qt::MatchFixedString);
        if (index >= 0)
            return index;
    }
    return -1;
}

void ComboSelectByData(QComboBox* combo, int value)
{
    if (!combo)
        return;
    for (int i = 0; i < combo->count(); ++i) {
        const QVariant data = combo->itemData(i);
        // Without the validity test an entry that has no data would read as 0 and match a `value`
        // of 0.
        if (data.isValid() && data.toInt() == value) {
            SelectBlocked(combo, i);
            return;
        }
    }
    SelectBlocked(combo, combo->count() > 0 ? 0 : -1);
}

CString ComboGetSelText(QComboBox* combo)
{
    return combo && combo->currentIndex() >= 0 ? FromQString(combo->currentText()) : CString();
}

int ComboGetSelData(QComboBox* combo, int fallback)
{
    if (!combo || combo->currentIndex() < 0)
        return fallback;
    const QVariant data = combo->currentData();
    // A selected entry without data also gives the fallback, not 0.
    return data.isValid() ? data.toInt() : fallback;
}

void SetComboSorted(QComboBox* combo, bool sorted)
{
    // Entries already in the combo are not reordered; ComboAddString relies on them being in
    // order.
    if (combo)
        combo->setProperty(kSortedProperty, sorted);
}

int ComboAddString(QComboBox* combo, const CString& text)
{
    if (!combo)
        return -1;
    const QSignalBlocker blocker(combo);
    const QString item = ToQString(text);
    int index = combo->count();
    if (combo->property(kSortedProperty).toBool()) {
        index = 0;
        // `<=` puts a text after its equals: adding "b" to a, B, c passes a and B and inserts at
        // index 2.
        while (index < combo->count() && combo->itemText(index).compare(item, Qt::CaseInsensitive) <= 0)
            ++index;
    }
    combo->insertItem(index, item);
    return index;
}

void ComboFillFromList(QComboBox* combo, const std::vector<CString>& list, bool keepOrder)
{
    if (!combo)
        return;
    // Qt can make the first entry added to an empty combo current, which would signal, so the
    // block spans the whole loop.
    const QSignalBlocker blocker(combo);
    for (const CString& text : list) {
        if (keepOrder)
            combo->addItem(ToQString(text));
        else
            ComboAddString(combo, text);
    }
}

void ComboRefillFromList(QComboBox* combo, const std::vector<CString>& list)
{
    if (!combo)
        return;
    const QSignalBlocker blocker(combo);
    combo->clear();
    ComboFillFromList(combo, list, true);
}

void FillFrameCombo(QComboBox* combo)
{
    if (!combo)
        return;
    const QSignalBlocker blocker(combo);
    // Cleared before the project is looked up, so with no project open the combo ends empty
    // instead of keeping old numbers.
    combo->clear();
    const CKQ820Project* project = GetEditorState().g_pCurrentProject;
    if (!project)
        return;
    // Null frames get no entry, so a combo index may differ from the position in m_Frames;
    // identify a screen by its number.
    for (const auto& frame : project->m_Frames)
        if (frame)
            combo->addItem(QString::number(frame->GetNumber()));
}

// The key names the shipped panel models give in Chinese ("焦点" the focus
// key, "无" no key), shown in the interface language. The other names of a
// model file are shown as the file has them.
[[maybe_unused]] constexpr const char* kShippedKeyNames[] = {
    QT_TRANSLATE_NOOP("HardwareKeys", "焦点"),
    QT_TRANSLATE_NOOP("HardwareKeys", "无"),
};

void FillComboFromGlobalList(QComboBox* combo, bool onlyWithId)
{
    if (!combo)
        return;
    const QSignalBlocker blocker(combo);
    combo->clear();
    for (const HardwareKeyEntry& key : GetEditorState().HardwareInfo().m_Keys) {
        if (onlyWithId && key.m_nId == 0)
            continue;
        // Skipped keys shift the indexes, so the id travels as item data for ComboSelectByData and
        // ComboGetSelData. A text with no translation is shown as it is.
        combo->addItem(QCoreApplication::translate("HardwareKeys", key.m_strText.ToUtf8().c_str()), key.m_nId);
    }
}

void FillLanguageCombo(QComboBox* combo, int selection)
{
    if (!combo)
        return;
    {
        const QSignalBlocker blocker(combo);
        combo->clear();
        if (const CKQ820Project* project = GetEditorState().g_pCurrentProject) {
            int number = 1;
            for (const auto& item : project->m_Languages.m_Items) {
                // A null item still takes a row and a number, which keeps the combo index equal to
                // the language index.
                const QString name = item ? ToQString(GetLanguageName(item->m_nLangId)) : QString();
                // The name is put in last, so a percent sign in it is not taken for a placeholder.
                combo->addItem(QStringLiteral("%1 %2").arg(number++).arg(name));
            }
        }
    }
    ComboSelectIndex(combo, selection);
}

void FillFontCombo(QComboBox* combo, uint16_t langId)
{
    if (!combo)
        return;
    const QSignalBlocker blocker(combo);
    combo->clear();
    std::vector<CString> fonts;
    EnumFontsOfCharset(LangIdToCharset(langId), fonts, false);
    for (const CString& face : fonts)
        combo->addItem(ToQString(face));
    if (combo->count() > 0)
        combo->setCurrentIndex(0);
}

void FillFontComboSelect(QComboBox* combo, int index, const CString& face)
{
    // Filling comes first: it replaces the entries that the selection is searched in.
    FillFontCombo(combo, GetLanguageId(index));
    SelectFontInCombo(combo, face);
}

void FillFontComboForLanguage(QComboBox* combo, int index)
{
    FillFontComboSelect(combo, index, GetLanguageFontName(index));
}

void SelectFontInCombo(QComboBox* combo, const CString& face)
{
    if (combo && combo->count() > 0)
        SelectBlocked(combo, FindFontEntry(Entries(combo), face));
}

void SelectFontInComboOrFallback(QComboBox* combo, const CString& face, const CString& fallback)
{
    if (combo && combo->count() > 0)
        SelectBlocked(combo, FindFontEntryOrFallback(Entries(combo), face, fallback));
}
