// The screen page: shown in the main view's page area while a screen and no
// element is selected. The screen number, its description (multi-line,
// stored at every keystroke; leaving the field after typing has the project
// tree rebuilt once, so that it shows the new text) and the screens the
// panel's Up and Down keys open (0 to 65535, 0 disables the key; the tree
// does not show them). It loads the attached screen each time it is shown or
// hidden; the view's reload and move messages leave it alone.
#pragma once

#include "NumberField.h"
#include "PropPage.h"

class CHMIFrame;
class QLabel;
class QPlainTextEdit;

class CFramePropertyDlg : public CPropPage {
    Q_OBJECT

public:
    explicit CFramePropertyDlg(QWidget* parent = nullptr);

    // Attaches another screen. Text typed into the description of the one
    // attached so far is finished on it first (its tree label rebuilt), since
    // the field may still hold the focus and would otherwise report the
    // leaving on the new screen. Detaching (null) only forgets the typing:
    // it comes just before the screen is removed.
    void SetFrame(CHMIFrame* frame);
    CHMIFrame* GetFrame() const { return m_pFrame; }
    // Detaches the screen and clears every field.
    void Reset();
    // Fills the fields from the attached screen; nothing without one.
    void LoadFrame();

    QLabel& NumberLabel() const { return *m_pNumber; }
    QPlainTextEdit& DescriptionEdit() const { return *m_pDescription; }
    CNumEdit& UpEdit() const { return *m_Up.edit; }
    CNumEdit& DownEdit() const { return *m_Down.edit; }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void OnDescriptionChanged();
    void OnDescriptionLeft();
    void OnTargetChanged();

    // The description was typed into since the tree was last rebuilt.
    bool m_bDescriptionTyped = false;

    CHMIFrame* m_pFrame = nullptr;
    QLabel* m_pNumber = nullptr;
    QPlainTextEdit* m_pDescription = nullptr;
    NumberField m_Up;
    NumberField m_Down;
};
