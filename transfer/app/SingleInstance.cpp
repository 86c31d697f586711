#include "SingleInstance.h"

#include "Messages.h"

#include <QDir>
#include <QStandardPaths>

#include <unistd.h>

namespace {

constexpr int kConnectTimeoutMs = 1000;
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

QString CSingleInstance::DefaultServerPath()
{
    // Qt gives the runtime folder only when it belongs to this user and is
    // private to it.
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        return QString();
    return QDir(folder).filePath(QStringLiteral("QW7400Transfer-%1").arg(static_cast<qulonglong>(getuid())));
}

bool CSingleInstance::FindRunning()
{
    if (m_serverPath.isEmpty())
        return false;
    m_client.abort();
    m_client.connectToServer(m_serverPath);
    return m_client.waitForConnected(kConnectTimeoutMs);
}

bool CSingleInstance::RaiseRunning()
{
    if (m_client.state() != QLocalSocket::ConnectedState)
        return false;
    m_client.write(MarkerBytes());
    const bool sent = m_client.waitForBytesWritten(kConnectTimeoutMs);
    m_client.disconnectFromServer();
    return sent;
}

bool CSingleInstance::Listen()
{
    if (m_serverPath.isEmpty())
        return false;
    m_server.setSocketOptions(QLocalServer::UserAccessOption);
    if (m_server.listen(m_serverPath))
        return true;
    // Nobody answered there (FindRunning came first): a leftover.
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
