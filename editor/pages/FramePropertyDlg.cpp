/*
 * Edits a screen's description and its two key targets through the active document. The
 * description is stored in two steps: a text change goes in with ChangeFrameUnshown and sets
 * m_bDescriptionTyped, and leaving the field, seen by the event filter, sends the text once more
 * with ChangeFrame. The targets use the unshown change alone. LoadFrame works in the other
 * direction, under a CLoading that the change handlers check.
 */
#include "FramePropertyDlg.h"

#include "HMIFrame.h"
#include "KQ820Doc.h"
#include "NumEdit.h"
#include "QtText.h"
#include "ViewMessages.h"
#include "WindowHelpers.h"

#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>

CFramePropertyDlg::CFramePropertyDlg(QWidget* parent) : CPropPage(133, parent)
{
    QGridLayout* grid = AddPaneGroupBox(*this, tr("画面属性"));
    m_pNumber = new QLabel;
    SetDlgItemId(m_pNumber, 1022);
    grid->addWidget(m_pNumber, 0, 0);
    grid->addWidget(new QLabel(tr("号画面")), 0, 1);
    grid->addWidget(new QLabel(tr("画面描述:")), 1, 0);
    m_pDescription = new QPlainTextEdit;
    SetDlgItemId(m_pDescription, 1716);
    m_pDescription->setMaximumHeight(60);
    // Tab goes on to the next field, as in every other field of the page.
    m_pDescription->setTabChangesFocus(true);
    grid->addWidget(m_pDescription, 1, 1, 1, 2);
    m_Up = AddNumberField(*grid, 2, tr("按向上键至画面:"), 1018, 1020);
    grid->addWidget(new QLabel(tr("(0表示禁用上键)")), 2, 2);
    m_Down = AddNumberField(*grid, 3, tr("按向下键至画面:"), 1019, 1021);
    grid->addWidget(new QLabel(tr("(0表示禁用下键)")), 3, 2);
    // The targets are stored as uint16_t, whose range this is.
    m_Up.Setup({0, 65535});
    m_Down.Setup({0, 65535});
    grid->setRowStretch(4, 1);

    connect(m_pDescription, &QPlainTextEdit::textChanged, this, &CFramePropertyDlg::OnDescriptionChanged);
    m_pDescription->installEventFilter(this);
    connect(m_Up.edit, &QLineEdit::textChanged, this, &CFramePropertyDlg::OnTargetChanged);
    connect(m_Down.edit, &QLineEdit::textChanged, this, &CFramePropertyDlg::OnTargetChanged);
}

void CFramePropertyDlg::SetFrame(CHMIFrame* frame)
{
    // Attaching the same screen again must not end a description that is still being typed, so the
    // flag stays as it is.
    if (frame == m_pFrame)
        return;
    // This has to run while m_pFrame is still the old screen, because OnDescriptionLeft writes the
    // field's text to m_pFrame.
    if (frame)
        OnDescriptionLeft();
    // Detaching skips the call above, so the flag is dropped here; left set, it would make the
    // next screen report a change that nobody typed there.
    m_bDescriptionTyped = false;
    m_pFrame = frame;
}

void CFramePropertyDlg::Reset()
{
    m_pFrame = nullptr;
    m_bDescriptionTyped = false;
    const CLoading loading(*this);
    m_pNumber->clear();
    m_pDescription->clear();
    m_Up.edit->clear();
    m_Down.edit->clear();
}

void CFramePropertyDlg::LoadFrame()
{
    if (!m_pFrame)
        return;
    // Without this, setting the Up field would run OnTargetChanged while the Down field still
    // holds the number of the screen shown before, and that number would be stored in this screen.
    const CLoading loading(*this);
    m_pDescription->setPlainText(ToQString(m_pFrame->GetDesc()));
    m_pNumber->setText(QString::number(m_pFrame->GetNumber()));
    m_Up.edit->setText(QString::number(m_pFrame->GetPrev()));
    m_Down.edit->setText(QString::number(m_pFrame->GetNext()));
}

void CFramePropertyDlg::showEvent(QShowEvent* event)
{
    CPropPage::showEvent(event);
    LoadFrame();
}

void CFramePropertyDlg::hideEvent(QHideEvent* event)
{
    CPropPage::hideEvent(event);
    LoadFrame();
}

bool CFramePropertyDlg::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_pDescription && IsFieldLeftEvent(event))
        OnDescriptionLeft();
    return CPropPage::eventFilter(watched, event);
}

void CFramePropertyDlg::OnDescriptionChanged()
{
    if (!m_pFrame || IsLoading())
        return;
    const CString desc = FromQString(m_pDescription->toPlainText());
    // A signal that leaves the stored text the same makes no edit and does not set the flag.
    if (desc == m_pFrame->GetDesc())
        return;
    // Stored at once; the tree follows when the field is left, so typing
    // keeps the tree's current item.
    CKQ820Doc* document = GetActiveDocument();
    if (document && document->ChangeFrameUnshown(*m_pFrame, [&](CHMIFrame& frame) { frame.SetDesc(desc); }))
        m_bDescriptionTyped = true;
}

void CFramePropertyDlg::OnDescriptionLeft()
{
    if (!m_pFrame || !m_bDescriptionTyped)
        return;
    // Cleared before the document is called, so that a second leaving during that call finds
    // nothing to do.
    m_bDescriptionTyped = false;
    // The description as the field shows it: one change the tree shows.
    const CString desc = FromQString(m_pDescription->toPlainText());
    if (CKQ820Doc* document = GetActiveDocument())
        document->ChangeFrame(*m_pFrame, [&](CHMIFrame& frame) { frame.SetDesc(desc); });
}

void CFramePropertyDlg::OnTargetChanged()
{
    if (!m_pFrame || IsLoading())
        return;
    // An emptied field stores nothing until it is left (it then shows 0).
    const auto up = m_Up.edit->text().isEmpty() ? m_pFrame->GetPrev() : static_cast<uint16_t>(m_Up.edit->GetValue());
    const auto down =
        m_Down.edit->text().isEmpty() ? m_pFrame->GetNext() : static_cast<uint16_t>(m_Down.edit->GetValue());
    // With targets 3 and 5, emptying the Up field yields 3 and 5 again and stops here; typing 7
    // yields 7 and 5 and is stored.
    if (up == m_pFrame->GetPrev() && down == m_pFrame->GetNext())
        return;
    if (CKQ820Doc* document = GetActiveDocument())
        document->ChangeFrameUnshown(*m_pFrame, [&](CHMIFrame& frame) {
            frame.SetPrev(up);
            frame.SetNext(down);
        });
}
