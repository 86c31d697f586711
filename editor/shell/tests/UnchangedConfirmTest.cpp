// Every settings dialog and every page of the editor, opened and confirmed
// (or left) unchanged, each of its fields focused and left with Tab: the
// project saved afterwards holds the bytes it was opened with. On the sample
// and on a project holding stored values the controls cannot offer (screens
// that do not exist, a face this machine lacks, a size below its page's
// minimum, a state value written in hexadecimal, passwords at and beyond the
// largest). Where the dialog itself rewrites a stored value on OK (an
// unknown saver time becomes 3 minutes, the PLC control word is rebuilt
// from its three bits) the row names it and expects the rewritten bytes.
#include "AlarmListDlg.h"
#include "CommandIds.h"
#include "DataTransferListDlg.h"
#include "DynamicText.h"
#include "EditorContext.h"
#include "EditorState.h"
#include "EditorTestSupport.h"
#include "FramePropertyDlg.h"
#include "GraphElement.h"
#include "HMIFrame.h"
#include "KQ820Doc.h"
#include "KQ820Project.h"
#include "KQ820View.h"
#include "LangDefine.h"
#include "MainFrame.h"
#include "PanelSetting.h"
#include "QtText.h"
#include "SampleProjectDocument.h"
#include "ScopedProgramFolder.h"
#include "SubDialogs.h"
#include "TextItem.h"
#include "TrendGE.h"
#include "WindowHelpers.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>
#include <memory>
#include <vector>

