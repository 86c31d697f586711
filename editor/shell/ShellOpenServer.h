// Opening a project from the desktop into the editor that is already
// running: the first editor of a user listens on a local socket in the
// user's private runtime folder (the folder of the project open locks,
// closed to other users), named after the user id. `KQconfig --shell-open
// PATH` first offers the path there; when an editor answers, it opens the
// project and the second process ends; when none answers, the second
// process becomes the editor itself.
//
// A request is one line: the absolute path in UTF-8 and '\n'. The editor
// answers "ok\n" once it has taken the request. Connections from another
// user are refused; a request longer than a path can be is dropped.
#pragma once

#include <QObject>
#include <QString>

class QLocalServer;
class QLocalSocket;

class CShellOpenServer : public QObject {
    Q_OBJECT

public:
    explicit CShellOpenServer(QObject* parent = nullptr);
    ~CShellOpenServer() override;

    // The socket of this user; empty (with `error`) when the user has no
    // private folder for it.
    static QString SocketPath(QString* error = nullptr);

    // Starts listening (a socket left behind by an editor that ended is
    // replaced). False when it cannot.
    bool Listen();

    // Offers `path` to the running editor; true when one took it.
    static bool SendToRunningEditor(const QString& path, int timeoutMs = 5000);

signals:
    // A request of this user's editor process; `path` is absolute.
    void openRequested(const QString& path);

private:
    void OnNewConnection();
    void OnReadyRead(QLocalSocket* socket);

    QLocalServer* m_pServer = nullptr;
};

// True when the process at the other end of the connected local socket
// `descriptor` runs as this process's user.
bool IsPeerSameUser(qintptr descriptor);
