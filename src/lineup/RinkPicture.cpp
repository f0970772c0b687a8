#include "lineup/RinkPicture.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace RinkPicture {

namespace {
const QColor kRed(200, 30, 40);
const QColor kBlue(30, 70, 170);
const QColor kIce(246, 250, 253);
const QColor kBoards(60, 60, 60);
const QColor kBanner(31, 58, 104);
} // namespace

QPixmap rink(int size) {
    QPixmap pm(size, size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const double s = size / 360.0; // drawn on a 360 x 360 grid
    p.scale(s, s);

    // The boards: square at the centre line (top), rounded corners behind the goal.
    QPainterPath boards;
    const QRectF ice(4, 4, 352, 352);
    const double r = 70;
    boards.moveTo(ice.topLeft());
    boards.lineTo(ice.topRight());
    boards.lineTo(ice.right(), ice.bottom() - r);
    boards.arcTo(QRectF(ice.right() - 2 * r, ice.bottom() - 2 * r, 2 * r, 2 * r), 0, -90);
    boards.lineTo(ice.left() + r, ice.bottom());
    boards.arcTo(QRectF(ice.left(), ice.bottom() - 2 * r, 2 * r, 2 * r), 270, -90);
    boards.closeSubpath();
    p.fillPath(boards, kIce);
    p.save();
    p.setClipPath(boards);

    // The centre line closes a dark band along the top, where the title stands in white.
    p.fillRect(QRectF(0, 0, 360, 17), kBanner);
    p.setPen(QPen(kRed, 3));
    p.drawLine(QPointF(0, 18), QPointF(360, 18));

    // Blue line and the neutral-zone spots.
    p.setPen(QPen(kBlue, 7));
    p.drawLine(QPointF(0, 128), QPointF(360, 128));
    p.setPen(Qt::NoPen);
    p.setBrush(kRed);
    p.drawEllipse(QPointF(60, 80), 4, 4);
    p.drawEllipse(QPointF(300, 80), 4, 4);

    // End-zone face-off circles, clear of the captions of the wings and the defence.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(kRed, 2));
    for (double x : {92.0, 268.0}) {
        const double y = 200, r = 36;
        p.drawEllipse(QPointF(x, y), r, r);
        p.save();
        p.setBrush(kRed);
        p.drawEllipse(QPointF(x, y), 4, 4);
        p.restore();
        for (double dx : {-8.0, 8.0}) {
            p.drawLine(QPointF(x + dx, y - 8), QPointF(x + dx, y - 14));
            p.drawLine(QPointF(x + dx, y + 8), QPointF(x + dx, y + 14));
        }
    }

    // Goal line, crease and net.
    p.setPen(QPen(kRed, 2));
    p.drawLine(QPointF(0, 322), QPointF(360, 322));
    p.setBrush(QColor(170, 205, 240));
    p.setPen(QPen(kRed, 1.5));
    p.drawChord(QRectF(152, 294, 56, 56), 0, 180 * 16);
    p.setBrush(QColor(230, 230, 230));
    p.setPen(QPen(kBoards, 1.5));
    p.drawRoundedRect(QRectF(166, 322, 28, 14), 3, 3);
    p.restore();

    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(kBoards, 4));
    p.drawPath(boards);
    return pm;
}

void paintBackground(QPainter& p, const QRect& area) {
    QLinearGradient g(area.topLeft(), area.bottomLeft());
    g.setColorAt(0, QColor(214, 226, 238));
    g.setColorAt(1, QColor(238, 242, 247));
    p.fillRect(area, g);
}

} // namespace RinkPicture
