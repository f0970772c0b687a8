// The widest of many texts, found without laying out every text, is the width the font
// gives the widest text laid out whole: whatever kerning, joining characters, repeats and
// list lengths the texts bring, in each of the fonts the program uses.
#include "common/widgets/WidestText.h"

#include <QFont>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QLocale>
#include <QSet>
#include <QTest>

#include <algorithm>

namespace {

int laidOutWidest(const QFont& font, const QStringList& texts) {
    const QFontMetrics metrics(font);
    int widest = 0;
    for (const QString& t : texts)
        widest = std::max(widest, metrics.horizontalAdvance(t));
    return widest;
}

qreal advanceSum(const QFont& font, const QString& text) {
    const QFontMetricsF metrics(font);
    qreal sum = 0;
    for (const QChar ch : text)
        sum += metrics.horizontalAdvance(ch);
    return sum;
}

// A season against one opponent, home and away in turn, two games every fifth day: every
// caption "Hawks at Eagles  1 Sep 2003" or "Eagles at Hawks  1 Sep 2003".
QStringList oneOpponentCaptions(int games) {
    QStringList out;
    const QDate opening(2003, 9, 1);
    for (int i = 0; i < games; ++i)
        out.append((i % 2 ? QStringLiteral("Hawks at Eagles  ") : QStringLiteral("Eagles at Hawks  ")) +
                   QLocale::c().toString(opening.addDays(i - i / 5), u"d MMM yyyy"));
    return out;
}

// The distinct texts whose advances add up to within two pixels of the largest sum.
int distinctNearLargest(const QFont& font, const QStringList& texts) {
    qreal largest = 0;
    for (const QString& t : texts)
        largest = std::max(largest, advanceSum(font, t));
    QSet<QString> near;
    for (const QString& t : texts)
        if (advanceSum(font, t) >= largest - 2) near.insert(t);
    return int(near.size());
}

QStringList fillers(int count) {
    QStringList out;
    for (int i = 0; i < count; ++i)
        out.append(QStringLiteral("Owls at Eagles  %1/%2/03").arg(1 + i % 12).arg(1 + i % 28));
    return out;
}

} // namespace

class TestWidestText : public QObject {
    Q_OBJECT
private slots:
    void widestAsLaidOut_data() {
        QTest::addColumn<QString>("family");
        QTest::addColumn<int>("pixels");
        QTest::addColumn<QString>("kind");
        const QStringList kinds = {
            "none",    "empty texts",   "a few",         "seventeen",          "long list",
            "repeats", "joining marks", "right to left", "Windows-1252 signs", "kerned capitals"};
        for (const auto& [family, pixels] :
             {std::pair{"DejaVu Sans", 11}, std::pair{"DejaVu Sans", 13}, std::pair{"Liberation Sans", 12},
              std::pair{"Liberation Serif", 16}})
            for (const QString& kind : kinds)
                QTest::addRow("%s %d %s", family, pixels, qPrintable(kind))
                    << QString::fromLatin1(family) << pixels << kind;
    }
    void widestAsLaidOut() {
        QFETCH(QString, family);
        QFETCH(int, pixels);
        QFETCH(QString, kind);
        QFont font(family);
        font.setPixelSize(pixels);
        QStringList texts;
        if (kind == "empty texts") texts = QStringList(40, QString());
        if (kind == "a few") texts = {"Hawks at Eagles  1/10/03", "North Shore Ice Dogs at Eagles  12/28/03"};
        if (kind == "seventeen") texts = fillers(16) + QStringList{"Grizzly Bears at River Hawks  12/28/03"};
        if (kind == "long list") {
            texts = fillers(4096);
            texts[2048] = QStringLiteral("Mountain View Avalanche at Eagles  12/28/03");
            texts[3000] = QStringLiteral("Eagles at Mountain View Avalanche  11/28/03");
        }
        if (kind == "repeats") texts = QStringList(1000, "Lakeside Lumberjacks at Eagles") + fillers(30);
        if (kind == "joining marks")
            texts =
                fillers(40) + QStringList{QString(30, u'e') + QString(30, QChar(0x0301)),
                                          QStringLiteral("Ae\u0301e\u0301e\u0301 Owls at Eagles  1/1/03")};
        if (kind == "right to left")
            texts = fillers(40) +
                    QStringList{QStringLiteral("\u05D4\u05E0\u05E9\u05E8\u05D9\u05DD at Eagles  1/1/03"),
                                QStringLiteral("\u0627\u0644\u0635\u0642\u0648\u0631 at Eagles")};
        if (kind == "Windows-1252 signs")
            texts = fillers(40) + QStringList{QStringLiteral("Œuvre “Saints” – Eagles  1/1/03 ™"),
                                              QStringLiteral("Caf\u00e9 Hawks at Eagles \u2026  12/12/03")};
        if (kind == "kerned capitals")
            texts = fillers(40) + QStringList{QStringLiteral("AVAWAY TYRONE YAWATA at Eagles  1/1/03"),
                                              QStringLiteral("LT. VAW AVAVAVAVAVAV at Eagles  1/1/03")};
        QCOMPARE(WidestText::of(font, texts), laidOutWidest(font, texts));
    }

