#include "SingleInstance.h"

#include "Messages.h"
#include "Paths.h"
#include "QtText.h"

#include <QElapsedTimer>
#include <QThread>

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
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

// True when `path` is a folder (not a link to one) of this user that
// grants none of `deniedBits`.
bool IsOwnFolder(const CString& path, mode_t deniedBits)
{
    struct stat info {};
    return ::lstat(NativePath(path).c_str(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == ::getuid() &&
           (info.st_mode & deniedBits) == 0;
}

// Makes the folder `path` with `mode` unless it exists, then checks it as
// IsOwnFolder does.
bool MakeOwnFolder(const CString& path, mode_t mode, mode_t deniedBits)
{
    if (::mkdir(NativePath(path).c_str(), mode) != 0 && errno != EEXIST)
        return false;
    return IsOwnFolder(path, deniedBits);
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

QString CSingleInstance::DefaultServerPath(QString* problem)
{
    const QString name = QStringLiteral("QW7400Transfer-%1").arg(static_cast<qulonglong>(getuid()));
    // The runtime folder when it is what it should be: the user's own and
    // closed to everybody else.
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && runtime[0] == '/') {
        const CString folder = CString::FromFileName(runtime);
        if (IsOwnFolder(folder, 077))
            return ToQString(folder) + QLatin1Char('/') + name;
    }
    // Else a private folder in the user's own cache folder, never a fixed
    // name in /tmp that another user can make first.
    const CString cache = UserCacheFolder();
    const CString own = cache + u"/KQconfig";
    const CString folder = own + u"/locks";
    std::error_code ignored;
    if (!cache.IsEmpty())
        std::filesystem::create_directories(NativePath(cache), ignored);
    const bool ownFolder = !cache.IsEmpty() && MakeOwnFolder(own, 0755, 022);
    if (ownFolder && MakeOwnFolder(folder, 0700, 077))
        return ToQString(folder) + QLatin1Char('/') + name;
    if (problem)
        *problem = ToQString((cache.IsEmpty() ? CString(u"neither XDG_RUNTIME_DIR nor HOME is usable")
                                              : u"'" + (ownFolder ? folder : own) + u"' is not a private folder of this user")
                                 .ForDisplay());
    return QString();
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