namespace {

QString Q(const CString& text)
{
    return ToQString(text);
}

bool WriteAll(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

// Shows the window and makes it the active one, so that the focus moves as
// a user moves it.
void Activate(QWidget& window)
{
    window.show();
    window.activateWindow();
    window.raise();
    if (!QTest::qWaitForWindowActive(&window))
        qWarning("%s did not become active", window.metaObject()->className());
}

bool IsField(QWidget* widget)
{
    if (qobject_cast<QAbstractItemView*>(widget) || qobject_cast<QAbstractButton*>(widget))
        return false;
    if (!(widget->focusPolicy() & Qt::TabFocus))
        return false;
    return qobject_cast<QLineEdit*>(widget) || qobject_cast<QComboBox*>(widget) ||
           qobject_cast<QPlainTextEdit*>(widget) || qobject_cast<QAbstractSpinBox*>(widget);
}

// The user goes through every field of `root`: each shown and enabled one
// is focused and left with Tab; in a table every editable cell is opened
// and left with Tab.
void TabThroughFields(QWidget& root)
{
    std::vector<QPointer<QWidget>> fields;
    std::vector<QPointer<QAbstractItemView>> tables;
    for (QWidget* widget : root.findChildren<QWidget*>()) {
        if (IsField(widget))
            fields.emplace_back(widget);
        else if (auto* view = qobject_cast<QAbstractItemView*>(widget))
            tables.emplace_back(view);
    }
    for (const QPointer<QWidget>& field : fields) {
        if (!field || !field->isVisible() || !field->isEnabled())
            continue;
        field->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        QTest::keyClick(field.data(), Qt::Key_Tab);
        QCoreApplication::processEvents();
    }
    for (const QPointer<QAbstractItemView>& view : tables) {
        if (!view || !view->isVisible() || !view->isEnabled() || !view->model())
            continue;
        QAbstractItemModel* model = view->model();
        for (int row = 0; row < model->rowCount(); ++row) {
            for (int column = 0; column < model->columnCount(); ++column) {
                if (!view)
                    return;
                const QModelIndex index = model->index(row, column);
                if (!(model->flags(index) & Qt::ItemIsEditable))
                    continue;
                view->setFocus(Qt::TabFocusReason);
                view->setCurrentIndex(index);
                view->edit(index);
                QCoreApplication::processEvents();
                QWidget* editor = QApplication::focusWidget();
                if (editor && editor != view && view->isAncestorOf(editor))
                    QTest::keyClick(editor, Qt::Key_Tab);
                QCoreApplication::processEvents();
            }
        }
    }
}

// Clicks the dialog's own button with that id.
bool ClickButton(QWidget& dialog, int id)
{
    auto* button = qobject_cast<QAbstractButton*>(GetDlgItem(&dialog, id));
    if (!button)
        return false;
    button->click();
    return true;
}

// What the user does in a dialog run modally: every field visited, for a
// list every entry opened (its dialog goes through the same runner) and
// confirmed, then OK (id 1). The dialog's end as it closed.
int ConfirmUnchanged(QDialog& dialog, QStringList& problems)
{
    Activate(dialog);
    TabThroughFields(dialog);
    if (auto* list = qobject_cast<CDataTransferListDlg*>(&dialog)) {
        for (int row = 0; row < list->List()->rowCount(); ++row) {
            list->List()->selectRow(row);
            ClickButton(dialog, CDataTransferListDlg::IDC_MODIFY);
        }
    }
    if (dialog.isVisible() && !ClickButton(dialog, 1))
        problems << QStringLiteral("%1 has no OK").arg(QString::fromLatin1(dialog.metaObject()->className()));
    if (dialog.isVisible()) {
        problems << QStringLiteral("%1 stayed open after OK").arg(QString::fromLatin1(dialog.metaObject()->className()));
        dialog.done(QDialog::Rejected);
    }
    return dialog.result();
}

// The editor on a temporary copy of a project, the catalogues of the source
// tree; every modal dialog is confirmed unchanged.
class Fixture {
public:
    Fixture()
    {
        frame = std::make_unique<CMainFrame>(nullptr, work.path() + QStringLiteral("/KQconfig.conf"));
        SetSubDialogRunner([this](QDialog& dialog) {
            dialogs << QString::fromLatin1(dialog.metaObject()->className());
            return ConfirmUnchanged(dialog, problems);
        });
        frame->resize(900, 720);
    }
    ~Fixture()
    {
        SetSubDialogRunner({});
        frame.reset();
        QDir::setCurrent(m_startFolder);
    }
    Fixture(const Fixture&) = delete;
    Fixture& operator=(const Fixture&) = delete;

    CKQ820Doc& Doc() const { return frame->Document(); }
    CKQ820View& View() const { return frame->View(); }
    bool Run(unsigned id) const { return frame->Router().Execute(id); }

    CEditorContext context; // first: alive for the whole case
    ScopedProgramFolder programFolder{SourceDir().toStdString()};
    CShellTestSeams seams;
    QTemporaryDir work;
    QStringList dialogs;
    QStringList problems;
    std::unique_ptr<CMainFrame> frame;

private:
    QString m_startFolder = QDir::currentPath();
};

CGraphElement* FirstOfKind(CKQ820Project& project, int kind)
{
    for (const auto& screen : project.m_Frames)
        for (const auto& element : screen->GetElementList())
            if (element->GetKind() == kind)
                return element.get();
    return nullptr;
}

// The sample with stored values its dialogs and pages cannot offer. With
// `rewritten` the panel settings hold what the panel settings dialog's OK
// makes of them (3 minutes for the unknown saver time, the PLC control word
// with only its three bits).
QString MakeRangesProject(Fixture& f, const QString& folder, bool rewritten, QString& error)
{
    const QString path = CopySampleProject(f.work.path() + QLatin1Char('/') + folder, QStringLiteral("ranges.ZVX"));
    f.frame->OpenProject(FromQString(path));
    CKQ820Project* project = f.Doc().GetProject();
    if (!project) {
        error = QStringLiteral("the sample did not open");
        return QString();
    }
    CPanelSetting& panel = project->m_PanelSetting;
    panel.m_nStartScreen = 7;   // no such screen
    panel.m_nLoginScreen = 0;   // no such screen
    panel.m_nCommonScreen = 99; // no such screen
    panel.m_nSaverScreen = 250; // no such screen
    panel.m_nSaverMinutes = rewritten ? 3 : 25;
    panel.m_nFlags = (panel.m_nFlags & ~kPanelFocusDisplayMask) | (3u << kPanelFocusDisplayShift);
    panel.m_nWakeLevel = 7;
    panel.m_nPasswords[0] = 999999999;  // the largest
    panel.m_nPasswords[1] = 1000000000; // beyond it
    panel.m_nPasswords[2] = -5;         // no password the field takes
    panel.m_nPlcControl = rewritten ? (panel.m_nPlcControl & 0x83u) : (panel.m_nPlcControl | 0x30u);
    // A second language whose face this machine lacks.
    auto language = std::make_unique<CLangDefineItem>();
    language->m_nLangId = 0x0409;
    language->m_strFontFace = u"No Such Face 9";
    project->m_Languages.m_Items.push_back(std::move(language));
    // A trend 8 pixels high, below its page's smallest height.
    auto* trend = static_cast<CTrendGE*>(FirstOfKind(*project, kKindTrend));
    auto* text = static_cast<CDynamicText*>(FirstOfKind(*project, kKindDynamicText));
    if (!trend || !text) {
        error = QStringLiteral("the sample lacks a trend or a dynamic text");
        return QString();
    }
    CRect rect = trend->GetRect();
    rect.bottom = rect.top + 8;
    trend->SetRect(rect);
    // A state value written in hexadecimal.
    if (CTextItem* state = text->GetState(2)) {
        state->m_Format = 2;
        state->SetValueText(u"1F");
        state->SetDisplayText(u"HEX");
    }
    f.Doc().SetModifiedFlag(true);
    if (!f.frame->SaveProject()) {
        error = QStringLiteral("the project could not be saved");
        return QString();
    }
    f.Run(ID_FILE_CLOSE_PROJECT);
    return path;
}

} // namespace

class UnchangedConfirmTest : public QObject {
    Q_OBJECT

private:
    struct Row {
        QString name;
        std::function<void(Fixture&)> act;
        // The file the save must equal; empty: the file opened.
        QString rewrittenFile;
        // The modal dialogs the row must have gone through.
        QStringList dialogs;
    };

