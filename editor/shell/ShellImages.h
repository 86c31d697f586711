// The editor's pictures: the images of the commands (toolbars 128, 169 and
// the element toolbar 149, and the menus through them) and the project
// tree's image list. They are drawn here as 16 x 16 SVG pictures in the
// program's resources (shell/images/), in colours that read on light and on
// dark themes. Standard actions (new, open, save, cut, copy, paste, delete,
// about) take the desktop icon theme's picture when the theme has one, ours
// otherwise.
#pragma once

#include <QIcon>
#include <QString>

#include <vector>

// The size every picture is drawn for.
inline constexpr int kImageSize = 16;

// The picture of a command; a null icon when the command has none.
QIcon CommandIcon(unsigned id);
// The name of our own picture of a command ("insert-lamp"); empty when
// none.
QString CommandImageName(unsigned id);
// The icon theme's name for a standard action ("edit-copy"); empty for the
// others.
QString ThemeIconName(unsigned id);
// One of our pictures by name, drawn at 16 and 32 pixels; null when the
// resources have no such picture.
QIcon OwnIcon(const QString& name);

// The tree's image list: the icon resource ids in the list's order (the
// image index is the position).
const std::vector<unsigned>& TreeImageIds();
// The index of an icon resource id in the tree's image list; -1 when absent.
int TreeImageIndex(unsigned resourceId);
// The picture at a tree image index; null outside the list.
QIcon TreeImage(int index);
