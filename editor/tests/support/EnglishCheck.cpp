/*
 * Walks a widget tree and reports its texts: those still holding CJK characters, those a user
 * would see, and those too large for their widget. CjkTexts feeds the root and then its
 * descendants to one CjkCollector, which gathers findings and remembers the actions it has met.
 * ClippedTexts compares each visible widget's size with what NeededSize computes. CaptionOf is the
 * shared source of a widget's main text, and HasCjk alone decides what counts as CJK.
 */
#include "EnglishCheck.h"

#include "EditorTestSupport.h"
#include "QtText.h"
#include "QtTranslation.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QTranslator>
#include <QWizard>
#include <QWizardPage>

QString EnglishSetPath()
{
    return BuildDir() + QStringLiteral("/translations/KQconfig_en.qm");
}

ScopedEnglishSet::ScopedEnglishSet() : m_set(InstallTranslationSet(FromQString(EnglishSetPath()))) {}

ScopedEnglishSet::~ScopedEnglishSet() = default;

// True at the first UTF-16 unit that counts, so one full-width colon (U+FF1A) in an otherwise
// Latin text is enough. Empty text gives false.
bool HasCjk(const QString& text)
{
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        // The ranges are the unified ideographs, their extension A, CJK punctuation and the
        // full-width and half-width forms. Characters beyond U+FFFF are stored as two surrogates,
        // as U+20000 is D840 DC00. Any surrogate counts, so rarer ideographs are caught, but an
        // emoji is reported too.
        if ((u >= 0x4E00 && u <= 0x9FFF) || (u >= 0x3400 && u <= 0x4DBF) || (u >= 0x3000 && u <= 0x303F)
            || (u >= 0xFF00 && u <= 0xFFEF) || c.isSurrogate())
            return true;
    }
    return false;
}

namespace {

// Collects one line per offending text, in the form "class objectName: kind: text". One collector
// must serve the whole tree, because its list of seen actions keeps an action shared by several
// widgets from being reported again.
class CjkCollector {
public:
    CjkCollector(const QList<const QWidget*>& dataWidgets) : m_data(dataWidgets) {}

    // Checks this widget only, not its children; the caller supplies those. The casts are
    // independent tests rather than a chain, as one widget can match several: a QSpinBox is also a
    // QAbstractSpinBox and gives its prefix, suffix and special value.
    void Widget(const QWidget& w)
    {
        if (IsData(w))
            return;
        // Set before any check, since Check and Action put it in front of what they report.
        m_where = QString::fromLatin1(w.metaObject()->className()) + QLatin1Char(' ') + w.objectName();
        if (w.isWindow())
            Check(QStringLiteral("window title"), w.windowTitle());
        Check(QStringLiteral("tool tip"), w.toolTip());
        Check(QStringLiteral("status tip"), w.statusTip());
        Check(qobject_cast<const QGroupBox*>(&w) ? QStringLiteral("title") : QStringLiteral("text"), CaptionOf(w));
        if (const auto* edit = qobject_cast<const QLineEdit*>(&w))
            Check(QStringLiteral("placeholder"), edit->placeholderText());
        if (const auto* spin = qobject_cast<const QSpinBox*>(&w)) {
            Check(QStringLiteral("prefix"), spin->prefix());
            Check(QStringLiteral("suffix"), spin->suffix());
        }
        if (const auto* spin = qobject_cast<const QAbstractSpinBox*>(&w))
            Check(QStringLiteral("special value"), spin->specialValueText());
        if (const auto* combo = qobject_cast<const QComboBox*>(&w))
            for (int i = 0; i < combo->count(); ++i)
                Check(QStringLiteral("item %1").arg(i), combo->itemText(i));
        if (const auto* tabs = qobject_cast<const QTabBar*>(&w))
            for (int i = 0; i < tabs->count(); ++i) {
                Check(QStringLiteral("tab %1").arg(i), tabs->tabText(i));
                Check(QStringLiteral("tab tip %1").arg(i), tabs->tabToolTip(i));
            }
        if (const auto* view = qobject_cast<const QAbstractItemView*>(&w))
            ItemView(*view);
        if (const auto* page = qobject_cast<const QWizardPage*>(&w)) {
            Check(QStringLiteral("page title"), page->title());
            Check(QStringLiteral("page subtitle"), page->subTitle());
        }
        for (const QAction* action : w.actions())
            Action(*action);
        // A tool button's default action may also be in its actions(); Action skips it the second
        // time.
        if (const auto* button = qobject_cast<const QToolButton*>(&w); button && button->defaultAction())
            Action(*button->defaultAction());
    }

