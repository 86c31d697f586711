// CStaticTextPage (159): the page of a static text: its text, character
// size, display language and face, the dot-font option and reverse display,
// with the position pane. Every change is written at once. The page keeps
// the text within the display width (typing past it is cut silently, a size
// or face change that would cut asks 61273 first) and keeps dot-font texts
// to printable ASCII (asking 263 before characters are lost). A refused
// change leaves the element as it was.
#pragma once

#include "PropPage.h"

#include <functional>

class CLangFontChooser;
class CPositionPage;
class CStaticText;
class QCheckBox;
class QComboBox;
class QLineEdit;

class CStaticTextPage : public CPropPage {
    Q_OBJECT

public:
    static constexpr int IDD = 159;
    static constexpr int IDC_TEXT = 1092;
    static constexpr int IDC_SIZE = 1093;
    static constexpr int IDC_LANGUAGE = 1094;
    static constexpr int IDC_LANG_SETTINGS = 1096;
    static constexpr int IDC_FONT = 1125;
    static constexpr int IDC_REVERSE = 1095;
    static constexpr int IDC_DOT_FONT = 1169;
    static constexpr int IDC_POSITION = 1078;

    explicit CStaticTextPage(QWidget* parent = nullptr);
    ~CStaticTextPage() override;

    // Attaches the text (and hands it to the position pane) and loads it.
    void SetElement(CStaticText* element);
    void ClearElement();
    CStaticText* GetElement() const { return m_pElement; }
    // The view's attach: SetElement with the element if it is one of this
    // page's kind, else none.
    void AttachElement(CGraphElement* element) override;

    // Shows the element; writes nothing (a face not offered on this
    // computer is shown as it is).
    void LoadFromElement() override;
    void OnElementMoved() override;
    void OnElementResized() override;

private:
    // User actions.
    void OnTextChanged();
    void OnSizeChosen(int index);
    void OnLanguageChosen(int index);
    void OnFaceChosen();
    void OnLanguagesEdited();
    void OnReverseClicked(bool checked);
    void OnDotFontClicked(bool checked);

    // Tries `change` on a copy of the element: when the dot font is then in
    // use and the text has wide characters, 263 is asked (askWideChars);
    // when the text no longer fits, 61273. A refused change writes nothing
    // and gives false; else the change is written, with the text cut to fit.
    bool ApplyFontChange(const std::function<void(CStaticText&)>& change, bool askWideChars);
    // With the dot font: keeps only the printable ASCII of the text.
    void KeepAsciiForDotFont();
    // Enabling of the language, face and dot-font controls.
    void UpdateFontControls();
    void ShowText(const CString& text);

    QLineEdit* m_pText = nullptr;
    QComboBox* m_pSize = nullptr;
    CLangFontChooser* m_pChooser = nullptr;
    QCheckBox* m_pReverse = nullptr;
    QCheckBox* m_pDotFont = nullptr;
    CPositionPage* m_pPosition = nullptr;
    CStaticText* m_pElement = nullptr;
};
