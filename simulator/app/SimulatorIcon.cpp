#include "SimulatorIcon.h"

#include <QPainter>

namespace {

// The colours of the simulator's LCD and of the panel's case.
const QColor kLcdGreen(84, 188, 13);
const QColor kLcdInk(32, 32, 32);
const QColor kCase(58, 63, 68);
const QColor kCaseEdge(24, 26, 28);
const QColor kKey(200, 204, 208);

} // namespace

QImage DrawSimulatorIcon(int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // Everything on a 64-unit grid.
    painter.scale(size / 64.0, size / 64.0);

    painter.setPen(QPen(kCaseEdge, 2));
    painter.setBrush(kCase);
    painter.drawRoundedRect(QRectF(3, 8, 58, 48), 6, 6);

    painter.setPen(Qt::NoPen);
    painter.setBrush(kLcdGreen);
    // On whole 4-unit steps, so the small sizes stay crisp.
    painter.drawRect(QRectF(8, 12, 48, 28));
    painter.setBrush(kLcdInk);
    painter.drawRect(QRectF(12, 20, 32, 4));
    painter.drawRect(QRectF(12, 28, 20, 4));

    painter.setBrush(kKey);
    for (int i = 0; i < 4; ++i)
        painter.drawRoundedRect(QRectF(10 + 12 * i, 43, 8, 7), 1.5, 1.5);
    return image;
}

QIcon MakeSimulatorIcon()
{
    QIcon icon;
    for (int size : {16, 24, 32, 48, 64, 128})
        icon.addPixmap(QPixmap::fromImage(DrawSimulatorIcon(size)));
    return icon;
}
