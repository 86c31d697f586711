/*
 * Gives widget tests a small document with one screen and reports what an edit or a mere load did
 * to it. The fixture ties document, host, message sink and view together and empties their records
 * after each setup step, so a test reads only what its own actions caused. Silent writes show up
 * by comparing the project's stored bytes before and after. The free functions play the user on
 * real widgets.
 */
#include "PageTestSupport.h"

#include "EditKeys.h"
#include "EditorState.h"
#include "EditorTestSupport.h"
#include "HMIFrame.h"
#include "KQ820Project.h"
#include "ShellWindows.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QLineEdit>
#include <QFocusEvent>
#include <QLocale>
#include <QTest>
#include <QWidget>

#include <algorithm>
#include <clocale>
#include <cstdlib>
#include <locale>

LRESULT RecordingTarget::WindowProc(unsigned message, WPARAM wParam, LPARAM lParam)
{
    m_Messages.push_back({message, wParam, lParam});
    return 0;
}

LRESULT RecordingHostPage::WindowProc(unsigned message, WPARAM wParam, LPARAM lParam)
{
    m_Messages.push_back({message, wParam, lParam});
    return 0;
}

PageTestFixture::PageTestFixture(int displayWidth, int displayHeight)
{
    GetEditorState().g_nDisplayWidth = displayWidth;
    GetEditorState().g_nDisplayHeight = displayHeight;
    auto project = std::make_unique<CKQ820Project>();
    auto screen = std::make_unique<CHMIFrame>();
    screen->SetNumber(1);
    project->AddFrame(std::move(screen));
    m_Doc.SetProject(std::move(project));
    m_pScreen = m_Doc.FindFrame(1);
    SetCurrentView(&m_View);
    ClearRecords();
}

PageTestFixture::~PageTestFixture()
{
    // The view is the last member and so the first destroyed; it must stop being the current view
    // before that happens.
    SetCurrentView(nullptr);
    m_Doc.ClearProject();
}

void PageTestFixture::AddToScreen(std::unique_ptr<CGraphElement> element)
{
    m_pScreen->AddElement(std::move(element));
    ClearRecords();
}

void PageTestFixture::AddScreensAndMakeCurrent(std::initializer_list<int> numbers)
{
    for (const int number : numbers) {
        auto screen = std::make_unique<CHMIFrame>();
        screen->SetNumber(number);
        m_Doc.GetProject()->AddFrame(std::move(screen));
    }
    GetEditorState().g_pCurrentProject = m_Doc.GetProject();
    ClearRecords();
}

CAddr PanelAddr(const char16_t* name, int kind, int address, int bit)
{
    CAddr addr;
    addr.Init(kind, true);
    addr.m_strRegName = name;
    addr.m_nAddress = address;
    addr.m_nBit = bit;
    return addr;
}

void PageTestFixture::ClearRecords()
{
    m_Doc.SetModifiedFlag(false);
    m_Host.m_Changes.clear();
    m_Host.m_ViewMessages.clear();
    m_Messages.Clear();
    m_View.m_Messages.clear();
}

QString PageTestFixture::ChangesMadeBy(const std::function<void()>& attachAndLoad)
{
    ClearRecords();
    const CByteArray stored = StoredProject(m_Doc);
    attachAndLoad();
    QStringList made;
    if (m_Doc.IsModified())
        made << QStringLiteral("the document was marked modified");
    if (const QString change = StoredProjectChange(stored, m_Doc); !change.isEmpty())
        made << change;
    for (const DocumentChange& change : m_Host.m_Changes)
        made << QStringLiteral("change of kind %1 told").arg(change.kind);
    for (const CString& text : m_Messages.Texts())
        made << QStringLiteral("message \"%1\" shown").arg(QString::fromStdString(text.ToUtf8()));
    return made.join(QStringLiteral("; "));
}

CByteArray StoredProject(CKQ820Doc& document)
{
    CByteArray bytes;
    CString error;
    // Without a project nothing is stored and the bytes stay empty; a failed store ends the test
    // process instead.
    if (CKQ820Project* project = document.GetProject(); project && !StoreProjectBytes(*project, bytes, error))
        qFatal("the project cannot be stored: %s", error.ToUtf8().c_str());
    return bytes;
}

