// The Qt glue of the programs: texts, pictures and the message boxes,
// answered as a user would with the keyboard.
#include "QtImage.h"
#include "QtMessageSink.h"
#include "QtText.h"
#include "QtTranslation.h"
#include "StringTable.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTranslator>
#include <QTimer>
#include <QtTest>

namespace {

// What a box showed while it was up. `defaultButton` stays NoButton when the box has no default
// button.
struct BoxSeen {
    QString caption;
    QString text;
    QMessageBox::StandardButtons buttons;
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
};

// Once the next modal box is up: notes what it shows and presses `key`.
void AnswerNextBoxWith(Qt::Key key, BoxSeen& seen)
{
    // The timer fires only once an event loop runs, which is the one inside the box's exec(). So
    // this must be called before the box is shown, and `seen`, captured by reference, must live
    // until the box has closed.
    QTimer::singleShot(0, [key, &seen] {
        // Without a message box on top nothing is noted and no key is pressed.
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        seen.caption = box->windowTitle();
        seen.text = box->text();
        seen.buttons = box->standardButtons();
        if (QPushButton* button = box->defaultButton())
            seen.defaultButton = box->standardButton(button);
        // The key goes to the box and not to one of its buttons, so the box's own handling of
        // Enter and Escape decides the answer.
        QTest::keyClick(box, key);
    });
}

} // namespace

class QtGlueTest : public QObject {
    Q_OBJECT

private slots:
    void TextsRoundTripAsUtf16()
    {
        // The last two samples are the delicate ones: a surrogate pair, which must stay two units
        // (4 units in all with the space and the x), and a single NUL, which survives only because
        // the length is passed along instead of being searched for.
        const CString samples[] = {CString(), CString(u"KQconfig"), CString(u"画面 1"),
                                   CString(std::u16string(u"\xD83D\xDE00 x")), CString(std::u16string(1, u'\0'))};
        for (const CString& text : samples) {
            const QString q = ToQString(text);
            QCOMPARE(q.size(), qsizetype(text.Str().size()));
            QVERIFY(FromQString(q) == text);
        }
        // Compared with a literal as well, since two conversions wrong in opposite ways would
        // still pass the round trip.
        QCOMPARE(ToQString(CString(u"工程")), QStringLiteral("工程"));
    }

    void PicturesBecomeQImages()
    {
        // A width of 3 makes rows of 9 bytes, no multiple of four. With Qt's default of 12 bytes a
        // row, the pixel at (2, 1) would be looked for at byte 18 instead of 15.
        RgbImage image(3, 2, 0xFFFFFF);
        image.Set(0, 0, 0x102030);
        // Three different channel values, so that swapped red and blue would show.
        image.Set(2, 1, 0x0DBC54);
        const QImage q = ToQImage(image);
        QCOMPARE(q.size(), QSize(3, 2));
        QCOMPARE(q.pixel(0, 0), qRgb(0x10, 0x20, 0x30));
        QCOMPARE(q.pixel(2, 1), qRgb(0x0D, 0xBC, 0x54));
        QCOMPARE(q.pixel(1, 0), qRgb(255, 255, 255));
        QVERIFY(ToQImage(RgbImage()).isNull());
        RgbImage shortData(4, 4);
        // A 4 by 4 picture needs 48 bytes; with 5 the size check must refuse it before QImage
        // reads past the end.
        shortData.pixels.resize(5);
        QVERIFY(ToQImage(shortData).isNull());
    }