    // Each row on a fresh opening of `path`: done, saved, compared.
    static QStringList RunRows(Fixture& f, const QString& path, const std::vector<Row>& rows)
    {
        const QByteArray original = ReadAll(path);
        QStringList failures;
        for (const Row& row : rows) {
            if (!WriteAll(path, original))
                return {QStringLiteral("cannot restore %1").arg(path)};
            f.frame->OpenProject(FromQString(path));
            if (!f.Doc().GetProject())
                return {row.name + QStringLiteral(": the project did not open")};
            f.frame->show();
            Activate(*f.frame);
            f.seams.messages.Clear();
            f.problems.clear();
            f.dialogs.clear();
            row.act(f);
            QStringList problems = f.problems;
            for (const QString& dialog : row.dialogs)
                if (!f.dialogs.contains(dialog))
                    problems << dialog + QStringLiteral(" did not run");
            for (const CString& text : f.seams.messages.Texts())
                problems << QStringLiteral("message \"%1\"").arg(Q(text));
            f.Doc().SetModifiedFlag(true); // saved even when nothing was marked
            if (!f.frame->SaveProject())
                problems << QStringLiteral("the save failed");
            const QByteArray expected = row.rewrittenFile.isEmpty() ? original : ReadAll(row.rewrittenFile);
            const QByteArray saved = ReadAll(path);
            if (saved != expected) {
                qsizetype at = 0;
                while (at < saved.size() && at < expected.size() && saved[at] == expected[at])
                    ++at;
                problems << QStringLiteral("the saved file differs at byte %1 (%2 bytes, expected %3)")
                                .arg(at)
                                .arg(saved.size())
                                .arg(expected.size());
            }
            if (!problems.isEmpty())
                failures << row.name + QStringLiteral(" [") + f.dialogs.join(QStringLiteral(", ")) +
                                QStringLiteral("]: ") + problems.join(QStringLiteral("; "));
            f.Run(ID_FILE_CLOSE_PROJECT);
        }
        return failures;
    }

