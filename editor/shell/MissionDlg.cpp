/*
 * Builds a dialog that starts an upload or a download of a data file through the launcher it is
 * given. The constructor makes the controls, connects two buttons and then sets the starting
 * values. The widgets themselves hold the state: the file, the port and the task are read at the
 * moment a task starts. A browsed file is prepared on disk before its name reaches the field.
 */
#include "MissionDlg.h"

#include "FileDialogs.h"
#include "Paths.h"
#include "ProgramLauncher.h"
#include "QtText.h"
#include "WindowHelpers.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace {

// Must equal the number of entries the constructor puts in the port list, since MissionComNumber
// clamps with it.
constexpr int kPortCount = 7;
// An index counted from 0 in the baud list, so it has to change when entries are added before
// 115200.
constexpr int kBaudStart = 7; // 115200

QComboBox* MakeList(QWidget* parent, int id, const QStringList& items)
{
    auto* combo = new QComboBox(parent);
    SetDlgItemId(combo, id);
    combo->addItems(items);
    return combo;
}

} // namespace

int MissionComNumber(int portIndex)
{
    // A list without a selection reports -1, which is clamped to 0 and gives 1; index 6 gives 7,
    // and so would 9.
    return std::clamp(portIndex, 0, kPortCount - 1) + 1;
}

bool PrepareDataFile(const CString& path)
{
    const std::string native = NativePath(path).string();
    // Without O_TRUNC an existing file keeps its contents, and O_NOCTTY keeps a terminal device
    // from becoming the controlling terminal.
    int fd = ::open(native.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
    // O_EXCL lets this second try only make a new file: one that exists but refused the first
    // open, say a read-only one, fails here too and gives false.
    if (fd < 0)
        fd = ::open(native.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666);
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
}

CMissionDlg::CMissionDlg(CProgramLauncher& launcher, QWidget* parent) : QDialog(parent), m_launcher(launcher)
{
    setWindowTitle(QStringLiteral("Mission"));

    auto* fileGroup = new QGroupBox(tr("目标文件"), this);
    m_pFile = new QLineEdit(fileGroup);
    SetDlgItemId(m_pFile, IDC_FILE);
    m_pFile->setMinimumWidth(320);
    auto* browse = new QPushButton(QStringLiteral("<<"), fileGroup);
    SetDlgItemId(browse, IDC_BROWSE);
    // Buttons in a dialog are auto-default unless told otherwise; with this off, Enter stays with
    // the default button "确定" even when this one has the focus.
    browse->setAutoDefault(false);
    auto* fileRow = new QHBoxLayout(fileGroup);
    fileRow->addWidget(m_pFile, 1);
    fileRow->addWidget(browse);

    auto* commGroup = new QGroupBox(tr("设置通讯参数"), this);
    m_pPort = MakeList(commGroup, IDC_PORT, {"com1", "com2", "com3", "com4", "com5", "com6", "com7"});
    m_pBaud = MakeList(commGroup, IDC_BAUD, {"1200", "2400", "4800", "9600", "19200", "38400", "57600", "115200"});
    m_pDataBits = MakeList(commGroup, IDC_DATA_BITS, {tr("7位"), tr("8位")});
    m_pStopBits = MakeList(commGroup, IDC_STOP_BITS, {tr("1位"), tr("2位")});
    m_pParity = MakeList(commGroup, IDC_PARITY, {tr("无校验"), tr("奇校验"), tr("偶校验")});
    m_pLink = MakeList(commGroup, IDC_LINK, {"RS232", "RS485"});
    auto* commForm = new QFormLayout(commGroup);
    commForm->addRow(new QLabel(tr("串  口:"), commGroup), m_pPort);
    commForm->addRow(new QLabel(tr("波特率"), commGroup), m_pBaud);
    commForm->addRow(new QLabel(tr("数据位"), commGroup), m_pDataBits);
    commForm->addRow(new QLabel(tr("停止位"), commGroup), m_pStopBits);
    commForm->addRow(new QLabel(tr("校验位"), commGroup), m_pParity);
    commForm->addRow(new QLabel(tr("选  项"), commGroup), m_pLink);

    auto* taskGroup = new QGroupBox(tr("任务方式"), this);
    m_pUpload = new QRadioButton(tr("上传"), taskGroup);
    SetDlgItemId(m_pUpload, IDC_UPLOAD);
    m_pDownload = new QRadioButton(tr("下载"), taskGroup);
    SetDlgItemId(m_pDownload, IDC_DOWNLOAD);
    auto* taskRow = new QHBoxLayout(taskGroup);
    taskRow->addWidget(m_pUpload);
    taskRow->addWidget(m_pDownload);

    auto* run = new QPushButton(tr("确定"), this);
    SetDlgItemId(run, IDC_RUN);
    run->setDefault(true);
    auto* quit = new QPushButton(tr("退出"), this);
    SetDlgItemId(quit, IDC_QUIT);
    quit->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(run);
    buttons->addWidget(quit);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(fileGroup);
    layout->addWidget(commGroup);
    layout->addWidget(taskGroup);
    layout->addLayout(buttons);

    connect(browse, &QPushButton::clicked, this, &CMissionDlg::OnBrowse);
    connect(run, &QPushButton::clicked, this, &CMissionDlg::OnOK);
    // "退出" has no action of its own: the close box and Esc close the dialog.

    OnInitDialog();
}

void CMissionDlg::OnInitDialog()
{
    // The error_code overload gives an empty path instead of throwing when the current folder
    // cannot be read, for example because it was removed.
    std::error_code ec;
    CString folder = FromNativePath(std::filesystem::current_path(ec));
    AddTrailingBackslash(folder);
    SetWindowText(m_pFile, folder + u"upload.dat");
    // Both buttons are silenced because checking one radio button of a group also unchecks the
    // other.
    const QSignalBlocker blockUpload(m_pUpload);
    const QSignalBlocker blockDownload(m_pDownload);
    m_pUpload->setChecked(true);
    for (QComboBox* combo : {m_pPort, m_pDataBits, m_pStopBits, m_pParity, m_pLink}) {
        const QSignalBlocker block(combo);
        combo->setCurrentIndex(0);
    }
    const QSignalBlocker block(m_pBaud);
    m_pBaud->setCurrentIndex(kBaudStart);
}

void CMissionDlg::OnBrowse()
{
    // A cancelled chooser or an unusable file leaves the earlier name in the field. A new name
    // already exists as an empty file once this succeeds, even if no task is run.
    const std::optional<CString> chosen = AskOpenFilePath(CString(), u"*.dat", u"KQ820 Upload(*.dat)|*.dat||", this);
    if (!chosen || !PrepareDataFile(*chosen))
        return;
    SetWindowText(m_pFile, *chosen);
}

void CMissionDlg::OnOK()
{
    const CString file = GetWindowTextString(m_pFile);
    const int com = MissionComNumber(m_pPort->currentIndex());
    // Any state other than a checked download button runs the upload.
    if (m_pDownload->isChecked())
        m_launcher.RunDownloadTool(file, 1, 6, 7, com);
    else
        m_launcher.RunUploadTool(file, com);
}
