// CLangFontChooser: the language and face choosers of the text elements and
// the alarm list. A combo lists the project's display languages ("%d %s":
// number from 1, language name), the ".." button beside it opens the
// language settings, and a sorted combo lists the faces of the chosen
// language.
//
// A host builds the three controls through the chooser, places them in its
// layout and reacts to the user through the signals:
//     m_pChooser = new CLangFontChooser(this, IDC_LANGUAGE, IDC_LANG_SETTINGS, IDC_FONT);
//     connect(m_pChooser, &CLangFontChooser::LanguageChosen, this, &CMyPage::OnLanguageChosen);
//     connect(m_pChooser, &CLangFontChooser::FaceChosen, this, &CMyPage::OnFaceChosen);
//     connect(m_pChooser, &CLangFontChooser::LanguagesEdited, this, &CMyPage::OnLanguagesEdited);
//     ...
//     m_pChooser->Load(element->m_LanguageIndex, element->m_FontName);
//
// Filling tells nobody. A face that this computer does not offer for the
// language (a project made on another machine) is listed as an entry of its
// own and selected, so that showing a face never changes it: only a choice
// of the user does.
#pragma once

#include "CString.h"

#include <QObject>

#include <cstdint>

class QComboBox;
class QPushButton;
class QWidget;

// Empties the sorted combo, lists the faces of the language's character set
// and selects `face`: the entry that is exactly the face; when none is, the
// face itself, added as an entry (nothing is selected for an empty face and
// an empty list).
void ShowFacesOfLanguage(QComboBox* combo, uint16_t langId, const CString& face);
// Selects `face` among the entries as ShowFacesOfLanguage does (adding it
// when it is missing), without refilling.
void SelectOrAddFace(QComboBox* combo, const CString& face);

class CLangFontChooser : public QObject {
    Q_OBJECT

public:
    // Creates the language combo, the ".." button and the sorted face combo
    // as children of `parent`, with the given dialog item ids.
    CLangFontChooser(QWidget* parent, int languageId, int settingsId, int faceId);

    QComboBox* GetLanguageCombo() const { return m_pLanguage; }
    QPushButton* GetSettingsButton() const { return m_pSettings; }
    QComboBox* GetFaceCombo() const { return m_pFace; }

    // Lists the project's languages with `languageIndex` selected (the first
    // when it is out of range) and the faces of the selected language with
    // `face` selected.
    void Load(int languageIndex, const CString& face);
    // The selected language (-1: none) and face (empty: none).
    int GetLanguageIndex() const;
    CString GetFace() const;
    // Selects the face again (after the host refused a change).
    void SelectFace(const CString& face);
    // Enables or disables both combos (the ".." button stays as it is).
    void EnableChoosers(bool enable);

signals:
    // The user chose a language; the face list already shows its faces
    // with the language's own face selected.
    void LanguageChosen(int index);
    // The user chose a face (GetFace).
    void FaceChosen();
    // The language settings ran from the ".." button: the host shows its
    // languages again with Load.
    void LanguagesEdited();

private:
    void OnLanguageActivated(int index);
    void OnSettingsClicked();

    QComboBox* m_pLanguage = nullptr;
    QPushButton* m_pSettings = nullptr;
    QComboBox* m_pFace = nullptr;
};
