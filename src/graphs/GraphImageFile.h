#pragma once

#include "common/files/RecordFile.h"

#include <QByteArray>
#include <QImage>
#include <QString>

// The image files a graph is saved as: a placeable Windows metafile holding the picture,
// a 24-bit Windows bitmap, a JPEG or a GIF. Every file is written whole or not at all.
namespace GraphImageFile {

enum class Format { None, Wmf, Bmp, Jpg, Gif };

// The format the file name's own extension names, in any case; a dot in a folder name
// does not count.
Format formatOf(const QString& path);

QByteArray encodeBmp(const QImage& image);
QByteArray encodeJpeg(const QImage& image);
QByteArray encodeGif(const QImage& image);
QByteArray encodeWmf(const QImage& image);

// Writes the image in the format of the path's extension.
FileResult write(const QImage& image, const QString& path);

} // namespace GraphImageFile