    QStringList found;

private:
    // A widget counts as data when it or any of its ancestors is in the list, so naming a table
    // also exempts its viewport and headers.
    bool IsData(const QWidget& w) const
    {
        // Up the parents across windows too: a combo box's list is a popup
        // window of its own under the combo box.
        for (const QObject* o = &w; o; o = o->parent())
            for (const QWidget* data : m_data)
                if (o == data)
                    return true;
        return false;
    }

    void ItemView(const QAbstractItemView& view)
    {
        const QAbstractItemModel* model = view.model();
        if (!model)
            return;
        for (int c = 0; c < model->columnCount(); ++c)
            Check(QStringLiteral("header %1").arg(c), model->headerData(c, Qt::Horizontal).toString());
        for (int r = 0; r < model->rowCount(); ++r)
            Check(QStringLiteral("row header %1").arg(r), model->headerData(r, Qt::Vertical).toString());
        ItemRows(*model, QModelIndex());
    }

    // Visits the model depth first, starting from the invalid index that stands for the root. Rows
    // and columns are asked for per parent, as branches may differ in both.
    void ItemRows(const QAbstractItemModel& model, const QModelIndex& parent)
    {
        for (int r = 0; r < model.rowCount(parent); ++r)
            for (int c = 0; c < model.columnCount(parent); ++c) {
                const QModelIndex index = model.index(r, c, parent);
                Check(QStringLiteral("item %1,%2").arg(r).arg(c), index.data(Qt::DisplayRole).toString());
                Check(QStringLiteral("item tip %1,%2").arg(r).arg(c), index.data(Qt::ToolTipRole).toString());
                // By Qt's convention only the first column's indexes have children, so the descent
                // happens once per row.
                if (c == 0 && model.hasChildren(index))
                    ItemRows(model, index);
            }
    }

    // Checks an action and, through its menu, the actions below it. Submenus are followed even if
    // they were never opened.
    void Action(const QAction& action)
    {
        if (m_actions.contains(&action))
            return;
        // Recorded before the menu is entered, so a menu that leads back to this action ends the
        // recursion.
        m_actions.append(&action);
        // The path grows with each level, as in "QMenu file action Recent action Clear", and is
        // restored at the end so that the next sibling does not inherit it.
        const QString where = m_where;
        m_where += QStringLiteral(" action ") + action.text();
        Check(QStringLiteral("action text"), action.text());
        // QAction derives its tool tip from the text when none was set, so one untranslated text
        // can give two findings.
        Check(QStringLiteral("action tip"), action.toolTip());
        Check(QStringLiteral("action status tip"), action.statusTip());
        if (const QMenu* menu = action.menu()) {
            Check(QStringLiteral("menu title"), menu->title());
            for (const QAction* item : menu->actions())
                Action(*item);
        }
        m_where = where;
    }

    void Check(const QString& what, const QString& text)
    {
        if (HasCjk(text))
            found.append(m_where + QStringLiteral(": ") + what + QStringLiteral(": ") + text);
    }

    // A reference, not a copy: the caller's list must outlive the collector.
    const QList<const QWidget*>& m_data;
    QList<const QAction*> m_actions;
    QString m_where;
};

// The text as drawn: without its accelerator marks.
QString Shown(QString text)
{
    // Doubled marks are parked as \x01 first, or the removal would take them as well. "&Cut &&
    // Paste" becomes "&Cut \x01 Paste", then "Cut \x01 Paste", then "Cut & Paste".
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QStringLiteral("\x01"), QStringLiteral("&"));
    return text;
}

// The size the widget's text needs; empty when it shows none.
QSize NeededSize(const QWidget& w)
{
    if (const auto* label = qobject_cast<const QLabel*>(&w)) {
        if (label->text().isEmpty())
            return {};
        // A wrapped label can trade width for height, so its height is asked for at the width it
        // has now.
        if (label->wordWrap())
            return {label->minimumSizeHint().width(), label->heightForWidth(label->width())};
        return label->sizeHint();
    }
    if (qobject_cast<const QCheckBox*>(&w) || qobject_cast<const QRadioButton*>(&w)) {
        const auto& button = static_cast<const QAbstractButton&>(w);
        return button.text().isEmpty() ? QSize() : button.sizeHint();
    }
    if (const auto* button = qobject_cast<const QPushButton*>(&w)) {
        if (button->text().isEmpty())
            return {};
        // The text and the button's frame; not the style's minimum width
        // (a narrow button whose text fits is not clipped).
        const QFontMetrics metrics = button->fontMetrics();
        const int frame = 2 * button->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, button);
        // With text 60 wide and a frame width of 2, frame is 4 and the need is 60 + 4 + 4 = 68; a
        // 16 wide icon adds 20 more, giving 88.
        int width = metrics.horizontalAdvance(Shown(button->text())) + frame + 4;
        if (!button->icon().isNull())
            width += button->iconSize().width() + 4;
        return {width, metrics.height() + frame};
    }
    if (const auto* group = qobject_cast<const QGroupBox*>(&w))
        return group->title().isEmpty() ? QSize() : group->minimumSizeHint();
    // A default QSize is empty, which ClippedTexts takes as nothing to measure.
    return {};
}

} // namespace

