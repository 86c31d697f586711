#include "QtTranslation.h"

#include "Paths.h"
#include "QtText.h"
#include "TranslatedText.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include <cstdio>

namespace {

// A set of every text of the interface is far smaller.
constexpr size_t kMaxSetBytes = size_t{8} << 20;

// A translator that owns the bytes it translates from (QTranslator reads
// them in place).
class CTranslationSet : public QTranslator {
public:
    bool Load(const CByteArray& bytes)
    {
        m_data = QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
        return load(reinterpret_cast<const uchar*>(m_data.constData()), static_cast<int>(m_data.size()));
    }

private:
    QByteArray m_data;
};

// The texts the Qt-free code asks for go through the application's
// translators like the widgets' own.
void RouteTextsThroughQt()
{
    SetTextTranslator([](const char* context, const char* source, const char* disambiguation) {
        return FromQString(QCoreApplication::translate(context, source, disambiguation));
    });
}

void InstallQtOwnChinese(QCoreApplication& app)
{
    auto* translator = new QTranslator(&app);
    if (!translator->load(QStringLiteral("qtbase_zh_CN"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))
        || !QCoreApplication::installTranslator(translator))
        delete translator;
}

} // namespace

std::unique_ptr<QTranslator> InstallTranslationSet(const CString& path)
{
    RouteTextsThroughQt();
    if (!PathExists(path))
        return nullptr;
    CByteArray bytes;
    CString error;
    auto set = std::make_unique<CTranslationSet>();
    if (!ReadFileBytes(path, bytes, error, kMaxSetBytes)) {
        // Not worth a box (its texts would come from the set): the built-in
        // texts are used and the reason goes to stderr.
        std::fprintf(stderr, "%s; the built-in texts are used\n", error.ToUtf8().c_str());
        return nullptr;
    }
    if (!set->Load(bytes) || !QCoreApplication::installTranslator(set.get())) {
        std::fprintf(stderr, "'%s' is no translation set; the built-in texts are used\n", path.ToUtf8().c_str());
        return nullptr;
    }
    return set;
}

std::unique_ptr<QTranslator> InstallInterfaceLanguage(QCoreApplication& app, const char* setName)
{
    RouteTextsThroughQt();
    if (setName) {
        CString path;
        GetModulePath(path, true);
        path += CString::FromUtf8(std::string(setName) + ".qm");
        if (std::unique_ptr<QTranslator> set = InstallTranslationSet(path))
            return set;
    }
    InstallQtOwnChinese(app);
    return nullptr;
}
