// manualpdf: renders the user manual, written in Markdown, into the PDF that
// ships beside the programs, with Qt's own text document and PDF writer:
//     manualpdf docs/manual.md build/manual "build/bin/doc/User Manual.pdf"
// Pictures are found relative to the second folder (the build's pictures of
// the real windows, made by manualshots) and scaled down to the page's
// width. Runs at build time under QT_QPA_PLATFORM=offscreen.
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QSaveFile>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextImageFormat>
#include <QUrl>

#include <cstdio>

namespace {

// Pictures wider than the text column are shown at the column's width.
// False when a picture cannot be read (a manual without it would pass).
bool FitPictures(QTextDocument& document, qreal width)
{
    bool all = true;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.charFormat().isImageFormat())
                continue;
            QTextImageFormat format = fragment.charFormat().toImageFormat();
            const QImage image =
                document.resource(QTextDocument::ImageResource, QUrl(format.name())).value<QImage>();
            if (image.isNull()) {
                std::fprintf(stderr, "manualpdf: no picture %s\n", qPrintable(format.name()));
                all = false;
                continue;
            }
            if (image.width() <= width)
                continue;
            format.setWidth(width);
            format.setHeight(image.height() * width / image.width());
            QTextCursor cursor(&document);
            cursor.setPosition(fragment.position());
            cursor.setPosition(fragment.position() + fragment.length(), QTextCursor::KeepAnchor);
            cursor.setCharFormat(format);
        }
    }
    return all;
}

} // namespace

int main(int argc, char* argv[])
{
    QGuiApplication app(argc, argv);
    const QStringList arguments = QGuiApplication::arguments();
    if (arguments.size() != 4) {
        std::fprintf(stderr, "usage: manualpdf MANUAL.md PICTURE-FOLDER OUT.pdf\n");
        return 2;
    }
    QFile source(arguments[1]);
    if (!source.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "manualpdf: cannot read %s\n", qPrintable(arguments[1]));
        return 1;
    }
    const QString markdown = QString::fromUtf8(source.readAll());

    QSaveFile out(arguments[3]);
    if (!out.open(QIODevice::WriteOnly)) {
        std::fprintf(stderr, "manualpdf: cannot write %s\n", qPrintable(arguments[3]));
        return 1;
    }
    QPdfWriter writer(&out);
    writer.setTitle(QStringLiteral("KQconfig User Manual"));
    writer.setCreator(QStringLiteral("KQconfig"));
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(18, 18, 18, 18),
                                     QPageLayout::Millimeter));
    writer.setResolution(96);

    QTextDocument document;
    document.setBaseUrl(QUrl::fromLocalFile(QFileInfo(arguments[2]).absoluteFilePath() + QLatin1Char('/')));
    QFont font(QStringLiteral("WenQuanYi Zen Hei"));
    font.setPointSizeF(10);
    document.setDefaultFont(font);
    document.setMarkdown(markdown);
    const QRectF page = writer.pageLayout().paintRectPixels(writer.resolution());
    document.setPageSize(page.size());
    if (!FitPictures(document, page.width() - 2 * document.documentMargin()))
        return 1;
    document.print(&writer);
    if (document.pageCount() < 1 || !out.commit()) {
        std::fprintf(stderr, "manualpdf: cannot write %s\n", qPrintable(arguments[3]));
        return 1;
    }
    return 0;
}
