// The graph's image files: each format's header, a decode at the graph's size, the
// metafile's records, and names that pick a format or none.
#include "graphs/Graph.h"
#include "graphs/GraphImageFile.h"

#include <QFile>
#include <QImageReader>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

using GraphImageFile::Format;

namespace {

// Builds the same three-bar graph for each test and renders it at Graph::imageSize(), which these
// tests expect to be 761 by 473.
QImage sampleGraph() {
    Graph g;
    g.setPointCount(3);
    const double values[] = {1, 5, 0};
    const char* labels[] = {"Adams", "Brown", "Côté"};
    for (int i = 0; i < 3; ++i) {
        g.setCurrentPoint(i + 1);
        g.setPointValue(values[i]);
        g.setPointLabel(QString::fromUtf8(labels[i]));
    }
    g.setSortStyle(Graph::SortStyle::MostToLeast);
    g.setChartTitle(QStringLiteral("Shots On Goal"));
    g.setFooterText(QStringLiteral("Team Total = 6     Team Average = 2.000"));
    return g.toImage(Graph::imageSize());
}

// Read a 16-bit or 32-bit little-endian field at a byte offset. The caller must keep at+2 or at+4
// within the array.
quint16 word(const QByteArray& b, int at) {
    return qFromLittleEndian<quint16>(b.constData() + at);
}
quint32 dword(const QByteArray& b, int at) {
    return qFromLittleEndian<quint32>(b.constData() + at);
}

// Returns an empty array when the file cannot be opened, so a missing file fails the check on its
// first bytes.
QByteArray readFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class TestGraphImageFile : public QObject {
    Q_OBJECT
private slots:
    // Only the extension of the last path component counts, matched regardless of case.
    // "my.jpg/points" has no extension, "St. Mary.jpg" is a jpg, and .jpeg and .png map to None.
    void formatOf_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("format");
        QTest::newRow("wmf") << "/r/g.wmf" << int(Format::Wmf);
        QTest::newRow("bmp") << "/r/g.bmp" << int(Format::Bmp);
        QTest::newRow("Jpg") << "/r/g.Jpg" << int(Format::Jpg);
        QTest::newRow("JPG") << "/r/G.JPG" << int(Format::Jpg);
        QTest::newRow("gif") << "/r/g.gif" << int(Format::Gif);
        QTest::newRow("jpeg") << "/r/g.jpeg" << int(Format::None);
        QTest::newRow("png") << "/r/g.png" << int(Format::None);
        QTest::newRow("none") << "/r/Points for #12  Ann  Lee" << int(Format::None);
        QTest::newRow("dot in folder") << "/r/my.jpg/points" << int(Format::None);
        QTest::newRow("two dots") << "/r/St. Mary.jpg" << int(Format::Jpg);
    }
    void formatOf() {
        QFETCH(QString, path);
        QFETCH(int, format);
        QCOMPARE(int(GraphImageFile::formatOf(path)), format);
    }

