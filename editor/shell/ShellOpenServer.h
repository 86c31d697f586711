// Opening a project from the desktop into the editor that is already
// running: the first editor of a user listens on a local socket in the
// user's private folder (the folder of the project open locks, closed to
// other users), named after the user id. `KQconfig --shell-open PATH` first
// offers the path there; when an editor takes it, it opens the project and
// the second process ends; when none answers, the second process becomes
// the editor itself.
//
// A request is the absolute path's bytes ended by one NUL byte, at most
// kMaxRequestBytes in all: a file name may hold any other byte, a newline
// included, and is taken whole. The editor answers once it has checked the
// request: "ok\n" when it opens the project, "refused\n" when it does not
// (a malformed request: too long, not absolute, or with bytes after its
// NUL that arrived together with it; a file the open's checks refuse, and
// the editor has told its user why). The request is read as soon as its
// NUL arrives; bytes sent after that are never read.
// Connections from another user are refused.
#pragma once

#include "CString.h"

#include <QObject>
#include <QString>

#include <functional>

class QLocalServer;
class QLocalSocket;

class CShellOpenServer : public QObject {
    Q_OBJECT

public:
    // Longer than any path the system takes, with room for the NUL.
    static constexpr qint64 kMaxRequestBytes = 8192;

    // What the running editor does with a request: checks the absolute
    // `path` at once and answers whether it takes it.
    using OpenHandler = std::function<bool(const CString& path)>;

    explicit CShellOpenServer(QObject* parent = nullptr);
    ~CShellOpenServer() override;

    // The socket of this user; empty (with `error`) when the user has no
    // private folder for it.
    static QString SocketPath(QString* error = nullptr);

    void SetOpenHandler(OpenHandler handler) { m_handler = std::move(handler); }

    // Starts listening unless another editor of the user answers on the
    // socket, which then stays its own; a socket left behind by an editor
    // that ended is replaced. False when it does not listen.
    bool Listen();

    enum class HandOver { Taken, Refused, NoEditor };
    // Offers `path` (made absolute) to the running editor.
    static HandOver SendToRunningEditor(const CString& path, int timeoutMs = 5000);

private:
    void OnNewConnection();
    void OnReadyRead(QLocalSocket* socket);
    static void Answer(QLocalSocket* socket, bool taken);

    QLocalServer* m_pServer = nullptr;
    OpenHandler m_handler;
};

// True when the process at the other end of the connected local socket
// `descriptor` runs as this process's user.
bool IsPeerSameUser(qintptr descriptor);
