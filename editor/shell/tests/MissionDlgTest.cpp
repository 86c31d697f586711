// The task dialog as a user drives it: what it proposes, choosing the data
// file, running upload and download tasks in a row over the chosen port.
#include "EditorTestSupport.h"
#include "FileDialogs.h"
#include "Messages.h"
#include "MissionDlg.h"
#include "ProgramLauncher.h"
#include "QtProcessRunner.h"
#include "QtText.h"
#include "StubProgramFolder.h"
#include "WindowHelpers.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

CString Text(const QString& text)
{
    return FromQString(text);
}

QStringList Items(QComboBox* combo)
{
    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
        items.append(combo->itemText(i));
    return items;
}

// Clicks a radio button on its label (its middle may lie past the text).
void ClickRadio(QRadioButton* radio)
{
    // A button 20 pixels high is clicked at (6, 10), near its left edge, however wide the layout
    // makes it.
    QTest::mouseClick(radio, Qt::LeftButton, {}, QPoint(6, radio->height() / 2));
}

// Replaces whatever the file held. The file closes when this returns, so the content is on disk
// before the dialog or the helper looks at it.
void WriteFile(const QString& path, const QByteArray& content)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
}

} // namespace

// Qt Test calls init and cleanup around each test function and each data row, so every case starts
// with a new dialog, program folder and working folder.
class MissionDlgTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<CStubProgramFolder> m_programs;
    std::unique_ptr<QTemporaryDir> m_work;
    QString m_previousFolder;
    RecordingMessageSink m_messages;
    // The sink that init displaced, which cleanup puts back; m_previousFiles does the same for the
    // file dialogs.
    IMessageSink* m_previousSink = nullptr;
    CScriptedFileDialogs m_files;
    IFileDialogs* m_previousFiles = nullptr;
    CQtProcessRunner m_runner;
    // Keeps to the order of declaration: members are built from top to bottom, and the launcher is
    // made from m_runner, so the runner must stay above it.
    CProgramLauncher m_launcher{m_runner};
    std::unique_ptr<CMissionDlg> m_dlg;

    // Gives null when the control is not a T, so a wrong id or a changed control type shows up as
    // a null pointer.
    template <class T>
    T* Item(int id) const
    {
        return qobject_cast<T*>(GetDlgItem(m_dlg.get(), id));
    }
    // Valid between init and cleanup, while m_work exists. It is the path the dialog proposes,
    // because init makes that folder the current one.
    QString DataFile() const { return m_work->filePath(QStringLiteral("upload.dat")); }