QString CaptionOf(const QWidget& w)
{
    if (const auto* label = qobject_cast<const QLabel*>(&w))
        return label->text();
    if (const auto* button = qobject_cast<const QAbstractButton*>(&w))
        return button->text();
    if (const auto* group = qobject_cast<const QGroupBox*>(&w))
        return group->title();
    return {};
}

// Lists the root's texts first, then its descendants'. Repeated texts are kept, empty ones dropped
// at the end.
QStringList ShownTexts(QWidget& root)
{
    QStringList texts;
    if (root.isWindow())
        texts << root.windowTitle();
    QList<QWidget*> widgets = root.findChildren<QWidget*>();
    widgets.prepend(&root);
    for (const QWidget* w : widgets) {
        // isVisibleTo asks whether the widget would show if the root did, so this works on a root
        // not yet shown, while anything explicitly hidden is left out.
        if (w != &root && !w->isVisibleTo(&root))
            continue;
        if (const QString caption = CaptionOf(*w); !caption.isEmpty())
            texts << caption;
        if (const auto* combo = qobject_cast<const QComboBox*>(w))
            for (int i = 0; i < combo->count(); ++i)
                texts << combo->itemText(i);
        if (const auto* tabs = qobject_cast<const QTabBar*>(w))
            for (int i = 0; i < tabs->count(); ++i)
                texts << tabs->tabText(i);
        // A header is a view of its own over its list's model: the list
        // gives the column titles once.
        if (const auto* view = qobject_cast<const QAbstractItemView*>(w);
            view && view->model() && !qobject_cast<const QHeaderView*>(w)) {
            const QAbstractItemModel& model = *view->model();
            for (int c = 0; c < model.columnCount(); ++c)
                texts << model.headerData(c, Qt::Horizontal).toString();
            // Top-level rows only; children in a tree model are not listed.
            for (int r = 0; r < model.rowCount(); ++r)
                for (int c = 0; c < model.columnCount(); ++c)
                    texts << model.index(r, c).data(Qt::DisplayRole).toString();
        }
        if (const auto* page = qobject_cast<const QWizardPage*>(w))
            texts << page->title();
        // A menu shows its actions' texts, not captions of child widgets.
        if (qobject_cast<const QMenu*>(w))
            for (const QAction* action : w->actions())
                texts << action->text();
    }
    texts.removeAll(QString());
    return texts;
}

// Unlike ShownTexts this has no visibility test, so hidden pages and closed popups are checked
// too.
QStringList CjkTexts(QWidget& root, const QList<const QWidget*>& dataWidgets)
{
    CjkCollector collector(dataWidgets);
    collector.Widget(root);
    for (const QWidget* w : root.findChildren<QWidget*>())
        collector.Widget(*w);
    return collector.found;
}

QStringList ClippedTexts(QWidget& root)
{
    QStringList clipped;
    QList<QWidget*> widgets = root.findChildren<QWidget*>();
    widgets.prepend(&root);
    for (const QWidget* w : widgets) {
        // Needs the widgets really on screen: before the root is shown nothing is visible and the
        // result is empty.
        if (!w->isVisible())
            continue;
        const QSize needed = NeededSize(*w);
        // Too small in either direction is enough: a need of 68x20 in a widget of 60x24 is
        // reported for its width.
        if (needed.isEmpty() || (needed.width() <= w->width() && needed.height() <= w->height()))
            continue;
        clipped.append(QStringLiteral("%1 %2 '%3': needs %4x%5, has %6x%7")
                           .arg(QString::fromLatin1(w->metaObject()->className()), w->objectName(), CaptionOf(*w))
                           .arg(needed.width())
                           .arg(needed.height())
                           .arg(w->width())
                           .arg(w->height()));
    }
    return clipped;
}
