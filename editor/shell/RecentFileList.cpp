#include "RecentFileList.h"

#include "FileReader.h"
#include "QtText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

#include <algorithm>
#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString kGroup = QStringLiteral("Recent File List");

// Four paths and their keys; a larger file is not this program's.
constexpr size_t kMaxSettingsFileBytes = size_t{1} << 20;

// Empty when QSettings may read the file: it is missing (QSettings makes
// it) or a regular file of a sensible size. QSettings itself would wait
// for ever on a named pipe and read a huge file whole, line by line.
CString SettingsFileProblem(const QString& file)
{
    if (!QFileInfo::exists(file))
        return CString();
    CFileReader reader;
    CString error;
    return reader.Open(FromQString(file), error, kMaxSettingsFileBytes) ? CString() : error;
}

QString KeyOf(int index)
{
    return QStringLiteral("File%1").arg(index + 1);
}

CString AbsolutePath(const CString& path)
{
    return FromQString(QDir::cleanPath(QFileInfo(ToQString(path)).absoluteFilePath()));
}

// A path is kept as its text when its name is UTF-8, as it always was; a
// name with other bytes is kept as those bytes (a byte array in the
// settings file), which a text would replace.
QVariant StoredValue(const CString& path)
{
    const std::string bytes = path.ToFileName();
    if (CString::FromUtf8(bytes) == path)
        return ToQString(path);
    return QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

CString StoredPath(const QVariant& value)
{
    if (value.typeId() == QMetaType::QByteArray) {
        const QByteArray bytes = value.toByteArray();
        return CString::FromFileName(std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
    }
    return FromQString(value.toString());
}

} // namespace

CRecentFileList::CRecentFileList(QString settingsFile)
    : m_file(settingsFile.isEmpty() ? DefaultSettingsFile() : std::move(settingsFile))
{
    Load();
}

QString CRecentFileList::DefaultSettingsFile()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
           + QStringLiteral("/KQconfig/KQconfig.conf");
}

void CRecentFileList::Add(const CString& path)
{
    if (path.IsEmpty())
        return;
    const CString absolute = AbsolutePath(path);
    std::erase(m_entries, absolute);
    m_entries.insert(m_entries.begin(), absolute);
    if (m_entries.size() > static_cast<size_t>(kSize))
        m_entries.resize(kSize);
    Save();
}

void CRecentFileList::Remove(const CString& path)
{
    const auto before = m_entries.size();
    std::erase(m_entries, AbsolutePath(path));
    if (m_entries.size() != before)
        Save();
}

CString CRecentFileList::Entry(int index) const
{
    return index >= 0 && index < Count() ? m_entries[static_cast<size_t>(index)] : CString();
}

QString CRecentFileList::MenuText(int index) const
{
    // A byte of the name that is not UTF-8 is shown as a stand-in.
    QString path = ToQString(Entry(index).ForDisplay());
    if (path.size() > kDisplayLength) {
        const int keep = (kDisplayLength - 3) / 2;
        path = path.left(keep) + QStringLiteral("...") + path.right(kDisplayLength - 3 - keep);
    }
    // A '&' in a file name is shown, not taken as a mnemonic.
    path.replace(QLatin1Char('&'), QStringLiteral("&&"));
    return QStringLiteral("&%1 %2").arg(index + 1).arg(path);
}

void CRecentFileList::Load()
{
    m_entries.clear();
    m_problem = SettingsFileProblem(m_file);
    if (!m_problem.IsEmpty()) {
        std::fprintf(stderr, "%s; the recent-file list is not kept\n", m_problem.ToUtf8().c_str());
        return;
    }
    QSettings settings(m_file, QSettings::IniFormat);
    settings.beginGroup(kGroup);
    for (int i = 0; i < kSize; ++i) {
        const CString path = StoredPath(settings.value(KeyOf(i)));
        if (path.IsEmpty())
            continue;
        if (std::find(m_entries.begin(), m_entries.end(), path) == m_entries.end())
            m_entries.push_back(path);
    }
}

void CRecentFileList::Save() const
{
    if (!m_problem.IsEmpty() || !SettingsFileProblem(m_file).IsEmpty())
        return;
    // A link in the settings file's place is replaced by the file, never
    // written through.
    const QByteArray native = QFile::encodeName(m_file);
    struct stat info {};
    if (::lstat(native.constData(), &info) == 0 && S_ISLNK(info.st_mode) && ::unlink(native.constData()) != 0)
        return;
    QSettings settings(m_file, QSettings::IniFormat);
    settings.beginGroup(kGroup);
    for (int i = 0; i < kSize; ++i) {
        if (i < Count())
            settings.setValue(KeyOf(i), StoredValue(m_entries[static_cast<size_t>(i)]));
        else
            settings.remove(KeyOf(i));
    }
    settings.endGroup();
    settings.sync();
}
