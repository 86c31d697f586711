/*
 * Turns command ids and tree image indices into icons by way of picture names. Constant tables map
 * an id or a position to a name, and both paths end in OwnIcon, which draws the SVG of that name
 * and keeps the result in a cache they share. A command may then take the desktop theme's picture
 * instead, with the drawn one as fallback, while tree pictures are used as drawn. The icons hold
 * pixmaps, so the application object must exist before the first one is asked for.
 */
#include "ShellImages.h"

#include "CommandIds.h"

#include <QFile>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

#include <map>

// The resources of a static library are registered by hand, once.
static void InitImageResources()
{
    // The initialiser of a local static runs once, so later calls cost only a check. The function
    // stands outside the unnamed namespace because Q_INIT_RESOURCE does not work inside a
    // namespace.
    static const bool done = [] {
        Q_INIT_RESOURCE(images);
        return true;
    }();
    (void)done;
}

namespace {

// Our picture of each command.
const std::map<unsigned, const char*> kCommandImages = {
    {ID_FILE_NEW_PROJECT, "project-new"},
    {ID_FILE_OPEN_PROJECT, "project-open"},
    {ID_FILE_SAVE_PROJECT, "project-save"},
    {ID_EDIT_CUT, "edit-cut"},
    {ID_EDIT_COPY, "edit-copy"},
    {ID_EDIT_PASTE, "edit-paste"},
    {ID_EDIT_DELETE, "edit-delete"},
    {ID_INSERT_LAMP, "insert-lamp"},
    {ID_INSERT_FUNCKEY, "insert-funckey"},
    {ID_INSERT_STATIC_TEXT, "insert-statictext"},
    {ID_INSERT_DYNAMIC_TEXT, "insert-dynamictext"},
    {ID_INSERT_REGISTER, "insert-register"},
    {ID_INSERT_BAR, "insert-bar"},
    {ID_INSERT_TREND, "insert-trend"},
    {ID_INSERT_PICTURE, "insert-picture"},
    {ID_INSERT_ASCII, "insert-ascii"},
    {ID_INSERT_EVENT_LIST, "insert-eventlist"},
    {ID_NEW_FRAME, "screen-new"},
    {ID_COPY_FRAME, "screen-copy"},
    {ID_DELETE_FRAME, "screen-delete"},
    {ID_SHOW_LABELS, "element-labels"},
    {ID_GLOBAL_SETTINGS, "settings-global"},
    {ID_ALARM_SETTINGS, "settings-alarm"},
    {ID_LANGUAGE_SETTINGS, "settings-language"},
    {ID_DATA_TRANSFER_SETTINGS, "settings-datatransfer"},
    {ID_COMM_SETTINGS, "settings-comm"},
    {ID_SWAP_COM_PORTS, "settings-swapports"},
    {ID_SIMULATE, "tools-simulate"},
    {ID_DOWNLOAD, "tools-download"},
    {ID_MOVE_LEFT, "move-left"},
    {ID_MOVE_RIGHT, "move-right"},
    {ID_MOVE_UP, "move-up"},
    {ID_MOVE_DOWN, "move-down"},
    {ID_BRING_TO_FRONT, "order-front"},
    {ID_SEND_TO_BACK, "order-back"},
    {ID_ALIGN_LEFT, "align-left"},
    {ID_ALIGN_HCENTER, "align-hcenter"},
    {ID_ALIGN_RIGHT, "align-right"},
    {ID_ALIGN_TOP, "align-top"},
    {ID_ALIGN_VCENTER, "align-vcenter"},
    {ID_ALIGN_BOTTOM, "align-bottom"},
    {ID_SPACE_HORIZONTAL, "space-horizontal"},
    {ID_SPACE_VERTICAL, "space-vertical"},
    {ID_CENTER_HORIZONTAL, "center-horizontal"},
    {ID_CENTER_VERTICAL, "center-vertical"},
    {ID_CENTER_BOTH, "center-both"},
    {ID_APP_ABOUT, "help-about"},
};

// The desktop's names of the standard actions.
const std::map<unsigned, const char*> kThemeNames = {
    {ID_FILE_NEW_PROJECT, "document-new"}, {ID_FILE_OPEN_PROJECT, "document-open"},
    {ID_FILE_SAVE_PROJECT, "document-save"}, {ID_EDIT_CUT, "edit-cut"},
    {ID_EDIT_COPY, "edit-copy"},           {ID_EDIT_PASTE, "edit-paste"},
    {ID_EDIT_DELETE, "edit-delete"},       {ID_APP_ABOUT, "help-about"},
};

// The tree's image list: icon resource id and our picture, in the list's
// order.
struct TreeImageEntry {
    unsigned id;
    const char* name;
};
// Callers work with positions: 205 is index 0, 204 is index 2 and 209 is index 18. An entry put in
// the middle shifts the index of each one after it.
const TreeImageEntry kTreeImages[] = {
    {205, "tree-project"},     {203, "settings-comm"},      {204, "tree-port"},
    {192, "settings-global"},  {193, "settings-alarm"},     {191, "tree-screen"},
    {194, "insert-lamp"},      {195, "insert-funckey"},     {196, "insert-statictext"},
    {197, "insert-dynamictext"}, {198, "insert-register"},  {199, "insert-bar"},
    {200, "insert-trend"},     {201, "insert-picture"},     {202, "insert-ascii"},
    {206, "settings-language"}, {207, "tree-screens"},      {208, "screen-new"},
    {209, "insert-eventlist"},
};

QPixmap Render(QSvgRenderer& renderer, int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined pixels, and the drawing is blended over them, so they are cleared
    // first.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter, QRectF(0, 0, size, size));
    // The painter must let go of the image before it is converted; otherwise it would stay active
    // on it until the function returns.
    painter.end();
    return QPixmap::fromImage(image);
}

} // namespace

