/*
 * Keeps a face combo in step with a language combo. A language id is turned into a character set,
 * the fonts of that set fill the list, and the wanted face is then selected or added. The class
 * wires this to its controls: Load shows given values without emitting the chooser's signals,
 * while user actions refresh the faces where needed and then emit a signal for the host.
 */
#include "LangFontChooser.h"

#include "ComboHelpers.h"
#include "EditorState.h"
#include "Languages.h"
#include "MainCommands.h"
#include "ProjectProcedures.h"
#include "QtText.h"
#include "SystemFonts.h"
#include "WindowHelpers.h"

#include <QComboBox>
#include <QPushButton>
#include <QSignalBlocker>

#include <algorithm>
#include <vector>

void ShowFacesOfLanguage(QComboBox* combo, uint16_t langId, const CString& face)
{
    if (!combo)
        return;
    std::vector<CString> faces;
    EnumFontsOfCharset(LangIdToCharset(langId), faces, false);
    {
        const QSignalBlocker blocker(combo);
        combo->clear();
        SetComboSorted(combo, true);
        ComboFillFromList(combo, faces, false);
    }
    SelectOrAddFace(combo, face);
}

void SelectOrAddFace(QComboBox* combo, const CString& face)
{
    if (!combo)
        return;
    // Only the entry that is the face itself: another name of the same font
    // (a localized family name the list shows) would replace the stored one.
    int index = combo->findText(ToQString(face), Qt::MatchFixedString | Qt::MatchCaseSensitive);
    // The match is case-sensitive: a stored "arial" beside a listed "Arial" gets an entry of its
    // own.
    if (index < 0 && !face.IsEmpty())
        index = ComboAddString(combo, face);
    ComboSelectIndex(combo, index);
}

CLangFontChooser::CLangFontChooser(QWidget* parent, int languageId, int settingsId, int faceId) : QObject(parent)
{
    m_pLanguage = new QComboBox(parent);
    SetDlgItemId(m_pLanguage, languageId);
    m_pSettings = new QPushButton(QStringLiteral(".."), parent);
    SetDlgItemId(m_pSettings, settingsId);
    // Keeps Enter in a dialog from pressing this button.
    m_pSettings->setAutoDefault(false);
    m_pSettings->setFixedWidth(m_pSettings->fontMetrics().horizontalAdvance(QStringLiteral("....")) + 12);
    m_pFace = new QComboBox(parent);
    SetDlgItemId(m_pFace, faceId);
    SetComboSorted(m_pFace, true);

    connect(m_pLanguage, &QComboBox::activated, this, &CLangFontChooser::OnLanguageActivated);
    connect(m_pFace, &QComboBox::activated, this, [this] { emit FaceChosen(); });
    connect(m_pSettings, &QPushButton::clicked, this, &CLangFontChooser::OnSettingsClicked);
}

void CLangFontChooser::Load(int languageIndex, const CString& face)
{
    FillLanguageCombo(m_pLanguage, languageIndex);
    // Without a selected language the index is -1; the faces of language 0 are listed then.
    ShowFacesOfLanguage(m_pFace, GetLanguageId(std::max(GetLanguageIndex(), 0)), face);
}

int CLangFontChooser::GetLanguageIndex() const
{
    return m_pLanguage->currentIndex();
}

CString CLangFontChooser::GetFace() const
{
    return ComboGetSelText(m_pFace);
}

void CLangFontChooser::SelectFace(const CString& face)
{
    SelectOrAddFace(m_pFace, face);
}

void CLangFontChooser::EnableChoosers(bool enable)
{
    m_pLanguage->setEnabled(enable);
    m_pFace->setEnabled(enable);
}

void CLangFontChooser::OnLanguageActivated(int index)
{
    // Runs before the signal, so a host that calls GetFace in its slot gets the new language's
    // face.
    ShowFacesOfLanguage(m_pFace, GetLanguageId(index), GetLanguageFontName(index));
    emit LanguageChosen(index);
}

void CLangFontChooser::OnSettingsClicked()
{
    OpenLanguageSettings();
    // Sent whatever came of the settings. The combos are not refilled here; that is left to the
    // host's Load.
    emit LanguagesEdited();
}
