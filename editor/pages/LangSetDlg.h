// CLangSetDlg (161, "语言设置"): the project's display languages, 1 to 8,
// each with its language and its default face, and the language of the
// panel's system prompts (flags bit 6 of the panel settings). Modal; nothing
// reaches the project before OK, which rewrites the language table and the
// prompt bit through the document.
#pragma once

#include "CString.h"

#include <QDialog>

#include <array>
#include <cstdint>
#include <map>

class CKQ820Doc;
class QComboBox;
class QLabel;

// The languages the dialog offers, each list ordered by name: those of the
// keyboard layouts and those of the installed locales.
struct LanguageLists {
    std::map<CString, uint16_t> keyboard;
    std::map<CString, uint16_t> locale;
};
// The lists of this system (FillKeyboardLanguageMap, FillLocaleLanguageMap).
LanguageLists SystemLanguageLists();

class CLangSetDlg : public QDialog {
    Q_OBJECT

public:
    static constexpr int IDD = 161;
    static constexpr int kRowCount = 8;
    static constexpr int IDC_COUNT = 1097;
    static constexpr int IDC_PROMPT_LANGUAGE = 1164;
    static constexpr int IDC_OK = 1;
    static constexpr int IDC_CANCEL = 2;
    static constexpr std::array<int, kRowCount> IDC_ROW_NUMBER = {1100, 1101, 1102, 1103, 1118, 1119, 1120, 1121};
    static constexpr std::array<int, kRowCount> IDC_ROW_LANGUAGE = {1122, 1123, 1124, 1125, 1126, 1127, 1128, 1129};
    static constexpr std::array<int, kRowCount> IDC_ROW_FONT = {1099, 1105, 1107, 1109, 1111, 1113, 1115, 1117};

    // Edits the document's project with the system's language lists.
    CLangSetDlg(CKQ820Doc& doc, QWidget* parent);
    // The same with the given lists (tests).
    CLangSetDlg(CKQ820Doc& doc, QWidget* parent, LanguageLists lists);

    // Fills the language combos and shows the project's languages and the
    // prompt language.
    void OnInitDialog();
    // Shows rows 1 to the chosen count (each with a language) and hides
    // the others.
    void OnCountChanged();
    // Lists the faces of the row's language (none for a language that only
    // a keyboard layout offers) and preselects "宋体".
    void OnLanguageChanged(int row);
    // Checks every shown row (259, 260, 261: the dialog stays open), then
    // stores the languages and the prompt bit and closes with OK.
    void OnOK();

private:
    void FillLanguageCombo(QComboBox* combo) const;

    CKQ820Doc& m_Doc;
    LanguageLists m_Lists;
    QComboBox* m_pCount = nullptr;
    QComboBox* m_pPrompt = nullptr;
    std::array<QLabel*, kRowCount> m_RowNumbers{};
    std::array<QComboBox*, kRowCount> m_Languages{};
    std::array<QComboBox*, kRowCount> m_Fonts{};
};

// Runs the dialog over the document's project; true when it ended with OK
// (the project then holds the edited languages). False at once without a
// project.
bool RunLangSetDlg(CKQ820Doc& doc, QWidget* parent);
