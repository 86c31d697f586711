// Copy, cut and paste of elements through the system clipboard as a user
// runs them on the canvas: the paste offset rules, the numbering of pasted
// elements, hostile clipboard bytes and releasing the clipboard on close.
#include "CanvasTestSupport.h"
#include "ClipboardData.h"
#include "CommandIds.h"
#include "CommandRouter.h"
#include "DrawWnd.h"
#include "ElementClipboard.h"
#include "LedGE.h"
#include "PictureGE.h"
#include "SingleColorBitmapLib.h"
#include "SingleColorBitmapLibItem.h"
#include "ShellDocumentHost.h"
#include "StaticText.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QtTest>

// Drives the edit commands through a router on a canvas over a fixture document, and judges each
// paste mainly by the rectangles of the selection, because paste leaves what it added selected.
// The document, canvas and router are built anew in each case that needs them, while the system
// clipboard is shared by them all and is therefore emptied before each. Some cases go round the
// commands, calling the clipboard writer and reader directly or putting crafted bytes under the
// element format. Declaring CRect as a metatype lets rectangles serve as columns of the
// data-driven edge case.
Q_DECLARE_METATYPE(CRect)

namespace {

// The canvas on the fixture's document, its commands through a router;
// paste sits on the target behind the canvas, as in the editor's route.
struct ClipboardCanvas {
    // Keeps pointers into the fixture, so the fixture must outlive this object; the cases declare
    // it first for that reason.
    explicit ClipboardCanvas(CCanvasFixture& fixture)
    {
        canvas.SetDocument(&fixture.m_doc);
        canvas.RegisterPasteOn(behind);
        // Paste is registered on the second target, so a route of the canvas alone would not reach
        // it.
        router.SetRoute({&canvas, &behind});
        canvas.SetCommandRouter(&router);
    }
    bool Run(unsigned id) { return router.Execute(id); }

    CDrawWnd canvas;
    CCmdTarget behind;
    CCommandRouter router;
};

// Offers the bytes under the element format alone, without WriteClipboardData, so a case can
// present data the editor would not write. The clipboard takes ownership of the QMimeData, so
// nothing here deletes it.
void PutRawBytes(const QByteArray& bytes)
{
    auto* data = new QMimeData;
    data->setData(kElementClipboardMimeType, bytes);
    QGuiApplication::clipboard()->setMimeData(data);
}

// The size is passed explicitly because archive bytes contain zeros, at which a plain C string
// would end.
QByteArray ToQt(const CByteArray& bytes)
{
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
}

// Keeps the order of the input, so comparing the result checks the order of the selection as well
// as the positions.
std::vector<CRect> Rects(const std::vector<CGraphElement*>& elements)
{
    std::vector<CRect> rects;
    for (const CGraphElement* element : elements)
        rects.push_back(element->GetRect());
    return rects;
}

} // namespace

class ElementClipboardTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs this before each test function and each data row. A case that expects paste to
    // be disabled at first depends on it.
    void init() { QGuiApplication::clipboard()->clear(); }

    void headerBytesAreTheArchiveForm()
    {
        CLedGE led;
        const CByteArray bytes = WriteClipboardData(CString(u"a"), 3, {});
        // marker 5, the path "a" as a wide archive text, screen 3, no elements
        const CByteArray expected = {0x05, 0x00, 0xFF, 0xFE, 0xFF, 0x01, 0x61, 0x00, 0x03, 0x00, 0x00, 0x00};
        QCOMPARE(bytes, expected);
        const CByteArray withLed = WriteClipboardData(CString(u"a"), 3, {&led});
        // The last two of the 12 header bytes are the element count, so only the first 10 must
        // agree; the low byte of the count is then at index 10.
        QCOMPARE(CByteArray(withLed.begin(), withLed.begin() + 10), CByteArray(expected.begin(), expected.end() - 2));
        QCOMPARE(withLed[10], uint8_t{1}); // one element follows
        const auto read = ReadClipboardData(withLed);
        QVERIFY(read);
        QCOMPARE(read->screenNumber, uint16_t{3});
        QVERIFY(read->projectPath == CString(u"a"));
        QCOMPARE(read->elements.size(), size_t{1});
        QVERIFY(dynamic_cast<CLedGE*>(read->elements.front().get()));
    }

    void pasteOnTheSameScreenStepsByFour()
    {
        CCanvasFixture f;
        ClipboardCanvas c(f);
        CLedGE* led = f.Add<CLedGE>({10, 10, 18, 18});
        c.canvas.Model().SelectOnly(led);
        QVERIFY(c.Run(ID_EDIT_COPY));
        // Copy must not mark the document modified; this also ties the flag checked after the
        // paste to the paste itself.
        QVERIFY(!f.m_doc.IsModified());
        QVERIFY(c.Run(ID_EDIT_PASTE));
        QCOMPARE(Rects(c.canvas.Model().GetSelection()), std::vector<CRect>{CRect(14, 14, 22, 22)});
        QVERIFY(f.m_doc.IsModified());
        QVERIFY(c.Run(ID_EDIT_PASTE));
        QCOMPARE(Rects(c.canvas.Model().GetSelection()), std::vector<CRect>{CRect(18, 18, 26, 26)});
        QCOMPARE(f.m_screen->GetElementList().size(), size_t{3});
        // The pasted lamps are numbered by the screen: the first is LED0.
        QCOMPARE(f.m_screen->GetElementList()[1]->GetName(), CString(u"LED1"));
        QCOMPARE(f.m_screen->GetElementList()[2]->GetName(), CString(u"LED2"));
        QCOMPARE(f.m_log.entries.back().message, unsigned{WM_ELEMENT_SELECTED});

        // A cut keeps the offset; the copy resets it.
        c.canvas.Model().SelectOnly(led);
        QVERIFY(c.Run(ID_EDIT_CUT));
        QCOMPARE(f.m_screen->GetElementList().size(), size_t{2});
        QVERIFY(c.Run(ID_EDIT_PASTE));
        // Two pastes brought the offset to 8, so the third uses 12: 10 + 12 = 22. Had the cut
        // reset the offset, the lamp would land at 14.
        QCOMPARE(Rects(c.canvas.Model().GetSelection()), std::vector<CRect>{CRect(22, 22, 30, 30)});
        QVERIFY(c.Run(ID_EDIT_COPY));
        QVERIFY(c.Run(ID_EDIT_PASTE));
        // The copy took the lamp selected at 22 and the offset began again at 4, giving 26.
        // Without the reset it would be 22 + 16 = 38.
        QCOMPARE(Rects(c.canvas.Model().GetSelection()), std::vector<CRect>{CRect(26, 26, 34, 34)});
    }

    void anotherScreenKeepsPositions()
    {
        CCanvasFixture f;
        ClipboardCanvas c(f);
        CLedGE* led = f.Add<CLedGE>({10, 10, 18, 18});
        CStaticText* text = f.Add<CStaticText>({40, 20, 80, 36});
        c.canvas.Model().SelectOnly(led);
        c.canvas.Model().AddToSelection(text, false);
        QVERIFY(c.Run(ID_EDIT_COPY));
        auto second = std::make_unique<CHMIFrame>();
        second->SetNumber(2);
        // The plain pointer is taken before the move, after which the unique_ptr is null.
        CHMIFrame* screen2 = second.get();
        f.m_doc.GetProject()->AddFrame(std::move(second));
        // Makes the second screen the target of the pastes that follow, while the clipboard still
        // names the screen copied from.
        f.m_doc.m_pCurFrame = screen2;
        QVERIFY(c.Run(ID_EDIT_PASTE));
        QCOMPARE(Rects(c.canvas.Model().GetSelection()), (std::vector<CRect>{{10, 10, 18, 18}, {40, 20, 80, 36}}));
        QCOMPARE(screen2->GetElementList().size(), size_t{2});
        // Lamp 0 and static text 0 land on a screen without lamps or texts:
        // the number each brings counts as used, so both become number 1.
        QCOMPARE(led->GetName(), CString(u"LED0"));
        QCOMPARE(screen2->GetElementList()[0]->GetName(), CString(u"LED1"));
        QCOMPARE(screen2->GetElementList()[1]->GetId(), 1);
        QVERIFY(c.Run(ID_EDIT_PASTE));
        // On another screen there is no stepping: the second paste lies exactly over the first,
        // and its elements follow at indexes 2 and 3.
        QCOMPARE(Rects(c.canvas.Model().GetSelection()), (std::vector<CRect>{{10, 10, 18, 18}, {40, 20, 80, 36}}));
        // The second paste: 0 is still free but the lamp brings it, 1 is
        // taken: number 2.
        QCOMPARE(screen2->GetElementList()[2]->GetName(), CString(u"LED2"));
    }

    // An edge may be touched but not passed: in the first row the right side goes 184, 188, 192,
    // and 192 still counts as inside the display.
    void crossingTheEdgeGoesToTheTopLeft_data()
    {
        QTest::addColumn<CRect>("start");
        QTest::addColumn<CRect>("first");
        QTest::addColumn<CRect>("second");
        // The display is 192 x 64.
        QTest::newRow("right edge reached exactly") << CRect(176, 20, 184, 28) << CRect(180, 24, 188, 32)
                                                    << CRect(184, 28, 192, 36);
        // One step would put the right side at 190 + 4 = 194, beyond 192, so the paste starts at
        // the corner and the next one steps by 4 from there.
        QTest::newRow("crossing the right edge") << CRect(182, 20, 190, 28) << CRect(0, 0, 8, 8) << CRect(4, 4, 12, 12);
        // Here the bottom would be 62 + 4 = 66, beyond 64. The element goes to the corner on both
        // axes, though only one was crossed.
        QTest::newRow("crossing the bottom edge") << CRect(30, 54, 38, 62) << CRect(0, 0, 8, 8) << CRect(4, 4, 12, 12);
    }
    void crossingTheEdgeGoesToTheTopLeft()
    {
        QFETCH(CRect, start);
        QFETCH(CRect, first);
        QFETCH(CRect, second);
        CCanvasFixture f;
        ClipboardCanvas c(f);
        c.canvas.Model().SelectOnly(f.Add<CLedGE>(start));
        QVERIFY(c.Run(ID_EDIT_COPY));
        QVERIFY(c.Run(ID_EDIT_PASTE));
        QCOMPARE(Rects(c.canvas.Model().GetSelection()), std::vector<CRect>{first});
        QVERIFY(c.Run(ID_EDIT_PASTE));
        QCOMPARE(Rects(c.canvas.Model().GetSelection()), std::vector<CRect>{second});
    }

    void hostileBytesPasteNothing()
    {
        CCanvasFixture f;
        ClipboardCanvas c(f);
        CLedGE* led = f.Add<CLedGE>({10, 10, 18, 18});
        CStaticText* text = f.Add<CStaticText>({40, 20, 80, 36});
        const CByteArray good = WriteClipboardData(CString(u"/p/x.zvx"), 1, {led, text});
        // Selects the lamp first, so the empty selection afterwards shows that even a refused
        // paste deselects. A failing QVERIFY2 leaves only the lambda: the failure is recorded and
        // the remaining inputs still run.
        const auto expectNothing = [&](const QByteArray& bytes, const char* what) {
            c.canvas.Model().SelectOnly(led);
            PutRawBytes(bytes);
            // Paste is enabled by the presence of the format, not by its content, so bad bytes are
            // found only when the command runs.
            QVERIFY2(c.router.IsEnabled(ID_EDIT_PASTE), what);
            c.Run(ID_EDIT_PASTE);
            QVERIFY2(c.canvas.Model().GetSelection().empty(), what);
            QVERIFY2(f.m_screen->GetElementList().size() == 2, what);
            QVERIFY2(!f.m_doc.IsModified(), what);
            QVERIFY2(!led->m_bSelected, what);
        };
        QByteArray wrongMarker = ToQt(good);
        wrongMarker[0] = 4;
        expectNothing(wrongMarker, "wrong marker");
        expectNothing(QByteArray(), "no bytes");
        // Every truncation of good data.
        for (size_t length = 1; length < good.size(); ++length)
            expectNothing(ToQt(CByteArray(good.begin(), good.begin() + static_cast<long>(length))), "truncated");
        // A class this program does not know, and a known class that is no
        // element, in place of the first element.
        const CByteArray header = WriteClipboardData(CString(u"/p/x.zvx"), 1, {});
        // Drops the two count bytes of the empty header, so that a crafted count and element can
        // follow.
        QByteArray unknown = ToQt(CByteArray(header.begin(), header.end() - 2));
        // Count 1, then the archive's new-class tag FFFF, schema 0, name length 8 and the eight
        // letters. The zeros behind keep the data from simply ending after the name.
        unknown.append(QByteArray::fromHex("0100" "ffff" "0000" "0800") + "CNoSuchG" + QByteArray(32, '\0'));
        expectNothing(unknown, "unknown class");
        QByteArray notElement = ToQt(CByteArray(header.begin(), header.end() - 2));
        notElement.append(QByteArray::fromHex("0100" "ffff" "0000" "0900") + "CTextItem" + QByteArray(64, '\0'));
        expectNothing(notElement, "class that is no element");
        // Counts far beyond the data.
        QByteArray huge = ToQt(CByteArray(header.begin(), header.end() - 2));
        // In the archive form a count word of FFFF announces a 32-bit count, here 7FFFFFFF or
        // 2147483647, with no element behind it.
        huge.append(QByteArray::fromHex("ffffffffff7f"));
        expectNothing(huge, "huge count");
        // Good data still pastes.
        PutRawBytes(ToQt(good));
        QVERIFY(c.Run(ID_EDIT_PASTE));
        QCOMPARE(c.canvas.Model().GetSelection().size(), size_t{2});
    }

    void pictureBringsItsPixelsOnceIntoAnotherProject()
    {
        CCanvasFixture f;
        ClipboardCanvas c(f);
        const CByteArray bits = {0x81, 0x7E, 0x42, 0x18};
        const int id = f.m_doc.GetProject()->m_BitmapLib.AddItem(
            std::make_unique<CSingleColorBitmapLibItem>(8, 4, bits));
        auto* picture = f.Add<CPictureGE>({8, 8, 16, 12});
        picture->SetPictureIndex(id);
        c.canvas.Model().SelectOnly(picture);
        QVERIFY(c.Run(ID_EDIT_COPY));
        // The selection holds plain pointers into the project about to be replaced, so it is
        // dropped first.
        c.canvas.Model().ClearSelection(false);

        auto other = std::make_unique<CKQ820Project>();
        auto screen = std::make_unique<CHMIFrame>();
        screen->SetNumber(1);
        other->AddFrame(std::move(screen));
        other->m_strFilePath = CString(u"/elsewhere/other.zvx");
        f.m_doc.SetProject(std::move(other));
        // The editor state has its own pointer to the current project, which must follow the swap
        // or it would still name the old one.
        GetEditorState().g_pCurrentProject = f.m_doc.GetProject();
        QVERIFY(f.m_doc.GetProject()->m_BitmapLib.Items().empty());
        QVERIFY(c.Run(ID_EDIT_PASTE));
        // The second paste must find the pixels the first one brought and reuse that item, so the
        // library stays at one entry.
        QVERIFY(c.Run(ID_EDIT_PASTE));
        const CSingleColorBitmapLib& library = f.m_doc.GetProject()->m_BitmapLib;
        QCOMPARE(library.Items().size(), size_t{1});
        QVERIFY(library.Items().front()->IsEqual(CSingleColorBitmapLibItem(8, 4, bits)));
        const auto& pasted = f.m_doc.m_pCurFrame->GetElementList();
        QCOMPARE(pasted.size(), size_t{2});
        for (const auto& element : pasted) {
            // Compared with the id in the new library, not the one from the old project, since the
            // pasted picture must refer to the item where it now lives.
            QCOMPARE(static_cast<const CPictureGE&>(*element).GetPictureIndex(), library.Items().front()->m_Id);
            // Another project: the positions stay.
            QCOMPARE(element->GetRect(), CRect(8, 8, 16, 12));
        }
    }

    void pasteNeedsTheFormatAndAScreen()
    {
        CCanvasFixture f;
        ClipboardCanvas c(f);
        QVERIFY(!c.router.IsEnabled(ID_EDIT_PASTE));
        QGuiApplication::clipboard()->setText(QStringLiteral("text"));
        QVERIFY(!c.router.IsEnabled(ID_EDIT_PASTE));
        c.canvas.Model().SelectOnly(f.Add<CLedGE>({10, 10, 18, 18}));
        QVERIFY(c.Run(ID_EDIT_COPY));
        QVERIFY(c.router.IsEnabled(ID_EDIT_PASTE));
        c.canvas.Model().ClearSelection(false);
        // The element data is still on the clipboard, so only the absent screen can disable paste
        // here.
        f.m_doc.m_pCurFrame = nullptr;
        QVERIFY(!c.router.IsEnabled(ID_EDIT_PASTE));
    }

    void closingReleasesOnlyOurData()
    {
        CCanvasFixture f;
        ClipboardCanvas c(f);
        c.canvas.Model().SelectOnly(f.Add<CLedGE>({10, 10, 18, 18}));
        QVERIFY(c.Run(ID_EDIT_COPY));
        // The host has no link to the canvas that copied, so it must tell from the clipboard
        // itself whether the data is the editor's.
        CShellDocumentHost host;
        host.ClearClipboard();
        QVERIFY(!ClipboardHasElements());

        QVERIFY(c.Run(ID_EDIT_COPY));
        // Another program's data replaced ours: it stays.
        QGuiApplication::clipboard()->setText(QStringLiteral("theirs"));
        host.ClearClipboard();
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("theirs"));
    }
};

// Supplies main with the application object that the clipboard needs; the moc file is included
// below because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(ElementClipboardTest)
#include "ElementClipboardTest.moc"