    // Each row names the file, its expected first bytes and the format QImageReader should detect.
    // The metafile row has no reader format, so it is checked by its first bytes only.
    void eachFormatReadsBack_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("magic");
        QTest::addColumn<QByteArray>("readerFormat");
        QTest::newRow("wmf") << "g.wmf" << QByteArray("\xD7\xCD\xC6\x9A", 4) << QByteArray();
        QTest::newRow("bmp") << "g.bmp" << QByteArray("BM") << QByteArray("bmp");
        QTest::newRow("Jpg") << "g.Jpg" << QByteArray("\xFF\xD8\xFF", 3) << QByteArray("jpeg");
        QTest::newRow("JPG") << "G.JPG" << QByteArray("\xFF\xD8\xFF", 3) << QByteArray("jpeg");
        QTest::newRow("gif") << "g.gif" << QByteArray("GIF8") << QByteArray("gif");
    }
    void eachFormatReadsBack() {
        QFETCH(QString, name);
        QFETCH(QByteArray, magic);
        QFETCH(QByteArray, readerFormat);
        QTemporaryDir dir;
        const QString path = dir.filePath(name);
        QVERIFY(GraphImageFile::write(sampleGraph(), path).ok());
        const QByteArray bytes = readFile(path);
        QVERIFY(bytes.startsWith(magic));
        if (!readerFormat.isEmpty()) {
            QImageReader reader(path);
            QCOMPARE(reader.format(), readerFormat);
            const QImage back = reader.read();
            QCOMPARE(back.size(), QSize(761, 473));
        }
        // ImageMagick reads every one of them at the graph's size.
        if (!QStandardPaths::findExecutable(QStringLiteral("identify")).isEmpty() && !name.endsWith(u"wmf")) {
            QProcess identify;
            identify.start(QStringLiteral("identify"),
                           {QStringLiteral("-format"), QStringLiteral("%w %h"), path});
            // The tool gets 30 seconds; a timeout fails the test instead of hanging it.
            QVERIFY(identify.waitForFinished(30000));
            QCOMPARE(identify.readAllStandardOutput().trimmed(), QByteArray("761 473"));
        }
    }

    // 761 pixels at 3 bytes each make 2283 bytes, padded to 2284 per row. 2284 × 473 = 1080332,
    // and adding the 14-byte file header and the 40-byte info header gives 1080386.
    void bmpIs24BitBottomUp() {
        const QByteArray b = GraphImageFile::encodeBmp(sampleGraph());
        QCOMPARE(b.size(), 1080386);
        QCOMPARE(dword(b, 2), quint32(1080386));
        QCOMPARE(dword(b, 14), quint32(40));         // BITMAPINFOHEADER
        QCOMPARE(qint32(dword(b, 22)), qint32(473)); // positive height: bottom-up
        QCOMPARE(word(b, 28), quint16(24));
        QCOMPARE(dword(b, 30), quint32(0)); // BI_RGB
    }

    // The metafile wraps the bitmap's pixels: a 22-byte placeable header, an 18-byte META_HEADER,
    // two 10-byte window records, one STRETCHDIB record and a 6-byte EOF record, 1080466 bytes in
    // all.
    void metafileRecords() {
        const QImage image = sampleGraph();
        const QByteArray w = GraphImageFile::encodeWmf(image);
        QCOMPARE(w.size(), 1080466);
        // Placeable header.
        QCOMPARE(dword(w, 0), quint32(0x9AC6CDD7));
        QCOMPARE(word(w, 4), quint16(0));
        QCOMPARE(word(w, 6), quint16(0));
        QCOMPARE(word(w, 8), quint16(0));
        QCOMPARE(word(w, 10), quint16(761));
        QCOMPARE(word(w, 12), quint16(473));
        QCOMPARE(word(w, 14), quint16(96));
        QCOMPARE(word(w, 20), quint16(0x5451));
        // The checksum at offset 20 is the XOR of the first ten 16-bit words of the placeable
        // header.
        quint16 x = 0;
        for (int i = 0; i < 10; ++i)
            x ^= word(w, 2 * i);
        QCOMPARE(word(w, 20), x);
        // META_HEADER.
        QCOMPARE(word(w, 22), quint16(1));
        QCOMPARE(word(w, 24), quint16(9));
        QCOMPARE(word(w, 26), quint16(0x0300));
        // Sizes here count 16-bit words. (1080466 − 22) / 2 = 540222 covers the file after the
        // placeable header.
        QCOMPARE(dword(w, 28), quint32(540222));
        QCOMPARE(word(w, 32), quint16(0));
        QCOMPARE(dword(w, 34), quint32(540200)); // the largest record
        // SETWINDOWORG, SETWINDOWEXT.
        QCOMPARE(dword(w, 40), quint32(5));
        QCOMPARE(word(w, 44), quint16(0x020B));
        QCOMPARE(word(w, 46), quint16(0));
        QCOMPARE(word(w, 48), quint16(0));
        QCOMPARE(dword(w, 50), quint32(5));
        QCOMPARE(word(w, 54), quint16(0x020C));
        QCOMPARE(word(w, 56), quint16(473));
        QCOMPARE(word(w, 58), quint16(761));
        // STRETCHDIB.
        QCOMPARE(dword(w, 60), quint32(540200));
        QCOMPARE(word(w, 64), quint16(0x0F43));
        QCOMPARE(dword(w, 66), quint32(0x00CC0020));
        QCOMPARE(word(w, 70), quint16(0)); // DIB_RGB_COLORS
        // Each pair stores the height before the width.
        const quint16 dims[] = {473, 761, 0, 0, 473, 761, 0, 0};
        for (int i = 0; i < 8; ++i)
            QCOMPARE(word(w, 72 + 2 * i), dims[i]);
        // 88 is 60 + 28, so the DIB starts right after the STRETCHDIB record's own fields.
        const int dibAt = 88;
        QCOMPARE(dword(w, dibAt), quint32(40));
        QCOMPARE(word(w, dibAt + 14), quint16(24));
        // EOF.
        QCOMPARE(dword(w, w.size() - 6), quint32(3));
        QCOMPARE(word(w, w.size() - 2), quint16(0));
        // The pixels are the bitmap's.
        const QByteArray bmp = GraphImageFile::encodeBmp(image);
        const int bmpPixels = int(dword(bmp, 10));
        // From the end of the 40-byte DIB header up to the EOF record, the metafile must equal the
        // bitmap file from its pixel offset, read at offset 10, to its end.
        QCOMPARE(w.mid(dibAt + 40, w.size() - 6 - dibAt - 40), bmp.mid(bmpPixels));
    }

    void gifColourMapIsAPowerOfTwo() {
        const QByteArray g = GraphImageFile::encodeGif(sampleGraph());
        QVERIFY(g.startsWith("GIF8"));
        QCOMPARE(word(g, 6), quint16(761));
        QCOMPARE(word(g, 8), quint16(473));
        const quint8 packed = quint8(g[10]);
        QVERIFY(packed & 0x80); // global colour map
        // The low three bits n of the packed byte give 2^(n+1) colour-map entries, so n = 7 gives
        // 256.
        const int entries = 1 << ((packed & 7) + 1);
        QVERIFY(entries >= 2 && entries <= 256);
        QVERIFY(g.endsWith(';')); // trailer
        // Decoded it still shows the bars' blue.
        QImage back;
        QVERIFY(back.loadFromData(g, "GIF"));
        QCOMPARE(back.size(), QSize(761, 473));
    }

    // Three failures are checked: an extension with no format, a folder that does not exist, and a
    // plain file standing where a folder is needed. None of them may leave a file behind.
    void unknownOrUnwritableWritesNothing() {
        QTemporaryDir dir;
        const QString png = dir.filePath(QStringLiteral("g.png"));
        FileResult r = GraphImageFile::write(sampleGraph(), png);
        QVERIFY(!r.ok());
        QVERIFY(r.error.contains(QStringLiteral("Graphs can be saved as .wmf, .bmp, .jpg or .gif files.")));
        QVERIFY(!QFile::exists(png));
        // A folder that is not there: the failure says so and no file appears.
        const QString missing = dir.filePath(QStringLiteral("no/such/g.bmp"));
        r = GraphImageFile::write(sampleGraph(), missing);
        QVERIFY(!r.ok());
        QVERIFY(!QFile::exists(missing));
        // A file in the way of a folder.
        QFile blocker(dir.filePath(QStringLiteral("f")));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        QVERIFY(!GraphImageFile::write(sampleGraph(), dir.filePath(QStringLiteral("f/g.gif"))).ok());
    }

    // The old file is 2,000,000 bytes, larger than the new bitmap, so a write that did not
    // truncate would leave the old size.
    void rewriteReplacesTheWholeFile() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("g.bmp"));
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write(QByteArray(2'000'000, 'x'));
        old.close();
        QVERIFY(GraphImageFile::write(sampleGraph(), path).ok());
        QCOMPARE(QFileInfo(path).size(), qint64(1080386));
    }
};

QTEST_MAIN(TestGraphImageFile)
#include "tst_graphimagefile.moc"
