/*
 * Builds the page of a function key and keeps the key, the controls and the panes in step. A
 * user's action runs an Apply method, which compares the control with the key and writes a
 * difference through EditElement. LoadFromElement sets the controls and runs most of the same
 * methods, so a key that disagrees with the lists is put right on the way. ChoosePane and
 * ApplyFunction decide which pane shows, and ApplyEnabling comes last because it reads the key as
 * just written. The Apply methods use m_pKey unchecked: callers must make sure that there is one.
 */
#include "FunckeyGEPage.h"

#include "AddrPage.h"
#include "BitSetPage.h"
#include "ComboHelpers.h"
#include "EditorState.h"
#include "FocusPage.h"
#include "FunckeyGE.h"
#include "FunckeyPageRules.h"
#include "JumpFramePage.h"
#include "PositionPage.h"
#include "SizeIndex.h"
#include "WindowHelpers.h"
#include "WordSetPage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

constexpr int kPasswordLevels = 9; // "0" .. "8"

// Hands the control back in its own type, so that it can be created, numbered and stored in one
// expression.
template <class Control>
Control* WithId(Control* control, int id)
{
    SetDlgItemId(control, id);
    return control;
}

// What the canvas shows of a key and where.
bool SamePicture(const CFunckeyGE& a, const CFunckeyGE& b)
{
    // EditPicture drops an edit when this finds no difference, so whatever such an edit may change
    // has to be compared here.
    return a.GetRect() == b.GetRect() && a.m_SizeIndex == b.m_SizeIndex && a.m_bHand == b.m_bHand &&
           a.m_bHidden == b.m_bHidden && a.IsReverse() == b.IsReverse();
}

} // namespace

