#include "ShellOpenServer.h"

#include "OpenLock.h"
#include "Paths.h"
#include "QtText.h"

#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTimer>

#include <filesystem>
#include <sys/socket.h>
#include <unistd.h>

bool IsPeerSameUser(qintptr descriptor)
{
    struct ucred credentials {};
    socklen_t size = sizeof(credentials);
    if (getsockopt(static_cast<int>(descriptor), SOL_SOCKET, SO_PEERCRED, &credentials, &size) != 0
        || size != sizeof(credentials))
        return false;
    return credentials.uid == getuid();
}

CShellOpenServer::CShellOpenServer(QObject* parent) : QObject(parent) {}

CShellOpenServer::~CShellOpenServer()
{
    if (m_pServer)
        m_pServer->close();
}

QString CShellOpenServer::SocketPath(QString* error)
{
    CString reason;
    const CString folder = DefaultOpenLockFolder(reason);
    if (folder.IsEmpty()) {
        if (error)
            *error = ToQString(reason);
        return QString();
    }
    return ToQString(folder) + QStringLiteral("/kqconfig-%1.sock").arg(getuid());
}

namespace {

// True when an editor answers on the socket at `path`.
bool IsAnswered(const QString& path)
{
    QLocalSocket probe;
    probe.connectToServer(path);
    return probe.waitForConnected(500);
}

} // namespace

bool CShellOpenServer::Listen()
{
    const QString path = SocketPath();
    if (path.isEmpty())
        return false;
    if (!m_pServer) {
        // Without socket options the socket is made in its place, which
        // fails while any file is there; with them it would be made aside
        // and renamed over whatever is there, a running editor's socket too.
        // The folder is the user's alone, and each peer is checked.
        m_pServer = new QLocalServer(this);
        connect(m_pServer, &QLocalServer::newConnection, this, &CShellOpenServer::OnNewConnection);
    }
    if (m_pServer->isListening())
        return true;
    if (m_pServer->listen(path))
        return true;
    // A file is at the path. The socket of an editor that runs stays its
    // own; one of an editor that is gone (nobody answers on it) is
    // replaced.
    if (m_pServer->serverError() == QAbstractSocket::AddressInUseError && !IsAnswered(path)) {
        QLocalServer::removeServer(path);
        return m_pServer->listen(path);
    }
    return false;
}

void CShellOpenServer::OnNewConnection()
{
    while (QLocalSocket* socket = m_pServer->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        if (!IsPeerSameUser(socket->socketDescriptor())) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { OnReadyRead(socket); });
        // A peer that never finishes its line is dropped.
        QTimer::singleShot(10000, socket, [socket] { socket->abort(); });
        if (socket->bytesAvailable() > 0)
            OnReadyRead(socket);
    }
}

void CShellOpenServer::Answer(QLocalSocket* socket, bool taken)
{
    socket->write(taken ? "ok\n" : "refused\n");
    socket->flush();
    socket->disconnectFromServer();
}

void CShellOpenServer::OnReadyRead(QLocalSocket* socket)
{
    if (socket->state() != QLocalSocket::ConnectedState)
        return;
    // The request is whole once its NUL has come; a request longer than one
    // can be is refused, not cut.
    const QByteArray pending = socket->peek(kMaxRequestBytes + 1);
    const qsizetype end = pending.indexOf('\0');
    if (end < 0 || end >= kMaxRequestBytes) {
        if (pending.size() >= kMaxRequestBytes)
            Answer(socket, false);
        return;
    }
    // Everything come so far: bytes after the NUL refuse the request.
    const QByteArray request = socket->readAll();
    const CString path = CString::FromFileName(std::string_view(request.constData(), static_cast<size_t>(end)));
    if (request.size() != end + 1 || path.IsEmpty() || path[0] != u'/') {
        Answer(socket, false);
        return;
    }
    Answer(socket, m_handler && m_handler(path));
}

CShellOpenServer::HandOver CShellOpenServer::SendToRunningEditor(const CString& path, int timeoutMs)
{
    const QString socketPath = SocketPath();
    if (socketPath.isEmpty())
        return HandOver::NoEditor;
    QLocalSocket socket;
    socket.connectToServer(socketPath);
    if (!socket.waitForConnected(timeoutMs))
        return HandOver::NoEditor;
    std::error_code error;
    const std::string absolute = std::filesystem::absolute(NativePath(path), error).native();
    socket.write(QByteArray(absolute.data(), static_cast<qsizetype>(absolute.size())) + '\0');
    if (!socket.waitForBytesWritten(timeoutMs))
        return HandOver::NoEditor;
    while (!socket.canReadLine()) {
        if (!socket.waitForReadyRead(timeoutMs))
            return HandOver::NoEditor;
    }
    const QByteArray answer = socket.readLine(16).trimmed();
    return answer == "ok" ? HandOver::Taken : answer == "refused" ? HandOver::Refused : HandOver::NoEditor;
}
