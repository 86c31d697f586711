/*
 * Moves element bytes to and from the system clipboard through Qt and remembers the object last
 * placed, so that a release can tell it from another program's data. Without a GUI application,
 * placing and releasing do nothing and reading finds nothing.
 */
#include "ElementClipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QPointer>

const char kElementClipboardMimeType[] = "application/x-kqconfig-graphelement";

namespace {

// What this program last placed: the clipboard gives that very object back
// while it still holds it, and deletes it once anyone replaces it.
QPointer<QMimeData> s_placed;

QClipboard* Clipboard()
{
    // Qt's clipboard needs a QGuiApplication; with a plain QCoreApplication, or none, the cast
    // gives null.
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? QGuiApplication::clipboard() : nullptr;
}

} // namespace

void PutElementClipboardBytes(const CByteArray& bytes)
{
    QClipboard* clipboard = Clipboard();
    if (!clipboard)
        return;
    auto* data = new QMimeData;
    data->setData(kElementClipboardMimeType,
                  QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size())));
    // setMimeData hands the object over to the clipboard. The QPointer owns nothing and turns null
    // when the object is deleted.
    s_placed = data;
    clipboard->setMimeData(data);
}

std::optional<CByteArray> GetElementClipboardBytes()
{
    QClipboard* clipboard = Clipboard();
    const QMimeData* data = clipboard ? clipboard->mimeData() : nullptr;
    if (!data || !data->hasFormat(kElementClipboardMimeType))
        return std::nullopt;
    const QByteArray bytes = data->data(kElementClipboardMimeType);
    return CByteArray(bytes.begin(), bytes.end());
}

bool ClipboardHasElements()
{
    QClipboard* clipboard = Clipboard();
    const QMimeData* data = clipboard ? clipboard->mimeData() : nullptr;
    return data && data->hasFormat(kElementClipboardMimeType);
}

void ReleaseOwnElementClipboard()
{
    QClipboard* clipboard = Clipboard();
    if (clipboard && s_placed && clipboard->mimeData() == s_placed.data())
        clipboard->clear();
}
