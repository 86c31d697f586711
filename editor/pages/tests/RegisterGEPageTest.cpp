// The register field page on a 192 x 64 display: the type, width and digit
// coupling, the limit and scale fields with their ranges, the input, limit
// and scaling switches, the limit registers, the field kept on the display,
// and what reaches the compiled field.
#include "AddrDlg.h"
#include "AddrPage.h"
#include "ControlDriving.h"
#include "DecimalValue.h"
#include "DisabledItemCombo.h"
#include "EditorTestSupport.h"
#include "ElementBytes.h"
#include "NumEdit.h"
#include "QtText.h"
#include "RegisterGEPage.h"
#include "SubDialogs.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QPushButton>
#include <QtTest>

#include <algorithm>

// Checks how a register field and its property page keep each other in step. FieldFixture makes a
// field, lets the test set it up, sizes it and places it on the display; Attach then shows it on
// the page and clears the records. From there the tests act as a user would, through Choose,
// Click, TypeAndLeave and TypeAndEnter, and compare the stored members with what the controls
// show. Loading must write nothing, whereas a user's change brings the dependent values into line,
// so several tests look at the field both before and after the first such change.
Q_DECLARE_METATYPE(DecimalRange)

namespace {

// The order of the members matters: they are destroyed from the last to the first, so the page
// goes while the fixture that was given the field is still there. The field pointer itself owns
// nothing.
struct FieldFixture {
    PageTestFixture fixture;
    CRegisterGE* field = nullptr;
    CRegisterGEPage page;

    // The setup works on the bare element before any page or document knows it, so it can store
    // states that the page would not let a user reach.
    explicit FieldFixture(const std::function<void(CRegisterGE&)>& setup = {}, int left = 10)
    {
        auto made = std::make_unique<CRegisterGE>();
        // An empty std::function throws when called, and the default argument is one.
        if (setup)
            setup(*made);
        // The size follows from what the setup stored, such as type and digits, so it is worked
        // out after the setup and before the rectangle is built from it.
        made->RecalcSize();
        // Width and height are read now because the element is moved into the fixture below, after
        // which made is null.
        const int width = made->GetWidth();
        const int height = made->GetHeight();
        field = fixture.AddElement(std::move(made), {left, 10, left + width, 10 + height});
    }
    void Attach()
    {
        page.SetElement(field);
        // Clears whatever attaching left behind, so that later checks of the records or the
        // modified flag see the test's own actions. Tests about loading itself call SetElement
        // directly instead.
        fixture.ClearRecords();
    }
    template <class Control = QComboBox>
    Control& Get(int id)
    {
        // Combo boxes are the default control type; the wrappers below name the other kinds.
        return Item<Control>(page, id);
    }
    QCheckBox& Check(int id) { return Get<QCheckBox>(id); }
    CRegisterEdit& Edit(int id) { return Get<CRegisterEdit>(id); }
    CDisabledItemCombo& Digits(bool integer)
    {
        // True picks the digits before the point, false those after it.
        return Get<CDisabledItemCombo>(integer ? CRegisterGEPage::IDC_INT_DIGITS : CRegisterGEPage::IDC_DEC_DIGITS);
    }
    // The user clicks the check box.
    void Click(int id) { Check(id).click(); }
    // The items of the digit combo the user can choose.
    QList<int> EnabledDigits(bool integer)
    {
        // Gathers item indexes. They can be read as digit counts because item i of these combos
        // stands for i digits.
        QList<int> enabled;
        for (int i = 0; i < Digits(integer).count(); ++i)
            if (Digits(integer).IsItemEnabled(i))
                enabled << i;
        return enabled;
    }
};

// The field shows `type` from registers of `width` (the three addresses
// cover as many words).
void SetTypeAndWidth(CRegisterGE& e, int type, int width)
{
    e.SetDisplayType(type);
    e.m_DataWidth = static_cast<uint8_t>(width);
    // Widths 0, 1 and 2 give 1, 2 and 4 words. The last does not follow width + 1, hence the
    // special case.
    const int words = width == 2 ? 4 : width + 1;
    // The three lengths are kept equal because the page does the same when type or width changes;
    // a setup made with this helper therefore starts in a state that already fits.
    e.m_Addr.m_nLength = e.m_LowerLimitAddr.m_nLength = e.m_UpperLimitAddr.m_nLength = words;
}

QList<int> UpTo(int last)
{
    // Both ends are included: UpTo(5) holds the six items 0 to 5, matching a combo that offers 0
    // digits as well.
    QList<int> items;
    for (int i = 0; i <= last; ++i)
        items << i;
    return items;
}

} // namespace

class RegisterGEPageTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { ApplyTestLocale(); }

    void AttachAndLoadChangeNothing_data()
    {
        QTest::addColumn<int>("kind");
        // Kind 0 matches no branch of the setup, so this row loads the field exactly as its
        // constructor leaves it.
        QTest::newRow("new field") << 0;
        QTest::newRow("password, double word") << 1;
        QTest::newRow("double float with limits") << 2;
        QTest::newRow("limits from registers, scaled") << 3;
    }
    void AttachAndLoadChangeNothing()
    {
        QFETCH(int, kind);
        FieldFixture f([kind](CRegisterGE& e) {
            if (kind == 1) {
                // Ten digits and input on are what the page itself gives a double word password,
                // so there is nothing here for it to correct.
                SetTypeAndWidth(e, kRegisterPassword, 1);
                e.SetIntDigits(10);
                e.SetInputEnable(true);
            } else if (kind == 2) {
                SetTypeAndWidth(e, kRegisterDouble, 2);
                e.SetIntDigits(3);
                e.SetDecDigits(2);
                e.m_LimitEnable = 1;
                // With three and two digits the range ends at 999.99, so this limit lies right on
                // the edge and must still count as inside.
                e.m_UpperLimit = 999.99;
                e.m_LowerLimit = -0.5;
                // The largest finite single precision value, used to see that a very long number
                // survives the way into the edit field and back.
                e.m_ScaleUpper = 3.4028234663852886e38;
            } else if (kind == 3) {
                e.m_LimitEnable = 1;
                e.m_LimitByAddress = 1;
                e.m_ScaleEnable = 1;
                e.m_ScaleLower = -2147483648.0;
                e.SetInputEnable(true);
                e.SetPasswordLevel(8);
                e.m_KeepLevel = 1;
                e.SetAlignment(kRegisterAlignCentre);
            }
        });
        // SetElement is called directly, not through Attach, because its own changes are what is
        // being measured.
        QCOMPARE(f.fixture.ChangesMadeBy([&] { f.page.SetElement(f.field); }), QString());
        // The combo's index is the stored value itself. The other tests rely on this when they
        // hand type, width or alignment values to Choose.
        QCOMPARE(f.Get(CRegisterGEPage::IDC_TYPE).currentIndex(), f.field->GetDisplayType());
        QCOMPARE(f.Digits(true).currentIndex(), int(f.field->GetIntDigits()));
        QCOMPARE(f.Digits(false).currentIndex(), int(f.field->GetDecDigits()));
        QCOMPARE(f.Get(CRegisterGEPage::IDC_WIDTH).currentIndex(), int(f.field->m_DataWidth));
        QCOMPARE(f.Get(CRegisterGEPage::IDC_ALIGNMENT).currentIndex(), f.field->GetAlignment());
        QCOMPARE(f.Get(CRegisterGEPage::IDC_LEVEL).currentIndex(), int(f.field->GetPasswordLevel()));
        QCOMPARE(f.Check(CRegisterGEPage::IDC_LIMITS).isChecked(), f.field->m_LimitEnable != 0);
        QCOMPARE(f.Check(CRegisterGEPage::IDC_LIMITS_FROM_REGISTERS).isChecked(), f.field->m_LimitByAddress != 0);
        QCOMPARE(f.Check(CRegisterGEPage::IDC_SCALING).isChecked(), f.field->m_ScaleEnable != 0);
        QCOMPARE(f.Check(CRegisterGEPage::IDC_KEEP_LEVEL).isChecked(), f.field->m_KeepLevel != 0);
        // The text is parsed back before comparing, so the check does not depend on how the number
        // is written, only on its value coming through unchanged.
        QCOMPARE(ParseDecimal(FromQString(f.Edit(CRegisterGEPage::IDC_MAX).text())), f.field->m_UpperLimit);
        QCOMPARE(ParseDecimal(FromQString(f.Edit(CRegisterGEPage::IDC_MIN).text())), f.field->m_LowerLimit);
        QCOMPARE(ParseDecimal(FromQString(f.Edit(CRegisterGEPage::IDC_SCALE_MAX).text())), f.field->m_ScaleUpper);
        QCOMPARE(ParseDecimal(FromQString(f.Edit(CRegisterGEPage::IDC_SCALE_MIN).text())), f.field->m_ScaleLower);
        // Attaching the same field once more through the base class must be as silent as the first
        // time.
        QCOMPARE(f.fixture.ChangesMadeBy([&] { static_cast<CPropPage&>(f.page).AttachElement(f.field); }), QString());
    }

    // A field stored against the page's rules (a password with input off
    // and limits and scaling on, a float of one word, limits outside the
    // digits' range, limit registers of the wrong length) is shown as the
    // rules give it, but selecting it writes nothing: its bytes stay, the
    // project stays unmodified. The user's next change applies the rules.
    void SelectingAnInconsistentFieldWritesNothing()
    {
        // Each case pairs a label, printed when a check fails, with a setup that breaks the page's
        // rules in its own way.
        struct Case {
            const char* label;
            std::function<void(CRegisterGE&)> setup;
        };
        const Case cases[] = {
            {"password with input off, limited and scaled",
             [](CRegisterGE& e) {
                 // A password is always typed in and has no limits or scaling, so each of the
                 // lines below contradicts the type.
                 e.SetDisplayType(kRegisterPassword);
                 e.SetInputEnable(false);
                 e.m_LimitEnable = 1;
                 e.m_LimitByAddress = 1;
                 e.m_ScaleEnable = 1;
             }},
            // (The address itself already covers the words the type needs:
            // the address pane keeps its own count rule.)
            {"single float of one word",
             [](CRegisterGE& e) {
                 e.SetDisplayType(kRegisterFloat);
                 e.m_Addr.m_nLength = 2;
             }},
            {"double float of two words",
             [](CRegisterGE& e) {
                 e.SetDisplayType(kRegisterDouble);
                 // Width 1 stands for two words, while a double needs width 2. The address is
                 // given its four words so that the width alone is at odds.
                 e.m_DataWidth = 1;
                 e.m_Addr.m_nLength = 4;
             }},
            {"limits and scale outside their ranges",
             [](CRegisterGE& e) {
                 // Three digits allow -999 to 999, which leaves both limits outside; 1e20 is also
                 // far above the signed 32-bit scale range.
                 e.SetIntDigits(3);
                 e.m_LimitEnable = 1;
                 e.m_UpperLimit = 5000.5;
                 e.m_LowerLimit = -70000;
                 e.m_ScaleEnable = 1;
                 e.m_ScaleUpper = 1e20;
             }},
            {"limit registers of four words on one word",
             [](CRegisterGE& e) {
                 // The field itself stays one word wide, so the limit registers should cover one
                 // word each and not four.
                 e.m_LimitByAddress = 1;
                 e.m_LowerLimitAddr.m_nLength = 4;
                 e.m_UpperLimitAddr.m_nLength = 4;
             }},
        };
        for (const Case& c : cases) {
            FieldFixture f(c.setup);
            // Taken before the page sees the field. Comparing the stored bytes also catches a
            // write that was neither recorded as a change nor marked the document.
            const CByteArray before = StoredForm(*f.field);
            const QString made = f.fixture.ChangesMadeBy([&] { f.page.SetElement(f.field); });
            QVERIFY2(made.isEmpty(), qPrintable(QStringLiteral("%1: %2").arg(QString::fromUtf8(c.label), made)));
            QVERIFY2(StoredForm(*f.field) == before, c.label);
            QVERIFY2(!f.fixture.Document().IsModified(), c.label);
            // Shown by the rules all the same.
            const int type = f.field->GetDisplayType();
            QCOMPARE(f.Get(CRegisterGEPage::IDC_WIDTH).isEnabled(), type != kRegisterFloat && type != kRegisterDouble);
            if (type == kRegisterPassword) {
                // The controls show what the rules demand while the field still stores input off
                // and limits and scaling on; display and element differ on purpose until the user
                // changes something.
                QVERIFY2(f.Check(CRegisterGEPage::IDC_INPUT).isChecked(), c.label);
                QVERIFY2(!f.Check(CRegisterGEPage::IDC_LIMITS).isChecked(), c.label);
                QVERIFY2(!f.Check(CRegisterGEPage::IDC_SCALING).isChecked(), c.label);
                QVERIFY2(!f.Check(CRegisterGEPage::IDC_INPUT).isEnabled(), c.label);
            }
            // The combo shows the four word entry although the field still stores width 1.
            if (type == kRegisterDouble)
                QCOMPARE(f.Get(CRegisterGEPage::IDC_WIDTH).currentIndex(), 2);
        }
        // The user's change applies the rules: the password is then typed in
        // and no longer limited or scaled.
        FieldFixture f(cases[0].setup);
        f.Attach();
        f.Click(CRegisterGEPage::IDC_LEADING_ZEROS);
        Choose(f.Get(CRegisterGEPage::IDC_ALIGNMENT), kRegisterAlignCentre);
        QVERIFY(f.fixture.Document().IsModified());
        // The two edits before have modified the document; clearing separates them from the change
        // of type that follows.
        f.fixture.ClearRecords();
        // The field is a password already, so going by way of another type makes the second choice
        // a real change to password, with its rules applied afresh.
        Choose(f.Get(CRegisterGEPage::IDC_TYPE), kRegisterSigned);
        Choose(f.Get(CRegisterGEPage::IDC_TYPE), kRegisterPassword);
        QVERIFY(f.field->GetInputEnable());
        QCOMPARE(f.field->m_LimitEnable, 0);
        QCOMPARE(f.field->m_LimitByAddress, 0);
        QCOMPARE(f.field->m_ScaleEnable, 0);
    }

    void PasswordForcesInputOnAndLimitsAndScalingOff()
    {
        FieldFixture f([](CRegisterGE& e) {
            // One decimal, limits and scaling are set so that each has something to lose when the
            // type becomes password.
            e.SetDecDigits(1);
            e.m_LimitEnable = 1;
            e.m_ScaleEnable = 1;
        });
        f.Attach();
        Choose(f.Get(CRegisterGEPage::IDC_TYPE), kRegisterPassword);
        // One word holds at most 65535, hence five places and no decimals.
        QCOMPARE(f.field->GetIntDigits(), uint8_t{5});
        QCOMPARE(f.field->GetDecDigits(), uint8_t{0});
        QVERIFY(f.field->GetInputEnable());
        QCOMPARE(f.field->m_LimitEnable, 0);
        QCOMPARE(f.field->m_ScaleEnable, 0);
        QCOMPARE(f.field->m_LimitByAddress, 0);
        QCOMPARE(f.Digits(true).currentIndex(), 5);
        QVERIFY(f.Check(CRegisterGEPage::IDC_INPUT).isChecked());
        QVERIFY(!f.Check(CRegisterGEPage::IDC_LIMITS).isChecked());
        QVERIFY(!f.Check(CRegisterGEPage::IDC_SCALING).isChecked());
        // A password leaves nothing to choose in these controls. The id is printed on failure,
        // since the loop would otherwise not tell which control was still enabled.
        for (const int id : {CRegisterGEPage::IDC_INT_DIGITS, CRegisterGEPage::IDC_DEC_DIGITS, CRegisterGEPage::IDC_INPUT,
                             CRegisterGEPage::IDC_LIMITS, CRegisterGEPage::IDC_LIMITS_FROM_REGISTERS,
                             CRegisterGEPage::IDC_LEVEL, CRegisterGEPage::IDC_KEEP_LEVEL, CRegisterGEPage::IDC_SCALING,
                             CRegisterGEPage::IDC_MIN, CRegisterGEPage::IDC_MAX, CRegisterGEPage::IDC_SCALE_MIN,
                             CRegisterGEPage::IDC_SCALE_MAX, CRegisterGEPage::IDC_LOWER_ADDR,
                             CRegisterGEPage::IDC_UPPER_ADDR})
            QVERIFY2(!GetDlgItem(&f.page, id)->isEnabled(), qPrintable(QString::number(id)));
        // A double word shows ten stars.
        Choose(f.Get(CRegisterGEPage::IDC_WIDTH), 1);
        // 4294967295, the largest double word, has ten digits; at 8 pixels a character the field
        // becomes 80 wide.
        QCOMPARE(f.field->GetIntDigits(), uint8_t{10});
        QCOMPARE(f.field->GetWidth(), 80);
    }

    void DoubleFloatAddsFourWordsAndAnotherTypeTakesItAway()
    {
        FieldFixture f;
        f.Attach();
        QComboBox& width = f.Get(CRegisterGEPage::IDC_WIDTH);
        Choose(f.Get(CRegisterGEPage::IDC_TYPE), kRegisterDouble);
        // The third entry exists in the list for this type alone, so the list has to be extended
        // before index 2 can be selected.
        QCOMPARE(Items(width), (QStringList{"单字", "双字", "4WORD"}));
        QCOMPARE(width.currentIndex(), 2);
        QVERIFY(!width.isEnabled());
        QCOMPARE(f.field->m_DataWidth, uint8_t{2});
        QCOMPARE(f.field->m_Addr.m_nLength, 4);
        QCOMPARE(f.field->m_UpperLimitAddr.m_nLength, 4);
        QCOMPARE(f.field->m_LowerLimitAddr.m_nLength, 4);
        // Leaving the double removes the entry that was selected. The width falls back to one
        // word, index 0, and the address lengths shrink from 4 to 1 with it.
        Choose(f.Get(CRegisterGEPage::IDC_TYPE), kRegisterUnsigned);
        QCOMPARE(Items(width), (QStringList{"单字", "双字"}));
        QCOMPARE(width.currentIndex(), 0);
        QVERIFY(width.isEnabled());
        QCOMPARE(f.field->m_DataWidth, uint8_t{0});
        QCOMPARE(f.field->m_Addr.m_nLength, 1);
        QCOMPARE(f.field->m_UpperLimitAddr.m_nLength, 1);
        // The single float is always a double word.
        Choose(f.Get(CRegisterGEPage::IDC_TYPE), kRegisterFloat);
        QCOMPARE(width.currentIndex(), 1);
        QVERIFY(!width.isEnabled());
        // Two words, set by the type alone: the user cannot reach the width combo while a float is
        // chosen.
        QCOMPARE(f.field->m_Addr.m_nLength, 2);
    }

    void LimitRangeFollowsTypeWidthAndDigits_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("integer");
        QTest::addColumn<int>("decimal");
        QTest::addColumn<DecimalRange>("range");
        QTest::addColumn<QString>("max");
        // The numbers of the type column are 0 signed, 1 unsigned, 2 hexadecimal and 3 float. Here
        // three digits narrow the range to 999, so the stored 9999 has to come down.
        QTest::newRow("signed, word, 3") << 0 << 0 << 3 << 0 << DecimalRange{-999, 999} << "999";
        // 9999 lies inside this range and must stay; the correction is not a reset to the range's
        // maximum.
        QTest::newRow("signed, dword, 6") << 0 << 1 << 6 << 0 << DecimalRange{-999999, 999999} << "9999";
        // Four hexadecimal digits reach FFFF, which is 65535, and not the 9999 that four decimal
        // digits would give.
        QTest::newRow("hex, 4") << 2 << 0 << 4 << 0 << DecimalRange{0, 65535} << "9999";
        // Five digits would allow 99999, but one word ends at 65535, so the smaller of the two
        // bounds counts.
        QTest::newRow("unsigned, word, 5") << 1 << 0 << 5 << 0 << DecimalRange{0, 65535} << "9999";
        QTest::newRow("float, 2.2") << 3 << 1 << 2 << 2 << DecimalRange{-99.99, 99.99} << "99.99";
    }
    void LimitRangeFollowsTypeWidthAndDigits()
    {
        QFETCH(int, type);
        QFETCH(int, width);
        QFETCH(int, integer);
        QFETCH(int, decimal);
        QFETCH(DecimalRange, range);
        QFETCH(QString, max);
        FieldFixture f([&](CRegisterGE& e) {
            SetTypeAndWidth(e, type, width);
            e.SetIntDigits(static_cast<uint8_t>(integer));
            e.SetDecDigits(static_cast<uint8_t>(decimal));
            e.m_LimitEnable = 1;
        });
        f.Attach();
        // The range is worked out from the field's type, width and digits, so it is right as soon
        // as the field is attached, before any edit.
        QCOMPARE(f.page.GetLimitRange(), range);
        // Showing the field leaves a stored maximum beyond the range as it
        // is; the user's next change of the digits brings it back to the
        // range's maximum.
        QCOMPARE(f.field->m_UpperLimit, 9999.0);
        // The count chosen is the one the setup already stored. It is the user's act of choosing
        // that brings the limit into range, not a new number of digits.
        Choose(f.Digits(true), integer);
        QCOMPARE(f.Edit(CRegisterGEPage::IDC_MAX).text(), max);
        QCOMPARE(f.field->m_UpperLimit, ParseDecimal(FromQString(max)));
    }

    void DigitCombosOfferWhatTheTypeShows()
    {
        FieldFixture f;
        f.Attach();
        // A new field is one word wide, and 65535 has five digits. The double word below goes up
        // to ten.
        QCOMPARE(f.EnabledDigits(true), UpTo(5));
        QCOMPARE(f.EnabledDigits(false), UpTo(5));
        Choose(f.Get(CRegisterGEPage::IDC_WIDTH), 1);
        QCOMPARE(f.EnabledDigits(true), UpTo(10));
        Choose(f.Get(CRegisterGEPage::IDC_TYPE), kRegisterHex);
        // A hexadecimal digit covers four bits, so 32 bits need eight. Decimals have no meaning
        // there and their combo is disabled.
        QCOMPARE(f.EnabledDigits(true), UpTo(8));
        QVERIFY(!f.Digits(false).isEnabled());
        // Eight hexadecimal digits, then one word: back to four, and the
        // field narrower.
        Choose(f.Digits(true), 8);
        // 8 digits at 8 pixels are 64; after the return to one word, 4 digits make 32. The field
        // is resized along with the digits and not left at its old width.
        QCOMPARE(f.field->GetWidth(), 64);
        Choose(f.Get(CRegisterGEPage::IDC_WIDTH), 0);
        QCOMPARE(f.field->GetIntDigits(), uint8_t{4});
        QCOMPARE(f.Digits(true).currentIndex(), 4);
        QCOMPARE(f.field->GetWidth(), 32);
    }

    void DigitsAreNeverBothZero()
    {
        // Starts with no integer digits and two decimals, which is allowed because one of the two
        // is not zero.
        FieldFixture f([](CRegisterGE& e) { e.SetIntDigits(0); e.SetDecDigits(2); });
        f.Attach();
        // Decimal 0 with no integer digits: the decimal becomes 1.
        Choose(f.Digits(false), 0);
        QCOMPARE(f.field->GetDecDigits(), uint8_t{1});
        QCOMPARE(f.field->GetIntDigits(), uint8_t{0});
        QCOMPARE(f.Digits(false).currentIndex(), 1);
        // The integer digits are raised first, so that the decimals can go to 0 and the correction
        // can then be tried from the other side.
        Choose(f.Digits(true), 3);
        Choose(f.Digits(false), 0);
        Choose(f.Digits(true), 0);
        QCOMPARE(f.field->GetIntDigits(), uint8_t{1});
        QCOMPARE(f.Digits(true).currentIndex(), 1);
        // Four integer digits squeeze the decimals to the limit of 5.
        Choose(f.Digits(false), 3);
        // 4 + 3 would make seven digits where five are allowed. The count just chosen wins and the
        // other gives way: 5 - 4 leaves one decimal.
        Choose(f.Digits(true), 4);
        QCOMPARE(f.field->GetIntDigits(), uint8_t{4});
        QCOMPARE(f.field->GetDecDigits(), uint8_t{1});
    }

    void LimitFieldsWhenLeft_data()
    {
        QTest::addColumn<bool>("max");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<double>("lower");
        QTest::addColumn<double>("upper");
        // The rows start from a minimum of 6000 and a maximum of 9999. A maximum below the minimum
        // is not stored, and the field goes back to 9999, which is both the earlier maximum and
        // the top of the range.
        QTest::newRow("max 5000 below min 6000") << true << "5000" << "9999" << 6000.0 << 9999.0;
        // Equal limits are allowed: the comparison between the two is not strict.
        QTest::newRow("max 6000 equal to min") << true << "6000" << "6000" << 6000.0 << 6000.0;
        QTest::newRow("max beyond the range") << true << "10000" << "9999" << 6000.0 << 9999.0;
        // A refused minimum returns to 6000, the value it had before, and is not moved to the
        // nearest one allowed.
        QTest::newRow("min above max") << false << "10000" << "6000" << 6000.0 << 9999.0;
        // An empty minimum counts as 0, which lies in the range and below the maximum, so it is
        // stored. An empty maximum, in the last row, ends at 9999 instead.
        QTest::newRow("min emptied") << false << "" << "0" << 0.0 << 9999.0;
        QTest::newRow("min below the range") << false << "-10000" << "6000" << 6000.0 << 9999.0;
        // The end of the range itself is accepted; only the row before, one further down, is
        // refused.
        QTest::newRow("min at the range") << false << "-9999" << "-9999" << -9999.0 << 9999.0;
        QTest::newRow("max emptied") << true << "" << "9999" << 6000.0 << 9999.0;
    }
    void LimitFieldsWhenLeft()
    {
        QFETCH(bool, max);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(double, lower);
        QFETCH(double, upper);
        FieldFixture f([](CRegisterGE& e) { e.m_LimitEnable = 1; });
        f.Attach();
        // Moves the minimum well away from the bottom of the range, so that a value put back can
        // be told from one set to the range's end or to 0.
        TypeAndLeave(f.Edit(CRegisterGEPage::IDC_MIN), QStringLiteral("6000"));
        QCOMPARE(f.field->m_LowerLimit, 6000.0);
        CRegisterEdit& edit = f.Edit(max ? CRegisterGEPage::IDC_MAX : CRegisterGEPage::IDC_MIN);
        TypeAndLeave(edit, typed);
        QCOMPARE(edit.text(), shown);
        QCOMPARE(f.field->m_LowerLimit, lower);
        QCOMPARE(f.field->m_UpperLimit, upper);
    }

    // Enter takes each limit and scale field's value as leaving it does.
    void EnterTakesEveryField_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        // The ids are enumerators, and the column was declared as int; without the cast the
        // value's type would not match the column.
        QTest::newRow("minimum") << int(CRegisterGEPage::IDC_MIN) << "-12" << "-12";
        QTest::newRow("maximum") << int(CRegisterGEPage::IDC_MAX) << "345" << "345";
        // 10000 lies one above the range of four digits, so Enter must apply the same check as
        // leaving the field and not just store the number.
        QTest::newRow("maximum beyond the range") << int(CRegisterGEPage::IDC_MAX) << "10000" << "9999";
        QTest::newRow("scale minimum") << int(CRegisterGEPage::IDC_SCALE_MIN) << "-70" << "-70";
        QTest::newRow("scale maximum") << int(CRegisterGEPage::IDC_SCALE_MAX) << "700" << "700";
    }
    void EnterTakesEveryField()
    {
        QFETCH(int, id);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        // Both switches are on because the limit and scale fields can be edited only then.
        FieldFixture f([](CRegisterGE& e) {
            e.m_LimitEnable = 1;
            e.m_ScaleEnable = 1;
        });
        f.Attach();
        TypeAndEnter(f.Edit(id), typed);
        QCOMPARE(f.Edit(id).text(), shown);
        const CRegisterGE& field = *f.field;
        // Picks the member that belongs to the row's field, so that one test body serves the four
        // of them.
        const double stored = id == CRegisterGEPage::IDC_MIN         ? field.m_LowerLimit
                              : id == CRegisterGEPage::IDC_MAX       ? field.m_UpperLimit
                              : id == CRegisterGEPage::IDC_SCALE_MIN ? field.m_ScaleLower
                                                                     : field.m_ScaleUpper;
        // Compared with the text shown and not the text typed, because in the row with 10000 the
        // two differ.
        QCOMPARE(stored, shown.toDouble());
    }

    // Opening a limit field's context menu is not leaving it: the text
    // typed so far stays as it is and nothing is stored until the field is
    // left or Enter is pressed.
    void ContextMenuKeepsAnUnfinishedLimit()
    {
        FieldFixture f([](CRegisterGE& e) {
            // A float is used so that an unfinished number can have a fraction, here -1.2 on the
            // way to -1.25.
            SetTypeAndWidth(e, kRegisterFloat, 1);
            e.SetIntDigits(4);
            e.SetDecDigits(2);
            e.m_LimitEnable = 1;
        });
        f.Attach();
        f.page.show();
        f.page.activateWindow();
        // The keyboard focus is real only in an active window, and the test depends on the focus
        // moving to the menu and coming back.
        QVERIFY(QTest::qWaitForWindowActive(&f.page));
        CRegisterEdit& lower = f.Edit(CRegisterGEPage::IDC_MIN);
        // Remembered before typing, to show that the menu's opening did not store the half typed
        // number.
        const double stored = f.field->m_LowerLimit;
        lower.setFocus(Qt::MouseFocusReason);
        TypeOver(lower, QStringLiteral("-1.2"));
        // The right button's menu, as the window system asks for it.
        QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, lower.rect().center(),
                                    lower.mapToGlobal(lower.rect().center()));
        QCoreApplication::sendEvent(&lower, &menuEvent);
        // The menu may appear a little later than the event is sent, so the check is repeated
        // until it is there or the time runs out.
        QTRY_VERIFY(qobject_cast<QMenu*>(QApplication::activePopupWidget()));
        QCOMPARE(lower.text(), QStringLiteral("-1.2"));
        QCOMPARE(f.field->m_LowerLimit, stored);
        QVERIFY(f.fixture.Host().m_Changes.empty());
        QApplication::activePopupWidget()->close();
        // Typing has to wait until the edit field has the focus again after the menu closes.
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(&lower));
        // The 5 joins the -1.2 typed earlier. A result of -1.25 proves that the text, its cursor
        // and the unfinished state all outlived the menu.
        QTest::keyClicks(&lower, QStringLiteral("5"));
        QTest::keyClick(&lower, Qt::Key_Return);
        QCOMPARE(f.field->m_LowerLimit, -1.25);
    }

    // A minus typed over the first digit of a float limit would leave "-.5",
    // which could not have been typed: the field keeps 1.5 and Enter stores
    // it as it stands.
    void MinusOverTheFirstDigitOfALimitIsRefused()
    {
        FieldFixture f([](CRegisterGE& e) {
            SetTypeAndWidth(e, kRegisterFloat, 1);
            e.SetIntDigits(4);
            e.SetDecDigits(2);
            e.m_LimitEnable = 1;
        });
        f.Attach();
        CRegisterEdit& lower = f.Edit(CRegisterGEPage::IDC_MIN);
        TypeAndEnter(lower, QStringLiteral("1.5"));
        QCOMPARE(f.field->m_LowerLimit, 1.5);
        // Home and Shift with Right select just the first character, so that the next key replaces
        // the 1 and leaves the point and the 5.
        QTest::keyClick(&lower, Qt::Key_Home);
        QTest::keyClick(&lower, Qt::Key_Right, Qt::ShiftModifier);
        QCOMPARE(lower.selectedText(), QStringLiteral("1"));
        QTest::keyClicks(&lower, QStringLiteral("-"));
        QCOMPARE(lower.text(), QStringLiteral("1.5"));
        // Enter after the refused key shows that the refusal left a valid number behind and not a
        // half finished edit.
        QTest::keyClick(&lower, Qt::Key_Return);
        QCOMPARE(f.field->m_LowerLimit, 1.5);
        // A digit typed over it is taken.
        QTest::keyClick(&lower, Qt::Key_Home);
        // The selection is made again with the same keys, so the digit meets the same situation as
        // the minus did: 2 in place of 1 gives 2.5.
        QTest::keyClick(&lower, Qt::Key_Right, Qt::ShiftModifier);
        QTest::keyClicks(&lower, QStringLiteral("2"));
        QTest::keyClick(&lower, Qt::Key_Return);
        QCOMPARE(f.field->m_LowerLimit, 2.5);
    }

    void FewerDecimalsCutTheLimits()
    {
        FieldFixture f([](CRegisterGE& e) {
            SetTypeAndWidth(e, kRegisterFloat, 1);
            e.SetIntDigits(4);
            e.SetDecDigits(3);
            e.m_LimitEnable = 1;
        });
        f.Attach();
        TypeAndLeave(f.Edit(CRegisterGEPage::IDC_MAX), QStringLiteral("12.345"));
        // The trailing zero is dropped from the text shown, as it adds nothing to the value.
        TypeAndLeave(f.Edit(CRegisterGEPage::IDC_MIN), QStringLiteral("-1.250"));
        QCOMPARE(f.Edit(CRegisterGEPage::IDC_MIN).text(), QStringLiteral("-1.25"));
        QCOMPARE(f.field->m_UpperLimit, 12.345);
        // Decimals beyond the new count are cut off, not rounded. The minimum shows it: -1.25
        // becomes -1.2, towards zero. Both limits are stored again in their shortened form, so
        // text and field agree.
        Choose(f.Digits(false), 1);
        QCOMPARE(f.Edit(CRegisterGEPage::IDC_MAX).text(), QStringLiteral("12.3"));
        QCOMPARE(f.Edit(CRegisterGEPage::IDC_MIN).text(), QStringLiteral("-1.2"));
        QCOMPARE(f.field->m_UpperLimit, 12.3);
        QCOMPARE(f.field->m_LowerLimit, -1.2);
        // Four integer digits and one decimal give 9999.9 as the end of the range on both sides.
        QCOMPARE(f.page.GetLimitRange(), (DecimalRange{-9999.9, 9999.9}));
        // An integer type drops the fraction of both.
        Choose(f.Get(CRegisterGEPage::IDC_TYPE), kRegisterSigned);
        // 12.3 and -1.2 lose their fractions, again towards zero, and the minimum becomes -1 and
        // not -2.
        QCOMPARE(f.field->m_UpperLimit, 12.0);
        QCOMPARE(f.field->m_LowerLimit, -1.0);
        QCOMPARE(f.Edit(CRegisterGEPage::IDC_MIN).text(), QStringLiteral("-1"));
    }

    void ScaleFieldsKeepToTheScaleRangeOnly()
    {
        FieldFixture f([](CRegisterGE& e) {
            e.m_LimitEnable = 1;
            e.m_ScaleEnable = 1;
        });
        f.Attach();
        // The limits are on as well, with a range of four digits, so the large numbers typed below
        // show that the scale fields do not follow the limits' range.
        CRegisterEdit& low = f.Edit(CRegisterGEPage::IDC_SCALE_MIN);
        CRegisterEdit& high = f.Edit(CRegisterGEPage::IDC_SCALE_MAX);
        // A maximum below the minimum is taken.
        TypeAndLeave(low, QStringLiteral("500"));
        TypeAndLeave(high, QStringLiteral("-500"));
        QCOMPARE(f.field->m_ScaleLower, 500.0);
        QCOMPARE(f.field->m_ScaleUpper, -500.0);
        // Emptying a scale field stores 0, for the maximum as well, unlike the upper limit.
        TypeAndLeave(high, QString());
        QCOMPARE(high.text(), QStringLiteral("0"));
        QCOMPARE(f.field->m_ScaleUpper, 0.0);
        // One below the smallest signed 32-bit value: refused, and the 500 stored before comes
        // back. The maximum is tried in the same way with one above the largest, and the smallest
        // value itself is then accepted.
        TypeAndLeave(low, QStringLiteral("-2147483649"));
        QCOMPARE(low.text(), QStringLiteral("500"));
        TypeAndLeave(high, QStringLiteral("2147483648"));
        QCOMPARE(high.text(), QStringLiteral("0"));
        TypeAndLeave(low, QStringLiteral("-2147483648"));
        QCOMPARE(f.field->m_ScaleLower, -2147483648.0);
        // The unsigned range pulls the negative minimum to 0.
        Choose(f.Get(CRegisterGEPage::IDC_TYPE), kRegisterUnsigned);
        QCOMPARE(f.field->m_ScaleLower, 0.0);
        QCOMPARE(low.text(), QStringLiteral("0"));
        // The floats take the largest single, written with a point.
        Choose(f.Get(CRegisterGEPage::IDC_TYPE), kRegisterFloat);
        // Typed out in full, these 39 digits are exactly the largest finite single, so the top of
        // the float range is itself allowed.
        TypeAndLeave(high, QStringLiteral("340282346638528859811704183484516925440"));
        QCOMPARE(f.field->m_ScaleUpper, 3.4028234663852886e38);
        TypeAndLeave(low, QStringLiteral("-0.5"));
        QCOMPARE(f.field->m_ScaleLower, -0.5);
        QCOMPARE(low.text(), QStringLiteral("-0.5"));
    }

    void SwitchesOfInputLimitsAndScaling()
    {
        FieldFixture f;
        f.Attach();
        auto enabled = [&](int id) { return GetDlgItem(&f.page, id)->isEnabled(); };
        // Level and keep level have no use while nothing can be typed into the field, so they wait
        // for the input switch.
        QVERIFY(!enabled(CRegisterGEPage::IDC_LEVEL));
        f.Click(CRegisterGEPage::IDC_INPUT);
        QVERIFY(f.field->GetInputEnable());
        QVERIFY(enabled(CRegisterGEPage::IDC_LEVEL));
        QVERIFY(enabled(CRegisterGEPage::IDC_KEEP_LEVEL));

        // Limits from registers while limits are off: limits on, the address
        // buttons on, the limit fields off.
        f.Click(CRegisterGEPage::IDC_LIMITS_FROM_REGISTERS);
        // A single click sets two members: limits taken from registers make no sense without
        // limits, so these are turned on too.
        QCOMPARE(f.field->m_LimitEnable, 1);
        QCOMPARE(f.field->m_LimitByAddress, 1);
        QVERIFY(f.Check(CRegisterGEPage::IDC_LIMITS).isChecked());
        QVERIFY(enabled(CRegisterGEPage::IDC_LOWER_ADDR));
        QVERIFY(enabled(CRegisterGEPage::IDC_UPPER_ADDR));
        // With registers supplying the limits the constants are not used, and their fields are
        // disabled although limits are on.
        QVERIFY(!enabled(CRegisterGEPage::IDC_MIN));
        QVERIFY(!enabled(CRegisterGEPage::IDC_MAX));

        // Limits off takes the registers and the scaling with them.
        f.Click(CRegisterGEPage::IDC_SCALING);
        QCOMPARE(f.field->m_ScaleEnable, 1);
        // The three switches depend on each other: scaling and registers both need limits, so
        // turning limits off clears both instead of leaving them set behind disabled controls.
        f.Click(CRegisterGEPage::IDC_LIMITS);
        QCOMPARE(f.field->m_LimitEnable, 0);
        QCOMPARE(f.field->m_LimitByAddress, 0);
        QCOMPARE(f.field->m_ScaleEnable, 0);
        QVERIFY(!f.Check(CRegisterGEPage::IDC_LIMITS_FROM_REGISTERS).isChecked());
        QVERIFY(!f.Check(CRegisterGEPage::IDC_SCALING).isChecked());
        QVERIFY(!enabled(CRegisterGEPage::IDC_LOWER_ADDR));

        // Scaling on turns the limits on; the constant limits are editable.
        f.Click(CRegisterGEPage::IDC_SCALING);
        QCOMPARE(f.field->m_LimitEnable, 1);
        QVERIFY(f.Check(CRegisterGEPage::IDC_LIMITS).isChecked());
        // Registers were cleared with the limits and do not come back with them, so the constant
        // fields can be used this time.
        QVERIFY(enabled(CRegisterGEPage::IDC_MIN));
        QVERIFY(enabled(CRegisterGEPage::IDC_SCALE_MAX));
    }

    void LimitRegistersComeFromTheAddressDialog()
    {
        FieldFixture f([](CRegisterGE& e) {
            e.m_LimitEnable = 1;
            e.m_LimitByAddress = 1;
        });
        f.Attach();
        // A copy, so that it keeps the address as it was before the dialog is used.
        const CAddr lower = f.field->m_LowerLimitAddr;
        // Cancel is tried first, while the address is still the original one, and OK second.
        for (const bool ok : {false, true}) {
            // Each round needs an unmodified document, because the flag at its end must reflect
            // this round's button.
            f.fixture.ClearRecords();
            bool ran = false;
            // Stands in for the user while the dialog is open: it is in force for one round of the
            // loop, and the click further down runs it before returning.
            const ScopedSubDialogRunner runner([ok, &ran](QDialog& shown) {
                auto* dialog = qobject_cast<CAddrDlg*>(&shown);
                ran = dialog != nullptr;
                // If a different dialog comes up the runner gives up, and ran stays false for the
                // check after the click. The cast to int keeps the lambda's two return types the
                // same.
                if (!dialog)
                    return int(QDialog::Rejected);
                dialog->show();
                CNumEdit& address = Item<CNumEdit>(*dialog->GetPane(), CAddrPage::IDC_ADDRESS);
                address.selectAll();
                QTest::keyClicks(&address, QStringLiteral("77"));
                if (ok)
                    SaveScreenshot(*dialog, QStringLiteral("RegisterGEPageLimitAddress"));
                // The dialog is closed by its own buttons, 1 to accept and 2 to cancel, so that
                // the way back to the page is tested as well.
                QTest::mouseClick(qobject_cast<QPushButton*>(GetDlgItem(dialog, ok ? 1 : 2)), Qt::LeftButton);
                return dialog->result();
            });
            f.Get<QPushButton>(CRegisterGEPage::IDC_UPPER_ADDR).click();
            QVERIFY(ran);
            // After Cancel the upper register is compared with the lower one's address, which
            // works because both start out at the same address.
            QCOMPARE(f.field->m_UpperLimitAddr.m_nAddress, ok ? 77 : lower.m_nAddress);
            QCOMPARE(f.fixture.Document().IsModified(), ok);
        }
        // Editing the upper register must leave the lower one untouched.
        QVERIFY(SameAddr(f.field->m_LowerLimitAddr, lower));
        // A double word: both limit registers cover two words.
        Choose(f.Get(CRegisterGEPage::IDC_WIDTH), 1);
        QCOMPARE(f.field->m_LowerLimitAddr.m_nLength, 2);
        QCOMPARE(f.field->m_UpperLimitAddr.m_nLength, 2);
    }

    void FieldStaysOnTheDisplayAfterTypeAndWidthChanges()
    {
        // "-1234" at 16 pixels: 40 wide at 150, its right edge at 190.
        FieldFixture f({}, 150);
        f.Attach();
        QCOMPARE(f.field->GetRect().right, 190);
        Choose(f.Get(CRegisterGEPage::IDC_TYPE), kRegisterPassword);
        // One word as a password is five characters, as wide as before. The double word makes it
        // 80 wide, and 150 + 80 = 230 would run off the display, so left moves to 192 - 80 = 112.
        Choose(f.Get(CRegisterGEPage::IDC_WIDTH), 1);
        QCOMPARE(f.field->GetWidth(), 80);
        QCOMPARE(f.field->GetLeft(), 112);
        // The position shown on the page must follow the move as well as the element, or the user
        // would go on from an old value.
        QCOMPARE(Item<CNumEdit>(f.page, 1079).text(), QStringLiteral("112"));
        // Eight hexadecimal digits: still on the display.
        Choose(f.Get(CRegisterGEPage::IDC_TYPE), kRegisterHex);
        Choose(f.Digits(true), 8);
        QVERIFY(f.field->GetRect().right <= 192);
    }

    void EditsReachTheCompiledField()
    {
        FieldFixture f;
        f.Attach();
        f.Click(CRegisterGEPage::IDC_LIMITS);
        // Values are chosen whose bytes are easy to find: 500 is 0x1F4, stored lowest byte first
        // as F4 01 00 00, and -20 is EC FF FF FF in 32-bit two's complement.
        TypeAndLeave(f.Edit(CRegisterGEPage::IDC_MAX), QStringLiteral("500"));
        TypeAndLeave(f.Edit(CRegisterGEPage::IDC_MIN), QStringLiteral("-20"));
        const CByteArray block = Compiled(*f.field);
        // The format word (3 words, signed; limits bit 17 and right-aligned
        // bit 20; 5 characters "-1234" in the top byte), then the upper and
        // the lower limit.
        const CByteArray limits{0xF4, 0x01, 0x00, 0x00, 0xEC, 0xFF, 0xFF, 0xFF};
        // The two limits are looked for as one run of eight bytes, so the test needs no knowledge
        // of how much comes before them in the block.
        const auto found = std::search(block.begin(), block.end(), limits.begin(), limits.end());
        QVERIFY(found != block.end());
        // Makes sure that the four bytes in front of the limits exist before they are read.
        QVERIFY(found - block.begin() >= 4);
        // Read lowest byte first this is 0x05120003: 3 at the bottom, 0x12 in the third byte for
        // bits 17 and 20, and 5 at the top.
        QCOMPARE(CByteArray(found - 4, found), (CByteArray{0x03, 0x00, 0x12, 0x05}));
    }

    void Screenshot()
    {
        FieldFixture f([](CRegisterGE& e) {
            // Limits and input are switched on so that the controls depending on them appear
            // enabled in the picture.
            e.m_LimitEnable = 1;
            e.SetInputEnable(true);
        });
        f.page.resize(556, 377);
        f.Attach();
        QVERIFY(!ShowAndScreenshot(f.page, QStringLiteral("RegisterGEPage")).isEmpty());
    }
};

// Gives this test class a main() of its own; the generated code included after it belongs to the
// Q_OBJECT class defined above.
QTEST_MAIN(RegisterGEPageTest)
#include "RegisterGEPageTest.moc"
