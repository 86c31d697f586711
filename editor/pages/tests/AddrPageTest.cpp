// The register address pane and dialog, driven as a user drives them,
// offscreen, on the shipped protocol catalogue and on the test catalogue of
// the address tests (protocol 40: an octal bit type, bit types with a bit
// after the point, a type with an index, a double-word type).

#include "AddrDlg.h"
#include "AddrFixture.h"
#include "AddrPage.h"
#include "AddrPaneKeys.h"
#include "AddrPaneRules.h"
#include "EditorState.h"
#include "EditorTestSupport.h"
#include "KQ820Project.h"
#include "LedGE.h"
#include "NumEdit.h"
#include "PageTestSupport.h"
#include "ProjectProcedures.h"
#include "QtText.h"
#include "ScopedEnv.h"
#include "WindowHelpers.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

// Lets Qt Test keep an AddrRanges in a data table: addColumn and QFETCH pass values through
// QVariant, which needs the type declared. The macro has to stand at global scope, so it comes
// before the unnamed namespace, and it must precede the first use of the type in a column.
Q_DECLARE_METATYPE(AddrRanges)

namespace {

// Builds an address for a test to load. Init runs first, so the fields assigned after it are the
// ones that last. The bit-in-word flag, the index, the count and the encoding stay as Init leaves
// them; a test that compares the whole address has to set them itself to fit the register type.
CAddr MakeAddr(int kind, int port, const char16_t* name, int address, int bit = 0, uint32_t station = 0)
{
    CAddr addr;
    addr.Init(kind, true);
    addr.m_nPort = port;
    addr.m_nStation = station;
    addr.m_strRegName = name;
    addr.m_nAddress = address;
    addr.m_nBit = bit;
    return addr;
}

// Finds a combo box by its control id. qobject_cast gives null both for a missing control and for
// one of another class, and qFatal then ends the whole run, so callers can use the reference
// without a check.
QComboBox& Combo(QWidget& pane, int id)
{
    auto* combo = qobject_cast<QComboBox*>(GetDlgItem(&pane, id));
    if (!combo)
        qFatal("no combo %d", id);
    return *combo;
}

// The same lookup for number fields. A control that exists but is no CNumEdit also ends the run,
// since the tests type into the field and read its text back.
CNumEdit& Field(QWidget& pane, int id)
{
    auto* edit = qobject_cast<CNumEdit*>(GetDlgItem(&pane, id));
    if (!edit)
        qFatal("no numeric field %d", id);
    return *edit;
}

QString Text(QWidget& pane, int id)
{
    return qobject_cast<QLabel*>(GetDlgItem(&pane, id))->text();
}

// Reads the entries in list order, so comparing the result checks the order and the number of
// entries as well as their texts.
QStringList Items(QComboBox& combo)
{
    QStringList items;
    for (int i = 0; i < combo.count(); ++i)
        items << combo.itemText(i);
    return items;
}

// The user picks the entry with that text.
void Choose(QComboBox& combo, const QString& text)
{
    // findText gives -1 when no entry has the text. Stopping here keeps a mistyped or missing
    // entry from turning into setCurrentIndex(-1), which would clear the selection.
    const int index = combo.findText(text);
    if (index < 0)
        qFatal("no entry %s", qPrintable(text));
    combo.setCurrentIndex(index);
    // Qt emits activated only when a user picks an entry, not for setCurrentIndex, so it is
    // emitted by hand. It also goes out when the entry was current already, which the tests that
    // choose the same port again depend on.
    emit combo.activated(index);
}

// The user replaces the field's text with `typed`.
void Retype(CNumEdit& field, const QString& typed)
{
    // With the whole text selected the first accepted key replaces it. keyClicks then sends one
    // key at a time, so the field judges each character separately: "18" in an octal field can end
    // as "1".
    field.selectAll();
    QTest::keyClicks(&field, typed);
}

QByteArray Bytes(const RegPrm& record)
{
    // Copies the record into a QByteArray, so that it can be compared with a fromHex text and a
    // failing comparison prints both sides in hexadecimal.
    return QByteArray(reinterpret_cast<const char*>(record.data()), static_cast<int>(record.size()));
}

// Counts the recorded messages with this number and ignores their parameters.
int Count(const std::vector<SentMessage>& messages, unsigned message)
{
    int count = 0;
    for (const SentMessage& sent : messages)
        count += sent.message == message ? 1 : 0;
    return count;
}

// Leaves COM0, in use, as publishing a project leaves the editor when the
// port's protocol (or the panel model) did not load.
void UnloadPort0(bool modelMissing)
{
    // Call this after the fixture is built, as its constructor loads the model and the protocols,
    // and before the pane is attached. Neither branch touches the project, so COM0 keeps its
    // enable flag and its protocol number and still counts as a port in use.
    CEditorState& state = GetEditorState();
    if (modelMissing) {
        // Replacing the hardware description drops the loaded model. The protocol of port 0 stays
        // loaded in this branch, so the rows that use it show that a missing model is enough by
        // itself.
        state.HardwareInfo() = CHardwareInfo();
        state.modelMissing = true;
    } else {
        GetPLCConfig(0)->Clear();
        state.protocolMissing[0] = true;
    }
}

// A host page that notes the address's register name whenever it is told.
class AddrHostPage : public RecordingHostPage {
public:
    // The host keeps a reference to the address, so the address has to outlive it. In the test the
    // fixture is declared before the host and is therefore destroyed after it.
    explicit AddrHostPage(const CAddr& addr) : m_Addr(addr) {}
    LRESULT WindowProc(unsigned message, WPARAM wParam, LPARAM lParam) override
    {
        // The name is read while the message is being handled. A pane that told its host before
        // writing the change would leave the old name here.
        if (message == WM_ADDR_CHANGED)
            m_NamesWhenTold << ToQString(m_Addr.m_strRegName);
        return RecordingHostPage::WindowProc(message, wParam, lParam);
    }
    // One entry for each WM_ADDR_CHANGED, in the order they came.
    QStringList m_NamesWhenTold;

private:
    // A reference, because a copy would go on showing the name the address had when the host was
    // built.
    const CAddr& m_Addr;
};

} // namespace