    // The text whose characters add up to the most is not the widest laid out: kerning
    // draws it narrower than another, which must win.
    void kerningDecides_data() {
        QTest::addColumn<QString>("family");
        QTest::addColumn<int>("pixels");
        QTest::newRow("DejaVu Sans 13") << "DejaVu Sans" << 13;
        QTest::newRow("Liberation Sans 12") << "Liberation Sans" << 12;
    }
    void kerningDecides() {
        QFETCH(QString, family);
        QFETCH(int, pixels);
        QFont font(family);
        font.setPixelSize(pixels);
        const QFontMetrics metrics(font);
        const QString kerned = QString(QStringLiteral("AV")).repeated(15);
        const int kernedWidth = metrics.horizontalAdvance(kerned);
        // A plain text laid out wider than the kerned one, though its characters add up
        // to less.
        QString plain;
        for (int n = 0; n < 60 && plain.isEmpty(); ++n)
            for (int i = 0; i < 8 && plain.isEmpty(); ++i) {
                const QString candidate = QString(n, u'n') + QString(i, u'i');
                if (metrics.horizontalAdvance(candidate) > kernedWidth &&
                    advanceSum(font, candidate) < advanceSum(font, kerned))
                    plain = candidate;
            }
        QVERIFY2(!plain.isEmpty(), "the font draws AV no narrower than its advances");
        const QStringList texts = fillers(40) + QStringList{kerned, plain};
        QCOMPARE(WidestText::of(font, texts), metrics.horizontalAdvance(plain));
    }

    // A season against one opponent: thousands of distinct captions come within the margin
    // of the largest sum, yet only a few dozen shapes; each shape is laid out once, and the
    // width is still the widest caption's, also with a caption whose accent joins its letter.
    void oneOpponentSeason_data() {
        QTest::addColumn<QString>("family");
        QTest::addColumn<int>("pixels");
        QTest::addColumn<int>("games");
        QTest::addColumn<bool>("joining");
        for (const auto& [family, pixels] :
             {std::pair{"DejaVu Sans", 11}, std::pair{"DejaVu Sans", 13}, std::pair{"Liberation Sans", 12},
              std::pair{"Liberation Serif", 16}})
            for (const int games : {4096, 32767})
                for (const bool joining : {false, true})
                    QTest::addRow("%s %d, %d games%s", family, pixels, games,
                                  joining ? ", a joining accent" : "")
                        << QString::fromLatin1(family) << pixels << games << joining;
    }
    void oneOpponentSeason() {
        QFETCH(QString, family);
        QFETCH(int, pixels);
        QFETCH(int, games);
        QFETCH(bool, joining);
        QFont font(family);
        font.setPixelSize(pixels);
        QStringList texts = oneOpponentCaptions(games);
        QVERIFY(distinctNearLargest(font, texts) > games / 8);
        if (joining) texts[games / 2] = QStringLiteral("Hawks at E\u0301agles  28 Sep 2049 OT");
        WidestText::Layouts layouts;
        QCOMPARE(WidestText::of(font, texts, &layouts), laidOutWidest(font, texts));
        QVERIFY2(layouts.texts <= 64, qPrintable(QString::number(layouts.texts)));
        QVERIFY2(layouts.pairs <= 256, qPrintable(QString::number(layouts.pairs)));
    }

    // Two characters of the same advance that kern differently with their neighbour make
    // texts of different widths from the same advances: the wider is found whichever
    // comes first.
    void pairsOfEqualAdvanceKernApart_data() {
        QTest::addColumn<QString>("family");
        QTest::addColumn<int>("pixels");
        QTest::addColumn<bool>("narrowFirst");
        for (const auto& [family, pixels] : {std::pair{"DejaVu Sans", 13}, std::pair{"Liberation Sans", 12},
                                             std::pair{"Liberation Serif", 16}})
            for (const bool narrowFirst : {true, false})
                QTest::addRow("%s %d, %s first", family, pixels, narrowFirst ? "narrower" : "wider")
                    << QString::fromLatin1(family) << pixels << narrowFirst;
    }
    void pairsOfEqualAdvanceKernApart() {
        QFETCH(QString, family);
        QFETCH(int, pixels);
        QFETCH(bool, narrowFirst);
        QFont font(family);
        font.setPixelSize(pixels);
        const QFontMetricsF metrics(font);
        // A pair "ab" and a pair "ac" whose b and c have one advance, laid out apart.
        QString narrow, wide;
        for (char16_t a = u'A'; a <= u'Z' && narrow.isEmpty(); ++a)
            for (char16_t b = u'!'; b <= u'~' && narrow.isEmpty(); ++b)
                for (char16_t c = u'!'; c <= u'~' && narrow.isEmpty(); ++c) {
                    if (b == c || metrics.horizontalAdvance(QChar(b)) != metrics.horizontalAdvance(QChar(c)))
                        continue;
                    const QString ab = QString(QChar(a)) + QChar(b), ac = QString(QChar(a)) + QChar(c);
                    if (QFontMetrics(font).horizontalAdvance(ab.repeated(16)) <
                        QFontMetrics(font).horizontalAdvance(ac.repeated(16))) {
                        narrow = ab.repeated(16);
                        wide = ac.repeated(16);
                    }
                }
        QVERIFY2(!narrow.isEmpty(), "no two characters of one advance kern apart");
        QStringList texts = fillers(40);
        texts += narrowFirst ? QStringList{narrow, narrow, wide} : QStringList{wide, narrow};
        QCOMPARE(WidestText::of(font, texts), QFontMetrics(font).horizontalAdvance(wide));
    }

    void noTextsIsNoWidth() { QCOMPARE(WidestText::of(QFont(), {}), 0); }
};

QTEST_MAIN(TestWidestText)
#include "tst_widesttext.moc"
