/*
 * Builds the about dialog from a picture drawn in code, translated labels and the version text
 * found on disk. The constructor settles the program folder, passes it to ReadVersionText and lays
 * out picture, labels and button in one row. A version file that is absent or cannot be read ends
 * in the built-in text, so the constructor has no error path.
 */
#include "AboutDlg.h"

#include "CodePage.h"
#include "Paths.h"
#include "QtText.h"
#include "WindowHelpers.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QStringDecoder>
#include <QVBoxLayout>

#include <cstdio>

namespace {

constexpr size_t kMaxVersionBytes = 64 * 1024;

// The program's picture: a small panel with its display and keys.
QPixmap ProgramPicture()
{
    QPixmap picture(64, 64);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(QColor(70, 80, 96));
    painter.setPen(Qt::NoPen);
    painter.drawRoundedRect(QRectF(4, 8, 56, 48), 6, 6);
    painter.setBrush(QColor(172, 196, 120));
    painter.drawRect(QRectF(10, 14, 44, 20));
    painter.setBrush(QColor(220, 220, 220));
    // The keys start at x = 10, 22, 34 and 46; the last ends at 54, level with the display's right
    // edge.
    for (int i = 0; i < 4; ++i)
        painter.drawRect(QRectF(10 + 12 * i, 40, 8, 8));
    return picture;
}

// The version text of an installation without version.txt.
CString DefaultVersionText()
{
    return FromQString(QCoreApplication::translate("CAboutDlg", "版本号: V 1.0.0"));
}

} // namespace

CString ReadVersionText(const CString& programFolder)
{
    CString path = programFolder;
    AddTrailingBackslash(path);
    path += u"version.txt";
    if (!PathExists(path))
        return DefaultVersionText();
    CByteArray bytes;
    CString error;
    if (!ReadFileBytes(path, bytes, error, kMaxVersionBytes)) {
        std::fprintf(stderr, "%s; the built-in version text is shown\n", error.ToUtf8().c_str());
        return DefaultVersionText();
    }
    // The view borrows the buffer without copying, so `bytes` must stay alive and unchanged until
    // both decoding attempts are done.
    const QByteArray view = QByteArray::fromRawData(reinterpret_cast<const char*>(bytes.data()),
                                                    static_cast<qsizetype>(bytes.size()));
    // Stateless makes a sequence cut off at the end of the file an error instead of something held
    // back for a next call.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // Decoding is lazy and runs on conversion to QString. With `auto` here, hasError would be
    // asked before anything was decoded.
    const QString text = utf8.decode(view);
    if (!utf8.hasError())
        return FromQString(text);
    return DecodeCodePage(std::string_view(view.constData(), static_cast<size_t>(view.size())), "GBK");
}

CAboutDlg::CAboutDlg(QWidget* parent, const CString& programFolder) : QDialog(parent)
{
    setWindowTitle(tr("关于ZORVEK QW7400"));
    CString folder = programFolder;
    if (folder.IsEmpty())
        GetModulePath(folder, false);

    auto* picture = new QLabel(this);
    SetDlgItemId(picture, IDC_PICTURE);
    picture->setPixmap(ProgramPicture());
    picture->setAlignment(Qt::AlignCenter);

    auto* description = new QLabel(tr("JR5000系列 上位机画面设置工具"), this);
    auto* version = new QLabel(ToQString(ReadVersionText(folder)), this);
    SetDlgItemId(version, IDC_VERSION);
    // Plain text shows the file's characters as they are, even when they look like markup.
    version->setTextFormat(Qt::PlainText);
    version->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto* ok = new QPushButton(tr("确定"), this);
    SetDlgItemId(ok, IDC_OK);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    auto* texts = new QVBoxLayout;
    texts->addWidget(description);
    texts->addWidget(version);
    texts->addStretch();
    auto* row = new QHBoxLayout;
    row->addWidget(picture);
    row->addLayout(texts, 1);
    row->addWidget(ok, 0, Qt::AlignTop);
    setLayout(row);
}
