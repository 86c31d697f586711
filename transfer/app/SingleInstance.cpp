#include "SingleInstance.h"

#include "Messages.h"
#include "Paths.h"
#include "QtText.h"

#include <QElapsedTimer>
#include <QFile>
#include <QThread>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

constexpr int kConnectTimeoutMs = 1000;
// How long a later start waits for a running instance that took the lock
// but does not listen yet, and how often it tries.
constexpr int kStartingWaitMs = 3000;
constexpr int kRetryMs = 50;
constexpr qsizetype kMarkerSize = 4;

QByteArray MarkerBytes()
{
    QByteArray bytes(kMarkerSize, '\0');
    for (int i = 0; i < kMarkerSize; ++i)
        bytes[i] = static_cast<char>((CSingleInstance::kMarker >> (8 * i)) & 0xFF);
    return bytes;
}

} // namespace

CSingleInstance::CSingleInstance(const QString& serverPath, QObject* parent)
    : QObject(parent), m_serverPath(serverPath)
{
    connect(&m_server, &QLocalServer::newConnection, this, &CSingleInstance::OnNewConnection);
}

CSingleInstance::~CSingleInstance()
{
    m_server.close();
    if (m_nLockFd >= 0)
        ::close(m_nLockFd); // releases the lock
}

bool CSingleInstance::TakeLock()
{
    if (m_nLockFd >= 0)
        return true;
    const std::string path = FromQString(m_serverPath + QStringLiteral(".lock")).ToFileName();
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0)
        return true; // no lock to be had: run unchecked rather than not at all
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return false;
    }
    m_nLockFd = fd;
    return true;
}

QString CSingleInstance::DefaultServerPath(QString* error)
{
    // The runtime folder when it is the user's own, else the suite's
    // private cache folder: never a fixed name in /tmp, which another user
    // could make first and so turn the check off.
    CString folder = UserRuntimeFolder();
    CString reason;
    if (folder.IsEmpty())
        folder = PrivateCacheFolder(reason);
    if (folder.IsEmpty()) {
        if (error)
            *error = ToQString(reason.ForDisplay());
        return QString();
    }
    return ToQString(folder) + QStringLiteral("/QW7400Transfer-%1").arg(static_cast<qulonglong>(getuid()));
}

bool CSingleInstance::FindRunning()
{
    if (m_serverPath.isEmpty())
        return false;
    return !TakeLock();
}

bool CSingleInstance::RaiseRunning()
{
    if (m_serverPath.isEmpty() || m_nLockFd >= 0)
        return false;
    // The running instance may have taken the lock a moment ago and not
    // listen yet.
    QElapsedTimer waited;
    waited.start();
    for (;;) {
        m_client.abort();
        m_client.connectToServer(m_serverPath);
        if (m_client.waitForConnected(kConnectTimeoutMs))
            break;
        if (waited.elapsed() >= kStartingWaitMs)
            return false;
        QThread::msleep(kRetryMs);
    }
    m_client.write(MarkerBytes());
    const bool sent = m_client.waitForBytesWritten(kConnectTimeoutMs);
    m_client.disconnectFromServer();
    return sent;
}

bool CSingleInstance::Listen()
{
    if (m_serverPath.isEmpty() || !TakeLock())
        return false;
    m_server.setSocketOptions(QLocalServer::UserAccessOption);
    if (m_server.listen(m_serverPath))
        return true;
    // This instance holds the lock, so nobody else listens there: a
    // leftover of an instance that ended without cleaning up.
    QLocalServer::removeServer(m_serverPath);
    return m_server.listen(m_serverPath);
}

void CSingleInstance::OnNewConnection()
{
    while (QLocalSocket* socket = m_server.nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            if (socket->bytesAvailable() < kMarkerSize)
                return;
            const QByteArray request = socket->read(kMarkerSize);
            socket->disconnectFromServer();
            if (request == MarkerBytes())
                emit raiseRequested();
        });
    }
}

bool RefuseSecondInstance(CSingleInstance& instance)
{
    if (!instance.FindRunning())
        return false;
    ShowMessage(u"不能同时打开多个QW7400Transfer", MessageButtons::Ok, MessageIcon::Error, u"QW7400Transfer");
    instance.RaiseRunning();
    return true;
}
