#pragma once

#include <QPixmap>
#include <QRectF>

class QPainter;

// The product picture, drawn by the program itself: a sheet of ice with the rink's
// lines, a puck and the product name. The splash, the main window and the About box
// show it.
namespace ProductPicture {

void paint(QPainter& p, const QRectF& r);
QPixmap pixmap(const QSize& size);

} // namespace ProductPicture