private slots:
    void init()
    {
        m_programs = std::make_unique<CStubProgramFolder>();
        QVERIFY(m_programs->Install(QStringLiteral("KQ825DownLoad")));
        m_work = std::make_unique<QTemporaryDir>();
        m_previousFolder = QDir::currentPath();
        // The dialog proposes upload.dat in the current folder.
        QVERIFY(QDir::setCurrent(m_work->path()));
        // The sink is a member and outlives a single test, so messages from the test before must
        // go first.
        m_messages.Clear();
        m_previousSink = SetMessageSink(&m_messages);
        // A new object drops answers still queued and requests already recorded;
        // ChoosingTheDataFile counts on finding exactly one request in each row.
        m_files = CScriptedFileDialogs();
        m_previousFiles = SetFileDialogs(&m_files);
        // Made last, once the current folder, the message sink and the file dialogs are in place.
        m_dlg = std::make_unique<CMissionDlg>(m_launcher);
        m_dlg->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_dlg.get()));
    }
    void cleanup()
    {
        // The dialog goes first, while the sinks, the folders and the launcher it was given still
        // exist.
        m_dlg.reset();
        SetFileDialogs(m_previousFiles);
        SetMessageSink(m_previousSink);
        // Leaves the temporary folder before m_work deletes it, so the process is not left in a
        // folder that is gone.
        QDir::setCurrent(m_previousFolder);
        m_work.reset();
        m_programs.reset();
    }

    void OpensWithItsProposal()
    {
        QCOMPARE(m_dlg->windowTitle(), QStringLiteral("Mission"));
        QCOMPARE(Item<QLineEdit>(CMissionDlg::IDC_FILE)->text(), QDir::currentPath() + QStringLiteral("/upload.dat"));
        QVERIFY(Item<QRadioButton>(CMissionDlg::IDC_UPLOAD)->isChecked());
        QVERIFY(!Item<QRadioButton>(CMissionDlg::IDC_DOWNLOAD)->isChecked());
        QCOMPARE(Item<QRadioButton>(CMissionDlg::IDC_UPLOAD)->text(), QStringLiteral("上传"));
        QCOMPARE(Item<QRadioButton>(CMissionDlg::IDC_DOWNLOAD)->text(), QStringLiteral("下载"));
        QCOMPARE(Item<QPushButton>(CMissionDlg::IDC_BROWSE)->text(), QStringLiteral("<<"));
        QCOMPARE(Item<QPushButton>(CMissionDlg::IDC_RUN)->text(), QStringLiteral("确定"));
        QCOMPARE(Item<QPushButton>(CMissionDlg::IDC_QUIT)->text(), QStringLiteral("退出"));

        // One row for each combo box: its control id, its items in order and the index selected at
        // the start.
        struct List {
            int id;
            QStringList items;
            int selected;
        };
        // The selection is an index, not a value: 7 in the baud list is 115200, and 0 in the port
        // list is com1. The order of the ports matters beyond looks, since the COM number is taken
        // from the index.
        const List lists[] = {
            {CMissionDlg::IDC_PORT, {"com1", "com2", "com3", "com4", "com5", "com6", "com7"}, 0},
            {CMissionDlg::IDC_BAUD, {"1200", "2400", "4800", "9600", "19200", "38400", "57600", "115200"}, 7},
            {CMissionDlg::IDC_DATA_BITS, {"7位", "8位"}, 0},
            {CMissionDlg::IDC_STOP_BITS, {"1位", "2位"}, 0},
            {CMissionDlg::IDC_PARITY, {"无校验", "奇校验", "偶校验"}, 0},
            {CMissionDlg::IDC_LINK, {"RS232", "RS485"}, 0},
        };
        for (const List& list : lists) {
            QComboBox* combo = Item<QComboBox>(list.id);
            // Prints the control id on failure, as the loop would not otherwise tell which list is
            // missing.
            QVERIFY2(combo, qPrintable(QString::number(list.id)));
            QCOMPARE(Items(combo), list.items);
            QCOMPARE(combo->currentIndex(), list.selected);
        }
        QStringList groups;
        // The titles are compared in the order findChildren returns them, so adding or reordering
        // group boxes changes this result; the labels below work the same way.
        for (const QGroupBox* group : m_dlg->findChildren<QGroupBox*>())
            groups.append(group->title());
        QCOMPARE(groups, (QStringList{"目标文件", "设置通讯参数", "任务方式"}));
        QStringList labels;
        for (const QLabel* label : m_dlg->findChildren<QLabel*>())
            labels.append(label->text());
        QCOMPARE(labels, (QStringList{"串  口:", "波特率", "数据位", "停止位", "校验位", "选  项"}));
        QVERIFY(!SaveScreenshot(*m_dlg, QStringLiteral("MissionDlg")).isEmpty());
    }

    // Tasks run in a row with the port chosen; the dialog stays open.
    void RunsTasksInARow()
    {
        WriteFile(DataFile(), "panel data");
        QComboBox* port = Item<QComboBox>(CMissionDlg::IDC_PORT);
        port->setFocus();
        // Two steps down from com1 at index 0 reach index 2, which is com3 and must arrive as "-c
        // 3".
        QTest::keyClick(port, Qt::Key_Down);
        QTest::keyClick(port, Qt::Key_Down);
        QCOMPARE(port->currentText(), QStringLiteral("com3"));
        QTest::mouseClick(Item<QPushButton>(CMissionDlg::IDC_RUN), Qt::LeftButton);
        QVERIFY(m_dlg->isVisible());
        // An upload leaves its data file in place, so the download that follows still has the same
        // file to work on.
        QCOMPARE(ReadAll(DataFile()), QByteArray("panel data"));

        ClickRadio(Item<QRadioButton>(CMissionDlg::IDC_DOWNLOAD));
        QVERIFY(Item<QRadioButton>(CMissionDlg::IDC_DOWNLOAD)->isChecked());
        // End jumps to the last entry, com7 at index 6, so the second run must carry "-c 7" and
        // not the port of the first.
        QTest::keyClick(port, Qt::Key_End);
        QTest::mouseClick(Item<QPushButton>(CMissionDlg::IDC_RUN), Qt::LeftButton);
        QVERIFY(m_dlg->isVisible());

        // The runs can be read without waiting for them: the launcher returns from an upload or
        // download after the helper has ended.
        const auto runs = m_programs->Runs();
        QCOMPARE(static_cast<int>(runs.size()), 2);
        // An upload passes just the file and the port; the download below adds the -s, -i and -v
        // values.
        QCOMPARE(runs[0].arguments, (QStringList{"-U", "-f", DataFile(), "-c", "3"}));
        QCOMPARE(runs[1].arguments, (QStringList{"-D", "-f", DataFile(), "-s", "1", "-i", "6", "-v", "7", "-c", "7"}));
        // The helper sent it and said so: the data file is gone.
        QVERIFY(!QFile::exists(DataFile()));
        QVERIFY(m_messages.Records().empty());
        QVERIFY(!SaveScreenshot(*m_dlg, QStringLiteral("MissionDlg-download")).isEmpty());
    }

    // A typed path is the one used; Enter runs the task too.
    void TypedPathAndEnter()
    {
        // The spaces and quotes would split or alter the path if the arguments were joined into
        // one command line; it must stay a single argument.
        const QString typed = m_work->filePath(QStringLiteral("my \"data\" file.dat"));
        QLineEdit* file = Item<QLineEdit>(CMissionDlg::IDC_FILE);
        // With the proposal selected, the first typed character replaces it instead of adding to
        // it.
        file->selectAll();
        QTest::keyClicks(file, typed);
        QTest::keyClick(file, Qt::Key_Return);
        QVERIFY(m_dlg->isVisible());
        const auto runs = m_programs->Runs();
        QCOMPARE(static_cast<int>(runs.size()), 1);
        // The port was not touched, so index 0 gives "-c 1".
        QCOMPARE(runs[0].arguments, (QStringList{"-U", "-f", typed, "-c", "1"}));
    }

    void HelperMissingSaysSo()
    {
        // init installed the helper, so taking it away here leaves the launcher nothing to start.
        QVERIFY(QFile::remove(m_programs->Path() + QStringLiteral("/KQ825DownLoad")));
        // Download is the mode that deletes the data file after success. An upload keeps it
        // anyway, so it could not show that a failed start spares the file.
        ClickRadio(Item<QRadioButton>(CMissionDlg::IDC_DOWNLOAD));
        QVERIFY(Item<QRadioButton>(CMissionDlg::IDC_DOWNLOAD)->isChecked());
        WriteFile(DataFile(), "keep me");
        QTest::mouseClick(Item<QPushButton>(CMissionDlg::IDC_RUN), Qt::LeftButton);
        QCOMPARE(m_messages.Texts(), std::vector<CString>{u"未能正常启动KQ825DownLoad"});
        QCOMPARE(ReadAll(DataFile()), QByteArray("keep me"));
        QVERIFY(m_dlg->isVisible());
    }

    // "<<": the chosen file is used when it can be written or created; an
    // existing file is not changed; otherwise the field stays as it was.
    void ChoosingTheDataFile_data()
    {
        QTest::addColumn<QString>("choice");
        QTest::addColumn<bool>("taken");
        QTest::newRow("new file") << "new" << true;
        QTest::newRow("existing file") << "existing" << true;
        QTest::newRow("a folder") << "folder" << false;
        QTest::newRow("folder missing") << "nofolder" << false;
        QTest::newRow("cancelled") << "cancel" << false;
    }
    void ChoosingTheDataFile()
    {
        QFETCH(QString, choice);
        QFETCH(bool, taken);
        // Read before the click, to compare with when the choice is not taken.
        const QString before = Item<QLineEdit>(CMissionDlg::IDC_FILE)->text();
        // The new, existing and folder rows share this path and differ in what is already there.
        QString path = m_work->filePath(QStringLiteral("chosen.dat"));
        if (choice == QLatin1String("existing"))
            WriteFile(path, "old content");
        if (choice == QLatin1String("folder"))
            QVERIFY(QDir().mkdir(path));
        if (choice == QLatin1String("nofolder"))
            path = m_work->filePath(QStringLiteral("missing/chosen.dat"));
        // The answer must be queued before the click, because the scripted dialog is asked while
        // the click is being handled.
        if (choice == QLatin1String("cancel"))
            m_files.QueueCancel();
        else
            m_files.QueueAnswer(Text(path));

        QTest::mouseClick(Item<QPushButton>(CMissionDlg::IDC_BROWSE), Qt::LeftButton);
        QCOMPARE(static_cast<int>(m_files.Requests().size()), 1);
        const FileDialogRequest& request = m_files.Requests()[0];
        // An Open request is expected even for a file that does not exist yet; the file is created
        // after the choice.
        QCOMPARE(request.kind, FileDialogRequest::Kind::Open);
        QCOMPARE(ToQString(request.filter), QStringLiteral("KQ820 Upload(*.dat)|*.dat||"));
        QCOMPARE(ToQString(request.initialPath), QStringLiteral("*.dat"));
        QCOMPARE(Item<QLineEdit>(CMissionDlg::IDC_FILE)->text(), taken ? path : before);
        // Choosing a new file already creates it, empty, before any task runs.
        if (choice == QLatin1String("new")) {
            QVERIFY(QFile::exists(path));
            QCOMPARE(ReadAll(path), QByteArray());
        }
        if (choice == QLatin1String("existing"))
            QCOMPARE(ReadAll(path), QByteArray("old content"));
        if (choice == QLatin1String("nofolder"))
            QVERIFY(!QFile::exists(path));
        QVERIFY(m_programs->Runs().empty());
    }

    // "退出" does nothing; Esc closes without running anything.
    void QuitButtonDoesNothingEscCloses()
    {
        QTest::mouseClick(Item<QPushButton>(CMissionDlg::IDC_QUIT), Qt::LeftButton);
        QVERIFY(m_dlg->isVisible());
        QTest::keyClick(m_dlg.get(), Qt::Key_Escape);
        QVERIFY(!m_dlg->isVisible());
        // The dialog is hidden but still owned by m_dlg, so its result can be read after closing.
        QCOMPARE(m_dlg->result(), int(QDialog::Rejected));
        QVERIFY(m_programs->Runs().empty());
    }

    // The result stays within 1 to 7: index 3 gives 4, while -1, which a combo box reports without
    // a selection, gives 1, and 7, one past the last entry, gives 7.
    void ComNumberIsIndexPlusOne_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("com");
        QTest::newRow("first") << 0 << 1;
        QTest::newRow("middle") << 3 << 4;
        QTest::newRow("last") << 6 << 7;
        QTest::newRow("no selection") << -1 << 1;
        QTest::newRow("past the end") << 7 << 7;
    }
    void ComNumberIsIndexPlusOne()
    {
        QFETCH(int, index);
        QFETCH(int, com);
        QCOMPARE(MissionComNumber(index), com);
    }
};

// Creates a QApplication, which the widgets need; the tests without windows use
// QTEST_GUILESS_MAIN.
QTEST_MAIN(MissionDlgTest)
#include "MissionDlgTest.moc"
