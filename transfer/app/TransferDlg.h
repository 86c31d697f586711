// The transfer tool's main dialog: the package path, the "强制更新GUI" check
// box, the download button and the progress bar. Pressing "下载工程" takes
// the path and the check box as they are then, disables the button and runs
// the download on a worker thread; the button comes back when the worker
// has ended. The package is checked when the dialog opens and when one is
// chosen. The bar shows the download's status texts, from an empty bar at
// each start; why the package or a step failed shows in full on the line
// below it (wrapped, selectable), and the window gives that line's room
// back when it clears.
// Closing the dialog during a download stops the worker and waits for it;
// the worker stops at once, even in the middle of a wait for the panel.
#pragma once

#include "Link.h"
#include "TransferFrame.h"

#include <QDialog>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <thread>

class CDownloadCancel;
class CPercentProgressBar;
class IClock;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
struct DownloadInputs;

// What the download reaches outside the program: the program uses the USB
// link, the system clock and the mode constant of the transfer settings;
// tests put in a simulated panel and a clock of their own.
struct DownloadEnvironment {
    LinkFactory createLink;                   // empty: CreateLink
    IClock* clock = nullptr;                  // null: the system clock, cut short by a cancel
    std::optional<ModeConstant> modeConstant; // none: from the transfer settings
};

class CTransferDlg : public QDialog {
    Q_OBJECT
public:
    // `arguments`: the program's command line, the program name first.
    explicit CTransferDlg(const QStringList& arguments, QWidget* parent = nullptr);
    ~CTransferDlg() override;

    void SetDownloadEnvironment(DownloadEnvironment environment);
    bool IsDownloading() const { return m_worker.joinable(); }

    QLineEdit* PathEdit() const { return m_pPathEdit; }
    QPushButton* DownloadButton() const { return m_pDownload; }
    QCheckBox* ForceUpdateBox() const { return m_pForceUpdate; }
    CPercentProgressBar* ProgressBar() const { return m_pProgress; }
    QLabel* ReasonLabel() const { return m_pReason; }

signals:
    // A download ended; `ok` when everything was sent.
    void downloadFinished(bool ok);

public slots:
    void OnSelectProject();
    void OnDownload();
    void OnAbout();

protected:
    void done(int result) override;

private:
    void DownloadThread(const DownloadInputs& inputs, const DownloadEnvironment& environment,
                        std::shared_ptr<CDownloadCancel> cancel, unsigned run);
    void OnDownloadFinished(unsigned run, bool ok);
    void StopWorker();
    // Reads the package in the path edit and shows what is wrong with it on
    // the reason line (as the download would refuse it, a part too large for
    // the link's blocks included), so a bad package is known before a panel
    // is needed.
    void CheckPackage();
    // The reason line below the bar; hidden while empty.
    void SetReason(const QString& reason);

    QString m_strPath;   // the package path (edit 1019)
    bool m_bDownload = true;
    bool m_bForceUpdate = false;
    CLinkParams m_linkParams;
    DownloadEnvironment m_environment;

    QLineEdit* m_pPathEdit = nullptr;
    QPushButton* m_pSelect = nullptr;
    QPushButton* m_pDownload = nullptr;
    QCheckBox* m_pForceUpdate = nullptr;
    CPercentProgressBar* m_pProgress = nullptr;
    QLabel* m_pReason = nullptr;

    std::thread m_worker;
    std::shared_ptr<CDownloadCancel> m_cancel;
    unsigned m_nRun = 0;
};
