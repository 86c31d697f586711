#include "RecentFileList.h"

#include "Paths.h"
#include "QtText.h"
#include "SettingsFile.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

#include <algorithm>
#include <cstdio>

namespace {

const QString kGroup = QStringLiteral("Recent File List");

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

CRecentFileList::CRecentFileList(std::optional<CString> settingsFile)
    : m_kept(settingsFile.has_value()), m_file(settingsFile.value_or(CString()))
{
    Load();
}

CString CRecentFileList::DefaultSettingsFile()
{
    // Not Qt's configuration folder: Qt decodes HOME, and a home whose name
    // is not UTF-8 would become a look-alike folder beside it.
    const CString config = UserConfigFolder();
    return config.IsEmpty() ? CString() : config + u"/KQconfig/KQconfig.conf";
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
    if (!m_kept)
        return;
    if (m_file.IsEmpty()) {
        GiveUp(CString(u"no configuration folder: neither XDG_CONFIG_HOME nor HOME names one"));
        return;
    }
    CString error;
    const bool read = ReadSettingsFile(
        m_file,
        [this](QSettings& settings) {
            settings.beginGroup(kGroup);
            for (int i = 0; i < kSize; ++i) {
                const CString path = StoredPath(settings.value(KeyOf(i)));
                if (!path.IsEmpty() && std::find(m_entries.begin(), m_entries.end(), path) == m_entries.end())
                    m_entries.push_back(path);
            }
        },
        error);
    if (!read)
        GiveUp(error);
}

void CRecentFileList::Save()
{
    if (!m_kept || !m_problem.IsEmpty())
        return;
    CString error;
    const bool written = ChangeSettingsFile(
        m_file,
        [this](QSettings& settings) {
            settings.beginGroup(kGroup);
            for (int i = 0; i < kSize; ++i) {
                if (i < Count())
                    settings.setValue(KeyOf(i), StoredValue(m_entries[static_cast<size_t>(i)]));
                else
                    settings.remove(KeyOf(i));
            }
            settings.endGroup();
        },
        error);
    if (!written)
        GiveUp(error);
}

void CRecentFileList::GiveUp(const CString& reason)
{
    m_problem = reason;
    std::fprintf(stderr, "%s; the recent-file list is not kept\n", reason.ToUtf8().c_str());
}
