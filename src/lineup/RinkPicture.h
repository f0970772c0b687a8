#pragma once

#include <QPixmap>
#include <QRect>

class QPainter;

// The pictures of the Lineup Manager, drawn by the program: the defensive half of a rink
// seen from above (the ice positions are placed over it by fractions of its size, so the
// markings sit where those fractions expect them), and the window's background.
namespace RinkPicture {

QPixmap rink(int size);
void paintBackground(QPainter& p, const QRect& area);

} // namespace RinkPicture
