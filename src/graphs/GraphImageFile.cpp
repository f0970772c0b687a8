/*
 * Encodes a graph image into one of four file formats and writes it in one piece. write() picks
 * the encoder from the path's extension through formatOf. BMP and JPEG go through QImageWriter
 * into memory. GIF is built with giflib into a QByteArray through a write callback. WMF is
 * assembled byte by byte as a placeable metafile whose one STRETCHDIB record carries a 24-bit DIB
 * sized beforehand by dibSize. Each encoder returns an empty array when it fails, and write() then
 * reports a failure instead of touching the file.
 */
#include "graphs/GraphImageFile.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImageWriter>
#include <QtEndian>

#include <gif_lib.h>

#include <vector>

namespace GraphImageFile {

namespace {

// Little-endian is the byte order of every Windows header field written below.
void putWord(QByteArray& out, quint16 v) {
    char b[2];
    qToLittleEndian(v, b);
    out.append(b, 2);
}

void putDword(QByteArray& out, quint32 v) {
    char b[4];
    qToLittleEndian(v, b);
    out.append(b, 4);
}

// The image is converted to RGB32 first, so no alpha channel or palette reaches the writer. A
// write failure gives an empty array, the signal write() checks. A quality of -1 leaves the
// writer's own default.
QByteArray throughWriter(const QImage& image, const char* format, int quality = -1) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    if (quality >= 0) writer.setQuality(quality);
    if (!writer.write(image.convertToFormat(QImage::Format_RGB32))) return {};
    return bytes;
}

// giflib's output callback. EGifOpen stores &out as UserData, so every block giflib emits is
// appended to that array; returning length reports that all bytes were taken.
int appendToArray(GifFileType* gif, const GifByteType* data, int length) {
    static_cast<QByteArray*>(gif->UserData)->append(reinterpret_cast<const char*>(data), length);
    return length;
}

} // namespace

// suffix() is the text after the last dot of the file name alone, so "a.b/graph" has none. toUpper
// makes "jpg" and "JPG" both match, while "jpeg" gives None.
Format formatOf(const QString& path) {
    const QString ext = QFileInfo(path).suffix().toUpper();
    if (ext == QLatin1String("WMF")) return Format::Wmf;
    if (ext == QLatin1String("BMP")) return Format::Bmp;
    if (ext == QLatin1String("JPG")) return Format::Jpg;
    if (ext == QLatin1String("GIF")) return Format::Gif;
    return Format::None;
}

QByteArray encodeBmp(const QImage& image) {
    return throughWriter(image, "bmp");
}

QByteArray encodeJpeg(const QImage& image) {
    // 90 on QImageWriter's 0-100 quality scale.
    return throughWriter(image, "jpg", 90);
}

QByteArray encodeGif(const QImage& image) {
    // GIF holds at most 256 colours: the graph's few colours map exactly, the
    // anti-aliased edges are dithered.
    const QImage indexed = image.convertToFormat(QImage::Format_Indexed8, Qt::DiffuseDither);
    const QList<QRgb> table = indexed.colorTable();
    if (indexed.isNull() || table.isEmpty()) return {};
    // The GIF colour map must hold a power of two entries. bits is the smallest value of at least
    // 1 with 2^bits >= the table size: 5 colours give bits 3 and a map of 8, and the three spare
    // entries stay black.
    int bits = 1;
    while ((1 << bits) < table.size())
        ++bits;
    std::vector<GifColorType> colours(size_t(1) << bits, GifColorType{0, 0, 0});
    for (int i = 0; i < table.size(); ++i)
        colours[size_t(i)] = {GifByteType(qRed(table[i])), GifByteType(qGreen(table[i])),
                              GifByteType(qBlue(table[i]))};

    QByteArray out;
    int error = 0;
    GifFileType* gif = EGifOpen(&out, appendToArray, &error);
    if (!gif) return {};
    // If the map cannot be made, ok is false, no descriptor or line is written, and the file is
    // still closed below.
    ColorMapObject* map = GifMakeMapObject(1 << bits, colours.data());
    bool ok = map && EGifPutScreenDesc(gif, indexed.width(), indexed.height(), bits, 0, map) == GIF_OK &&
              EGifPutImageDesc(gif, 0, 0, indexed.width(), indexed.height(), false, nullptr) == GIF_OK;
    // Each scan line is copied into a separate row because EGifPutLine takes a writable pointer;
    // only `width` bytes are copied, which leaves out any scan-line padding.
    std::vector<GifPixelType> row(size_t(indexed.width()));
    for (int y = 0; ok && y < indexed.height(); ++y) {
        const uchar* line = indexed.constScanLine(y);
        std::copy(line, line + indexed.width(), row.begin());
        ok = EGifPutLine(gif, row.data(), indexed.width()) == GIF_OK;
    }
    GifFreeMapObject(map);
    // A failed close also discards the output, so a partly encoded GIF is never returned.
    if (EGifCloseFile(gif, &error) != GIF_OK) ok = false;
    return ok ? out : QByteArray();
}

