/*
 * Shows a key's jump settings in four radios and a screen combo and writes the user's choices back
 * to the key. SetAction stores the key and loads it; loading fills the combo, looks up the stored
 * target and then lets ShowKind set the radios. User input comes in through the two handlers,
 * which ignore it without a key or during a load, and reaches the key through EditElement where it
 * differs from the stored value.
 */
#include "JumpFramePage.h"

#include "ComboHelpers.h"
#include "FunckeyGE.h"
#include "QtText.h"
#include "WindowHelpers.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <cstdint>

namespace {

// The target as the user knows it: screens are numbered 1..65534, whatever
// sign the stored 16 bits read with.
QString TargetText(int16_t screen)
{
    return QString::number(static_cast<uint16_t>(screen));
}

// The number a screen entry shows; 0 when the text is no number.
int16_t ScreenOfText(const QString& text)
{
    bool ok = false;
    const uint number = text.toUInt(&ok);
    // 40000 is stored as -25536, which TargetText reads back as 40000; 65536 and above give 0
    // instead of wrapping.
    return ok && number <= UINT16_MAX ? static_cast<int16_t>(static_cast<uint16_t>(number)) : int16_t{0};
}

} // namespace

CJumpFramePage::CJumpFramePage(QWidget* parent) : CPropPage(IDD, parent)
{
    auto* box = new QGroupBox(tr("跳转画面"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(box);
    auto* grid = new QGridLayout(box);

    m_pKinds = new QButtonGroup(this);
    const struct {
        int id;
        QString text;
    } radios[] = {{IDC_TO_SCREEN, tr("跳转至画面:")},
                  {IDC_BACK, tr("返回上一画面")},
                  {IDC_PASSWORD, tr("密码画面")},
                  {IDC_ALARM_LIST, tr("报警列表画面")}};
    int kind = 0;
    // The position in this table is the group id, the grid row and the value stored as m_JumpKind,
    // so reordering the entries changes what a stored kind means.
    for (const auto& radio : radios) {
        auto* button = new QRadioButton(radio.text);
        SetDlgItemId(button, radio.id);
        m_pKinds->addButton(button, kind);
        grid->addWidget(button, kind, 0);
        ++kind;
    }
    m_pScreen = new QComboBox;
    SetDlgItemId(m_pScreen, IDC_SCREEN);
    grid->addWidget(m_pScreen, 0, 1);
    grid->setColumnStretch(2, 1);
    grid->setRowStretch(kJumpKindCount, 1);

    connect(m_pKinds, &QButtonGroup::idClicked, this, &CJumpFramePage::OnKindClicked);
    connect(m_pScreen, &QComboBox::activated, this, &CJumpFramePage::OnScreenActivated);
}

void CJumpFramePage::SetAction(CFunckeyGE* key)
{
    m_pKey = key;
    LoadFromElement();
}

void CJumpFramePage::LoadFromElement()
{
    if (!m_pKey)
        return;
    const CLoading loading(*this);
    FillFrameCombo(m_pScreen);
    // With target 1 and a list of just 10 and 12, this finds 10, and the key then holds 10.
    const int found = m_pScreen->findText(TargetText(m_pKey->m_JumpFrame.m_Screen), Qt::MatchStartsWith);
    {
        const QSignalBlocker blocker(m_pScreen);
        m_pScreen->setCurrentIndex(found);
    }
    // Without a match the combo has no text, and storing that would overwrite the target with 0.
    if (found >= 0)
        StoreSelectedScreen();
    ShowKind();
}

void CJumpFramePage::ShowKind()
{
    const int kind = m_pKey->m_JumpFrame.m_JumpKind;
    // An exclusive group never unchecks its last radio by itself.
    m_pKinds->setExclusive(false);
    for (QAbstractButton* button : m_pKinds->buttons()) {
        const QSignalBlocker blocker(button);
        button->setChecked(m_pKinds->id(button) == kind);
    }
    m_pKinds->setExclusive(true);
    m_pScreen->setEnabled(kind == kJumpToScreen);
}

void CJumpFramePage::OnKindClicked(int kind)
{
    if (!m_pKey || IsLoading())
        return;
    if (kind != m_pKey->m_JumpFrame.m_JumpKind)
        EditElement(*m_pKey, [kind](CFunckeyGE& key) { key.m_JumpFrame.m_JumpKind = kind; });
    // Reads the key again, so the radios and the combo's enabled state follow what it holds.
    ShowKind();
}

void CJumpFramePage::OnScreenActivated(int index)
{
    if (m_pKey && !IsLoading() && index >= 0)
        StoreSelectedScreen();
}

// Needs a key; both callers test for one first.
void CJumpFramePage::StoreSelectedScreen()
{
    const int16_t screen = ScreenOfText(m_pScreen->currentText());
    if (screen != m_pKey->m_JumpFrame.m_Screen)
        EditElement(*m_pKey, [screen](CFunckeyGE& key) { key.m_JumpFrame.m_Screen = screen; });
}