    void BoxPiecesFollowTheButtons_data()
    {
        // The enumerations pass through the table as int and are cast back in the test. `closed`
        // is the answer expected from a box closed without a button.
        QTest::addColumn<int>("buttons");
        QTest::addColumn<int>("closed");
        QTest::newRow("ok") << int(MessageButtons::Ok) << int(MessageAnswer::Ok);
        QTest::newRow("ok cancel") << int(MessageButtons::OkCancel) << int(MessageAnswer::Cancel);
        QTest::newRow("yes no") << int(MessageButtons::YesNo) << int(MessageAnswer::No);
        QTest::newRow("yes no cancel") << int(MessageButtons::YesNoCancel) << int(MessageAnswer::Cancel);
    }
    void BoxPiecesFollowTheButtons()
    {
        QFETCH(int, buttons);
        QFETCH(int, closed);
        // NoButton takes the default branch of the switch, where the set of buttons decides.
        QCOMPARE(int(MessageBoxAnswer(MessageButtons(buttons), QMessageBox::NoButton)), closed);
        // A clicked Yes is answered as Yes whatever the set, even for Ok alone, because the click
        // is looked at first.
        QCOMPARE(int(MessageBoxAnswer(MessageButtons(buttons), QMessageBox::Yes)), int(MessageAnswer::Yes));
    }

    // Enter takes the default button: the first one, or the one the caller
    // names; Escape closes without a button.
    void EnterPressesTheDefaultButton()
    {
        // No parent is set, so the boxes open without one.
        CQtMessageSink sink;
        sink.SetDefaultCaption(CString(u"KQconfig"));
        BoxSeen seen;

        AnswerNextBoxWith(Qt::Key_Return, seen);
        // The empty caption is replaced by the sink's default, which `seen.caption` shows below.
        QCOMPARE(int(sink.Show(CString(u"保存?"), MessageButtons::YesNo, MessageIcon::Question, CString())),
                 int(MessageAnswer::Yes));
        QCOMPARE(seen.caption, QStringLiteral("KQconfig"));
        QCOMPARE(seen.text, QStringLiteral("保存?"));
        QCOMPARE(seen.buttons, QMessageBox::Yes | QMessageBox::No);
        QCOMPARE(seen.defaultButton, QMessageBox::Yes);

        // Cleared before each further box, so that a value left from the last one cannot satisfy a
        // check.
        seen = BoxSeen();
        AnswerNextBoxWith(Qt::Key_Return, seen);
        // Enter now answers No although Yes is the first button, so the named default must have
        // reached the box; the caption given wins over the sink's.
        QCOMPARE(int(sink.ShowWithDefault(CString(u"覆盖?"), MessageButtons::YesNo, MessageIcon::Warning,
                                          CString(u"确定"), MessageAnswer::No)),
                 int(MessageAnswer::No));
        QCOMPARE(seen.caption, QStringLiteral("确定"));
        QCOMPARE(seen.defaultButton, QMessageBox::No);

        seen = BoxSeen();
        AnswerNextBoxWith(Qt::Key_Escape, seen);
        QCOMPARE(int(sink.Show(CString(u"继续?"), MessageButtons::OkCancel, MessageIcon::Warning, CString())),
                 int(MessageAnswer::Cancel));
        QCOMPARE(seen.buttons, QMessageBox::Ok | QMessageBox::Cancel);

        // A default the box does not have leaves the first button.
        seen = BoxSeen();
        AnswerNextBoxWith(Qt::Key_Return, seen);
        // The Ok box has no No button, so setDefaultButton is not called and Enter still finds Ok.
        QCOMPARE(int(sink.ShowWithDefault(CString(u"好"), MessageButtons::Ok, MessageIcon::Information, CString(),
                                          MessageAnswer::No)),
                 int(MessageAnswer::Ok));
    }