QIcon OwnIcon(const QString& name)
{
    InitImageResources();
    static QHash<QString, QIcon> cache;
    if (const auto found = cache.constFind(name); found != cache.constEnd())
        return *found;
    QIcon icon;
    const QString path = QStringLiteral(":/kq/icons/%1.svg").arg(name);
    if (QFile::exists(path)) {
        QSvgRenderer renderer(path);
        // A file that does not parse leaves the icon null, as a missing one does. Each size is
        // drawn from the vectors, so a 16 pixel icon on a display of scale 2 gets a true 32 pixel
        // picture, not an enlarged one.
        if (renderer.isValid())
            for (const int size : {kImageSize, 2 * kImageSize})
                icon.addPixmap(Render(renderer, size));
    }
    // Null icons are stored too: a name without a usable picture costs one file check, not one per
    // call.
    cache.insert(name, icon);
    return icon;
}

QString CommandImageName(unsigned id)
{
    const auto found = kCommandImages.find(id);
    return found == kCommandImages.end() ? QString() : QString::fromLatin1(found->second);
}

QString ThemeIconName(unsigned id)
{
    const auto found = kThemeNames.find(id);
    return found == kThemeNames.end() ? QString() : QString::fromLatin1(found->second);
}

QIcon CommandIcon(unsigned id)
{
    const QString name = CommandImageName(id);
    // Our own table decides first: an id that had only a theme name would get no icon here.
    if (name.isEmpty())
        return QIcon();
    const QIcon own = OwnIcon(name);
    const QString theme = ThemeIconName(id);
    return theme.isEmpty() ? own : QIcon::fromTheme(theme, own);
}

const std::vector<unsigned>& TreeImageIds()
{
    // Built on the first call and kept, so the returned reference stays valid while the program
    // runs.
    static const std::vector<unsigned> ids = [] {
        std::vector<unsigned> list;
        for (const TreeImageEntry& image : kTreeImages)
            list.push_back(image.id);
        return list;
    }();
    return ids;
}

int TreeImageIndex(unsigned resourceId)
{
    for (size_t i = 0; i < std::size(kTreeImages); ++i)
        if (kTreeImages[i].id == resourceId)
            return static_cast<int>(i);
    // TreeImage answers -1 with a null icon, so the result can be passed on unchecked.
    return -1;
}

QIcon TreeImage(int index)
{
    if (index < 0 || index >= static_cast<int>(std::size(kTreeImages)))
        return QIcon();
    return OwnIcon(QString::fromLatin1(kTreeImages[index].name));
}
