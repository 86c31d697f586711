// Test aid of the tests that drive the real editor window: the main frame
// on a copy of the sample project, shown; what the window shows for the
// canvas and whether that equals a fresh render of the document and the
// tool state; a right click as the window system gives it.
#pragma once

#include "DrawWnd.h"
#include "EditorContext.h"
#include "EditorTestSupport.h"
#include "HMIFrame.h"
#include "KQ820Doc.h"
#include "KQ820View.h"
#include "MainFrame.h"
#include "QtText.h"
#include "ScopedProgramFolder.h"
#include "SubDialogs.h"
#include "TreeCtrlEx.h"
#include "TreeItemRegistry.h"

#include <QContextMenuEvent>
#include <QDialog>
#include <QDir>
#include <QScreen>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

inline CString C(const QString& text)
{
    return FromQString(text);
}

// The editor on a copy of the sample project (three screens with every
// element kind), shown, with the catalogues of the source tree.
class Editor {
public:
    Editor()
    {
        frame = std::make_unique<CMainFrame>(nullptr, work.path() + QStringLiteral("/KQconfig.conf"));
        SetSubDialogRunner([](QDialog&) { return int(QDialog::Rejected); });
        path = CopySampleProject(work.path());
        frame->resize(900, 720);
        frame->show();
    }
    ~Editor()
    {
        SetSubDialogRunner({});
        frame.reset();
        QDir::setCurrent(m_startFolder);
    }
    Editor(const Editor&) = delete;
    Editor& operator=(const Editor&) = delete;

    CKQ820Doc& Doc() const { return frame->Document(); }
    CKQ820View& View() const { return frame->View(); }
    CDrawWnd& Canvas() const { return frame->View().Canvas(); }
    bool Run(unsigned id) const { return frame->Router().Execute(id); }

    // The element of that kind on that screen (the nth of its kind).
    CGraphElement* Element(uint16_t screen, int kind, int nth = 0) const
    {
        const CHMIFrame* frame = Doc().FindFrame(screen);
        if (!frame)
            return nullptr;
        for (const auto& element : frame->GetElementList())
            if (element->GetKind() == kind && nth-- == 0)
                return element.get();
        return nullptr;
    }
    // Clicks the element's tree item (its screen becomes current, the
    // element alone selected, its page shown) and gives the page.
    template <class Page = CPropPage>
    Page* Pick(CGraphElement* element) const
    {
        if (QTreeWidgetItem* item = View().Registry().FindItem(element)) {
            View().Tree().setCurrentItem(item);
            View().OnTreeClick(item);
        }
        Flush();
        return dynamic_cast<Page*>(View().CurrentElementPage());
    }
    // Clicks the screen's tree item.
    void PickScreen(uint16_t number) const
    {
        if (QTreeWidgetItem* item = View().Registry().FindScreenItem(number))
            View().OnTreeClick(item);
        Flush();
    }
    // The window shows what it was asked to, as it has before the user's
    // next key or click.
    static void Flush()
    {
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }
    // The canvas pixel of a panel point.
    static QPoint At(int x, int y) { return {2 * x + 1, 2 * y + 1}; }

    CEditorContext context; // first: alive for the whole case
    ScopedProgramFolder programFolder{SourceDir().toStdString()};
    CShellTestSeams seams;
    QTemporaryDir work;
    QString path;
    std::unique_ptr<CMainFrame> frame;

private:
    QString m_startFolder = QDir::currentPath();
};

// What the window shows for the canvas: its pixels in the window's backing
// store once every pending repaint is done.
inline QImage Shown(CDrawWnd& canvas)
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
    QWidget* window = canvas.window();
    const QPoint at = canvas.mapTo(window, QPoint(0, 0));
    const QPixmap grabbed =
        window->screen()->grabWindow(window->winId(), at.x(), at.y(), canvas.width(), canvas.height());
    return grabbed.toImage().convertToFormat(QImage::Format_RGB32);
}

// Empty when the canvas shows what a fresh render of the document shows;
// else where they differ first (both pictures are kept as screenshots).
inline QString CompareWithFresh(CDrawWnd& canvas, const QString& step)
{
    const QImage shown = Shown(canvas);
    const QImage fresh = canvas.RenderFresh().convertToFormat(QImage::Format_RGB32);
    if (shown.size() != fresh.size())
        return QStringLiteral("%1: shown %2x%3, fresh %4x%5")
            .arg(step)
            .arg(shown.width())
            .arg(shown.height())
            .arg(fresh.width())
            .arg(fresh.height());
    for (int y = 0; y < fresh.height(); ++y)
        for (int x = 0; x < fresh.width(); ++x)
            if (shown.pixel(x, y) != fresh.pixel(x, y)) {
                const QString folder = BuildDir() + QStringLiteral("/screenshots/");
                QDir().mkpath(folder);
                shown.save(folder + QStringLiteral("CanvasFollows-shown.png"));
                fresh.save(folder + QStringLiteral("CanvasFollows-fresh.png"));
                return QStringLiteral("%1: differs at canvas (%2, %3)").arg(step).arg(x).arg(y);
            }
    return QString();
}

// A right click on the canvas as the window system gives it: the button
// press, the context menu, the release.
inline void RightClick(CDrawWnd& canvas, QPoint at)
{
    QTest::mousePress(&canvas, Qt::RightButton, {}, at);
    QContextMenuEvent menu(QContextMenuEvent::Mouse, at, canvas.mapToGlobal(at));
    QCoreApplication::sendEvent(&canvas, &menu);
    QTest::mouseRelease(&canvas, Qt::RightButton, {}, at);
}

// Elements of the current screen.
inline size_t ElementCount(const Editor& e)
{
    return e.Doc().m_pCurFrame ? e.Doc().m_pCurFrame->GetElementList().size() : 0;
}
