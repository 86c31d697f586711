// Sets (or, with no value, removes) an environment variable for one scope
// and puts back what was there before.
#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtGlobal>

#include <optional>

class ScopedEnv {
public:
    ScopedEnv(const char* name, const std::optional<QByteArray>& value)
        : m_name(name), m_had(qEnvironmentVariableIsSet(name)), m_old(qgetenv(name))
    {
        if (value)
            qputenv(name, *value);
        else
            qunsetenv(name);
    }
    ~ScopedEnv()
    {
        if (m_had)
            qputenv(m_name, m_old);
        else
            qunsetenv(m_name);
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* m_name;
    bool m_had;
    QByteArray m_old;
};

// Makes `folder` the current folder for one scope and puts back the one
// before, also when a failed check leaves the scope early.
class ScopedCurrentFolder {
public:
    explicit ScopedCurrentFolder(const QString& folder) { QDir::setCurrent(folder); }
    ~ScopedCurrentFolder() { QDir::setCurrent(m_old); }
    ScopedCurrentFolder(const ScopedCurrentFolder&) = delete;
    ScopedCurrentFolder& operator=(const ScopedCurrentFolder&) = delete;

private:
    QString m_old = QDir::currentPath();
};

// A runtime folder of the test run's own (owner-only, as the locks demand),
// named by XDG_RUNTIME_DIR while it lives: the project locks and the
// hand-over socket go there.
class ScopedRuntimeFolder {
public:
    ScopedRuntimeFolder()
    {
        QFile::setPermissions(m_folder.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    bool IsValid() const { return m_folder.isValid(); }
    QString Path() const { return m_folder.path(); }

private:
    QTemporaryDir m_folder;
    ScopedEnv m_env{"XDG_RUNTIME_DIR", QFile::encodeName(m_folder.path())};
};
