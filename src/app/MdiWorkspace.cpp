/*
 * Gives the main window's MDI area a grey background, with the product picture centred behind the
 * child windows.
 */
#include "app/MdiWorkspace.h"

#include "app/ProductPicture.h"

#include <QPainter>

MdiWorkspace::MdiWorkspace(QWidget* parent) : QMdiArea(parent) {
    setBackground(QColor(192, 192, 192));
}

void MdiWorkspace::paintEvent(QPaintEvent* event) {
    QMdiArea::paintEvent(event);
    // The picture keeps its proportions (13 : 8) and takes at most half of the area.
    const QRect area = viewport()->rect();
    QSizeF size(520, 320);
    // An 800×600 viewport allows 400×300, so 520×320 scales to about 400×246.
    size.scale(QSizeF(area.size()) * 0.5, Qt::KeepAspectRatio);
    if (size.width() < 40) return;
    QRectF target(QPointF(0, 0), size);
    target.moveCenter(QRectF(area).center());
    QPainter p(viewport());
    p.setPen(QPen(QColor(128, 128, 128), 1));
    p.drawRect(target.adjusted(-1, -1, 0, 0));
    ProductPicture::paint(p, target);
}
