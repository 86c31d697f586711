/*
 * Locates the build and source folders through environment variables and gives tests files,
 * screenshots and an opened sample project from them. Both folders fall back to ".", the current
 * folder, so relative results then depend on where the process stands.
 */
#include "EditorTestSupport.h"

#include "ProjectProcedures.h"
#include "QtText.h"

#include <QDir>
#include <QFile>
#include <QPixmap>

#include <cstdlib>

QString BuildDir()
{
    const char* dir = std::getenv("KQ_BUILD_DIR");
    return QString::fromLocal8Bit(dir ? dir : ".");
}

QString SourceDir()
{
    const char* dir = std::getenv("KQ_SOURCE_DIR");
    return QString::fromLocal8Bit(dir ? dir : ".");
}

QString CopySampleProject(const QString& folder, const QString& fileName)
{
    QDir().mkpath(folder);
    const QString path = folder + QLatin1Char('/') + fileName;
    // QFile::copy does not overwrite: a file already at the target stays as it was.
    QFile::copy(SourceDir() + QStringLiteral("/samples/demo.ZVX"), path);
    QFile::copy(SourceDir() + QStringLiteral("/samples/logo.bmp"), folder + QStringLiteral("/logo.bmp"));
    return path;
}

QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString SaveScreenshot(QWidget& widget, const QString& name)
{
    const QString folder = BuildDir() + QStringLiteral("/screenshots");
    if (!QDir().mkpath(folder))
        return QString();
    const QString path = folder + QLatin1Char('/') + name + QStringLiteral(".png");
    return widget.grab().save(path, "PNG") ? path : QString();
}

bool OpenSampleProject(CKQ820Doc& doc, CString& error)
{
    // Remembered before opening and put back whether or not it succeeded, since relative paths,
    // including the "." fallbacks, resolve against it.
    const QString before = QDir::currentPath();
    const bool opened = OpenAndPublish(doc, FromQString(SourceDir() + QStringLiteral("/samples/demo.ZVX")), error);
    QDir::setCurrent(before);
    return opened;
}
