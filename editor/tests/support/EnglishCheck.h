// Checks of the interface language for the editor's widget tests: the
// English set installed for a test's lifetime, the texts that are still
// Chinese, the texts that do not fit their widget.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

class QTranslator;
class QWidget;

// <build>/translations/KQconfig_en.qm, the set the build makes.
QString EnglishSetPath();

// Installs the build's English set on the test application for its lifetime.
// Make it before the widgets to check: their texts are read when they are
// built.
class ScopedEnglishSet {
public:
    ScopedEnglishSet();
    ~ScopedEnglishSet();
    ScopedEnglishSet(const ScopedEnglishSet&) = delete;
    ScopedEnglishSet& operator=(const ScopedEnglishSet&) = delete;
    bool IsLoaded() const { return m_set != nullptr; }

private:
    std::unique_ptr<QTranslator> m_set;
};

// Whether `text` holds a CJK ideograph or CJK punctuation (a Chinese text).
bool HasCjk(const QString& text);

// The caption a label, button or group box shows; empty for other widgets.
QString CaptionOf(const QWidget& w);

// The texts `root` shows where a user sees them, for checks of exact
// captions: its window title; the captions (CaptionOf), combo box items, tab
// texts, list column titles and items and wizard page titles of it and of the
// widgets under it that are visible within it; a menu's action texts.
QStringList ShownTexts(QWidget& root);

// Every interface text of `root` and the widgets under it, shown or not, that
// holds a CJK character, each as "<class> <objectName>: <what>: <text>".
// Looked at: window titles, tool tips, status tips, labels, buttons, group box
// titles, spin box prefixes and suffixes, placeholder texts, combo box items,
// tab texts, item views' headers and items, wizard page titles, and the
// actions of widgets and of their menus. The typed contents of line edits are
// data and never looked at; `dataWidgets` names further widgets whose items
// or text are project or system data (a list of system fonts), skipped with
// what is under them.
QStringList CjkTexts(QWidget& root, const QList<const QWidget*>& dataWidgets = {});

// Every visible label, button, check box, radio button and group box under
// `root` (shown) whose text does not fit its geometry, as
// "<class> <objectName> '<text>': needs WxH, has WxH".
QStringList ClippedTexts(QWidget& root);
