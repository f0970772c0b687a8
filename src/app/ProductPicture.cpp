/*
 * Draws the product picture with a painter into any rectangle, and renders it into a pixmap of a
 * given size through the same routine.
 */
#include "app/ProductPicture.h"

#include "common/text/Product.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

void ProductPicture::paint(QPainter& p, const QRectF& r) {
    // The state saved here is restored at the end, so the caller's pen, brush, font and render
    // hints are left as they were.
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient ice(r.topLeft(), r.bottomRight());
    ice.setColorAt(0, QColor(236, 246, 255));
    ice.setColorAt(1, QColor(196, 222, 245));
    p.fillRect(r, ice);

    // Sizes follow the picture so that it reads the same large or small.
    const qreal unit = std::min(r.width(), r.height()) / 320.0;
    // A 320-high picture gives a unit of 1; a 400×246 target gives about 0.77, so the inset of 18
    // becomes about 14 pixels.
    const QRectF rink = r.adjusted(18 * unit, 18 * unit, -18 * unit, -18 * unit);
    QPainterPath boards;
    boards.addRoundedRect(rink, 60 * unit, 60 * unit);
    p.setPen(QPen(QColor(40, 60, 110), 4 * unit));
    p.drawPath(boards);
    p.setPen(QPen(QColor(200, 30, 40), 5 * unit));
    p.drawLine(QPointF(rink.center().x(), rink.top()), QPointF(rink.center().x(), rink.bottom()));
    p.setPen(QPen(QColor(30, 80, 190), 5 * unit));
    p.drawLine(QPointF(rink.left() + rink.width() / 3, rink.top()),
               QPointF(rink.left() + rink.width() / 3, rink.bottom()));
    p.drawLine(QPointF(rink.right() - rink.width() / 3, rink.top()),
               QPointF(rink.right() - rink.width() / 3, rink.bottom()));
    p.setPen(QPen(QColor(200, 30, 40), 3 * unit));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(rink.center(), 48 * unit, 48 * unit);

    // The pen stays off through the plate below, so the puck and the plate have no outline; the
    // text pen is set only after the plate.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(20, 20, 24));
    p.drawEllipse(QPointF(rink.center().x() + 120 * unit, rink.center().y() + 70 * unit), 22 * unit,
                  11 * unit);

    QFont title(QStringLiteral("DejaVu Sans"));
    title.setBold(true);
    // The size never goes below 8 pixels, however small the picture.
    title.setPixelSize(std::max(8, int(44 * unit)));
    p.setFont(title);
    // A light plate keeps the name readable over the rink's lines.
    const QRectF nameArea = r.adjusted(0, -40 * unit, 0, -40 * unit);
    QRectF plate = p.boundingRect(nameArea, Qt::AlignCenter, Product::Name)
                       .adjusted(-14 * unit, -4 * unit, 14 * unit, 4 * unit);
    p.setBrush(QColor(255, 255, 255, 210));
    p.drawRoundedRect(plate, 10 * unit, 10 * unit);
    p.setPen(QColor(20, 40, 90));
    p.drawText(nameArea, Qt::AlignCenter, Product::Name);
    p.restore();
}

QPixmap ProductPicture::pixmap(const QSize& size) {
    // A new pixmap's contents are undefined until it is filled.
    QPixmap pm(size);
    pm.fill(Qt::white);
    QPainter p(&pm);
    paint(p, QRectF(QPointF(0, 0), QSizeF(size)));
    return pm;
}