CFunckeyGEPage::CFunckeyGEPage(QWidget* parent) : CPropPage(IDD, parent)
{
    m_pKeyCombo = WithId(new QComboBox, IDC_KEY);
    m_pHand = WithId(new QCheckBox(tr("手型")), IDC_HAND);
    m_pHidden = WithId(new QCheckBox(tr("隐藏")), IDC_HIDDEN);
    m_pReverse = WithId(new QCheckBox(tr("反相显示")), IDC_REVERSE);
    m_pFunction = WithId(new QComboBox, IDC_FUNCTION);
    // Item i is action kind i.
    m_pFunction->addItems({tr("跳转画面"), tr("位设定"), tr("字设定")});
    m_pPassword = WithId(new QComboBox, IDC_PASSWORD);
    for (int level = 0; level < kPasswordLevels; ++level)
        m_pPassword->addItem(QString::number(level));
    m_pSize = WithId(new QComboBox, IDC_SIZE);
    // Item i stands for size index i and only its text is in pixels, so ApplySize can store the
    // current index directly.
    for (int index = 0; index < kSizeIndexCount; ++index)
        m_pSize->addItem(QString::number(SizeIndexPixels(index)));
    m_pKeepLevel = WithId(new QCheckBox(tr("不改变当前等级")), IDC_KEEP_LEVEL);

    auto* properties = new QGroupBox(tr("功能键属性"));
    auto* grid = new QGridLayout(properties);
    grid->addWidget(new QLabel(tr("键:")), 0, 0);
    grid->addWidget(m_pKeyCombo, 0, 1);
    grid->addWidget(WithId(new QLabel(tr("显示大小:")), IDC_SIZE_LABEL), 1, 0);
    grid->addWidget(m_pSize, 1, 1);
    grid->addWidget(m_pHand, 2, 0);
    grid->addWidget(m_pHidden, 2, 1);
    grid->addWidget(m_pReverse, 3, 0, 1, 2);

    auto* function = new QGroupBox(tr("功能键"));
    auto* functionGrid = new QGridLayout(function);
    functionGrid->addWidget(new QLabel(tr("功能:")), 0, 0);
    functionGrid->addWidget(m_pFunction, 0, 1);
    functionGrid->addWidget(new QLabel(tr("密码等级:")), 1, 0);
    functionGrid->addWidget(m_pPassword, 1, 1);
    functionGrid->addWidget(m_pKeepLevel, 2, 0, 1, 2);

    m_pAddr = new CAddrPage;
    m_pPosition = new CPositionPage;
    // The four panes share one place; one of them shows.
    auto* place = WithId(new QWidget, IDC_ACTION_PLACE);
    auto* placeLayout = new QVBoxLayout(place);
    placeLayout->setContentsMargins(0, 0, 0, 0);
    m_pJump = new CJumpFramePage;
    m_pBit = new CBitSetPage;
    m_pWord = new CWordSetPage;
    m_pFocus = new CFocusPage;
    for (CPropPage* pane : {static_cast<CPropPage*>(m_pJump), static_cast<CPropPage*>(m_pBit),
                            static_cast<CPropPage*>(m_pWord), static_cast<CPropPage*>(m_pFocus)}) {
        // The panes start hidden; the first load of a key shows the one that fits it.
        placeLayout->addWidget(pane);
        pane->hide();
    }
    placeLayout->addStretch(1);

    // Three groups high on the left: close together, so the page keeps to
    // the view's page area.
    auto* left = new QVBoxLayout;
    left->setSpacing(3);
    left->addWidget(properties);
    left->addWidget(function);
    left->addWidget(m_pPosition);
    left->addStretch(1);
    auto* right = new QVBoxLayout;
    right->addWidget(m_pAddr);
    right->addWidget(place, 1);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addLayout(left);
    layout->addLayout(right, 1);

    // Qt sends activated and clicked for the user's actions only, not when code sets the index or
    // the check mark, so filling the controls does not come through these handlers.
    connect(m_pKeyCombo, &QComboBox::activated, this, [this] {
        if (TakesEdits())
            ApplyKey();
    });
    connect(m_pFunction, &QComboBox::activated, this, [this] {
        if (TakesEdits())
            ApplyFunction();
    });
    connect(m_pSize, &QComboBox::activated, this, [this] {
        if (TakesEdits())
            ApplySize();
    });
    connect(m_pPassword, &QComboBox::activated, this, [this] {
        if (TakesEdits())
            ApplyPassword();
    });
    connect(m_pHidden, &QCheckBox::clicked, this, [this] {
        if (TakesEdits())
            ApplyHidden();
    });
    connect(m_pHand, &QCheckBox::clicked, this, [this] {
        if (TakesEdits())
            ApplyHand();
    });
    connect(m_pReverse, &QCheckBox::clicked, this, [this] {
        if (TakesEdits())
            ApplyReverse();
    });
    connect(m_pKeepLevel, &QCheckBox::clicked, this, [this](bool checked) {
        const int keep = checked ? 1 : 0;
        // TakesEdits has to stand first, since m_pKey may be null.
        if (TakesEdits() && keep != m_pKey->m_KeepLevel)
            EditElement(*m_pKey, [keep](CFunckeyGE& key) { key.m_KeepLevel = keep; });
    });
}

void CFunckeyGEPage::SetElement(CFunckeyGE* key)
{
    m_pKey = key;
    if (key) {
        // The address pane does not write the address itself: its change is wrapped into an edit
        // of the whole key. The callback holds the key's pointer, so ClearAddr must drop it when
        // the key is detached.
        m_pAddr->SetAddr(&key->m_Addr, [this, key](const AddrEdit& edit) {
            return EditElement(*key, [&](CFunckeyGE& edited) { edit(edited.m_Addr); });
        });
    } else {
        m_pAddr->ClearAddr();
    }
    m_pPosition->SetElement(key);
    m_pJump->SetAction(key);
    m_pBit->SetAction(key);
    m_pWord->SetAction(key);
    m_pFocus->SetElement(key);
    LoadFromElement();
}

void CFunckeyGEPage::ClearElement()
{
    m_pKey = nullptr;
    m_pAddr->ClearAddr();
    m_pPosition->ClearElement();
    m_pJump->ClearAction();
    m_pBit->ClearAction();
    m_pWord->ClearAction();
    m_pFocus->ClearElement();
}

