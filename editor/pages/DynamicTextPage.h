// CDynamicTextPage (245): the page of a dynamic text: the kind of its
// address (bit or word) with the address pane, the table of its 256 states
// (value, text), character size, display language and face, the dot-font
// option, reverse display and alignment, with the position pane. Every
// change is written at once. A value outside the address kind's range is
// refused with the range message and the cell stays in edit; a change of
// kind, size, face or dot-font option that would lose texts or characters
// asks first (262, 264, 61273), and a refused change leaves the element as
// it was.
#pragma once

#include "PropPage.h"

#include <functional>

class CAddrPage;
class CDynamicText;
class CLangFontChooser;
class CPositionPage;
class QCheckBox;
class QComboBox;
class QTableWidget;

class CDynamicTextPage : public CPropPage {
    Q_OBJECT

public:
    static constexpr int IDD = 245;
    static constexpr int IDC_ADDR_KIND = 1126;
    static constexpr int IDC_GRID = 1225;
    static constexpr int IDC_SIZE = 1093;
    static constexpr int IDC_LANGUAGE = 1094;
    static constexpr int IDC_LANG_SETTINGS = 1096;
    static constexpr int IDC_FONT = 1125;
    static constexpr int IDC_DOT_FONT = 1169;
    static constexpr int IDC_REVERSE = 1095;
    static constexpr int IDC_ALIGNMENT = 1130;
    static constexpr int IDC_ADDRESS = 1077;
    static constexpr int IDC_POSITION = 1078;

    // Columns of the state table; row r shows the state of key r + 1.
    static constexpr int kValueColumn = 0;
    static constexpr int kTextColumn = 1;

    explicit CDynamicTextPage(QWidget* parent = nullptr);
    // A cell edit still open when the page goes is dropped unchecked: its
    // check must not reach this part of the page.
    ~CDynamicTextPage() override;

    // Attaches the text (its address to the address pane, the element to
    // the position pane) and loads it.
    void SetElement(CDynamicText* element);
    void ClearElement();
    CDynamicText* GetElement() const { return m_pElement; }
    // The view's attach: SetElement with the element if it is one of this
    // page's kind, else none.
    void AttachElement(CGraphElement* element) override;

    // Shows the element; writes nothing (a face not offered on this
    // computer is shown as it is).
    void LoadFromElement() override;
    void OnElementMoved() override;
    void OnElementResized() override;

    // The end of an edit of a table cell (row 0 = key 1): checks and stores
    // it. False refuses it (the range message was shown); `text` may come
    // back cut to the display width.
    bool OnEndEdit(int row, int column, QString& text);

private:
    // User actions.
    void OnAddrKindChosen(int index);
    void OnSizeChosen(int index);
    void OnLanguageChosen(int index);
    void OnFaceChosen();
    void OnLanguagesEdited();
    void OnDotFontClicked(bool checked);
    void OnReverseClicked(bool checked);
    void OnAlignmentChosen(int index);

    bool OnValueEdited(int key, const QString& text);
    bool OnTextEdited(int key, QString& text);

    // Tries `change` on a copy of the element: with the dot font then in
    // use, texts with wide characters ask 264 (askWideChars) and keep only
    // printable ASCII; texts wider than the display ask 61273 and are cut.
    // A refused change writes nothing and gives false.
    bool ApplyFontChange(const std::function<void(CDynamicText&)>& change, bool askWideChars);
    void AttachAddress();
    void FillGrid();
    void UpdateFontControls();

    QComboBox* m_pAddrKind = nullptr;
    QTableWidget* m_pGrid = nullptr;
    QComboBox* m_pSize = nullptr;
    CLangFontChooser* m_pChooser = nullptr;
    QCheckBox* m_pDotFont = nullptr;
    QCheckBox* m_pReverse = nullptr;
    QComboBox* m_pAlignment = nullptr;
    CAddrPage* m_pAddr = nullptr;
    CPositionPage* m_pPosition = nullptr;
    CDynamicText* m_pElement = nullptr;
};
