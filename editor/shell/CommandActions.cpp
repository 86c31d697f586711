#include "CommandActions.h"

#include "CommandRouter.h"
#include "FieldKeys.h"
#include "QtText.h"
#include "ShellImages.h"

#include <QAction>
#include <QApplication>
#include <QIcon>
#include <QEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include <QToolBar>
#include <QWidget>

namespace {

constexpr int kIdleUpdateMs = 250;

QStringList KeysOf(const CommandInfo& info)
{
    return QString::fromLatin1(info.keys).split(QLatin1Char(';'), Qt::SkipEmptyParts);
}

} // namespace

void DescribeCommandAction(QAction& action, unsigned id)
{
    action.setText(ToQString(CommandMenuText(id)));
    action.setIcon(CommandIcon(id));
    action.setToolTip(ToQString(ToolTipText(id)));
    action.setStatusTip(ToQString(StatusPromptText(id)));
    action.setData(id);
}

CCommandActions::CCommandActions(CCommandRouter& router, QWidget& window)
    : QObject(&window), m_router(router), m_window(&window)
{
    m_router.SetAfterCommand([this] { UpdateCommandUI(); });
    m_idleTimer = new QTimer(this);
    m_idleTimer->setInterval(kIdleUpdateMs);
    connect(m_idleTimer, &QTimer::timeout, this, &CCommandActions::UpdateCommandUI);
    m_idleTimer->start();
}

CCommandActions::~CCommandActions()
{
    m_router.SetAfterCommand({});
}

void CCommandActions::Run(unsigned id)
{
    m_router.Execute(id);
}

QAction* CCommandActions::Action(unsigned id)
{
    if (auto it = m_actions.find(id); it != m_actions.end())
        return it->second;
    auto* action = new QAction(this);
    DescribeCommandAction(*action, id);
    action->setObjectName(QStringLiteral("command%1").arg(id));
    // The menus show only the main toolbar's pictures (CToolbarMenu), so an
    // action keeps its picture out of its menu until then.
    action->setIconVisibleInMenu(false);
    action->setEnabled(m_router.IsEnabled(id));
    connect(action, &QAction::triggered, this, [this, id] { Run(id); });
    m_actions[id] = action;
    return action;
}

std::vector<QAction*> CCommandActions::KeyActions(unsigned id) const
{
    std::vector<QAction*> actions;
    const auto range = m_keyActions.equal_range(id);
    for (auto it = range.first; it != range.second; ++it)
        actions.push_back(it->second);
    return actions;
}

void CCommandActions::BuildMenuBar(QMenuBar& bar)
{
    std::map<CommandMenu, QMenu*> menus;
    for (const CommandInfo& info : Commands()) {
        if (info.menu == CommandMenu::None)
            continue;
        QMenu*& menu = menus[info.menu];
        if (!menu) {
            menu = bar.addMenu(ToQString(MenuTitle(info.menu)));
            connect(menu, &QMenu::aboutToShow, this, &CCommandActions::UpdateCommandUI);
        } else if (info.separatorBefore) {
            menu->addSeparator();
        }
        menu->addAction(Action(info.id));
    }
}

void CCommandActions::BuildToolBar(QToolBar& bar, unsigned toolbar)
{
    bar.setMovable(false);
    bar.setFloatable(false);
    bar.setIconSize(QSize(kImageSize, kImageSize));
    for (unsigned id : ToolBarButtons(toolbar)) {
        if (id == 0)
            bar.addSeparator();
        else
            bar.addAction(Action(id));
    }
}

void CCommandActions::InstallAccelerators()
{
    if (!m_window)
        return;
    for (const CommandInfo& info : Commands()) {
        for (const QString& key : KeysOf(info)) {
            auto* action = new QAction(this);
            action->setObjectName(QStringLiteral("key%1_%2").arg(info.id).arg(key));
            action->setShortcut(QKeySequence(key, QKeySequence::PortableText));
            action->setShortcutContext(Qt::WindowShortcut);
            action->setEnabled(m_router.IsEnabled(info.id));
            const unsigned id = info.id;
            connect(action, &QAction::triggered, this, [this, id] { Run(id); });
            m_window->addAction(action);
            m_keyActions.emplace(info.id, action);
        }
    }
    // The whole program's keys: the window's own, and a pop-up's.
    QCoreApplication::instance()->installEventFilter(this);
}

bool CCommandActions::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::ShortcutOverride)
        return QObject::eventFilter(watched, event);
    // Escape on an open pop-up (a drop-down list) closes it and does
    // nothing else: the list closes when the key is offered to it but does
    // not take it, so the window's Escape (select none) would run too.
    if (QApplication::activePopupWidget() && static_cast<QKeyEvent*>(event)->matches(QKeySequence::Cancel)) {
        event->accept();
        return false;
    }
    // A text field of the window takes only the keys it uses (FieldKeys.h);
    // with any other the window's command runs, as from the tree. The field
    // is not asked: its parents are, as for a key it does not take.
    auto* widget = qobject_cast<QWidget*>(watched);
    if (widget && m_window && widget->window() == m_window && widget == QApplication::focusWidget() &&
        IsTextField(widget) && !FieldKeepsKey(*static_cast<QKeyEvent*>(event))) {
        event->ignore();
        return true;
    }
    // Qt offers a key to the focused window (and, unless it takes it, to
    // its parents up to the main window) as a shortcut override before it
    // looks for a shortcut; the states set now are the ones it matches.
    if (watched == m_window)
        UpdateCommandUI();
    return QObject::eventFilter(watched, event);
}

void CCommandActions::UpdateCommandUI()
{
    for (auto& [id, action] : m_actions)
        action->setEnabled(m_router.IsEnabled(id));
    for (auto& [id, action] : m_keyActions)
        action->setEnabled(m_router.IsEnabled(id));
}