void CFunckeyGEPage::AttachElement(CGraphElement* element)
{
    // The cast yields null for another kind of element, which detaches the page just as a null
    // element does.
    SetElement(dynamic_cast<CFunckeyGE*>(element));
}

void CFunckeyGEPage::LoadFromElement()
{
    if (!m_pKey)
        return;
    {
        // The block ends the loading before ChoosePane runs, as ApplyKey leaves the choice of the
        // pane out while loading.
        const CLoading loading(*this);
        FillComboFromGlobalList(m_pKeyCombo, false);
        // Without the panel model its keys are unknown: the stored key is
        // shown as it is, not taken for an unknown one.
        if (GetEditorState().modelMissing)
            m_pKeyCombo->addItem(tr("%1（面板型号未载入）").arg(m_pKey->GetKeyCode()), m_pKey->GetKeyCode());
        ComboSelectByData(m_pKeyCombo, m_pKey->GetKeyCode());
        ApplyKey();
        ComboSelectIndex(m_pFunction, m_pKey->GetActionKind());
        ApplyFunction();
        ComboSelectIndex(m_pSize, m_pKey->m_SizeIndex);
        ApplySize();
        ComboSelectIndex(m_pPassword, m_pKey->GetPasswordLevel());
        ApplyPassword();
        m_pHand->setChecked(m_pKey->HasHand());
        m_pReverse->setChecked(m_pKey->IsReverse());
        m_pHidden->setChecked(m_pKey->IsHidden());
        ApplyHidden();
        m_pKeepLevel->setChecked(m_pKey->m_KeepLevel != 0);
        m_pAddr->LoadFromElement();
        m_pPosition->LoadFromElement();
    }
    // ApplyFunction has already shown an action's pane above; for the focus key this replaces it
    // with the focus pane.
    ChoosePane();
}

void CFunckeyGEPage::OnElementMoved()
{
    m_pPosition->OnElementMoved();
    m_pFocus->OnElementMoved();
}

void CFunckeyGEPage::OnElementResized()
{
    m_pPosition->OnElementResized();
    m_pFocus->OnElementResized();
}

bool CFunckeyGEPage::TakesEdits() const
{
    return m_pKey && !IsLoading();
}

void CFunckeyGEPage::ApplyKey()
{
    const int code = ComboGetSelData(m_pKeyCombo, kNoKeyCode);
    if (code != m_pKey->GetKeyCode()) {
        EditElement(*m_pKey, [code](CFunckeyGE& key) { key.SetKeyCode(code); });
    }
    // While loading, the function list may still show the previous key's action. If that was a
    // jump and this key sets a bit, choosing the pane now would store the jump in this key.
    // LoadFromElement therefore selects the function first and chooses the pane at its end.
    if (!IsLoading())
        ChoosePane();
    m_pPosition->LoadFromElement();
}

void CFunckeyGEPage::ChoosePane()
{
    if (m_pKey->IsFocusKey()) {
        HideWindows(m_pJump, m_pBit, m_pWord);
        ShowWnd(m_pFocus);
        m_pFocus->LoadFromElement();
        // ApplyFunction, which ends with this call, is not run for the focus key, so the controls
        // are set here.
        ApplyEnabling();
    } else {
        ApplyFunction();
    }
}