    // The rows of every dialog and page; `rewritten` is the file the panel
    // settings dialog's own rewrites make (empty: none to make).
    static std::vector<Row> Rows(const QString& rewritten)
    {
        std::vector<Row> rows;
        rows.push_back({QStringLiteral("全局设置") +
                            (rewritten.isEmpty() ? QString()
                                                 : QStringLiteral(" (rewrites: saver time 25 shown and stored as 3 "
                                                                  "minutes, PLC control word rebuilt from its bits)")),
                        [](Fixture& f) { f.Run(ID_GLOBAL_SETTINGS); }, rewritten,
                        {QStringLiteral("CGlobalSettingDlg")}});
        rows.push_back({QStringLiteral("语言设置"), [](Fixture& f) { f.Run(ID_LANGUAGE_SETTINGS); }, {},
                        {QStringLiteral("CLangSetDlg")}});
        rows.push_back({QStringLiteral("数据传输: the list and each task"),
                        [](Fixture& f) { f.Run(ID_DATA_TRANSFER_SETTINGS); }, {},
                        {QStringLiteral("CDataTransferListDlg"), QStringLiteral("CDataTransferDlg")}});
        rows.push_back({QStringLiteral("报警设置: the list and each entry"),
                        [](Fixture& f) {
                            f.Run(ID_ALARM_SETTINGS);
                            auto* list = f.frame->findChild<CAlarmListDlg*>();
                            if (!list || !list->isVisible()) {
                                f.problems << QStringLiteral("the alarm list is not shown");
                                return;
                            }
                            Activate(*list);
                            TabThroughFields(*list);
                            for (int row = 0; row < list->GetList()->rowCount(); ++row) {
                                list->GetList()->selectRow(row);
                                list->OnModify();
                            }
                            ClickButton(*list, CAlarmListDlg::IDC_OK);
                            if (list->isVisible())
                                f.problems << QStringLiteral("the alarm list stayed open after OK");
                        },
                        {},
                        {QStringLiteral("CAlarmItemDlg")}});
        rows.push_back({QStringLiteral("PC通讯口"), [](Fixture& f) { f.Run(ID_PC_COM_PORT); }, {},
                        {QStringLiteral("CComPortDlg")}});
        rows.push_back({QStringLiteral("新建画面, 复制画面 (cancelled)"),
                        [](Fixture& f) {
                            SetSubDialogRunner([&f](QDialog& dialog) {
                                f.dialogs << QString::fromLatin1(dialog.metaObject()->className());
                                Activate(dialog);
                                TabThroughFields(dialog);
                                return int(QDialog::Rejected);
                            });
                            f.Run(ID_NEW_FRAME);
                            f.Run(ID_COPY_FRAME);
                            SetSubDialogRunner([&f](QDialog& dialog) {
                                f.dialogs << QString::fromLatin1(dialog.metaObject()->className());
                                return ConfirmUnchanged(dialog, f.problems);
                            });
                        },
                        {},
                        {QStringLiteral("CNewFrameDlg"), QStringLiteral("CCopyFrameDlg")}});
        rows.push_back({QStringLiteral("every screen page and element page"),
                        [](Fixture& f) {
                            const QString problem = ShowEveryElementPage(
                                f.View(), f.Doc(), [&f] { TabThroughFields(f.View().FramePage()); },
                                [&f] {
                                    if (CPropPage* page = f.View().CurrentElementPage())
                                        TabThroughFields(*page);
                                    return QString();
                                });
                            if (!problem.isEmpty())
                                f.problems << problem;
                        },
                        {}});
        return rows;
    }

private slots:
    void TheSampleConfirmedUnchangedSavesItsOwnBytes()
    {
        Fixture f;
        const QString path = CopySampleProject(f.work.path() + QStringLiteral("/demo"));
        const QStringList failures = RunRows(f, path, Rows({}));
        QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QLatin1Char('\n'))));
    }

    void StoredValuesTheControlsCannotOfferAreKept()
    {
        Fixture f;
        QString error;
        const QString rewritten = MakeRangesProject(f, QStringLiteral("rewritten"), true, error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        const QString path = MakeRangesProject(f, QStringLiteral("ranges"), false, error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QVERIFY(ReadAll(path) != ReadAll(rewritten));
        const QStringList failures = RunRows(f, path, Rows(rewritten));
        QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QLatin1Char('\n'))));
    }
};

QTEST_MAIN(UnchangedConfirmTest)
#include "UnchangedConfirmTest.moc"
