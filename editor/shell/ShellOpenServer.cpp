#include "ShellOpenServer.h"

#include "OpenLock.h"
#include "QtText.h"

#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTimer>

#include <sys/socket.h>
#include <unistd.h>

namespace {

// Longer than any path the system takes, with room for the newline.
constexpr qint64 kMaxRequestBytes = 8192;

} // namespace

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

bool CShellOpenServer::Listen()
{
    const QString path = SocketPath();
    if (path.isEmpty())
        return false;
    if (!m_pServer) {
        m_pServer = new QLocalServer(this);
        m_pServer->setSocketOptions(QLocalServer::UserAccessOption);
        connect(m_pServer, &QLocalServer::newConnection, this, &CShellOpenServer::OnNewConnection);
    }
    if (m_pServer->isListening())
        return true;
    if (m_pServer->listen(path))
        return true;
    // A socket file of an editor that is gone: nobody answers on it.
    if (m_pServer->serverError() == QAbstractSocket::AddressInUseError) {
        QLocalSocket probe;
        probe.connectToServer(path);
        if (probe.waitForConnected(500))
            return false;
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

void CShellOpenServer::OnReadyRead(QLocalSocket* socket)
{
    if (!socket->canReadLine()) {
        if (socket->bytesAvailable() > kMaxRequestBytes)
            socket->abort();
        return;
    }
    const QByteArray line = socket->readLine(kMaxRequestBytes).trimmed();
    const QString path = QString::fromUtf8(line);
    if (path.isEmpty() || !QDir::isAbsolutePath(path)) {
        socket->abort();
        return;
    }
    socket->write("ok\n");
    socket->flush();
    socket->disconnectFromServer();
    // The open runs from the event loop, not inside the socket's signal:
    // it may ask the user before closing the open project.
    QTimer::singleShot(0, this, [this, path] { emit openRequested(path); });
}

bool CShellOpenServer::SendToRunningEditor(const QString& path, int timeoutMs)
{
    const QString socketPath = SocketPath();
    if (socketPath.isEmpty())
        return false;
    QLocalSocket socket;
    socket.connectToServer(socketPath);
    if (!socket.waitForConnected(timeoutMs))
        return false;
    socket.write(QFileInfo(path).absoluteFilePath().toUtf8() + '\n');
    if (!socket.waitForBytesWritten(timeoutMs))
        return false;
    while (!socket.canReadLine()) {
        if (!socket.waitForReadyRead(timeoutMs))
            return false;
    }
    return socket.readLine(16).trimmed() == "ok";
}