void CFunckeyGEPage::ApplyFunction()
{
    const int kind = m_pFunction->currentIndex();
    // The focus pane may still show from a focus key chosen before.
    HideWnd(m_pFocus);
    ShowOrHideWnd(m_pJump, kind == kActionJump);
    ShowOrHideWnd(m_pBit, kind == kActionBit);
    ShowOrHideWnd(m_pWord, kind == kActionWord);
    // Bit actions write a bit, word actions a word.
    int dataKind = m_pKey->m_Addr.m_nDataKind;
    // A jump changes neither branch's kind, so the address keeps the data kind it has.
    if (kind == kActionBit)
        dataKind = kAddrBit;
    else if (kind == kActionWord)
        dataKind = kAddrWord;
    // An index of -1 means that no function is selected, and nothing is written. The data kind is
    // tested too, so a word action whose address is still a bit gets an edit although its function
    // stays the same. Going from a jump with a bit address to a word action changes both at once.
    if (kind >= 0 && (kind != m_pKey->GetActionKind() || dataKind != m_pKey->m_Addr.m_nDataKind)) {
        // The address as the pane puts it right for its new kind (LW 20 <->
        // LW.B 20.0) goes into the same edit as the function.
        const CAddr addr = dataKind == m_pKey->m_Addr.m_nDataKind
                               ? m_pKey->m_Addr
                               : m_pAddr->PreviewChange([dataKind](CAddr& shown) { SetAddrDataKind(shown, dataKind); });
        EditElement(*m_pKey, [kind, &addr](CFunckeyGE& key) {
            key.SetActionKind(kind);
            key.m_Addr.CopyFrom(addr);
        });
    }
    ApplyEnabling();
}

void CFunckeyGEPage::ApplyEnabling()
{
    // The values come from the key, not from the controls, so callers must write their change
    // before they call this.
    const FunckeyEnabling enabling =
        FunckeyEnablingFor(m_pKey->GetKeyCode(), m_pKey->IsHidden(), m_pKey->GetActionKind());
    m_pFunction->setEnabled(enabling.function);
    m_pSize->setEnabled(enabling.size);
    m_pHand->setEnabled(enabling.hand);
    m_pHidden->setEnabled(enabling.hidden);
    m_pReverse->setEnabled(enabling.reverse);
    m_pAddr->setEnabled(enabling.address);
    // ApplyFunction may just have given the address another data kind, which the pane has to show.
    if (enabling.address)
        m_pAddr->LoadFromElement();
}

template <class Edit>
void CFunckeyGEPage::EditPicture(Edit&& edit)
{
    // The edit is tried on a copy first and runs a second time on the key itself, so it must
    // change nothing but the key it is given. Choosing the size the key already has leaves the
    // copy with the same picture, and no edit is made.
    CFunckeyGE after;
    after.CopyFrom(*m_pKey);
    edit(after);
    if (SamePicture(after, *m_pKey))
        return;
    EditElement(*m_pKey, edit);
    m_pPosition->LoadFromElement();
}

void CFunckeyGEPage::ApplySize()
{
    const int index = m_pSize->currentIndex();
    if (index >= 0)
        EditPicture([index](CFunckeyGE& key) { key.SetSizeIndex(index); });
}

void CFunckeyGEPage::ApplyPassword()
{
    const int level = m_pPassword->currentIndex();
    // The level is not part of what SamePicture compares, so it is checked here and written
    // without EditPicture.
    if (level >= 0 && level != m_pKey->GetPasswordLevel())
        EditElement(*m_pKey, [level](CFunckeyGE& key) { key.SetPasswordLevel(level); });
}

void CFunckeyGEPage::ApplyHidden()
{
    const bool hidden = m_pHidden->isChecked();
    // A hidden key shows no picture: no hand, no reverse.
    EditPicture([hidden](CFunckeyGE& key) {
        key.SetHidden(hidden);
        if (hidden) {
            key.SetHand(false);
            key.SetReverse(false);
        }
    });
    // Setting the marks sends no clicked signal, so ApplyHand and ApplyReverse do not run; the
    // edit above has already cleared both in the key. Showing the key again does not bring them
    // back.
    if (hidden) {
        m_pHand->setChecked(false);
        m_pReverse->setChecked(false);
    }
    ApplyEnabling();
}

// Loading does not call this or ApplyReverse: it sets both boxes from the key, so there is nothing
// to write back.
void CFunckeyGEPage::ApplyHand()
{
    const bool hand = m_pHand->isChecked();
    EditPicture([hand](CFunckeyGE& key) { key.SetHand(hand); });
}

void CFunckeyGEPage::ApplyReverse()
{
    const bool reverse = m_pReverse->isChecked();
    EditPicture([reverse](CFunckeyGE& key) { key.SetReverse(reverse); });
}