namespace {

// Appends the image as a bottom-up 24-bit DIB, written in place: no copy of the pixels.
void appendDib24(QByteArray& out, const QImage& source) {
    const QImage image = source.convertToFormat(QImage::Format_RGB32);
    const int w = image.width(), h = image.height();
    // DIB rows are padded to a multiple of 4 bytes: a width of 761 needs 2283 bytes and is padded
    // to 2284.
    const int stride = (w * 3 + 3) & ~3;
    putDword(out, 40); // BITMAPINFOHEADER
    putDword(out, quint32(w));
    putDword(out, quint32(h)); // positive: bottom-up rows
    putWord(out, 1);           // planes
    putWord(out, 24);          // bits per pixel
    putDword(out, 0);          // BI_RGB
    putDword(out, quint32(stride * h));
    putDword(out, 0);
    putDword(out, 0);
    putDword(out, 0);
    putDword(out, 0);
    // The array is grown once, and pixels are stored straight into it; resize fills the row
    // padding with zeros.
    const qsizetype pixelsAt = out.size();
    out.resize(pixelsAt + qsizetype(stride) * h, '\0');
    char* row = out.data() + pixelsAt;
    // A positive height means the first stored row is the bottom one, so image lines are walked
    // from last to first, each pixel stored blue, green, red.
    for (int y = h - 1; y >= 0; --y, row += stride) {
        const QRgb* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < w; ++x) {
            row[3 * x] = char(qBlue(line[x]));
            row[3 * x + 1] = char(qGreen(line[x]));
            row[3 * x + 2] = char(qRed(line[x]));
        }
    }
}

// Must match exactly what appendDib24 appends: the 40-byte header plus the padded rows. encodeWmf
// uses it to write record sizes before the DIB exists.
qsizetype dibSize(const QImage& image) {
    return 40 + qsizetype((image.width() * 3 + 3) & ~3) * image.height();
}

} // namespace

QByteArray encodeWmf(const QImage& image) {
    const quint16 w = quint16(image.width()), h = quint16(image.height());
    // STRETCHDIB size in 16-bit words: 4-byte size, 2-byte function, 4-byte raster op, 2-byte
    // colour use, eight 2-byte coordinates, then the DIB. For 761x473 the DIB is 40 + 2284*473 =
    // 1080372 bytes, giving 540200 words; adding the two 5-word window records and the 3-word EOF
    // gives 540213.
    const quint32 stretchWords = quint32((4 + 2 + 4 + 2 + 8 * 2 + dibSize(image)) / 2);
    const quint32 recordWords = 5 + 5 + stretchWords + 3;
    QByteArray out;
    // 22 bytes of placeable header and 18 of META_HEADER come before the records.
    out.reserve(22 + 18 + 2 * qsizetype(recordWords));

    // Placeable header: key, no handle, the picture's box, 96 units an inch, checksum.
    putDword(out, 0x9AC6CDD7);
    putWord(out, 0);
    putWord(out, 0);
    putWord(out, 0);
    putWord(out, w);
    putWord(out, h);
    putWord(out, 96);
    putDword(out, 0);
    // The checksum is the XOR of the ten 16-bit words already written, the first 20 bytes of the
    // placeable header.
    quint16 checksum = 0;
    for (int i = 0; i < 10; ++i)
        checksum ^= qFromLittleEndian<quint16>(out.constData() + 2 * i);
    putWord(out, checksum);

    // META_HEADER: in memory, 9 words, version 3, sizes in words, no objects.
    putWord(out, 1);
    putWord(out, 9);
    putWord(out, 0x0300);
    // File size in words: the 9-word header and every record, without the 22-byte placeable
    // header.
    putDword(out, 9 + recordWords);
    putWord(out, 0);
    // The largest record, which here is always the STRETCHDIB.
    putDword(out, stretchWords);
    putWord(out, 0);

    // A plain record: its size in words (3 for size and function plus one per parameter), the
    // function, then the parameters.
    const auto record = [&out](quint16 function, const QList<quint16>& params) {
        putDword(out, quint32(3 + params.size()));
        putWord(out, function);
        for (quint16 p : params)
            putWord(out, p);
    };
    record(0x020B, {0, 0}); // SETWINDOWORG y, x
    record(0x020C, {h, w}); // SETWINDOWEXT height, width

    // STRETCHDIB: the whole picture, copied as it is.
    putDword(out, stretchWords);
    putWord(out, 0x0F43);
    putDword(out, 0x00CC0020); // SRCCOPY
    putWord(out, 0);           // DIB_RGB_COLORS
    for (quint16 p : {h, w, quint16(0), quint16(0), h, w, quint16(0), quint16(0)})
        putWord(out, p); // source height, width, y, x; destination height, width, y, x
    appendDib24(out, image);
    record(0x0000, {}); // EOF
    return out;
}

FileResult write(const QImage& image, const QString& path) {
    QByteArray bytes;
    switch (formatOf(path)) {
    case Format::Wmf:
        bytes = encodeWmf(image);
        break;
    case Format::Bmp:
        bytes = encodeBmp(image);
        break;
    case Format::Jpg:
        bytes = encodeJpeg(image);
        break;
    case Format::Gif:
        bytes = encodeGif(image);
        break;
    case Format::None:
        return FileResult::failure(path,
                                   QStringLiteral("Graphs can be saved as .wmf, .bmp, .jpg or .gif files."));
    }
    // An empty array from any encoder means failure; nothing is written then.
    if (bytes.isEmpty())
        return FileResult::failure(path, QStringLiteral("The picture could not be encoded."));
    return RecordFile::writeWhole(path, bytes);
}

} // namespace GraphImageFile
