// One running transfer tool per user. The running instance listens on a
// local socket in the user's private runtime folder (never a fixed name in
// a shared folder, which another user could take first). A later start
// finds it there, tells the user, and asks it to come to the front by
// sending the program's marker; the running instance raises its window
// only for a request that carries the marker.
#pragma once

#include <QLocalServer>
#include <QLocalSocket>
#include <QObject>
#include <QString>

#include <cstdint>

class CSingleInstance : public QObject {
    Q_OBJECT
public:
    // The marker a raise request carries.
    static constexpr uint32_t kMarker = 0x4B513734;

    // `serverPath`: where the running instance listens; empty turns the
    // check off (no private folder could be found).
    explicit CSingleInstance(const QString& serverPath, QObject* parent = nullptr);

    // "QW7400Transfer-<uid>" in the user's runtime folder; empty when there
    // is no runtime folder owned by the user.
    static QString DefaultServerPath();

    // True when another instance of this user is running.
    bool FindRunning();
    // Asks the running instance found by FindRunning to come to the front.
    bool RaiseRunning();
    // Becomes the running instance. A socket file left behind by an
    // instance that ended without cleaning up is replaced.
    bool Listen();

signals:
    // A later start asked this instance to come to the front.
    void raiseRequested();

private:
    void OnNewConnection();

    QString m_serverPath;
    QLocalSocket m_client;
    QLocalServer m_server;
};

// What a start does when another instance runs: the message
// "不能同时打开多个QW7400Transfer", then the running one comes to the front.
// False when no other instance runs.
bool RefuseSecondInstance(CSingleInstance& instance);
