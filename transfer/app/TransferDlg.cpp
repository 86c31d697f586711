#include "TransferDlg.h"

#include "DialogDownloadView.h"
#include "DownloadCancel.h"
#include "DownloadProcedure.h"
#include "FileDialogs.h"
#include "PackageBlocks.h"
#include "PackageReader.h"
#include "PercentProgressBar.h"
#include "QtText.h"
#include "StringTable.h"
#include "TransferAboutDlg.h"
#include "TransferCommandLine.h"
#include "TransferIcon.h"
#include "TransferSettings.h"
#include "UsbLink.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <cstdio>

namespace {

constexpr unsigned kAboutStringId = 101;

ModeConstant SettingsModeConstant()
{
    TransferSettings settings;
    std::string error;
    if (!LoadTransferSettings(settings, error)) {
        // The USB link reads the same settings and refuses to open, so the
        // download ends with its message; the reason goes to the log.
        std::fprintf(stderr, "KQconfigLoader: %s\n", error.c_str());
        return DefaultModeConstant();
    }
    return settings.modeConstant;
}

} // namespace

CTransferDlg::CTransferDlg(const QStringList& arguments, QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("QW7400Transfer"));
    setWindowIcon(MakeTransferIcon());

    m_pProgress = new CPercentProgressBar(this);
    m_pReason = new QLabel(this);
    m_pReason->setWordWrap(true);
    m_pReason->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_pReason->hide();
    m_pPathEdit = new QLineEdit(this);
    m_pSelect = new QPushButton(QStringLiteral("选择工程"), this);
    m_pDownload = new QPushButton(QStringLiteral("下载工程"), this);
    m_pForceUpdate = new QCheckBox(QStringLiteral("强制更新GUI"), this);

    auto* downloadGroup = new QGroupBox(QStringLiteral("下载"), this);
    auto* pathRow = new QHBoxLayout;
    pathRow->addWidget(m_pPathEdit, 1);
    pathRow->addWidget(m_pSelect);
    auto* downloadLayout = new QVBoxLayout(downloadGroup);
    downloadLayout->addLayout(pathRow);
    auto* buttonRow = new QHBoxLayout;
    buttonRow->addStretch(1);
    buttonRow->addWidget(m_pDownload);
    downloadLayout->addLayout(buttonRow);

    auto* settingsGroup = new QGroupBox(QStringLiteral("下载设置"), this);
    auto* settingsLayout = new QVBoxLayout(settingsGroup);
    settingsLayout->addWidget(m_pForceUpdate);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_pProgress);
    layout->addWidget(m_pReason);
    layout->addWidget(downloadGroup);
    layout->addWidget(settingsGroup);
    // Height the user adds stays below the controls.
    layout->addStretch(1);
    resize(420, sizeHint().height());

    // Qt has no system menu to extend: the About entry is in the dialog's
    // context menu.
    const CString aboutText = LoadStringId(kAboutStringId);
    if (!aboutText.IsEmpty()) {
        auto* about = new QAction(ToQString(aboutText), this);
        connect(about, &QAction::triggered, this, &CTransferDlg::OnAbout);
        addAction(about);
        setContextMenuPolicy(Qt::ActionsContextMenu);
    }

    connect(m_pSelect, &QPushButton::clicked, this, &CTransferDlg::OnSelectProject);
    connect(m_pDownload, &QPushButton::clicked, this, &CTransferDlg::OnDownload);

    const TransferCommandLine commandLine = ParseTransferCommandLine(arguments);
    m_bDownload = commandLine.direction == TransferDirection::Download;
    m_strPath = commandLine.packagePath;
    m_linkParams.m_nLinkType = kLinkTypeUsb;
    m_pPathEdit->setText(m_strPath);
    CheckPackage();
}

CTransferDlg::~CTransferDlg()
{
    StopWorker();
}

void CTransferDlg::SetDownloadEnvironment(DownloadEnvironment environment)
{
    m_environment = std::move(environment);
}

void CTransferDlg::OnSelectProject()
{
    // Names on Linux are case-sensitive: both spellings of the extension.
    const std::optional<CString> path =
        AskOpenFilePath(CString(), FromQString(m_pPathEdit->text()), u"User Data Files|*.qw;*.QW||", this);
    if (!path || path->IsEmpty())
        return;
    m_pPathEdit->setText(ToQString(*path));
    CheckPackage();
}

