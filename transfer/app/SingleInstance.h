// One running transfer tool per user. The running instance holds an
// exclusive lock on a file beside its socket and listens on a local socket,
// both in a private folder of the user (never a fixed name in a shared
// folder, which another user could take first). The lock decides: of two
// tools started at the same moment exactly one gets it, and the system
// releases it when that process ends, however it ends. A later start finds
// the lock taken, tells the user, and asks the running one to come to the
// front by sending the program's marker over the socket; the running
// instance raises its window only for a request that carries the marker.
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
    ~CSingleInstance() override;

    // "QW7400Transfer-<uid>" in the user's runtime folder when that is the
    // user's own and closed to others; else in <cache>/KQconfig/locks, made
    // 0700 and checked the same way (its parent the user's own, writable by
    // nobody else). Empty, with `problem` set, when neither can be had: the
    // check is then off, and the caller says so.
    static QString DefaultServerPath(QString* problem = nullptr);

    // True when another instance of this user is running (or starting):
    // its lock is taken. Otherwise this instance takes the lock.
    bool FindRunning();
    // Asks the running instance found by FindRunning to come to the front
    // (waiting a little for one that is still starting to listen).
    bool RaiseRunning();
    // Becomes the running instance: takes the lock when FindRunning has not,
    // and listens. A socket file left behind by an instance that ended
    // without cleaning up is replaced. False when another instance holds
    // the lock.
    bool Listen();

signals:
    // A later start asked this instance to come to the front.
    void raiseRequested();

private:
    void OnNewConnection();
    // Takes the lock unless it is held already; false when another
    // instance holds it.
    bool TakeLock();

    QString m_serverPath;
    int m_nLockFd = -1; // open while this instance holds the lock
    QLocalSocket m_client;
    QLocalServer m_server;
};

// What a start does when another instance runs: the message
// "不能同时打开多个QW7400Transfer", then the running one comes to the front.
// False when no other instance runs.
bool RefuseSecondInstance(CSingleInstance& instance);
