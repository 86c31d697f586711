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

constexpr int kPortCount = 7;
constexpr int kBaudStart = 7; // 115200

QComboBox* MakeList(QWidget* parent, int id, std::initializer_list<const char16_t*> items)
{
    auto* combo = new QComboBox(parent);
    SetDlgItemId(combo, id);
    for (const char16_t* item : items)
        combo->addItem(ToQString(CString(item)));
    return combo;
}

QLabel* Label(const char16_t* text, QWidget* parent)
{
    return new QLabel(ToQString(CString(text)), parent);
}

} // namespace

int MissionComNumber(int portIndex)
{
    return std::clamp(portIndex, 0, kPortCount - 1) + 1;
}

bool PrepareDataFile(const CString& path)
{
    const std::string native = NativePath(path).string();
    int fd = ::open(native.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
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

    auto* fileGroup = new QGroupBox(ToQString(CString(u"目标文件")), this);
    m_pFile = new QLineEdit(fileGroup);
    SetDlgItemId(m_pFile, IDC_FILE);
    m_pFile->setMinimumWidth(320);
    auto* browse = new QPushButton(QStringLiteral("<<"), fileGroup);
    SetDlgItemId(browse, IDC_BROWSE);
    browse->setAutoDefault(false);
    auto* fileRow = new QHBoxLayout(fileGroup);
    fileRow->addWidget(m_pFile, 1);
    fileRow->addWidget(browse);

    auto* commGroup = new QGroupBox(ToQString(CString(u"设置通讯参数")), this);
    m_pPort = MakeList(commGroup, IDC_PORT, {u"com1", u"com2", u"com3", u"com4", u"com5", u"com6", u"com7"});
    m_pBaud = MakeList(commGroup, IDC_BAUD,
                       {u"1200", u"2400", u"4800", u"9600", u"19200", u"38400", u"57600", u"115200"});
    m_pDataBits = MakeList(commGroup, IDC_DATA_BITS, {u"7位", u"8位"});
    m_pStopBits = MakeList(commGroup, IDC_STOP_BITS, {u"1位", u"2位"});
    m_pParity = MakeList(commGroup, IDC_PARITY, {u"无校验", u"奇校验", u"偶校验"});
    m_pLink = MakeList(commGroup, IDC_LINK, {u"RS232", u"RS485"});
    auto* commForm = new QFormLayout(commGroup);
    commForm->addRow(Label(u"串  口:", commGroup), m_pPort);
    commForm->addRow(Label(u"波特率", commGroup), m_pBaud);
    commForm->addRow(Label(u"数据位", commGroup), m_pDataBits);
    commForm->addRow(Label(u"停止位", commGroup), m_pStopBits);
    commForm->addRow(Label(u"校验位", commGroup), m_pParity);
    commForm->addRow(Label(u"选  项", commGroup), m_pLink);

    auto* taskGroup = new QGroupBox(ToQString(CString(u"任务方式")), this);
    m_pUpload = new QRadioButton(ToQString(CString(u"上传")), taskGroup);
    SetDlgItemId(m_pUpload, IDC_UPLOAD);
    m_pDownload = new QRadioButton(ToQString(CString(u"下载")), taskGroup);
    SetDlgItemId(m_pDownload, IDC_DOWNLOAD);
    auto* taskRow = new QHBoxLayout(taskGroup);
    taskRow->addWidget(m_pUpload);
    taskRow->addWidget(m_pDownload);

    auto* run = new QPushButton(ToQString(CString(u"确定")), this);
    SetDlgItemId(run, IDC_RUN);
    run->setDefault(true);
    auto* quit = new QPushButton(ToQString(CString(u"退出")), this);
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
    std::error_code ec;
    CString folder = FromNativePath(std::filesystem::current_path(ec));
    AddTrailingBackslash(folder);
    SetWindowText(m_pFile, folder + u"upload.dat");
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
    const std::optional<CString> chosen = AskOpenFilePath(CString(), u"*.dat", u"KQ820 Upload(*.dat)|*.dat||", this);
    if (!chosen || !PrepareDataFile(*chosen))
        return;
    SetWindowText(m_pFile, *chosen);
}

void CMissionDlg::OnOK()
{
    const CString file = GetWindowTextString(m_pFile);
    const int com = MissionComNumber(m_pPort->currentIndex());
    if (m_pDownload->isChecked())
        m_launcher.RunDownloadTool(file, 1, 6, 7, com);
    else
        m_launcher.RunUploadTool(file, com);
}