void CTransferDlg::CheckPackage()
{
    const QString path = m_pPathEdit->text();
    if (path.isEmpty())
        return;
    CPackage package;
    // A file that cannot be read names itself; the other problems are about
    // its content. The download's link is the USB link, whatever the panel.
    QString shown;
    if (!package.Load(FromQString(path)))
        shown = package.Problem() == PackageProblem::CannotOpen
                    ? ToQString(package.Error())
                    : path + QStringLiteral(": ") + ToQString(package.Error());
    else if (const CString tooLarge = PackageBlocksProblem(package, CUsbLink::kPacketSize); !tooLarge.IsEmpty())
        shown = path + QStringLiteral(": ") + ToQString(tooLarge);
    SetReason(shown);
    if (!shown.isEmpty())
        std::fprintf(stderr, "KQconfigLoader: %s\n", FromQString(shown).ToUtf8().c_str());
}

void CTransferDlg::SetReason(const QString& reason)
{
    m_pReason->setText(reason);
    m_pReason->setVisible(!reason.isEmpty());
    m_pProgress->setToolTip(reason);
    // The window grows to show the whole reason under the bar, and gives
    // that room back when the line clears.
    layout()->activate();
    const int needed = layout()->hasHeightForWidth() ? layout()->totalHeightForWidth(width()) : sizeHint().height();
    if (needed > height() || (reason.isEmpty() && needed < height()))
        resize(width(), needed);
}

void CTransferDlg::OnAbout()
{
    CTransferAboutDlg about(this);
    about.exec();
}

void CTransferDlg::OnDownload()
{
    if (IsDownloading())
        return;
    // The worker gets what the controls hold now; the user may go on editing
    // them while it runs.
    m_strPath = m_pPathEdit->text();
    m_bForceUpdate = m_pForceUpdate->isChecked();
    DownloadInputs inputs;
    inputs.packagePath = FromQString(m_strPath);
    inputs.forceUpdate = m_bForceUpdate;
    inputs.linkParams = m_linkParams;

    // Disabled here, before the worker exists, so a second press cannot
    // start a second download.
    m_pDownload->setEnabled(false);
    // Nothing of the last download stays: neither its status (a success
    // above a failure that follows would mislead) nor its reason.
    m_pProgress->Reset();
    SetReason(QString());
    m_cancel = std::make_shared<CDownloadCancel>();
    const unsigned run = ++m_nRun;
    m_worker = std::thread([this, inputs, environment = m_environment, cancel = m_cancel, run] {
        DownloadThread(inputs, environment, cancel, run);
    });
}

void CTransferDlg::DownloadThread(const DownloadInputs& inputs, const DownloadEnvironment& environment,
                                  std::shared_ptr<CDownloadCancel> cancel, unsigned run)
{
    CDialogDownloadView view(this, m_pProgress, cancel, [this](const QString& reason) { SetReason(reason); });
    CCancellableClock systemClock(cancel);
    IClock& clock = environment.clock ? *environment.clock : systemClock;
    CDownloadProcedure procedure(view, clock, environment.createLink ? environment.createLink : CreateLink);
    procedure.SetModeConstant(environment.modeConstant ? *environment.modeConstant : SettingsModeConstant());
    procedure.SetCancelCheck([cancel] { return cancel->IsCancelled(); });
    const bool ok = procedure.Download(inputs);
    QMetaObject::invokeMethod(this, [this, run, ok] { OnDownloadFinished(run, ok); }, Qt::QueuedConnection);
}

void CTransferDlg::OnDownloadFinished(unsigned run, bool ok)
{
    // A download stopped by closing has been joined already.
    if (run != m_nRun)
        return;
    if (m_worker.joinable())
        m_worker.join();
    m_pDownload->setEnabled(true);
    emit downloadFinished(ok);
}

void CTransferDlg::StopWorker()
{
    if (!m_worker.joinable())
        return;
    m_cancel->Cancel();
    m_worker.join();
    // Whatever the stopped worker still had queued for this run is ignored.
    ++m_nRun;
    m_pDownload->setEnabled(true);
}

void CTransferDlg::done(int result)
{
    StopWorker();
    QDialog::done(result);
}