QString StoredProjectChange(const CByteArray& before, CKQ820Doc& document)
{
    const CByteArray after = StoredProject(document);
    if (after == before)
        return QString();
    // Stops at the first differing byte or at the end of the shorter form. With 10 bytes before
    // and 12 after that agree in the first 10, `at` is 10: the report shows no bytes before and
    // two after.
    size_t at = 0;
    while (at < before.size() && at < after.size() && before[at] == after[at])
        ++at;
    const auto piece = [at](const CByteArray& bytes) {
        const size_t end = std::min(bytes.size(), at + 8);
        return QByteArray(reinterpret_cast<const char*>(bytes.data()) + at, static_cast<int>(end - at)).toHex(' ');
    };
    return QStringLiteral("the stored project changed from byte %1: %2 before, %3 after (%4 and %5 bytes)")
        .arg(at)
        .arg(QString::fromLatin1(piece(before)), QString::fromLatin1(piece(after)))
        .arg(before.size())
        .arg(after.size());
}

void PasteWithMiddleButton(QLineEdit& field, const QString& selection)
{
    field.window()->show();
    if (!QTest::qWaitForWindowExposed(field.window()))
        qFatal("the field's window is not shown");
    // Has to outlive the click below, as the field reads the primary selection while it handles
    // that click.
    const ScopedPrimarySelection primary(selection);
    QTest::mouseClick(&field, Qt::MiddleButton, Qt::NoModifier, QPoint(field.width() - 2, field.height() / 2));
}

QWidget* GetOwnDlgItem(QWidget* dialog, int id)
{
    if (!dialog)
        return nullptr;
    for (QWidget* child : dialog->findChildren<QWidget*>()) {
        const QVariant value = child->property("kqId");
        // An invalid QVariant converts to 0, so without isValid() a search for id 0 would match
        // any widget lacking a kqId.
        if (!value.isValid() || value.toInt() != id)
            continue;
        bool inPane = false;
        // Starts at the parent and stops below the dialog, so a pane can be found by its own id
        // and `dialog` may itself be a CPropPage.
        for (QWidget* above = child->parentWidget(); above && above != dialog; above = above->parentWidget())
            inPane = inPane || qobject_cast<CPropPage*>(above) != nullptr;
        if (!inPane)
            return child;
    }
    return nullptr;
}

void RetypeField(QLineEdit& field, const QString& typed)
{
    field.setFocus();
    field.selectAll();
    // Backspace alone deletes the selection, so the field ends up empty even when `typed` has no
    // keys to send.
    QTest::keyClick(&field, Qt::Key_Backspace);
    QTest::keyClicks(&field, typed);
}

void ClickOwnItem(QWidget& dialog, int id)
{
    if (auto* button = OwnItem<QAbstractButton>(dialog, id))
        button->click();
    else
        QFAIL(qPrintable(QStringLiteral("no button %1").arg(id)));
}

QString ShowAndScreenshot(QWidget& widget, const QString& name)
{
    widget.show();
    if (!QTest::qWaitForWindowExposed(widget.window()))
        return QString();
    return SaveScreenshot(widget, name);
}

void LeaveField(QWidget& field)
{
    // Handled before sendEvent returns; the real focus does not move, so hasFocus() answers as
    // before.
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(&field, &out);
}

namespace {

struct CommaPunctuation : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    // The character with value 3, not the digit: groups of three, so 1234567 is written as
    // 1.234.567.
    std::string do_grouping() const override { return "\3"; }
};

} // namespace

void ApplyTestLocale()
{
    if (!std::getenv("KQ_DECIMAL_COMMA"))
        return;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // The locale owns the facet. Combined this way it has no name, so global() leaves the C locale
    // alone; the loop below sets that one, with the first name the system accepts.
    std::locale::global(std::locale(std::locale::classic(), new CommaPunctuation));
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "de_DE"})
        if (std::setlocale(LC_ALL, name))
            break;
}
