// The editor's main window: menus, toolbars and status bar around the main
// view (project tree, canvas, property pages).
#pragma once

#include <QMainWindow>

class CMainFrame : public QMainWindow {
    Q_OBJECT

public:
    explicit CMainFrame(QWidget* parent = nullptr);
};
