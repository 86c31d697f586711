// The project open lock: one name per file however it is spelled or linked,
// two files never one, refused while another process holds it, free once
// that process is gone, never handed to the programs the editor starts, only
// in a private folder, and no file left once released.
#include "EditorTestSupport.h"
#include "OpenLock.h"
#include "QtProcessRunner.h"
#include "QtText.h"
#include "ScopedEnv.h"
#include "StubProgramFolder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <optional>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

CString Text(const QString& text)
{
    return FromQString(text);
}

// Another spelling of the same path: every separator doubled.
QString Respelled(QString path)
{
    return path.replace(QLatin1Char('/'), QStringLiteral("//"));
}

// A child process that takes the lock on `path` and keeps it until killed.
class LockHolder {
public:
    LockHolder(const CString& folder, const CString& path)
    {
        int channel[2];
        if (::pipe(channel) != 0)
            return;
        m_pid = ::fork();
        if (m_pid == 0) {
            ::close(channel[0]);
            COpenLock lock(folder);
            const char reply = lock.Acquire(path) == COpenLock::Result::Acquired ? 'y' : 'n';
            if (::write(channel[1], &reply, 1) != 1)
                ::_exit(2);
            for (;;)
                ::pause();
        }
        ::close(channel[1]);
        char reply = 0;
        m_holding = m_pid > 0 && ::read(channel[0], &reply, 1) == 1 && reply == 'y';
        ::close(channel[0]);
    }
    ~LockHolder() { Kill(); }

    bool Holding() const { return m_holding; }
    void Kill()
    {
        if (m_pid <= 0)
            return;
        ::kill(m_pid, SIGKILL);
        ::waitpid(m_pid, nullptr, 0);
        m_pid = -1;
    }

private:
    pid_t m_pid = -1;
    bool m_holding = false;
};


} // namespace

class OpenLockTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_dir;

    QString LockFolder() const { return m_dir.filePath(QStringLiteral("locks")); }
    // A project file (made when missing).
    QString Project(const QString& name) const
    {
        const QString path = m_dir.filePath(QStringLiteral("projects/") + name);
        QFile file(path);
        if (!file.exists() && file.open(QIODevice::WriteOnly))
            file.close();
        return path;
    }
    static int Entries(const QString& folder)
    {
        return static_cast<int>(QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System).size());
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QVERIFY(QDir(m_dir.path()).mkpath(QStringLiteral("projects/sub")));
        QVERIFY(QDir(m_dir.path()).mkpath(QStringLiteral("real")));
        QVERIFY(QFile::link(m_dir.filePath(QStringLiteral("real")), m_dir.filePath(QStringLiteral("projects/link"))));
        // The last is a file beside the projects folder: its backslash is
        // part of its name.
        for (const char* name : {"projects/plant.ZVX", "projects/Plant.zvx", "projects/plant2.ZVX",
                                 "projects/sub/plant.ZVX", "real/plant.ZVX", "projects\\plant.ZVX"}) {
            QFile file(m_dir.filePath(QString::fromUtf8(name)));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        QCOMPARE(::link(QFile::encodeName(m_dir.filePath(QStringLiteral("projects/plant.ZVX"))).constData(),
                        QFile::encodeName(m_dir.filePath(QStringLiteral("real/hard.ZVX"))).constData()),
                 0);
    }

    // Spellings of one file (and its hard links) give one lock name; other
    // files another, however alike their names are.
    void SpellingsOfOneFileGiveOneName_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<bool>("same");
        const QString base = m_dir.filePath(QStringLiteral("projects"));
        QTest::newRow("doubled separators") << base + "/plant.ZVX" << Respelled(base + "/plant.ZVX") << true;
        QTest::newRow("hard link") << m_dir.filePath("real/hard.ZVX") << base + "/plant.ZVX" << true;
        QTest::newRow("dot dot") << base + "/sub/../plant.ZVX" << base + "/plant.ZVX" << true;
        QTest::newRow("dot and double slash") << base + "/./sub//plant.ZVX" << base + "/sub/plant.ZVX" << true;
        QTest::newRow("through a link") << base + "/link/plant.ZVX" << m_dir.filePath("real/plant.ZVX") << true;
        QTest::newRow("relative to the current folder") << "plant.ZVX" << base + "/plant.ZVX" << true;
        QTest::newRow("other file") << base + "/plant.ZVX" << base + "/plant2.ZVX" << false;
        QTest::newRow("other folder") << base + "/plant.ZVX" << base + "/sub/plant.ZVX" << false;
        QTest::newRow("name differing in case") << base + "/Plant.zvx" << base + "/plant.ZVX" << false;
        QTest::newRow("a backslash is part of a name") << base + "\\plant.ZVX" << base + "/plant.ZVX" << false;
    }
    void SpellingsOfOneFileGiveOneName()
    {
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(bool, same);
        const QString previous = QDir::currentPath();
        QVERIFY(QDir::setCurrent(m_dir.filePath(QStringLiteral("projects"))));
        const CString a = OpenLockName(Text(first));
        const CString b = OpenLockName(Text(second));
        const bool sameFile = IsSameFile(Text(first), Text(second));
        QDir::setCurrent(previous);
        QVERIFY(!a.IsEmpty() && !b.IsEmpty());
        QCOMPARE(a == b, same);
        QCOMPARE(sameFile, same);
    }

    // A file that is not there has no lock; the reason names it.
    void MissingFileHasNoLock()
    {
        COpenLock lock(Text(LockFolder()));
        const QString missing = m_dir.filePath(QStringLiteral("projects/missing.ZVX"));
        QCOMPARE(lock.Acquire(Text(missing)), COpenLock::Result::NoFile);
        QVERIFY(!lock.IsHeld());
        QVERIFY(ToQString(lock.Error()).contains(missing));
        // A name differing only in case is another file, missing here.
        QCOMPARE(lock.Acquire(Text(m_dir.filePath(QStringLiteral("projects/PLANT2.zvx")))), COpenLock::Result::NoFile);
    }

    // Held by another process: refused under any spelling; free once that
    // process has been killed.
    void HeldByAnotherProcessUntilItDies()
    {
        const QString path = Project(QStringLiteral("plant.ZVX"));
        LockHolder holder(Text(LockFolder()), Text(path));
        QVERIFY(holder.Holding());
        for (const QString& spelling : {path, Respelled(path), m_dir.filePath(QStringLiteral("real/hard.ZVX"))}) {
            COpenLock lock(Text(LockFolder()));
            QCOMPARE(lock.Acquire(Text(spelling)), COpenLock::Result::HeldElsewhere);
            QVERIFY(!lock.IsHeld());
        }
        // Another project stays free meanwhile, the one whose name differs
        // only in case too.
        for (const QString& name : {QStringLiteral("other.ZVX"), QStringLiteral("Plant.zvx")}) {
            COpenLock other(Text(LockFolder()));
            QCOMPARE(other.Acquire(Text(Project(name))), COpenLock::Result::Acquired);
        }

        holder.Kill();
        COpenLock lock(Text(LockFolder()));
        QCOMPARE(lock.Acquire(Text(Respelled(path))), COpenLock::Result::Acquired);
        QVERIFY(lock.IsHeld());
    }

    // Two editors in one process are kept apart too; releasing frees it.
    void ReleaseFreesTheLock()
    {
        const QString path = Project(QStringLiteral("one.ZVX"));
        COpenLock first(Text(LockFolder()));
        COpenLock second(Text(LockFolder()));
        QCOMPARE(first.Acquire(Text(path)), COpenLock::Result::Acquired);
        QCOMPARE(second.Acquire(Text(Respelled(path))), COpenLock::Result::HeldElsewhere);
        first.Release();
        QVERIFY(!first.IsHeld());
        QCOMPARE(second.Acquire(Text(path)), COpenLock::Result::Acquired);
        {
            COpenLock third(Text(LockFolder()));
            QCOMPARE(third.Acquire(Text(Project(QStringLiteral("scoped.ZVX")))), COpenLock::Result::Acquired);
        }
        // Gone with its object.
        QCOMPARE(first.Acquire(Text(Project(QStringLiteral("scoped.ZVX")))), COpenLock::Result::Acquired);
    }

    // Taking another project's lock moves the lock; a refused one keeps the
    // old; the same project again stays held.
    void MovingTheLock()
    {
        const QString a = Project(QStringLiteral("move-a.ZVX"));
        const QString b = Project(QStringLiteral("move-b.ZVX"));
        const QString c = Project(QStringLiteral("move-c.ZVX"));
        COpenLock editor(Text(LockFolder()));
        COpenLock elsewhere(Text(LockFolder()));
        COpenLock probe(Text(LockFolder()));
        QCOMPARE(editor.Acquire(Text(a)), COpenLock::Result::Acquired);
        QCOMPARE(editor.Acquire(Text(Respelled(a))), COpenLock::Result::Acquired);
        QVERIFY(editor.IsHeld());
        QCOMPARE(probe.Acquire(Text(a)), COpenLock::Result::HeldElsewhere);

        QCOMPARE(elsewhere.Acquire(Text(c)), COpenLock::Result::Acquired);
        QCOMPARE(editor.Acquire(Text(c)), COpenLock::Result::HeldElsewhere);
        QCOMPARE(editor.HeldName(), OpenLockName(Text(a)));
        QCOMPARE(probe.Acquire(Text(a)), COpenLock::Result::HeldElsewhere);

        QCOMPARE(editor.Acquire(Text(b)), COpenLock::Result::Acquired);
        QCOMPARE(editor.HeldName(), OpenLockName(Text(b)));
        QCOMPARE(probe.Acquire(Text(a)), COpenLock::Result::Acquired);
    }

    // A program started while the lock is held does not keep it after the
    // editor lets go.
    void StartedProgramsDoNotInheritTheLock()
    {
        CStubProgramFolder folder;
        QVERIFY(folder.Install(QStringLiteral("QWGui")));
        std::optional<ScopedEnv> sleep(std::in_place, "KQ_STUB_SLEEP_MS", QByteArray("1500"));
        const QString path = Project(QStringLiteral("simulated.ZVX"));
        COpenLock editor(Text(LockFolder()));
        QCOMPARE(editor.Acquire(Text(path)), COpenLock::Result::Acquired);
        CQtProcessRunner runner;
        const bool started = runner.StartDetached(Text(folder.Path() + QStringLiteral("/QWGui")), {u"1"});
        sleep.reset();
        QVERIFY(started);
        editor.Release();
        COpenLock next(Text(LockFolder()));
        QCOMPARE(next.Acquire(Text(path)), COpenLock::Result::Acquired);
        QVERIFY(folder.WaitForRuns(1));
    }

    // Lock files live only in a folder that is this user's alone.
    void PrivateFolderRule_data()
    {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<bool>("usable");
        QTest::newRow("made fresh") << "none" << true;
        QTest::newRow("private folder") << "0700" << true;
        QTest::newRow("open to the group") << "0750" << false;
        QTest::newRow("open to all") << "0777" << false;
        QTest::newRow("link to a private folder") << "link" << false;
        QTest::newRow("a file") << "file" << false;
        QTest::newRow("parent missing") << "orphan" << false;
    }
    void PrivateFolderRule()
    {
        QFETCH(QString, setup);
        QFETCH(bool, usable);
        QTemporaryDir dir;
        QString folder = dir.filePath(QStringLiteral("locks"));
        if (setup.startsWith(QLatin1Char('0'))) {
            QVERIFY(QDir().mkdir(folder));
            QCOMPARE(::chmod(QFile::encodeName(folder).constData(), setup.toUInt(nullptr, 8)), 0);
        } else if (setup == QLatin1String("link")) {
            QVERIFY(QDir().mkdir(dir.filePath(QStringLiteral("target"))));
            QCOMPARE(::chmod(QFile::encodeName(dir.filePath(QStringLiteral("target"))).constData(), 0700), 0);
            QVERIFY(QFile::link(dir.filePath(QStringLiteral("target")), folder));
        } else if (setup == QLatin1String("file")) {
            QFile file(folder);
            QVERIFY(file.open(QIODevice::WriteOnly));
        } else if (setup == QLatin1String("orphan")) {
            folder = dir.filePath(QStringLiteral("missing/locks"));
        }
        CString error;
        QCOMPARE(EnsurePrivateFolder(Text(folder), error), usable);
        QCOMPARE(error.IsEmpty(), usable);
        COpenLock lock(Text(folder));
        const COpenLock::Result result = lock.Acquire(Text(Project(QStringLiteral("private.ZVX"))));
        QCOMPARE(result, usable ? COpenLock::Result::Acquired : COpenLock::Result::Unavailable);
        QCOMPARE(lock.Error().IsEmpty(), usable);
        if (setup == QLatin1String("none")) {
            struct stat info {};
            QCOMPARE(::stat(QFile::encodeName(folder).constData(), &info), 0);
            QCOMPARE(info.st_mode & 0777, 0700u);
        }
    }

    // Released, a lock leaves no file, whether its holder let go or ended;
    // a lock file left by a holder that was killed is taken over.
    void ReleasedLockLeavesNoFile()
    {
        QTemporaryDir dir;
        const CString folder = Text(dir.filePath(QStringLiteral("locks")));
        const QString path = Project(QStringLiteral("tidy.ZVX"));
        {
            COpenLock lock(folder);
            QCOMPARE(lock.Acquire(Text(path)), COpenLock::Result::Acquired);
            QCOMPARE(Entries(ToQString(folder)), 1);
            lock.Release();
            QCOMPARE(Entries(ToQString(folder)), 0);
            QCOMPARE(lock.Acquire(Text(path)), COpenLock::Result::Acquired);
            // Moved to another project: the first one's file goes.
            QCOMPARE(lock.Acquire(Text(Project(QStringLiteral("tidy2.ZVX")))), COpenLock::Result::Acquired);
            QCOMPARE(Entries(ToQString(folder)), 1);
        }
        QCOMPARE(Entries(ToQString(folder)), 0);
        LockHolder holder(folder, Text(path));
        QVERIFY(holder.Holding());
        holder.Kill();
        QCOMPARE(Entries(ToQString(folder)), 1);
        COpenLock next(folder);
        QCOMPARE(next.Acquire(Text(path)), COpenLock::Result::Acquired);
        next.Release();
        QCOMPARE(Entries(ToQString(folder)), 0);
    }

    // A project saved anew is a new file: the holder takes the lock again
    // on it, and the file is then refused to others.
    void ASavedProjectIsLockedAgain()
    {
        const QString path = Project(QStringLiteral("saved.ZVX"));
        COpenLock editor(Text(LockFolder()));
        QCOMPARE(editor.Acquire(Text(path)), COpenLock::Result::Acquired);
        QVERIFY(editor.Holds(Text(path)));
        const QString fresh = Project(QStringLiteral("saved.tmp"));
        QCOMPARE(::rename(QFile::encodeName(fresh).constData(), QFile::encodeName(path).constData()), 0);
        QVERIFY(!editor.Holds(Text(path)));
        QCOMPARE(editor.Acquire(Text(path)), COpenLock::Result::Acquired);
        QVERIFY(editor.Holds(Text(path)));
        COpenLock other(Text(LockFolder()));
        QCOMPARE(other.Acquire(Text(path)), COpenLock::Result::HeldElsewhere);
    }

    // The runtime folder when it is set and safe, else a private folder in
    // the user's cache folder: never a name in /tmp that another user could
    // make first. A lock folder of another user is never used.
    void DefaultFolderPrefersASafeRuntimeFolder_data()
    {
        QTest::addColumn<QString>("runtime");
        QTest::addColumn<bool>("usesRuntime");
        QTest::newRow("private runtime folder") << "0700" << true;
        QTest::newRow("unset") << "unset" << false;
        QTest::newRow("empty") << "empty" << false;
        QTest::newRow("relative") << "relative" << false;
        QTest::newRow("writable by others") << "0777" << false;
        QTest::newRow("lock folder open to others") << "locks 0777" << false;
        QTest::newRow("lock folder of another user") << "locks nobody" << false;
    }
    void DefaultFolderPrefersASafeRuntimeFolder()
    {
        QFETCH(QString, runtime);
        QFETCH(bool, usesRuntime);
        if (runtime.endsWith(QLatin1String("nobody")) && ::getuid() != 0)
            QSKIP("only root can give a folder to another user");
        QTemporaryDir dir;
        const QString folder = dir.filePath(QStringLiteral("run"));
        QByteArray value;
        if (runtime.startsWith(QLatin1Char('0')) || runtime.startsWith(QLatin1String("locks"))) {
            QVERIFY(QDir().mkdir(folder));
            QCOMPARE(::chmod(QFile::encodeName(folder).constData(), runtime.startsWith(QLatin1Char('0'))
                                                                         ? runtime.toUInt(nullptr, 8)
                                                                         : 0700),
                     0);
            value = QFile::encodeName(folder);
        } else if (runtime == QLatin1String("relative")) {
            value = "run";
        }
        if (runtime.startsWith(QLatin1String("locks"))) {
            // Made first by someone else, in the runtime folder.
            const QByteArray locks = QFile::encodeName(folder + QStringLiteral("/kqconfig-locks"));
            QCOMPARE(::mkdir(locks.constData(), 0700), 0);
            if (runtime.endsWith(QLatin1String("nobody")))
                QCOMPARE(::chown(locks.constData(), 65534, 65534), 0);
            else
                QCOMPARE(::chmod(locks.constData(), 0777), 0);
        }
        const QString home = dir.filePath(QStringLiteral("home"));
        QVERIFY(QDir().mkdir(home));
        const ScopedEnv homeEnv("HOME", QFile::encodeName(home));
        const ScopedEnv cacheEnv("XDG_CACHE_HOME", std::nullopt);
        const ScopedEnv env("XDG_RUNTIME_DIR", runtime == QLatin1String("unset") ? std::nullopt : std::optional(value));
        CString error;
        const QString chosen = ToQString(DefaultOpenLockFolder(error));
        QVERIFY2(error.IsEmpty(), qPrintable(ToQString(error)));
        const QString expected = usesRuntime ? folder + QStringLiteral("/kqconfig-locks")
                                             : home + QStringLiteral("/.cache/KQconfig/locks");
        QCOMPARE(chosen, expected);
        struct stat info {};
        QCOMPARE(::stat(QFile::encodeName(chosen).constData(), &info), 0);
        QCOMPARE(info.st_mode & 0777, 0700u);
        QCOMPARE(info.st_uid, ::getuid());
        COpenLock lock;
        QCOMPARE(lock.Acquire(Text(Project(QStringLiteral("default.ZVX")))), COpenLock::Result::Acquired);
        QCOMPARE(Entries(chosen), 1);
    }

    // A cache lock folder that is not the user's alone: no lock, and the
    // reason says why (the editor then warns that the project is unlocked).
    void ForeignCacheLockFolderIsRefused()
    {
        QTemporaryDir dir;
        const QString locks = dir.filePath(QStringLiteral("cache/KQconfig/locks"));
        QVERIFY(QDir().mkpath(locks));
        QCOMPARE(::chmod(QFile::encodeName(locks).constData(), 0777), 0);
        const ScopedEnv cacheEnv("XDG_CACHE_HOME", QFile::encodeName(dir.filePath(QStringLiteral("cache"))));
        const ScopedEnv env("XDG_RUNTIME_DIR", std::nullopt);
        CString error;
        QVERIFY(DefaultOpenLockFolder(error).IsEmpty());
        QVERIFY(ToQString(error).contains(locks));
        COpenLock lock;
        QCOMPARE(lock.Acquire(Text(Project(QStringLiteral("default.ZVX")))), COpenLock::Result::Unavailable);
        QCOMPARE(Entries(locks), 0);
    }
};

QTEST_GUILESS_MAIN(OpenLockTest)
#include "OpenLockTest.moc"