    // Through the program-wide road the default button reaches the sink.
    void ShowMessageCarriesTheDefaultButton()
    {
        // With no answer queued the recorder answers with the default button, which makes the
        // default visible in the result as well as in the records.
        RecordingMessageSink recorder;
        ScopedMessageSink scoped(recorder);
        QCOMPARE(int(ShowMessage(CString(u"q"), MessageButtons::YesNo, MessageIcon::Warning, CString(u"c"),
                                 MessageAnswer::No)),
                 int(MessageAnswer::No));
        // No default is named here, so the first button of the set, Yes, is expected.
        QCOMPARE(int(ShowMessage(CString(u"q"), MessageButtons::YesNo)), int(MessageAnswer::Yes));
        QCOMPARE(int(recorder.Records()[0].defaultButton), int(MessageAnswer::No));
        QCOMPARE(int(recorder.Records()[1].defaultButton), int(MessageAnswer::Yes));
        // A queued answer goes before the default: Yes comes back although No is named.
        recorder.QueueAnswer(MessageAnswer::Yes);
        QCOMPARE(int(ShowMessage(CString(u"q"), MessageButtons::YesNo, MessageIcon::Warning, CString(),
                                 MessageAnswer::No)),
                 int(MessageAnswer::Yes));
    }

    // The set beside the program makes the interface English, Qt's own
    // texts included, until it goes; a file of that name that is no set, or
    // none at all, leaves the Chinese texts, with Qt's own texts Chinese too.
    // Last: it leaves Qt's Chinese translation on.
    void TheSetBesideTheProgramChoosesTheLanguage()
    {
        QTemporaryDir program;
        // The set is copied under another name, so it can be found only through the name passed in
        // below. KQ_BUILD_DIR must point to a build that has the translations.
        QVERIFY(QFile::copy(qEnvironmentVariable("KQ_BUILD_DIR") + QStringLiteral("/translations/KQconfig_en.qm"),
                            program.path() + QStringLiteral("/Test_en.qm")));
        QFile bad(program.path() + QStringLiteral("/Bad_en.qm"));
        // Readable text under a .qm name: the file passes the existence check and the reading, and
        // is refused only when it is loaded as a translation.
        QVERIFY(bad.open(QIODevice::WriteOnly) && bad.write("no translations here") > 0);
        bad.close();
        // Kept to be put back at the end, as the variable belongs to the whole process.
        const QByteArray oldHome = qgetenv("KQCONFIG_HOME");
        // Makes the temporary folder the one in which the sets are looked for.
        qputenv("KQCONFIG_HOME", QFile::encodeName(program.path()));
        // Builds a new box for each call, since a button takes its text from the translators
        // installed when it is made. The box is never shown.
        const auto cancelText = [] {
            return QMessageBox(QMessageBox::Question, QString(), QString(), QMessageBox::Cancel)
                .button(QMessageBox::Cancel)
                ->text();
        };
        {
            // The inner scope owns the set. Leaving it destroys the translator, which takes itself
            // off the application, and the next check then finds the built-in text again.
            const std::unique_ptr<QTranslator> set = InstallInterfaceLanguage(*qApp, "Test_en");
            QVERIFY(set);
            QCOMPARE(ToQString(LoadStringId(61281)), QStringLiteral("Opening the project failed"));
            QCOMPARE(cancelText(), QStringLiteral("Cancel"));
        }
        QCOMPARE(ToQString(LoadStringId(61281)), QStringLiteral("打开工程失败"));

        // Both calls end in InstallQtOwnChinese and return null: the first because there is no
        // such file, the second because its bytes do not load.
        QVERIFY(!InstallInterfaceLanguage(*qApp, "Missing_en"));
        QVERIFY(!InstallInterfaceLanguage(*qApp, "Bad_en"));
        QCOMPARE(ToQString(LoadStringId(61281)), QStringLiteral("打开工程失败"));
        // This text comes from Qt's own translation, whose translator is a child of the
        // application and so outlives the test.
        QCOMPARE(cancelText(), QStringLiteral("取消"));
        // A null value means the variable was not set at all, which differs from an empty one, so
        // it is removed again instead of being set to nothing.
        if (oldHome.isNull())
            qunsetenv("KQCONFIG_HOME");
        else
            qputenv("KQCONFIG_HOME", oldHome);
    }
};

// Creates the QApplication the boxes need and runs the private slots in the order of their
// declaration, on which the last test relies. The .moc file is included because the Q_OBJECT class
// is defined in a .cpp file.
QTEST_MAIN(QtGlueTest)
#include "QtGlueTest.moc"
