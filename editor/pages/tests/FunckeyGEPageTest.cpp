// The function-key page and its action panes on a 192 x 64 display whose
// model has the keys F1 (5), F3 (7), none (0) and the focus key (30) and a
// project with screens 10 and 20: what loading leaves alone and what it
// writes back, the panes and enabling per key and action, the word pane per
// mode, and the key as the canvas and the image show it.
#include "AddrPage.h"
#include "BitSetPage.h"
#include "CompileDict.h"
#include "EditorState.h"
#include "ElementBytes.h"
#include "FocusPage.h"
#include "FunckeyGE.h"
#include "FunckeyGEPage.h"
#include "HMIFrame.h"
#include "ImageWalker.h"
#include "JumpFramePage.h"
#include "KQ820Project.h"
#include "NumEdit.h"
#include "PageControls.h"
#include "PageInView.h"
#include "PageTestSupport.h"
#include "PositionPage.h"
#include "ScopedProgramFolder.h"
#include "ViewMessages.h"
#include "WordSetPage.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QRadioButton>
#include <QtTest>

#include <functional>

namespace {

// Key codes as the elements store them; the compiled image further down carries the 7 of F3 in its
// third byte.
constexpr int kF1 = 5;
constexpr int kF3 = 7;

// Writes into the shared editor state, from which the page takes its key list, so it has to run
// before a page loads a key. F1 stands first on purpose: it is the entry that an unknown code
// falls back to.
void SetModelKeys()
{
    GetEditorState().HardwareInfo().m_Keys = {{kF1, u"F1"}, {kF3, u"F3"}, {kNoKeyCode, u"无"}, {kFocusKeyCode, u"焦点"}};
}

// The page fixture with the model's keys and screens 10 and 20 (the
// fixture's screen renumbered), the project published.
class KeyFixture : public PageTestFixture {
public:
    KeyFixture()
    {
        SetModelKeys();
        // The base class has already made its screen; it becomes 10 here, and the project takes
        // ownership of a second one numbered 20.
        Screen().SetNumber(10);
        auto second = std::make_unique<CHMIFrame>();
        second->SetNumber(20);
        Document().GetProject()->AddFrame(std::move(second));
        GetEditorState().g_pCurrentProject = Document().GetProject();
        // Last, so that building the project does not count as edits in the tests.
        ClearRecords();
    }
    // Runs before the base class is destroyed, so the global pointer is cleared while the project
    // still exists and never dangles into the next test.
    ~KeyFixture() { GetEditorState().g_pCurrentProject = nullptr; }

    // A key made as the model's first key, on a 16-pixel size at (20, 10).
    CFunckeyGE* AddKey(const std::function<void(CFunckeyGE&)>& setup = {})
    {
        auto key = std::make_unique<CFunckeyGE>();
        // A screen that the project has. Without it the jump pane could find something to write
        // back, and the tests that expect a silent load would depend on the key's default.
        key->m_JumpFrame.m_Screen = 10;
        // A default-constructed std::function is empty, and calling it would throw, so it is
        // tested first.
        if (setup)
            setup(*key);
        // After setup, because options change the size: at 16 pixels the plain key gets the
        // rectangle (20, 10, 36, 26), while a hand doubles the width and moves the right edge to
        // 52.
        key->UpdateSize();
        const CRect rect{20, 10, 20 + key->GetWidth(), 10 + key->GetHeight()};
        return AddElement(std::move(key), rect);
    }
};

// setCurrentIndex does not emit activated, the signal Qt sends for a user's choice, so it is
// emitted here explicitly.
void Choose(QComboBox& combo, int index)
{
    combo.setCurrentIndex(index);
    emit combo.activated(index);
}

// Chooses by the visible text, so the tests do not depend on the order of the entries.
void ChooseText(QComboBox& combo, const QString& text)
{
    const int index = combo.findText(text);
    // On failure this returns from the helper only. The test is marked failed, but its caller
    // carries on with the old choice.
    QVERIFY2(index >= 0, qPrintable(text));
    Choose(combo, index);
}

// Looks in the widget it is given, so a control on an action pane is reached by passing the pane
// and not the page.
QComboBox& Combo(QWidget& page, int id)
{
    return PageControl<QComboBox>(page, id);
}

QCheckBox& Box(QWidget& page, int id)
{
    return PageControl<QCheckBox>(page, id);
}

// Which of the four panes shows: "jump", "bit", "word", "focus" (several
// joined with '+').
QString ShownPanes(CFunckeyGEPage& page)
{
    // isHidden reports whether the pane itself was hidden, even when the page is not on screen.
    // isVisible would be false for all panes in the tests that never show the page.
    QStringList shown;
    if (!page.JumpPane().isHidden())
        shown << QStringLiteral("jump");
    if (!page.BitPane().isHidden())
        shown << QStringLiteral("bit");
    if (!page.WordPane().isHidden())
        shown << QStringLiteral("word");
    if (!page.FocusPane().isHidden())
        shown << QStringLiteral("focus");
    return shown.join('+');
}

// Function, size, hand, hidden, reverse, address pane: '1' enabled, '0' not.
QString Enabled(CFunckeyGEPage& page)
{
    // The casts give the list a single element type. A new jump key reads "111110": everything but
    // the address pane, as a jump uses no address.
    QString flags;
    for (QWidget* control :
         {static_cast<QWidget*>(&Combo(page, CFunckeyGEPage::IDC_FUNCTION)),
          static_cast<QWidget*>(&Combo(page, CFunckeyGEPage::IDC_SIZE)),
          static_cast<QWidget*>(&Box(page, CFunckeyGEPage::IDC_HAND)),
          static_cast<QWidget*>(&Box(page, CFunckeyGEPage::IDC_HIDDEN)),
          static_cast<QWidget*>(&Box(page, CFunckeyGEPage::IDC_REVERSE)), static_cast<QWidget*>(&page.AddrPane())})
        flags += control->isEnabled() ? '1' : '0';
    return flags;
}

} // namespace

class FunckeyGEPageTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { ApplyTestLocale(); }

    // Each row is a key whose settings already agree with each other, together with the pane and
    // the enabled flags expected for it.
    void LoadOfAConsistentKeyWritesNothing_data()
    {
        QTest::addColumn<std::function<void(CFunckeyGE&)>>("setup");
        QTest::addColumn<QString>("panes");
        QTest::addColumn<QString>("enabled");
        using Setup = std::function<void(CFunckeyGE&)>;
        QTest::newRow("jump") << Setup{} << "jump"
                              << "111110";
        // A new key has a bit address, which is what the bit action needs, so setting the action
        // is enough.
        QTest::newRow("bit") << Setup([](CFunckeyGE& key) { key.SetActionKind(kActionBit); }) << "bit"
                             << "111111";
        QTest::newRow("word, hand, reverse, level 3") << Setup([](CFunckeyGE& key) {
            key.SetActionKind(kActionWord);
            // The address kind has to match the word action; otherwise loading would convert the
            // address and the row would no longer be silent.
            key.m_Addr.Init(kAddrWord, true);
            key.SetHand(true);
            key.SetReverse(true);
            key.SetPasswordLevel(3);
            key.m_KeepLevel = 1;
            key.m_WordSet.m_Mode = kWordDecrease;
            key.m_WordSet.m_Delay = 15;
        }) << "word"
           << "111111";
        // A hidden key keeps only the function and the hidden box enabled. The size, hand and
        // reverse boxes concern a picture that is not drawn.
        QTest::newRow("hidden") << Setup([](CFunckeyGE& key) { key.SetHidden(true); }) << "jump"
                                << "100100";
        // Without a key code the function and the size stay available, but hand, hidden and
        // reverse go off; the address is off because the action is a jump.
        QTest::newRow("no code") << Setup([](CFunckeyGE& key) { key.SetKeyCode(kNoKeyCode); }) << "jump"
                                 << "110000";
        // The focus key overrides the action: the bit action is stored, yet the focus pane shows
        // and all six controls are off.
        QTest::newRow("focus key") << Setup([](CFunckeyGE& key) {
            key.SetKeyCode(kFocusKeyCode);
            key.SetActionKind(kActionBit);
        }) << "focus"
           << "000000";
    }
    void LoadOfAConsistentKeyWritesNothing()
    {
        QFETCH(std::function<void(CFunckeyGE&)>, setup);
        QFETCH(QString, panes);
        QFETCH(QString, enabled);
        KeyFixture fixture;
        CFunckeyGE* key = fixture.AddKey(setup);
        // A copy taken before the page sees the key. Comparing with the live key alone would miss
        // a load that changed both the key and the control.
        CFunckeyGE before;
        before.CopyFrom(*key);
        CFunckeyGEPage page;
        QCOMPARE(fixture.ChangesMadeBy([&] { page.SetElement(key); }), QString());
        QCOMPARE(ShownPanes(page), panes);
        QCOMPARE(Enabled(page), enabled);
        QCOMPARE(Combo(page, CFunckeyGEPage::IDC_KEY).count(), 4);
        // The code travels as the entry's data, so the check does not depend on where the key
        // stands in the list.
        QCOMPARE(Combo(page, CFunckeyGEPage::IDC_KEY).currentData().toInt(), key->GetKeyCode());
        // The row of the function combo is the action kind itself.
        QCOMPARE(Combo(page, CFunckeyGEPage::IDC_FUNCTION).currentIndex(), before.GetActionKind());
        QCOMPARE(Combo(page, CFunckeyGEPage::IDC_PASSWORD).currentText(), QString::number(before.GetPasswordLevel()));
        QCOMPARE(Box(page, CFunckeyGEPage::IDC_HAND).isChecked(), before.HasHand());
        QCOMPARE(Box(page, CFunckeyGEPage::IDC_KEEP_LEVEL).isChecked(), before.m_KeepLevel != 0);
        QCOMPARE(key->m_WordSet.m_Delay, before.m_WordSet.m_Delay);
        // The address pane edits the key's own address in place, not a copy, so the pointers must
        // be equal.
        QCOMPARE(page.AddrPane().GetAddr(), &key->m_Addr);
        // A view reload (the same key again) and a detach write nothing.
        QCOMPARE(fixture.ChangesMadeBy([&] {
            page.AttachElement(key);
            page.AttachElement(nullptr);
        }),
                 QString());
        // The cast is there because QCOMPARE needs both sides to have the same type.
        QCOMPARE(page.GetElement(), static_cast<CFunckeyGE*>(nullptr));
    }

    // Each row stores a value that the page's controls cannot show, or a combination the page does
    // not allow, and checks what the load puts in its place.
    void LoadWritesBackWhatTheListsDoNotHold_data()
    {
        QTest::addColumn<std::function<void(CFunckeyGE&)>>("setup");
        QTest::addColumn<std::function<bool(const CFunckeyGE&)>>("check");
        using Setup = std::function<void(CFunckeyGE&)>;
        using Check = std::function<bool(const CFunckeyGE&)>;
        // Code 99 is not among the model's four keys, so the first entry is selected and stored.
        QTest::newRow("unknown key code: the first key")
            << Setup([](CFunckeyGE& key) { key.SetKeyCode(99); })
            << Check([](const CFunckeyGE& key) { return key.GetKeyCode() == kF1; });
        QTest::newRow("action kind 5: jump")
            << Setup([](CFunckeyGE& key) { key.SetActionKind(5); })
            << Check([](const CFunckeyGE& key) { return key.GetActionKind() == kActionJump; });
        QTest::newRow("password level 12: 0")
            << Setup([](CFunckeyGE& key) { key.SetPasswordLevel(12); })
            << Check([](const CFunckeyGE& key) { return key.GetPasswordLevel() == 0; });
        // The fallback is index 0, and the width of 8 shows that the size is recomputed along with
        // the index.
        QTest::newRow("size index 9: 8 pixels")
            << Setup([](CFunckeyGE& key) { key.m_SizeIndex = 9; })
            << Check([](const CFunckeyGE& key) { return key.m_SizeIndex == 0 && key.GetWidth() == 8; });
        // Setting hidden leaves the other two flags alone, so loading has to clear them. The width
        // returns to 16 because the doubling by the hand goes with it.
        QTest::newRow("hidden with hand and reverse: neither")
            << Setup([](CFunckeyGE& key) {
                   key.SetHand(true);
                   key.SetReverse(true);
                   key.SetHidden(true);
               })
            << Check([](const CFunckeyGE& key) { return !key.HasHand() && !key.IsReverse() && key.GetWidth() == 16; });
        // The address is left as the bit address of a new key, so the load has to convert it.
        QTest::newRow("word action on a bit address: a word address")
            << Setup([](CFunckeyGE& key) { key.SetActionKind(kActionWord); })
            << Check([](const CFunckeyGE& key) { return key.m_Addr.m_nDataKind == kAddrWord; });
        // The match is by leading digits: "1" begins "10", so the stored number becomes 10.
        QTest::newRow("jump to 1: the screen it begins, 10")
            << Setup([](CFunckeyGE& key) { key.m_JumpFrame.m_Screen = 1; })
            << Check([](const CFunckeyGE& key) { return key.m_JumpFrame.m_Screen == 10; });
        // The screen number is completed even though going back does not use it, and the jump kind
        // has to survive that write.
        QTest::newRow("jump to 2 while going back: 20")
            << Setup([](CFunckeyGE& key) {
                   key.m_JumpFrame.m_Screen = 2;
                   key.m_JumpFrame.m_JumpKind = kJumpBack;
               })
            << Check([](const CFunckeyGE& key) {
                   return key.m_JumpFrame.m_Screen == 20 && key.m_JumpFrame.m_JumpKind == kJumpBack;
               });
        // The action is still a jump here, so the word pane is hidden, yet its mode is corrected
        // as well: loading reaches the panes that do not show.
        QTest::newRow("word mode 11: 0")
            << Setup([](CFunckeyGE& key) { key.m_WordSet.m_Mode = 11; })
            << Check([](const CFunckeyGE& key) { return key.m_WordSet.m_Mode == kWordSet; });
    }
    void LoadWritesBackWhatTheListsDoNotHold()
    {
        QFETCH(std::function<void(CFunckeyGE&)>, setup);
        QFETCH(std::function<bool(const CFunckeyGE&)>, check);
        KeyFixture fixture;
        CFunckeyGE* key = fixture.AddKey(setup);
        CFunckeyGEPage page;
        page.SetElement(key);
        QVERIFY(check(*key));
        QVERIFY(fixture.Document().IsModified());
        // The number of edits is left open; what matters is that each one names this key and no
        // other element.
        for (const DocumentChange& change : fixture.Host().m_Changes)
            QCOMPARE(change.element, static_cast<CGraphElement*>(key));
        // Loaded again, it agrees: nothing more.
        QCOMPARE(fixture.ChangesMadeBy([&] { page.LoadFromElement(); }), QString());
    }

    // The counterpart to the rows that complete a number: where the stored digits begin no
    // screen's number, the value is kept and the combo shows nothing, so opening the page does not
    // lose the target.
    void JumpTargetsThatBeginNoScreenAreKept()
    {
        const struct {
            int16_t stored;
            const char* shown;
        } cases[] = {
            {3, ""},
            // Screens above 32767: the 16 bits read as a number without sign.
            {static_cast<int16_t>(40000), ""},
            {0, ""},
        };
        // The digits of 3, 40000 and 0 begin neither "10" nor "20". As a signed 16-bit value 40000
        // is stored as -25536, and only the unsigned reading gives the real number back.
        for (const auto& c : cases) {
            KeyFixture fixture;
            CFunckeyGE* key = fixture.AddKey([&](CFunckeyGE& k) { k.m_JumpFrame.m_Screen = c.stored; });
            CFunckeyGEPage page;
            QCOMPARE(fixture.ChangesMadeBy([&] { page.SetElement(key); }), QString());
            QCOMPARE(key->m_JumpFrame.m_Screen, c.stored);
            auto& screens = Combo(page.JumpPane(), CJumpFramePage::IDC_SCREEN);
            QCOMPARE(screens.currentText(), QString::fromLatin1(c.shown));
            // Still just the two screens: the unmatched number is not added as an entry of its
            // own.
            QCOMPARE(screens.count(), 2);
        }
        // A screen numbered 40000 is found as such.
        KeyFixture fixture;
        // This fixture is created after the loop for a reason: each loop fixture sets the current
        // project to null when it is destroyed, which would have withdrawn this one's project.
        auto high = std::make_unique<CHMIFrame>();
        high->SetNumber(40000);
        fixture.Document().GetProject()->AddFrame(std::move(high));
        CFunckeyGE* key = fixture.AddKey([](CFunckeyGE& k) { k.m_JumpFrame.m_Screen = static_cast<int16_t>(40000); });
        CFunckeyGEPage page;
        QCOMPARE(fixture.ChangesMadeBy([&] { page.SetElement(key); }), QString());
        QCOMPARE(Combo(page.JumpPane(), CJumpFramePage::IDC_SCREEN).currentText(), QStringLiteral("40000"));
    }

    // Walks one key through the functions in turn, so each step starts from the address the
    // previous one left.
    void FunctionChoosesThePaneAndTheAddressKind()
    {
        KeyFixture fixture;
        CFunckeyGE* key = fixture.AddKey();
        CFunckeyGEPage page;
        page.show();
        page.SetElement(key);
        auto& function = Combo(page, CFunckeyGEPage::IDC_FUNCTION);
        // The address kind follows the bit and word actions, while a jump leaves it as it was: the
        // first jump comes after a bit action and keeps a bit address, the second comes after a
        // word action and keeps a word one.
        const struct {
            const char16_t* text;
            int kind;
            const char* pane;
            int dataKind;
            bool addressEnabled;
        } steps[] = {
            {u"字设定", kActionWord, "word", kAddrWord, true},
            {u"位设定", kActionBit, "bit", kAddrBit, true},
            {u"跳转画面", kActionJump, "jump", kAddrBit, false},
            {u"字设定", kActionWord, "word", kAddrWord, true},
            {u"跳转画面", kActionJump, "jump", kAddrWord, false},
        };
        for (const auto& step : steps) {
            // Cleared in each round, so that the single expected edit belongs to this step alone.
            fixture.ClearRecords();
            ChooseText(function, QString::fromUtf16(step.text));
            QCOMPARE(key->GetActionKind(), step.kind);
            QCOMPARE(ShownPanes(page), QString::fromLatin1(step.pane));
            QCOMPARE(key->m_Addr.m_nDataKind, step.dataKind);
            QCOMPARE(page.AddrPane().isEnabled(), step.addressEnabled);
            QVERIFY(fixture.Document().IsModified());
            // The function and the address it needs are one edit.
            QCOMPARE(ChangeKinds(fixture.Host()), std::vector<unsigned>{WM_ELEMENT_CHANGED});
            QVERIFY(ViewMessages(fixture.View()).empty());
        }
        // A word address shows a word register, a bit address a bit one.
        ChooseText(function, QStringLiteral("位设定"));
        QCOMPARE(key->m_Addr.m_strRegName, CString(u"LW.B"));
        ChooseText(function, QStringLiteral("字设定"));
        QCOMPARE(key->m_Addr.m_strRegName, CString(u"LW"));
    }

    // Takes a word key to the focus key, then to no key, then to F3. The stored action must
    // survive, because the word pane has to come back afterwards.
    void FocusKeySwapsPanesAndDisablesThePicture()
    {
        KeyFixture fixture;
        CFunckeyGE* key = fixture.AddKey([](CFunckeyGE& k) { k.SetActionKind(kActionWord); });
        CFunckeyGEPage page;
        page.show();
        page.SetElement(key);
        QCOMPARE(ShownPanes(page), QStringLiteral("word"));
        auto& keys = Combo(page, CFunckeyGEPage::IDC_KEY);

        fixture.ClearRecords();
        // Taken before the choice, since the recorded change is compared with the area before the
        // edit as well as the one after it.
        const CRect beforeFocus = key->GetRect();
        ChooseText(keys, QStringLiteral("焦点"));
        QCOMPARE(key->GetKeyCode(), kFocusKeyCode);
        QCOMPARE(ShownPanes(page), QStringLiteral("focus"));
        QCOMPARE(Enabled(page), QStringLiteral("000000"));
        QCOMPARE(page.FocusPane().GetElement(), static_cast<CGraphElement*>(key));
        // The page repaints nothing itself; the document's change damages the
        // key's area before and after.
        QVERIFY(ViewMessages(fixture.View()).empty());
        QCOMPARE(ChangeKinds(fixture.Host()), std::vector<unsigned>{WM_ELEMENT_CHANGED});
        // The helper returns a description of the first mismatch, so an empty string means that
        // kind, screen, element and both areas are right.
        QCOMPARE(WrongElementChange(fixture.Host().m_Changes.front(), WM_ELEMENT_CHANGED, &fixture.Screen(), key,
                                    beforeFocus, key->GetRect()),
                 QString());

        ChooseText(keys, QStringLiteral("无"));
        QCOMPARE(key->GetKeyCode(), kNoKeyCode);
        QCOMPARE(ShownPanes(page), QStringLiteral("word"));
        // Function and size are on again, and so is the address because the action is a word;
        // hand, hidden and reverse wait for a real key.
        QCOMPARE(Enabled(page), QStringLiteral("110001"));

        ChooseText(keys, QStringLiteral("F3"));
        QCOMPARE(key->GetKeyCode(), kF3);
        QCOMPARE(Enabled(page), QStringLiteral("111111"));
    }

    // Hiding clears the hand and the reverse together with setting the hidden flag, and all of it
    // must arrive as one edit with the areas before and after.
    void HiddenKeyLosesHandAndReverse()
    {
        KeyFixture fixture;
        CFunckeyGE* key = fixture.AddKey();
        CFunckeyGEPage page;
        page.show();
        page.SetElement(key);
        auto& hand = Box(page, CFunckeyGEPage::IDC_HAND);
        auto& reverse = Box(page, CFunckeyGEPage::IDC_REVERSE);
        auto& hidden = Box(page, CFunckeyGEPage::IDC_HIDDEN);
        Click(hand);
        Click(reverse);
        QVERIFY(key->HasHand());
        QVERIFY(key->IsReverse());
        QCOMPARE(key->GetWidth(), 32); // the hand doubles the width

        fixture.ClearRecords();
        // The wide area, 32 pixels across. If the change reported only the new 16-pixel area, the
        // right half of the old key would stay on the canvas.
        const CRect beforeHidden = key->GetRect();
        Click(hidden);
        QVERIFY(key->IsHidden());
        QVERIFY(!key->HasHand());
        QVERIFY(!key->IsReverse());
        QCOMPARE(key->GetWidth(), 16);
        QVERIFY(!hand.isChecked());
        QVERIFY(!reverse.isChecked());
        QCOMPARE(Enabled(page), QStringLiteral("100100"));
        // The hand went: the document's change damages the wide key's area and
        // the narrow one; the page repaints nothing itself.
        QVERIFY(ViewMessages(fixture.View()).empty());
        QCOMPARE(ChangeKinds(fixture.Host()), std::vector<unsigned>{WM_ELEMENT_CHANGED});
        QCOMPARE(WrongElementChange(fixture.Host().m_Changes.front(), WM_ELEMENT_CHANGED, &fixture.Screen(), key,
                                    beforeHidden, key->GetRect()),
                 QString());

        // Showing the key again enables the boxes but does not bring the hand back: what hiding
        // cleared stays cleared.
        Click(hidden);
        QVERIFY(!key->IsHidden());
        QCOMPARE(Enabled(page), QStringLiteral("111110"));
        QVERIFY(!key->HasHand());
    }

    // Runs one user action per case and checks the key itself, not the control, so a control that
    // changes only its own look fails.
    void EachKeyControlWritesAndTellsOnce()
    {
        struct Case {
            const char* label;
            std::function<void(CFunckeyGEPage&)> act;
            std::function<bool(const CFunckeyGE&)> done;
        };
        const Case cases[] = {
            {"size 32", [](CFunckeyGEPage& p) { ChooseText(Combo(p, CFunckeyGEPage::IDC_SIZE), "32"); },
             [](const CFunckeyGE& k) { return k.GetWidth() == 32 && k.GetHeight() == 32; }},
            {"hand", [](CFunckeyGEPage& p) { Click(Box(p, CFunckeyGEPage::IDC_HAND)); },
             [](const CFunckeyGE& k) { return k.HasHand(); }},
            {"reverse", [](CFunckeyGEPage& p) { Click(Box(p, CFunckeyGEPage::IDC_REVERSE)); },
             [](const CFunckeyGE& k) { return k.IsReverse(); }},
            {"password level", [](CFunckeyGEPage& p) { ChooseText(Combo(p, CFunckeyGEPage::IDC_PASSWORD), "8"); },
             [](const CFunckeyGE& k) { return k.GetPasswordLevel() == 8; }},
            {"keep level", [](CFunckeyGEPage& p) { Click(Box(p, CFunckeyGEPage::IDC_KEEP_LEVEL)); },
             [](const CFunckeyGE& k) { return k.m_KeepLevel == 1; }},
            {"jump kind", [](CFunckeyGEPage& p) {
                 Click(PageControl<QRadioButton>(p.JumpPane(), CJumpFramePage::IDC_ALARM_LIST));
             },
             [](const CFunckeyGE& k) { return k.m_JumpFrame.m_JumpKind == kJumpAlarmList; }},
            {"jump screen", [](CFunckeyGEPage& p) {
                 ChooseText(Combo(p.JumpPane(), CJumpFramePage::IDC_SCREEN), "20");
             },
             [](const CFunckeyGE& k) { return k.m_JumpFrame.m_Screen == 20; }},
        };
        for (const Case& c : cases) {
            // A new key and page for each case, so that a single recorded change is the exact
            // expectation and no case depends on an earlier one.
            KeyFixture fixture;
            CFunckeyGE* key = fixture.AddKey();
            CFunckeyGEPage page;
            page.show();
            // The load has to be silent first; otherwise its write would be counted with the
            // action's.
            QCOMPARE(fixture.ChangesMadeBy([&] { page.SetElement(key); }), QString());
            const CRect was = key->GetRect();
            c.act(page);
            QVERIFY2(c.done(*key), c.label);
            QVERIFY2(fixture.Document().IsModified(), c.label);
            QVERIFY2(ChangeKinds(fixture.Host()) == std::vector<unsigned>{WM_ELEMENT_CHANGED}, c.label);
            QVERIFY2(fixture.Host().m_Changes.front().element == key, c.label);
            // The page repaints nothing itself; the document's change damages
            // the key's old and new area.
            QVERIFY2(ViewMessages(fixture.View()).empty(), c.label);
            // The size and hand cases change the rectangle, and the others keep it; the same check
            // covers both, because it compares the area before with the area after.
            const QString wrong = WrongElementChange(fixture.Host().m_Changes.front(), WM_ELEMENT_CHANGED,
                                                     &fixture.Screen(), key, was, key->GetRect());
            QVERIFY2(wrong.isEmpty(), qPrintable(QString::fromUtf8(c.label) + QStringLiteral(": ") + wrong));
        }
    }

    void JumpPaneEnablesTheScreensForJumpsToAScreen()
    {
        KeyFixture fixture;
        CFunckeyGE* key = fixture.AddKey();
        CFunckeyGEPage page;
        page.show();
        page.SetElement(key);
        CJumpFramePage& pane = page.JumpPane();
        auto& screens = Combo(pane, CJumpFramePage::IDC_SCREEN);
        QCOMPARE(screens.currentText(), QStringLiteral("10"));
        QVERIFY(PageControl<QRadioButton>(pane, CJumpFramePage::IDC_TO_SCREEN).isChecked());
        QVERIFY(screens.isEnabled());
        // The jump to a screen comes last. It is checked at the start, so the other three switch
        // the combo off before this one has to switch it on again.
        const struct {
            int id;
            int kind;
        } radios[] = {{CJumpFramePage::IDC_BACK, kJumpBack},
                      {CJumpFramePage::IDC_PASSWORD, kJumpPassword},
                      {CJumpFramePage::IDC_ALARM_LIST, kJumpAlarmList},
                      {CJumpFramePage::IDC_TO_SCREEN, kJumpToScreen}};
        for (const auto& radio : radios) {
            Click(PageControl<QRadioButton>(pane, radio.id));
            QCOMPARE(key->m_JumpFrame.m_JumpKind, radio.kind);
            QCOMPARE(screens.isEnabled(), radio.kind == kJumpToScreen);
        }
        // A stored kind outside 0..3 checks no radio and keeps the screens off.
        fixture.Document().ChangeElement(*key, [](CFunckeyGE& k) { k.m_JumpFrame.m_JumpKind = 7; });
        // Unlike the values that a load corrects, an unknown jump kind is kept: the 7 stays in the
        // key, and the pane shows it by checking nothing.
        QCOMPARE(fixture.ChangesMadeBy([&] { pane.LoadFromElement(); }), QString());
        for (QRadioButton* button : pane.findChildren<QRadioButton*>())
            QVERIFY(!button->isChecked());
        QVERIFY(!screens.isEnabled());
        QVERIFY(!fixture.Document().IsModified());
    }

    // Checks both directions between text and number: the stored mode 6 selects its text, and
    // choosing another text stores 3.
    void BitPaneStoresTheMode()
    {
        KeyFixture fixture;
        CFunckeyGE* key = fixture.AddKey([](CFunckeyGE& k) {
            k.SetActionKind(kActionBit);
            k.m_BitSet.m_Mode = 6;
        });
        CFunckeyGEPage page;
        page.show();
        QCOMPARE(fixture.ChangesMadeBy([&] { page.SetElement(key); }), QString());
        auto& mode = Combo(page.BitPane(), CBitSetPage::IDC_MODE);
        QCOMPARE(mode.currentText(), QStringLiteral("进入画面设为OFF"));
        QCOMPARE(mode.count(), kBitModeCount);
        ChooseText(mode, QStringLiteral("复位开关"));
        QCOMPARE(key->m_BitSet.m_Mode, 3);
        QCOMPARE(ChangeKinds(fixture.Host()), std::vector<unsigned>{WM_ELEMENT_CHANGED});
    }

    // The mode decides which fields the pane shows and how they are labelled. Each mode is chosen
    // in turn on one pane, so a field left over from the previous mode is noticed.
    void WordPaneFollowsTheMode()
    {
        KeyFixture fixture;
        CFunckeyGE* key = fixture.AddKey([](CFunckeyGE& k) {
            k.SetActionKind(kActionWord);
            // Gives the word action the address kind it needs from the start, so no conversion
            // mixes with what the pane does.
            k.m_Addr.Init(kAddrWord, true);
        });
        CFunckeyGEPage page;
        // Needed here because the checks below use isVisible, which is true only when the parents
        // are shown too.
        page.show();
        page.SetElement(key);
        CWordSetPage& pane = page.WordPane();
        auto& mode = Combo(pane, CWordSetPage::IDC_MODE);
        auto& valueLabel = PageControl<QLabel>(pane, CWordSetPage::IDC_VALUE_LABEL);
        auto& limitLabel = PageControl<QLabel>(pane, CWordSetPage::IDC_LIMIT_LABEL);
        auto& limit = PageControl<CNumEdit>(pane, CWordSetPage::IDC_LIMIT);
        // These five appear and disappear together, so a single flag per mode describes them.
        const std::vector<QWidget*> timing = {
            &PageControl<QLabel>(pane, CWordSetPage::IDC_DELAY_LABEL), &Combo(pane, CWordSetPage::IDC_DELAY),
            &PageControl<QLabel>(pane, CWordSetPage::IDC_SPEED_LABEL), &Combo(pane, CWordSetPage::IDC_SPEED),
            &Box(pane, CWordSetPage::IDC_IMMEDIATE)};
        // Modes 0, 5 and 6 need just a value. Modes 1, 2 and 7 add a limit, and modes 3, 4 and 8
        // add the timing as well. The label says upper limit where the value grows and lower limit
        // where it shrinks.
        const struct {
            int mode;
            const char16_t* value;
            const char16_t* limit; // null: hidden
            bool timing;
        } modes[] = {
            {0, u"设置值:", nullptr, false}, {1, u"加数:", u"上限:", false},   {2, u"减数:", u"下限:", false},
            {3, u"递加值:", u"上限:", true},  {4, u"递减值:", u"下限:", true}, {5, u"设置值:", nullptr, false},
            {6, u"设置值:", nullptr, false}, {7, u"加数:", u"上限:", false},   {8, u"递加值:", u"上限:", true},
        };
        for (const auto& m : modes) {
            // The row index is the mode number, as the next check confirms.
            Choose(mode, m.mode);
            QCOMPARE(key->m_WordSet.m_Mode, m.mode);
            QCOMPARE(valueLabel.text(), QString::fromUtf16(m.value));
            QCOMPARE(limitLabel.isVisible(), m.limit != nullptr);
            QCOMPARE(limit.isVisible(), m.limit != nullptr);
            if (m.limit)
                QCOMPARE(limitLabel.text(), QString::fromUtf16(m.limit));
            for (QWidget* control : timing)
                QCOMPARE(control->isVisible(), m.timing);
        }
        QCOMPARE(mode.view()->minimumWidth(), CWordSetPage::kModeListWidth);

        // Delay and speed: "1.5 sec" is 15, "0.1 sec" is 1.
        ChooseText(Combo(pane, CWordSetPage::IDC_DELAY), QStringLiteral("1.5 sec"));
        QCOMPARE(key->m_WordSet.m_Delay, 15);
        ChooseText(Combo(pane, CWordSetPage::IDC_SPEED), QStringLiteral("0.3 sec"));
        QCOMPARE(key->m_WordSet.m_Speed, 3);
        QCOMPARE(Combo(pane, CWordSetPage::IDC_SPEED).count(), 15);

        // Value and limit: signed, every keystroke written.
        auto& value = PageControl<CNumEdit>(pane, CWordSetPage::IDC_VALUE);
        value.selectAll();
        // Typed key by key, so the lone minus sign has to be accepted on the way to the smallest
        // 32-bit value.
        QTest::keyClicks(&value, "-2147483648");
        QCOMPARE(key->m_WordSet.m_Value, INT_MIN);
        limit.selectAll();
        QTest::keyClicks(&limit, "2147483647");
        QCOMPARE(key->m_WordSet.m_Limit, INT_MAX);
        // Appending a digit would make 21474836470, so the field refuses it and the stored limit
        // stays as it was.
        QTest::keyClick(&limit, '0'); // beyond the range: refused with the message
        QCOMPARE(key->m_WordSet.m_Limit, INT_MAX);
        // Exactly one message in the whole test: typing the two extreme values, with all their
        // intermediate texts, raised none.
        QCOMPARE(fixture.Messages().Texts().size(), size_t{1});
        Click(Box(pane, CWordSetPage::IDC_IMMEDIATE));
        QCOMPARE(key->m_WordSet.m_bImmediate, 1);

        // Loaded again, the pane shows what the key holds.
        fixture.ClearRecords();
        // Setting the same key again reloads the pane, and text such as "1.5 sec" has to map back
        // to the stored 15 without a write.
        QCOMPARE(fixture.ChangesMadeBy([&] { page.SetElement(key); }), QString());
        QCOMPARE(Combo(pane, CWordSetPage::IDC_DELAY).currentText(), QStringLiteral("1.5 sec"));
        QCOMPARE(value.text(), QStringLiteral("-2147483648"));
        QVERIFY(Box(pane, CWordSetPage::IDC_IMMEDIATE).isChecked());
    }

    // Follows edits made through the page's controls into the compiled bytes, so a control that
    // stores its value in the wrong field shows up as a wrong position in the block.
    void CompiledKeyCarriesTheEdits()
    {
        ScopedProgramFolder programFolder(SourceDir().toStdString());
        KeyFixture fixture;
        CFunckeyGE* key = fixture.AddKey();
        CFunckeyGEPage page;
        page.show();
        page.SetElement(key);
        ChooseText(Combo(page, CFunckeyGEPage::IDC_KEY), QStringLiteral("F3"));
        // Choosing the word function also turns the new key's bit address into a word address,
        // which the block then refers to.
        ChooseText(Combo(page, CFunckeyGEPage::IDC_FUNCTION), QStringLiteral("字设定"));
        CWordSetPage& pane = page.WordPane();
        // This text is mode 3, which uses all the fields filled in below: value, limit, delay,
        // speed and the immediate flag.
        ChooseText(Combo(pane, CWordSetPage::IDC_MODE), QStringLiteral("递加"));
        auto& value = PageControl<CNumEdit>(pane, CWordSetPage::IDC_VALUE);
        value.selectAll();
        QTest::keyClicks(&value, "1");
        auto& limit = PageControl<CNumEdit>(pane, CWordSetPage::IDC_LIMIT);
        limit.selectAll();
        QTest::keyClicks(&limit, "100");
        ChooseText(Combo(pane, CWordSetPage::IDC_DELAY), QStringLiteral("0.3 sec"));
        ChooseText(Combo(pane, CWordSetPage::IDC_SPEED), QStringLiteral("0.2 sec"));
        Click(Box(pane, CWordSetPage::IDC_IMMEDIATE));

        BeginCompile();
        // BeginCompile comes first, as compiling an element depends on the state it prepares.
        const CByteArray image = Compiled(*key);
        // The first byte counts 4-byte words, so 5 words make the 20 bytes compared. The second is
        // 0x20 + 3 = 0x23, and the third is 0x80 for immediate plus key 7, giving 0x87. Value,
        // limit, delay and speed follow as 32-bit numbers with the low byte first, so 100 is 100,
        // 0, 0, 0.
        const WalkedBlock block = ImageWalker(image).Block(0);
        // The word action writes the key's address: one word register.
        QCOMPARE(block.regPrms.size(), size_t{1});
        // Five words, action 32 + 3, key 7, immediate; value 1, limit 100,
        // delay 3, speed 2.
        QCOMPARE(Slice(image, block.payloadOffset, 20),
                 (CByteArray{0x05, 0x23, 0x87, 0x00, 1, 0, 0, 0, 100, 0, 0, 0, 3, 0, 0, 0, 2, 0, 0, 0}));
    }

    void EditRepaintsTheKeyOnTheCanvas()
    {
        SetModelKeys();
        // The rectangle is 16 by 16 pixels, which matches the size that the last step returns to.
        PageInView fixture(std::make_unique<CFunckeyGE>(), {20, 10, 36, 26});
        SetModelKeys(); // the fixture's fresh editor state
        auto* page = fixture.ShowPage<CFunckeyGEPage>();
        QVERIFY(page);
        QCOMPARE(static_cast<CGraphElement*>(page->GetElement()), fixture.Element());
        // Clears the flag after the page has loaded, so the check below speaks for the size choice
        // alone.
        fixture.Document().SetModifiedFlag(false);
        const QImage before = fixture.Canvas();
        ChooseText(Combo(*page, CFunckeyGEPage::IDC_SIZE), QStringLiteral("32"));
        QVERIFY(fixture.Document().IsModified());
        QVERIFY(fixture.Canvas() != before);
        // Back at 16 pixels the canvas must equal the first image, which fails if any part of the
        // 32-pixel key is left behind.
        ChooseText(Combo(*page, CFunckeyGEPage::IDC_SIZE), QStringLiteral("16"));
        QCOMPARE(fixture.Canvas(), before);
    }

    // Captures one page with two keys in turn, so the second image also shows the change from the
    // jump pane to the word pane.
    void Screenshots()
    {
        KeyFixture fixture;
        CFunckeyGE* jump = fixture.AddKey();
        CFunckeyGE* word = fixture.AddKey([](CFunckeyGE& k) {
            k.SetActionKind(kActionWord);
            k.m_Addr.Init(kAddrWord, true);
            k.m_WordSet.m_Mode = kWordIncrease;
        });
        CFunckeyGEPage page;
        // A fixed size keeps the images comparable from run to run.
        page.resize(556, 377);
        page.SetElement(jump);
        QVERIFY(!ShowAndScreenshot(page, QStringLiteral("FunckeyGEPage")).isEmpty());
        page.SetElement(word);
        QVERIFY(!ShowAndScreenshot(page, QStringLiteral("FunckeyGEPageWord")).isEmpty());
    }
};

// Supplies main and the QApplication. The moc output is included after the class because the
// Q_OBJECT type lives in this source file and not in a header.
QTEST_MAIN(FunckeyGEPageTest)
#include "FunckeyGEPageTest.moc"
