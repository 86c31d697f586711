/*
 * Paints the icon from vector shapes on one grid scaled to the asked pixel size, so each size is
 * drawn afresh, not resampled from another. Later shapes cover earlier ones, so the arrow must
 * come last.
 */
#include "TransferIcon.h"

#include <QPainter>
#include <QPainterPath>

namespace {

const QColor kArrow(30, 110, 200);
const QColor kArrowEdge(15, 60, 120);
const QColor kPanel(70, 74, 80);
const QColor kScreen(84, 188, 13);

} // namespace

QImage DrawTransferIcon(int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(size / 64.0, size / 64.0); // drawn on a 64-unit grid

    // The panel, low in the square.
    painter.setPen(Qt::NoPen);
    painter.setBrush(kPanel);
    painter.drawRoundedRect(QRectF(4, 36, 56, 26), 5, 5);
    painter.setBrush(kScreen);
    painter.drawRect(QRectF(10, 42, 44, 14));

    // The arrow from the top into the screen.
    QPainterPath arrow;
    // Clockwise from the shaft's top left: 16 units wide, a 36-unit head, and the tip at y 46,
    // inside the screen's 42 to 56.
    arrow.moveTo(24, 2);
    arrow.lineTo(40, 2);
    arrow.lineTo(40, 24);
    arrow.lineTo(50, 24);
    arrow.lineTo(32, 46);
    arrow.lineTo(14, 24);
    arrow.lineTo(24, 24);
    arrow.closeSubpath();
    painter.setPen(QPen(kArrowEdge, 1.5));
    painter.setBrush(kArrow);
    painter.drawPath(arrow);
    return image;
}

QIcon MakeTransferIcon()
{
    QIcon icon;
    // QPixmap needs the application object to exist first.
    for (int size : {16, 24, 32, 48, 64, 128})
        icon.addPixmap(QPixmap::fromImage(DrawTransferIcon(size)));
    return icon;
}