// Qt Test runs each private slot as a test, and a slot ending in _data fills the rows for the test
// of the same name. Tests that need a project build their own AddrFixture, then fill its address,
// attach a pane and act on the controls. The fixture works on the global editor state and clears
// the current project when it goes, so two of them must not be alive at once.
class AddrPageTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { ApplyTestLocale(); }

    void RangeTextShowsOneLetterPerDigitOfTheMaximum_data()
    {
        QTest::addColumn<AddrRanges>("ranges");
        QTest::addColumn<QString>("text");
        // The radix fields hold codes, not bases. The expected texts show 0 as octal (letter O), 1
        // as decimal (D) and 2 as hexadecimal (H).
        AddrRanges hex;
        hex.addressMax = 0xFFFF;
        hex.addressRadix = 2;
        AddrRanges octalWithDecimalBit;
        // 0377 is an octal literal, 255 in decimal. In its own radix it has three digits, hence
        // OOO, while the bit maximum 15 is written in decimal and needs two, hence DD.
        octalWithDecimalBit.addressMax = 0377;
        octalWithDecimalBit.addressRadix = 0;
        octalWithDecimalBit.hasBit = true;
        octalWithDecimalBit.bitMax = 15;
        octalWithDecimalBit.bitRadix = 1;
        // Left as constructed, so this row also fixes the defaults: decimal, 0 to 0, no bit part.
        AddrRanges zero;
        // The letters follow the maximum alone: 99999 gives five. The minimum is printed as 10,
        // without padding to that width.
        AddrRanges fromTen;
        fromTen.addressMin = 10;
        fromTen.addressMax = 99999;
        QTest::newRow("RW") << InternalRanges(u"RW", false) << QStringLiteral("DDD(0~511)");
        QTest::newRow("LW") << InternalRanges(u"LW", false) << QStringLiteral("DDD(0~255)");
        // The bit of a panel word is one hexadecimal digit, so the sixteen bits run from 0 to F.
        QTest::newRow("LW.B") << InternalRanges(u"LW.B", true) << QStringLiteral("DDD.H(0.0~255.F)");
        QTest::newRow("RW.B") << InternalRanges(u"RW.B", true) << QStringLiteral("DDD.H(0.0~511.F)");
        QTest::newRow("hex") << hex << QStringLiteral("HHHH(0~FFFF)");
        QTest::newRow("octal, decimal bit") << octalWithDecimalBit << QStringLiteral("OOO.DD(0.0~377.15)");
        QTest::newRow("maximum 0 has one digit") << zero << QStringLiteral("D(0~0)");
        QTest::newRow("minimum above 0") << fromTen << QStringLiteral("DDDDD(10~99999)");
    }
    void RangeTextShowsOneLetterPerDigitOfTheMaximum()
    {
        QFETCH(AddrRanges, ranges);
        QFETCH(QString, text);
        QCOMPARE(ToQString(AddrRangeText(ranges)), text);
    }

    void WordCountFollowsWidthAndLength()
    {
        // One value is read in two ways, as a width code and as a length in bytes. Codes 0, 1 and
        // 2 give 1, 2 and 4 words, and a double word has at least 2. A length is rounded up to
        // whole words, and for a double word up to an even count: 5 bytes make 3 words, or 4.
        struct Case {
            int value;
            bool doubleWord;
            int fromWidth;
            int fromLength;
        };
        const Case cases[] = {
            {0, false, 1, 0}, {0, true, 2, 0}, {1, false, 2, 1}, {1, true, 2, 2},
            {2, false, 4, 1}, {2, true, 4, 2}, {5, false, 2, 3}, {5, true, 2, 4},
        };
        for (const Case& c : cases) {
            // Width codes end at 2, so the rows with value 5 test the length only and the width
            // count written in them is not compared.
            if (c.value <= 2)
                QCOMPARE(CountFromWidth(c.value, c.doubleWord), c.fromWidth);
            QCOMPARE(CountFromLength(c.value, c.doubleWord), c.fromLength);
        }
    }

    // A host's bit/word choice: port, station and address stay, the bit
    // becomes 0 and the count 1; a panel register keeps its area, a PLC
    // register its name; an address of the kind asked stays as it is.
    void DataKindKeepsTheAddressAndResetsBitAndCount()
    {
        // The first fields describe the address before the change, those from newKind on what is
        // asked and what must come out.
        struct Case {
            int kind, port;
            const char16_t* name;
            int address, bit, length;
            int newKind;
            const char16_t* newName;
            int newBitInWord, newBit, newLength;
        };
        // No fixture is alive here, so the conversion works without a protocol to look names up
        // in. That is why "D.B" on COM0 keeps its name as a word: finding a register the port
        // really has is left to the pane. The panel names gain or lose their ".B".
        const Case cases[] = {
            {kAddrWord, kInternalPort, u"RW", 300, 0, 2, kAddrBit, u"RW.B", 1, 0, 1},
            {kAddrWord, kInternalPort, u"LW", 12, 0, 1, kAddrBit, u"LW.B", 1, 0, 1},
            {kAddrBit, kInternalPort, u"LW.B", 12, 5, 1, kAddrWord, u"LW", 0, 0, 1},
            {kAddrBit, kInternalPort, u"RW.B", 7, 15, 1, kAddrWord, u"RW", 0, 0, 1},
            {kAddrWord, 1, u"D", 40, 0, 2, kAddrBit, u"D", 1, 0, 1},
            {kAddrBit, 0, u"D.B", 12, 5, 1, kAddrWord, u"D.B", 0, 0, 1},
            // Already of that kind: nothing changes.
            {kAddrBit, kInternalPort, u"LW.B", 3, 9, 1, kAddrBit, u"LW.B", 1, 9, 1},
            {kAddrWord, 0, u"D", 8, 0, 2, kAddrWord, u"D", 0, 0, 2},
        };
        for (const Case& c : cases) {
            CAddr addr;
            addr.Init(c.kind, true);
            addr.m_nPort = c.port;
            // The same non-zero station in each case, so that a conversion that reset it would be
            // seen.
            addr.m_nStation = 3;
            addr.m_strRegName = c.name;
            addr.m_nAddress = c.address;
            addr.m_nBit = c.bit;
            // A word starts with 0, so the 1 expected after a change to bit has to come from the
            // conversion itself.
            addr.m_bBitInWord = c.kind == kAddrBit ? 1 : 0;
            addr.m_nLength = c.length;
            SetAddrDataKind(addr, c.newKind);
            QCOMPARE(addr.m_nDataKind, c.newKind);
            QCOMPARE(ToQString(addr.m_strRegName), QString::fromUtf16(c.newName));
            QCOMPARE(addr.m_nPort, c.port);
            QCOMPARE(addr.m_nStation, uint32_t{3});
            QCOMPARE(addr.m_nAddress, c.address);
            QCOMPARE(int(addr.m_bBitInWord), c.newBitInWord);
            QCOMPARE(addr.m_nBit, c.newBit);
            QCOMPARE(addr.m_nLength, c.newLength);
        }
    }

    void LocalRegistersListTheirTypesAndRanges_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("address");
        QTest::addColumn<QStringList>("types");
        QTest::addColumn<QString>("range");
        QTest::addColumn<int>("kindAfter");
        QTest::addColumn<int>("addressAfter");
        QTest::addColumn<bool>("bitEnabled");
        // An address beyond the range goes to 0, not to the nearest limit: 600 does not become
        // 511. The next row sits on the limit and has to stay.
        QTest::newRow("RW 600 is out of range") << int(kAddrWord) << "RW" << 600 << QStringList{"LW", "RW"}
                                                << "DDD(0~511)" << int(kAddrWord) << 0 << false;
        QTest::newRow("RW 511 stays") << int(kAddrWord) << "RW" << 511 << QStringList{"LW", "RW"}
                                      << "DDD(0~511)" << int(kAddrWord) << 511 << false;
        QTest::newRow("LW 256 is out of range") << int(kAddrWord) << "LW" << 256 << QStringList{"LW", "RW"}
                                                << "DDD(0~255)" << int(kAddrWord) << 0 << false;
        QTest::newRow("LW.B") << int(kAddrBit) << "LW.B" << 3 << QStringList{"LW.B", "RW.B"}
                              << "DDD.H(0.0~255.F)" << int(kAddrBit) << 3 << true;
        // The panel offers only LW and RW for words, so a double-word address loses its kind but
        // keeps the register number 10, which LW can hold.
        QTest::newRow("double word becomes word") << int(kAddrDWord) << "LW" << 10 << QStringList{"LW", "RW"}
                                                  << "DDD(0~255)" << int(kAddrWord) << 10 << false;
        // The name is settled before the range. "XX" becomes LW, and 300 is then measured against
        // LW's 255 and falls to 0, although RW could have held it.
        QTest::newRow("unknown name takes LW") << int(kAddrWord) << "XX" << 300 << QStringList{"LW", "RW"}
                                               << "DDD(0~255)" << int(kAddrWord) << 0 << false;
    }
    void LocalRegistersListTheirTypesAndRanges()
    {
        QFETCH(int, kind);
        QFETCH(QString, name);
        QFETCH(int, address);
        QFETCH(QStringList, types);
        QFETCH(QString, range);
        QFETCH(int, kindAfter);
        QFETCH(int, addressAfter);
        QFETCH(bool, bitEnabled);
        // With no serial port in use, LOCAL is the only port the pane can offer.
        AddrFixture fixture(true, {});
        fixture.Addr().CopyFrom(MakeAddr(kind, kInternalPort, FromQString(name).Str().c_str(), address));
        CAddrPage pane;
        // Attaching loads the pane, and the load itself makes the corrections checked below; no
        // control is touched in this test.
        fixture.Attach(pane);
        QCOMPARE(Items(Combo(pane, CAddrPage::IDC_PORT)), QStringList{"LOCAL"});
        QCOMPARE(Items(Combo(pane, CAddrPage::IDC_TYPE)), types);
        QCOMPARE(Text(pane, CAddrPage::IDC_RANGE), range);
        QCOMPARE(Text(pane, CAddrPage::IDC_PLC_NAME), QStringLiteral("LOCAL"));
        QVERIFY(!Field(pane, CAddrPage::IDC_STATION).isEnabled());
        QVERIFY(!Field(pane, CAddrPage::IDC_INDEX).isEnabled());
        QCOMPARE(Field(pane, CAddrPage::IDC_BIT).isEnabled(), bitEnabled);
        QCOMPARE(fixture.Addr().m_nDataKind, kindAfter);
        QCOMPARE(fixture.Addr().m_nAddress, addressAfter);
        QCOMPARE(ToQString(fixture.Addr().m_strRegName), Combo(pane, CAddrPage::IDC_TYPE).currentText());
        // What loading put right is one edit through the document; a valid
        // address is left alone.
        const bool changed = kind != kindAfter || address != addressAfter || name == "XX";
        QCOMPARE(fixture.Page().Document().IsModified(), changed);
        // A row may need several corrections, as "XX" 300 does with its name and its number, and
        // they still have to reach the host as one change.
        QCOMPARE(fixture.Page().Host().m_Changes.size(), size_t(changed ? 1 : 0));
    }

    void LocalBitTakesHexadecimalDigits()
    {
        AddrFixture fixture(true, {});
        fixture.Addr().CopyFrom(MakeAddr(kAddrBit, kInternalPort, u"LW.B", 3, 5));
        CAddrPage pane;
        fixture.Attach(pane);
        CNumEdit& bit = Field(pane, CAddrPage::IDC_BIT);
        QCOMPARE(bit.text(), QStringLiteral("5"));
        // The lower-case digit is accepted, shown as F and stored as 15, the highest bit of a
        // word.
        Retype(bit, QStringLiteral("f"));
        QCOMPARE(bit.text(), QStringLiteral("F"));
        QCOMPARE(fixture.Addr().m_nBit, 15);
        // "g" is no hexadecimal digit, so the 15 stored just before has to survive the attempt.
        Retype(bit, QStringLiteral("g"));
        QCOMPARE(fixture.Addr().m_nBit, 15);
    }

    void LoadingAValidAddressChangesNothing_data()
    {
        QTest::addColumn<bool>("shipped");
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("port");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("address");
        QTest::addColumn<int>("bit");
        // Values such as LW.B 255.15, D.B 7999.15 and DD 99999 lie at the very top of their
        // ranges, so a limit one too low would show up as a change. V.B stops at bit 7 because its
        // bit is a single octal digit.
        QTest::newRow("LOCAL LW.B") << false << int(kAddrBit) << kInternalPort << "LW.B" << 255 << 15;
        QTest::newRow("LOCAL RW") << false << int(kAddrWord) << kInternalPort << "RW" << 511 << 0;
        QTest::newRow("octal X") << false << int(kAddrBit) << 1 << "X" << 0377 << 0;
        QTest::newRow("D.B") << false << int(kAddrBit) << 1 << "D.B" << 7999 << 15;
        QTest::newRow("V.B") << false << int(kAddrBit) << 1 << "V.B" << 255 << 7;
        QTest::newRow("C with index") << false << int(kAddrWord) << 1 << "C" << 255 << 0;
        QTest::newRow("DD") << false << int(kAddrDWord) << 1 << "DD" << 99999 << 0;
        QTest::newRow("shipped 4X") << true << int(kAddrWord) << 0 << "4X" << 65535 << 0;
        QTest::newRow("shipped 4X.B") << true << int(kAddrBit) << 0 << "4X.B" << 65535 << 15;
    }
    void LoadingAValidAddressChangesNothing()
    {
        QFETCH(bool, shipped);
        QFETCH(int, kind);
        QFETCH(int, port);
        QFETCH(QString, name);
        QFETCH(int, address);
        QFETCH(int, bit);
        AddrFixture fixture(shipped, {0, 1});
        // Station 2 is the default of neither protocol (3 in the test catalogue, 1 in the shipped
        // one), so a load that reset the station would be noticed. Panel addresses have a negative
        // port and take station 0.
        CAddr addr = MakeAddr(kind, port, FromQString(name).Str().c_str(), address, bit, port < 0 ? 0 : 2);
        // Takes the bit and index flags from the register type, so the address is already what the
        // pane would make of it. Without this the load would correct the flags and the test would
        // report a change that is no error. The index is set to its maximum to test that limit
        // too.
        if (const PLCRegType* type = port < 0 ? nullptr : GetPLCConfig(port)->FindRegAddr(kind == kAddrBit, addr.m_strRegName)) {
            addr.m_bBitInWord = type->m_bHasSub;
            addr.m_bSubIndex = type->m_bHasIndex;
            addr.m_nSubIndex = type->m_nIndexMax;
        }
        // Panel registers have no entry in a protocol, so their flag follows from the kind: a
        // panel bit is a bit in a word.
        addr.m_bBitInWord = port < 0 ? (kind == kAddrBit) : addr.m_bBitInWord;
        addr.m_nLength = kind == kAddrDWord ? 2 : 1;
        fixture.Addr().CopyFrom(addr);
        CAddrPage pane;
        // An empty text from ChangesMadeBy means that nothing was changed while the function ran.
        // The comparison after it covers the fields of the address itself.
        QCOMPARE(fixture.Page().ChangesMadeBy([&] { fixture.Attach(pane); }), QString());
        QVERIFY(SameAddr(fixture.Addr(), addr));
        QCOMPARE(Combo(pane, CAddrPage::IDC_TYPE).currentText(), name);
    }

    void FixtureTypesGiveTheirRanges_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("range");
        QTest::addColumn<bool>("bitEnabled");
        QTest::addColumn<bool>("indexEnabled");
        QTest::addColumn<int>("kindAfter");
        QTest::addColumn<QString>("count");
        QTest::addColumn<bool>("countEnabled");
        // The limits appear in the type's own radix: 571 here is octal, 377 in decimal. X is a
        // plain bit register with no bit after the point, so its bit field stays closed although
        // the address is a bit.
        QTest::newRow("octal X") << int(kAddrBit) << "X" << "OOO(0~571)" << false << false << int(kAddrBit) << "1" << false;
        QTest::newRow("D.B") << int(kAddrBit) << "D.B" << "DDDD.DD(0.0~7999.15)" << true << false << int(kAddrBit) << "1" << false;
        QTest::newRow("V.B octal bit") << int(kAddrBit) << "V.B" << "DDD.O(0.0~255.7)" << true << false << int(kAddrBit) << "1" << false;
        // C is the one type here with an index, and as a plain word it leaves the count to the
        // user.
        QTest::newRow("C index") << int(kAddrWord) << "C" << "DDD(0~255)" << false << true << int(kAddrWord) << "1" << true;
        // DD is offered to a word address, and choosing it turns the kind into a double word. The
        // count then becomes 2 and is closed, because one such register takes two words.
        QTest::newRow("DD double word") << int(kAddrWord) << "DD" << "DDDDD(0~99999)" << false << false << int(kAddrDWord) << "2" << false;
    }
    void FixtureTypesGiveTheirRanges()
    {
        QFETCH(int, kind);
        QFETCH(QString, type);
        QFETCH(QString, range);
        QFETCH(bool, bitEnabled);
        QFETCH(bool, indexEnabled);
        QFETCH(int, kindAfter);
        QFETCH(QString, count);
        QFETCH(bool, countEnabled);
        AddrFixture fixture(false, {1});
        fixture.Addr().CopyFrom(MakeAddr(kind, 1, u"none", 0, 0, 3));
        CAddrPage pane;
        fixture.Attach(pane);
        Choose(Combo(pane, CAddrPage::IDC_TYPE), type);
        QCOMPARE(Text(pane, CAddrPage::IDC_RANGE), range);
        QCOMPARE(Field(pane, CAddrPage::IDC_BIT).isEnabled(), bitEnabled);
        QCOMPARE(Field(pane, CAddrPage::IDC_INDEX).isEnabled(), indexEnabled);
        QCOMPARE(fixture.Addr().m_nDataKind, kindAfter);
        // The flags in the address have to agree with the fields that are open: a bit or index can
        // be typed exactly when the address says it has one.
        QCOMPARE(fixture.Addr().m_bBitInWord, int(bitEnabled));
        QCOMPARE(fixture.Addr().m_bSubIndex, int(indexEnabled));
        QCOMPARE(Combo(pane, CAddrPage::IDC_COUNT).currentText(), count);
        QCOMPARE(Combo(pane, CAddrPage::IDC_COUNT).isEnabled(), countEnabled);
        // BIN or BCD is a way to read a number, so a bit address gets no choice of encoding.
        QCOMPARE(Combo(pane, CAddrPage::IDC_ENCODING).isEnabled(), kindAfter != kAddrBit);
        QCOMPARE(Text(pane, CAddrPage::IDC_PLC_NAME), QStringLiteral("Address Sample"));
    }

    void OctalAddressRefusesTheDigitEight()
    {
        AddrFixture fixture(false, {1});
        fixture.Addr().CopyFrom(MakeAddr(kAddrBit, 1, u"X", 7, 0, 3));
        CAddrPage pane;
        fixture.Attach(pane);
        CNumEdit& address = Field(pane, CAddrPage::IDC_ADDRESS);
        // The 1 is taken and stored, then the 8 is refused, as octal digits end at 7. The field
        // and the address both stay at 1.
        Retype(address, QStringLiteral("18"));
        QCOMPARE(address.text(), QStringLiteral("1"));
        QCOMPARE(fixture.Addr().m_nAddress, 1);
    }

    // The middle button's paste of X11's primary selection is checked as
    // typed: behind LW 6, "00" would make register 600, beyond 0..255.
    void AddressRefusesAnOutOfRangeMiddleButtonPaste()
    {
        AddrFixture fixture(false, {1});
        fixture.Addr().CopyFrom(MakeAddr(kAddrWord, kInternalPort, u"LW", 6));
        CAddrPage pane;
        fixture.Attach(pane);
        CNumEdit& address = Field(pane, CAddrPage::IDC_ADDRESS);
        QCOMPARE(address.text(), QStringLiteral("6"));
        // Drops what attaching recorded, so that the message checked below can only come from the
        // paste.
        fixture.Page().ClearRecords();
        PasteWithMiddleButton(address, QStringLiteral("00"));
        QCOMPARE(address.text(), QStringLiteral("6"));
        QCOMPARE(fixture.Addr().m_nAddress, 6);
        QCOMPARE(fixture.Page().Messages().Texts(), std::vector<CString>{CString(u"输入越界,可输入范围 ( 0-255 )")});
        QVERIFY(!fixture.Page().Document().IsModified());
        // The pasted digit goes behind the 6 and makes 65, which is within 0 to 255, so the same
        // way of pasting works when the result fits.
        PasteWithMiddleButton(address, QStringLiteral("5"));
        QCOMPARE(fixture.Addr().m_nAddress, 65);
        // Closed while it is whole: the field it leaves tells the pane.
        pane.hide();
    }

    void PortsAreTheUsedSerialPortsThenLocal()
    {
        // COM1 is left out to make a gap: COM2 becomes the second entry, so the position in the
        // list and the port number differ. CAN is enabled as well and must not appear among the
        // ports.
        AddrFixture shipped(true, {0, 2}, true);
        CAddrPage pane;
        shipped.Addr().CopyFrom(MakeAddr(kAddrWord, 2, u"4X", 5, 0, 9));
        shipped.Attach(pane);
        QCOMPARE(Items(Combo(pane, CAddrPage::IDC_PORT)), (QStringList{"COM0", "COM2", "LOCAL"}));
        QCOMPARE(Combo(pane, CAddrPage::IDC_PORT).currentText(), QStringLiteral("COM2"));
        QCOMPARE(Text(pane, CAddrPage::IDC_PLC_NAME), QStringLiteral("Modbus RTU"));
        QCOMPARE(Field(pane, CAddrPage::IDC_STATION).text(), QStringLiteral("9"));
    }

    void AnAddressOnAPortNoLongerOfferedMovesWithTheDefaultStation()
    {
        AddrFixture fixture(false, {1});
        // Station 9 is valid for protocol 40 (1 to 31), so its change to 3 comes from the move to
        // another port and not from a range check. Register 12 is valid there as well and stays.
        fixture.Addr().CopyFrom(MakeAddr(kAddrWord, 0, u"D", 12, 0, 9));
        CAddrPage pane;
        fixture.Attach(pane);
        QCOMPARE(Items(Combo(pane, CAddrPage::IDC_PORT)), (QStringList{"COM1", "LOCAL"}));
        QCOMPARE(fixture.Addr().m_nPort, 1);
        QCOMPARE(fixture.Addr().m_nStation, 3u);
        QCOMPARE(fixture.Addr().m_nAddress, 12);
        QCOMPARE(fixture.Page().Host().m_Changes.size(), size_t(1));
    }

    // An address on a port in use whose protocol did not load here, or
    // whose panel model did not, cannot be checked: the pane shows it as
    // stored, marked, and writes nothing, however it is loaded; only the
    // user's move to another port changes it, for good.
    void AnAddressOnAPortThatDidNotLoadStaysAsStored_data()
    {
        QTest::addColumn<bool>("modelMissing");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("address");
        QTest::addColumn<int>("bit");
        QTest::addColumn<int>("length");
        // What the bit field has to show: nothing for a word, the stored bit for a bit in a word.
        QTest::addColumn<QString>("bitText");
        // Loaded, each of these would be put right: a count of 2 on a word
        // the host lets choose, a double word's count, a name the protocol
        // lacks, an address beyond 4X's range.
        QTest::newRow("4X, 2 words") << false << int(kAddrWord) << "4X" << 1000 << 0 << 2 << "";
        QTest::newRow("4X.B") << false << int(kAddrBit) << "4X.B" << 12 << 5 << 1 << "5";
        QTest::newRow("4XD, count 1") << false << int(kAddrDWord) << "4XD" << 7 << 0 << 1 << "";
        QTest::newRow("a name the protocol lacks") << false << int(kAddrWord) << "D" << 3 << 0 << 1 << "";
        QTest::newRow("beyond the range") << false << int(kAddrWord) << "4X" << 99999 << 0 << 1 << "";
        // These two rows repeat the first two with the panel model gone and the protocol still
        // loaded.
        QTest::newRow("model missing, 4X") << true << int(kAddrWord) << "4X" << 1000 << 0 << 2 << "";
        QTest::newRow("model missing, 4X.B") << true << int(kAddrBit) << "4X.B" << 12 << 5 << 1 << "5";
    }
    void AnAddressOnAPortThatDidNotLoadStaysAsStored()
    {
        QFETCH(bool, modelMissing);
        QFETCH(int, kind);
        QFETCH(QString, name);
        QFETCH(int, address);
        QFETCH(int, bit);
        QFETCH(int, length);
        QFETCH(QString, bitText);
        AddrFixture fixture(true, {0});
        // The port has to be unloaded before the pane is attached, because the pane judges the
        // address while it loads.
        UnloadPort0(modelMissing);
        CAddr stored = MakeAddr(kind, 0, FromQString(name).Str().c_str(), address, bit, 9);
        stored.m_bBitInWord = kind == kAddrBit ? 1 : 0;
        stored.m_nLength = length;
        // Words are stored as BCD, so the closed encoding box has to show what the address holds
        // and cannot pass by falling back to BIN.
        stored.m_bBCD = kind == kAddrBit ? 0 : 1;
        fixture.Addr().CopyFrom(stored);

        CAddrPage pane;
        QCOMPARE(fixture.Page().ChangesMadeBy([&] { fixture.Attach(pane); }), QString());
        QVERIFY(SameAddr(fixture.Addr(), stored));
        QComboBox& port = Combo(pane, CAddrPage::IDC_PORT);
        QCOMPARE(Items(port), (QStringList{"COM0", "LOCAL"}));
        QCOMPARE(port.currentText(), QStringLiteral("COM0"));
        // The 1 in the protocol text is the protocol's number, not the port's. The project still
        // holds it after the port's configuration has been cleared, so the pane can name what is
        // missing.
        QCOMPARE(Text(pane, CAddrPage::IDC_PLC_NAME),
                 modelMissing ? QStringLiteral("面板型号未载入") : QStringLiteral("协议 1 未载入"));
        // Without a loaded protocol and model there are no limits to show, so the range stays
        // empty instead of giving numbers that may be wrong.
        QCOMPARE(Text(pane, CAddrPage::IDC_RANGE), QString());
        // The stored name is the only entry, even when the protocol has no such register, so the
        // list offers nothing that could replace it.
        QCOMPARE(Items(Combo(pane, CAddrPage::IDC_TYPE)), QStringList{name});
        QCOMPARE(Field(pane, CAddrPage::IDC_STATION).text(), QStringLiteral("9"));
        QCOMPARE(Field(pane, CAddrPage::IDC_ADDRESS).text(), QString::number(address));
        QCOMPARE(Field(pane, CAddrPage::IDC_BIT).text(), bitText);
        QCOMPARE(Combo(pane, CAddrPage::IDC_COUNT).currentText(), QString::number(length));
        QCOMPARE(Combo(pane, CAddrPage::IDC_ENCODING).currentText(),
                 kind == kAddrBit ? QStringLiteral("BIN") : QStringLiteral("BCD"));
        // Nothing the protocol would check can be typed.
        for (int id : {CAddrPage::IDC_STATION, CAddrPage::IDC_TYPE, CAddrPage::IDC_ADDRESS, CAddrPage::IDC_BIT,
                       CAddrPage::IDC_INDEX, CAddrPage::IDC_ENCODING, CAddrPage::IDC_COUNT})
            QVERIFY2(!GetDlgItem(&pane, id)->isEnabled(), qPrintable(QString::number(id)));
        QCOMPARE(fixture.Page().ChangesMadeBy([&] { pane.LoadFromElement(); }), QString());
        QVERIFY(SameAddr(fixture.Addr(), stored));

        // Chosen again, the port keeps it; moved to LOCAL by the user, the
        // address changes in one edit and cannot go back.
        fixture.Page().ClearRecords();
        // The entry is current already, but Choose still sends activated. The pane therefore
        // handles a real pick of the same port and has to recognise that nothing changed.
        Choose(port, QStringLiteral("COM0"));
        QVERIFY(SameAddr(fixture.Addr(), stored));
        Choose(port, QStringLiteral("LOCAL"));
        QCOMPARE(fixture.Addr().m_nPort, kInternalPort);
        QCOMPARE(ToQString(fixture.Addr().m_strRegName), kind == kAddrBit ? QStringLiteral("LW.B") : QStringLiteral("LW"));
        // Port, name and the rest change together. The records were cleared before the port was
        // picked, so this one change is the whole move.
        QCOMPARE(fixture.Page().Host().m_Changes.size(), size_t(1));
        // A port that did not load is listed only while the address stands on it. Once the address
        // has moved, COM0 is gone from the list, which is why the move cannot be undone there.
        QCOMPARE(Items(port), QStringList{"LOCAL"});
        QVERIFY(Field(pane, CAddrPage::IDC_ADDRESS).isEnabled());
        QVERIFY(Combo(pane, CAddrPage::IDC_TYPE).isEnabled());
    }

    // A host's change of kind (a key's function, a text's bit or word) on
    // a port that did not load cannot pick a register of the new kind
    // there: the address moves as from a port no longer offered, and names
    // a register of its new kind. The preview writes nothing.
    void AKindChangeMovesAnAddressOffAPortThatDidNotLoad_data()
    {
        QTest::addColumn<bool>("modelMissing");
        QTest::addColumn<bool>("com1Loaded");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("newKind");
        QTest::addColumn<int>("port");
        QTest::addColumn<QString>("newName");
        QTest::addColumn<uint>("station");
        const int bit = kAddrBit;
        const int word = kAddrWord;
        const int local = kInternalPort;
        // With COM1 out of use LOCAL is the only port left. The station stays 9 on the way there,
        // because the panel has no default station to put in its place.
        QTest::newRow("4X.B -> word") << false << false << bit << "4X.B" << word << local << "LW" << 9u;
        QTest::newRow("4X -> bit") << false << false << word << "4X" << bit << local << "LW.B" << 9u;
        QTest::newRow("4XD -> bit") << false << false << int(kAddrDWord) << "4XD" << bit << local << "LW.B" << 9u;
        QTest::newRow("model missing, 4X.B -> word") << true << false << bit << "4X.B" << word << local << "LW" << 9u;
        QTest::newRow("model missing, 4X -> bit") << true << false << word << "4X" << bit << local << "LW.B" << 9u;
        // A loaded serial port is preferred to LOCAL, and its default station 1 replaces 9. The
        // change of kind keeps a PLC register's name, but 4X.B is no word register and 4X no bit
        // register, so the pane picks 3X or 0X instead.
        QTest::newRow("COM1 loaded, 4X.B -> word") << false << true << bit << "4X.B" << word << 1 << "3X" << 1u;
        QTest::newRow("COM1 loaded, 4X -> bit") << false << true << word << "4X" << bit << 1 << "0X" << 1u;
    }
    void AKindChangeMovesAnAddressOffAPortThatDidNotLoad()
    {
        QFETCH(bool, modelMissing);
        QFETCH(bool, com1Loaded);
        QFETCH(int, kind);
        QFETCH(QString, name);
        QFETCH(int, newKind);
        QFETCH(int, port);
        QFETCH(QString, newName);
        QFETCH(uint, station);
        AddrFixture fixture(true, {0, 1});
        // The protocol of COM1 remains loaded here. Clearing the enable flag is enough, since only
        // ports in use are offered.
        if (!com1Loaded)
            fixture.Page().Document().GetProject()->m_Com[1].m_bEnable = 0;
        UnloadPort0(modelMissing);
        // Bit 5 and station 9 are set in each row, so the 0 expected for the bit and the new
        // station have to come from the change and not from the starting values.
        CAddr stored = MakeAddr(kind, 0, FromQString(name).Str().c_str(), 12, 5, 9);
        stored.m_bBitInWord = kind == kAddrBit ? 1 : 0;
        stored.m_nLength = kind == kAddrDWord ? 2 : 1;
        fixture.Addr().CopyFrom(stored);
        CAddrPage pane;
        fixture.Attach(pane);
        QCOMPARE(Combo(pane, CAddrPage::IDC_PORT).currentText(), QStringLiteral("COM0"));

        // PreviewChange gives back the changed address while the stored one stays as it was. The
        // host can look at the result and decide whether to write it.
        CAddr moved;
        QCOMPARE(fixture.Page().ChangesMadeBy(
                     [&] { moved = pane.PreviewChange([newKind](CAddr& addr) { SetAddrDataKind(addr, newKind); }); }),
                 QString());
        QVERIFY(SameAddr(fixture.Addr(), stored));
        QCOMPARE(moved.m_nDataKind, newKind);
        QCOMPARE(moved.m_nPort, port);
        QCOMPARE(ToQString(moved.m_strRegName), newName);
        QCOMPARE(moved.m_nStation, station);
        // Register 12 is within the range of each target, so a 0 here would mean that the move had
        // reset the number.
        QCOMPARE(moved.m_nAddress, 12);
        // A panel bit is a bit in a word; the protocol's bit registers have
        // none after the point.
        QCOMPARE(moved.m_bBitInWord, newName.endsWith(QStringLiteral(".B")) ? 1 : 0);
        QCOMPARE(moved.m_nBit, 0);
        QCOMPARE(moved.m_nLength, 1);
        // The pane shows the moved address, open to editing.
        QCOMPARE(Combo(pane, CAddrPage::IDC_PORT).currentText(),
                 port == kInternalPort ? QStringLiteral("LOCAL") : QStringLiteral("COM1"));
        QCOMPARE(Combo(pane, CAddrPage::IDC_TYPE).currentText(), newName);
        QVERIFY(Field(pane, CAddrPage::IDC_ADDRESS).isEnabled());
    }

    void APortChangeResetsTheStationTheSamePortKeepsIt()
    {
        AddrFixture fixture(false, {0, 1});
        // Both ports speak protocol 40, so the default is 3 on either of them and only the change
        // of port can turn 9 into 3.
        fixture.Addr().CopyFrom(MakeAddr(kAddrWord, 0, u"D", 12, 0, 9));
        CAddrPage pane;
        fixture.Attach(pane);
        QComboBox& port = Combo(pane, CAddrPage::IDC_PORT);
        Choose(port, QStringLiteral("COM0"));
        QCOMPARE(fixture.Addr().m_nStation, 9u);
        QVERIFY(!fixture.Page().Document().IsModified());
        Choose(port, QStringLiteral("COM1"));
        QCOMPARE(fixture.Addr().m_nPort, 1);
        QCOMPARE(fixture.Addr().m_nStation, 3u);
        QCOMPARE(Field(pane, CAddrPage::IDC_STATION).text(), QStringLiteral("3"));
        // 17 is valid but not the default, so if choosing COM1 again reset the station, the 3
        // would show.
        Retype(Field(pane, CAddrPage::IDC_STATION), QStringLiteral("17"));
        QCOMPARE(fixture.Addr().m_nStation, 17u);
        Choose(port, QStringLiteral("COM1"));
        QCOMPARE(fixture.Addr().m_nStation, 17u);
        Choose(port, QStringLiteral("LOCAL"));
        QCOMPARE(fixture.Addr().m_nPort, kInternalPort);
        // D is no panel register, so the move to LOCAL has to replace the name too and takes LW.
        QCOMPARE(ToQString(fixture.Addr().m_strRegName), QStringLiteral("LW"));
        QVERIFY(!Field(pane, CAddrPage::IDC_STATION).isEnabled());
    }

    void WordCountFromTheHostsWidthOrLength_data()
    {
        // The rule goes through the table as an int and is cast back in the test, which saves
        // declaring the enum as a metatype.
        QTest::addColumn<int>("rule");
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("count");
        const int width = int(AddrCountRule::FromWidth);
        const int length = int(AddrCountRule::FromLength);
        QTest::newRow("width 0 word") << width << "D" << 0 << 1;
        QTest::newRow("width 1 word") << width << "D" << 1 << 2;
        QTest::newRow("width 2 word") << width << "D" << 2 << 4;
        QTest::newRow("width 0 double word") << width << "DD" << 0 << 2;
        QTest::newRow("width 2 double word") << width << "DD" << 2 << 4;
        // 5 bytes need 3 words, as the last one is half used. The double-word row with the same
        // length gives 4, because only an even count holds whole double words.
        QTest::newRow("5 bytes word") << length << "D" << 5 << 3;
        QTest::newRow("4 bytes word") << length << "D" << 4 << 2;
        QTest::newRow("1 byte word") << length << "D" << 1 << 1;
        QTest::newRow("5 bytes double word") << length << "DD" << 5 << 4;
    }
    void WordCountFromTheHostsWidthOrLength()
    {
        QFETCH(int, rule);
        QFETCH(QString, type);
        QFETCH(int, value);
        QFETCH(int, count);
        AddrFixture fixture(false, {1});
        // The kind and count start out matching the type, 2 words for DD and 1 for D. Loading then
        // finds nothing to correct, and the count changes only when the host sends its value.
        CAddr addr = MakeAddr(type == "DD" ? kAddrDWord : kAddrWord, 1, FromQString(type).Str().c_str(), 0, 0, 3);
        addr.m_nLength = type == "DD" ? 2 : 1;
        fixture.Addr().CopyFrom(addr);
        CAddrPage pane;
        // Set before attaching, so the very first load already knows that the count belongs to the
        // host and not to the user.
        pane.SetCountRule(static_cast<AddrCountRule>(rule));
        QCOMPARE(fixture.Page().ChangesMadeBy([&] { fixture.Attach(pane); }), QString());
        // Each rule has its own message, with the width code or the length in bytes in wParam.
        const unsigned message = rule == int(AddrCountRule::FromWidth) ? WM_ADDR_SET_DATA_WIDTH : WM_ADDR_SET_STRING_LENGTH;
        SendMessage(&pane, message, static_cast<WPARAM>(value));
        QCOMPARE(fixture.Addr().m_nLength, count);
        QComboBox& combo = Combo(pane, CAddrPage::IDC_COUNT);
        QVERIFY(!combo.isEnabled());
        // Under a host's rule the closed box holds the resulting count alone, not the choice of 1
        // or 2 that a free word gets.
        QCOMPARE(Items(combo), QStringList{QString::number(count)});
        // Reloading keeps the count the host gave.
        QCOMPARE(fixture.Page().ChangesMadeBy([&] { pane.LoadFromElement(); }), QString());
        QCOMPARE(combo.currentText(), QString::number(count));
    }

    void TheUserPicksTheCountAndEncodingOfAWord()
    {
        AddrFixture fixture(false, {1});
        fixture.Addr().CopyFrom(MakeAddr(kAddrWord, 1, u"D", 0, 0, 3));
        CAddrPage pane;
        fixture.Attach(pane);
        QCOMPARE(Items(Combo(pane, CAddrPage::IDC_COUNT)), (QStringList{"1", "2"}));
        Choose(Combo(pane, CAddrPage::IDC_COUNT), QStringLiteral("2"));
        Choose(Combo(pane, CAddrPage::IDC_ENCODING), QStringLiteral("BCD"));
        QCOMPARE(fixture.Addr().m_nLength, 2);
        QCOMPARE(fixture.Addr().m_bBCD, 1);
        // Count and encoding are separate picks, and each one is an edit of its own.
        QCOMPARE(fixture.Page().Host().m_Changes.size(), size_t(2));
    }

    void TheHostHearsOfTypeAndPortChangesAndALeftAddress()
    {
        AddrFixture fixture(false, {1});
        fixture.Addr().CopyFrom(MakeAddr(kAddrWord, 1, u"D", 0, 0, 3));
        AddrHostPage host(fixture.Addr());
        // The pane is a child of the host, which deletes it, so it must not live on the stack
        // here. As a child it also has a host to send its messages to.
        auto* pane = new CAddrPage(&host);
        fixture.Attach(*pane);
        // Loading told the host too (the type was set).
        QCOMPARE(Count(host.m_Messages, WM_ADDR_CHANGED), 1);
        host.m_Messages.clear();
        host.m_NamesWhenTold.clear();
        Choose(Combo(*pane, CAddrPage::IDC_TYPE), QStringLiteral("T"));
        QCOMPARE(Count(host.m_Messages, WM_ADDR_CHANGED), 1);
        // The address already held the change when the host was told.
        QCOMPARE(host.m_NamesWhenTold, QStringList{"T"});
        Choose(Combo(*pane, CAddrPage::IDC_PORT), QStringLiteral("LOCAL"));
        // The move to LOCAL changes the type as well, from T to a panel register, but the host is
        // told once, not once for each of them.
        QCOMPARE(Count(host.m_Messages, WM_ADDR_CHANGED), 2);
        Retype(Field(*pane, CAddrPage::IDC_ADDRESS), QStringLiteral("42"));
        // Typing already writes the address but sends nothing. The host is told when the field is
        // left, so it does not react to each digit.
        QCOMPARE(Count(host.m_Messages, WM_ADDR_CHANGED), 2);
        LeaveField(Field(*pane, CAddrPage::IDC_ADDRESS));
        QCOMPARE(Count(host.m_Messages, WM_ADDR_CHANGED), 3);
        QCOMPARE(fixture.Addr().m_nAddress, 42);
    }

    // Addresses edited through the pane compile to records worked out by
    // hand: length 3, flags (0x80 BCD, 0x01 byte-swapped), port (0xFF panel),
    // station, register id, type byte (size code + 16 x address-mode code),
    // unit count (u16), address (u32), little-endian.
    void EditedAddressesCompileToTheirRecords()
    {
        AddrFixture fixture(false, {1});
        CAddrPage pane;
        fixture.Addr().CopyFrom(MakeAddr(kAddrBit, kInternalPort, u"LW.B", 0));
        fixture.Attach(pane);

        // LW.B 3.5: word 3 x 16 + bit 5 = 53; id 249, type 0x00.
        Retype(Field(pane, CAddrPage::IDC_ADDRESS), QStringLiteral("3"));
        Retype(Field(pane, CAddrPage::IDC_BIT), QStringLiteral("5"));
        // fromHex skips the blanks, which only part the fields of the record. The third byte FF
        // stands for the panel, and the station is 0.
        QCOMPARE(Bytes(fixture.Addr().GetRegPrm()),
                 QByteArray::fromHex("03 00 FF 00 F9 00 0100 35000000"));

        // D.B on COM1, station 3: word 10, bit 3 with a 4-bit field gives
        // 10 x 16 + 3 = 163 (0xA3); id 2; bit size 0 + word mode 2 x 16.
        Choose(Combo(pane, CAddrPage::IDC_PORT), QStringLiteral("COM1"));
        // D.B is listed only once COM1 is chosen, so the port has to be picked before the type.
        Choose(Combo(pane, CAddrPage::IDC_TYPE), QStringLiteral("D.B"));
        Retype(Field(pane, CAddrPage::IDC_ADDRESS), QStringLiteral("10"));
        Retype(Field(pane, CAddrPage::IDC_BIT), QStringLiteral("3"));
        // Station 03 was not typed. It is the protocol's default, taken when the address moved
        // from the panel to COM1.
        QCOMPARE(Bytes(fixture.Addr().GetRegPrm()),
                 QByteArray::fromHex("03 00 01 03 02 20 0100 A3000000"));
    }

    void EditedWordAddressesCompileToTheirRecords()
    {
        AddrFixture fixture(false, {1});
        CAddrPage pane;
        fixture.Addr().CopyFrom(MakeAddr(kAddrWord, 1, u"D", 0, 0, 3));
        fixture.Attach(pane);

        // D 100, station 12, BCD: byte-swapped type, so flags 0x81; id 4;
        // word size 2 + word mode 2 x 16 = 0x22; address 100 (0x64).
        Retype(Field(pane, CAddrPage::IDC_STATION), QStringLiteral("12"));
        Retype(Field(pane, CAddrPage::IDC_ADDRESS), QStringLiteral("100"));
        Choose(Combo(pane, CAddrPage::IDC_ENCODING), QStringLiteral("BCD"));
        QCOMPARE(Bytes(fixture.Addr().GetRegPrm()),
                 QByteArray::fromHex("03 81 01 0C 04 22 0100 64000000"));

        // C 7 with index 2: 7 + 2 x 100000 = 200007 (0x00030D47); id 5;
        // word size 2 + byte mode 1 x 16 = 0x12.
        Choose(Combo(pane, CAddrPage::IDC_ENCODING), QStringLiteral("BIN"));
        Choose(Combo(pane, CAddrPage::IDC_TYPE), QStringLiteral("C"));
        Retype(Field(pane, CAddrPage::IDC_ADDRESS), QStringLiteral("7"));
        Retype(Field(pane, CAddrPage::IDC_INDEX), QStringLiteral("2"));
        // Station 0C is still the 12 typed above, since a change of type on the same port keeps
        // it. The flags are back to 00: BIN removed the 0x80, and C, unlike D, is not
        // byte-swapped.
        QCOMPARE(Bytes(fixture.Addr().GetRegPrm()),
                 QByteArray::fromHex("03 00 01 0C 05 12 0100 470D0300"));
    }

    void ShippedModbusWordWithStation()
    {
        AddrFixture fixture(true, {0});
        CAddrPage pane;
        fixture.Addr().CopyFrom(MakeAddr(kAddrWord, 0, u"4X", 0, 0, 1));
        fixture.Attach(pane);
        // 4X 1000 on COM0, station 17 (0x11): id 5; word size 2 + word mode
        // 2 x 16 = 0x22; address 1000 (0x3E8).
        Retype(Field(pane, CAddrPage::IDC_STATION), QStringLiteral("17"));
        Retype(Field(pane, CAddrPage::IDC_ADDRESS), QStringLiteral("1000"));
        QCOMPARE(Text(pane, CAddrPage::IDC_RANGE), QStringLiteral("DDDDD(0~65535)"));
        QCOMPARE(Bytes(fixture.Addr().GetRegPrm()),
                 QByteArray::fromHex("03 00 00 11 05 22 0100 E8030000"));
    }

    void DialogCancelLeavesTheAddressOkTakesTheEdit()
    {
        // The fixture supplies the current project and the loaded protocol. The dialog works on
        // its own copy, so the fixture's LED plays no part.
        AddrFixture fixture(false, {1});
        const CAddr original = MakeAddr(kAddrWord, 1, u"D", 5, 0, 3);
        for (const bool ok : {false, true}) {
            CAddrDlg dialog;
            dialog.SetAddr(original);
            // Width code 2 stands for 4 words, which closes the count and leaves "4" as its only
            // entry.
            dialog.SetDataWidth(2);
            dialog.show();
            QVERIFY(QTest::qWaitForWindowExposed(&dialog));
            CAddrPage& pane = *dialog.GetPane();
            QComboBox& count = Combo(pane, CAddrPage::IDC_COUNT);
            QVERIFY(!count.isEnabled());
            QCOMPARE(Items(count), QStringList{"4"});
            Retype(Field(pane, CAddrPage::IDC_ADDRESS), QStringLiteral("77"));
            if (ok)
                SaveScreenshot(dialog, QStringLiteral("AddrDlg"));
            // Control 1 is OK and control 2 is Cancel.
            QTest::mouseClick(qobject_cast<QPushButton*>(GetDlgItem(&dialog, ok ? 1 : 2)), Qt::LeftButton);
            QCOMPARE(dialog.result(), ok ? int(QDialog::Accepted) : int(QDialog::Rejected));
            // The dialog holds the typed 77 after Cancel too. A caller has to look at the result
            // before it takes GetAddr, because the original is kept only by not copying the new
            // address back.
            QCOMPARE(dialog.GetAddr().m_nAddress, 77);
            QCOMPARE(dialog.GetAddr().m_nLength, 4);
        }
        // Neither way of closing touches the document: writing the address is left to whoever
        // opened the dialog.
        QVERIFY(!fixture.Page().Document().IsModified());
    }

    // Escape in any field of the dialog's pane is Cancel, Return and Enter
    // are OK, as the dialog's buttons (the word count follows the host's
    // width here and takes no focus).
    void DialogClosesOnEnterAndEscapeFromEveryField_data() { AddPaneKeyRows({CAddrPage::IDC_COUNT}); }
    void DialogClosesOnEnterAndEscapeFromEveryField()
    {
        QFETCH(int, field);
        QFETCH(int, key);
        QFETCH(bool, ok);
        AddrFixture fixture(false, {0});
        CAddrDlg dialog;
        // Declared after the dialog and so destroyed before it, also when a failed check leaves
        // the test early.
        const HiddenOnExit hidden(dialog);
        dialog.SetAddr(AddrOpeningField(field));
        // A width given by the host closes the count box. That box can then take no focus, which
        // is why it is excluded from the rows.
        dialog.SetDataWidth(0);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QVERIFY(!Combo(*dialog.GetPane(), CAddrPage::IDC_COUNT).isEnabled());
        PressInPaneField(*dialog.GetPane(), field, Qt::Key(key));
        QVERIFY(!dialog.isVisible());
        QCOMPARE(dialog.result(), ok ? int(QDialog::Accepted) : int(QDialog::Rejected));
    }

    // Enter ends the edit of the number field it is pressed in before OK
    // reads the address, as leaving the field does: a station typed below
    // the protocol's range (1 to 31) is put right, and the address field
    // tells its host it was left.
    void EnterTakesTheNumberFieldBeforeOk()
    {
        AddrFixture fixture(false, {0});
        CAddrDlg dialog;
        const HiddenOnExit hidden(dialog);
        dialog.SetAddr(IndexedWordOnCom0());
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        CAddrPage& pane = *dialog.GetPane();
        CNumEdit& station = Field(pane, CAddrPage::IDC_STATION);
        station.setFocus();
        Retype(station, QStringLiteral("0"));
        // A value below the minimum may stand in the field while it is being edited; the minimum
        // is applied when the edit ends.
        QCOMPARE(station.text(), QStringLiteral("0"));
        PressInPaneField(pane, CAddrPage::IDC_STATION, Qt::Key_Return);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        // The station becomes 1, the lower limit of the range, and not the default 3.
        QCOMPARE(dialog.GetAddr().m_nStation, 1u);

        // The address field: it has been left, for its host, before OK.
        CAddrDlg second;
        const HiddenOnExit hiddenSecond(second);
        second.SetAddr(IndexedWordOnCom0());
        second.show();
        QVERIFY(QTest::qWaitForWindowExposed(&second));
        CNumEdit& address = Field(*second.GetPane(), CAddrPage::IDC_ADDRESS);
        // Counts how often the address field reports that it was left.
        QSignalSpy left(&address, &CNumEdit::killFocus);
        bool leftBeforeOk = false;
        auto* ok = qobject_cast<QPushButton*>(GetDlgItem(&second, 1));
        // The slot runs at the moment OK goes down and notes whether the field had been left
        // exactly once by then. Checking only after the dialog has closed could not tell which of
        // the two came first.
        connect(ok, &QPushButton::pressed, this, [&] { leftBeforeOk = left.size() == 1; });
        // Key_Enter is the key on the number pad, while the first half of the test used
        // Key_Return. Both have to end the edit.
        PressInPaneField(*second.GetPane(), CAddrPage::IDC_ADDRESS, Qt::Key_Enter);
        QCOMPARE(second.result(), int(QDialog::Accepted));
        QVERIFY(leftBeforeOk);
    }

    // Escape on an open drop-down of the pane closes the drop-down only; the
    // next Escape cancels the dialog.
    void EscapeOnAnOpenDropDownClosesOnlyIt()
    {
        AddrFixture fixture(false, {0});
        CAddrDlg dialog;
        const HiddenOnExit hidden(dialog);
        dialog.SetAddr(IndexedWordOnCom0());
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        dialog.activateWindow();
        // The combo box can have the keyboard focus only in an active window, so the test waits
        // for that before it opens the list.
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        QComboBox& type = Combo(*dialog.GetPane(), CAddrPage::IDC_TYPE);
        type.setFocus();
        type.showPopup();
        QTRY_VERIFY(type.view()->isVisible());
        // The open list is a window of its own and receives the keys, so Escape is sent to the
        // view and not to the combo box.
        QTest::keyClick(type.view(), Qt::Key_Escape);
        QTRY_VERIFY(!type.view()->isVisible());
        QVERIFY(dialog.isVisible());
        // QDialog::Rejected is 0 as well, so this value alone would not tell an open dialog from a
        // cancelled one; the visibility check before it does.
        QCOMPARE(dialog.result(), 0);
        PressInPaneField(*dialog.GetPane(), CAddrPage::IDC_TYPE, Qt::Key_Escape);
        QVERIFY(!dialog.isVisible());
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
    }

    void Screenshot()
    {
        AddrFixture fixture(false, {0, 1});
        // D.B on a serial port has a station, an address and a bit in use together, so the picture
        // shows more open fields than a plain word would.
        fixture.Addr().CopyFrom(MakeAddr(kAddrBit, 1, u"D.B", 120, 7, 3));
        CAddrPage pane;
        fixture.Attach(pane);
        QVERIFY(!ShowAndScreenshot(pane, QStringLiteral("AddrPage")).isEmpty());
    }
};

// Supplies main with an application object, which the widgets need. The class is declared in a
// .cpp file, so the moc output has to be included after it for its slots to be found.
QTEST_MAIN(AddrPageTest)
#include "AddrPageTest.moc"
