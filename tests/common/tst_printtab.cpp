// The print surface's tab to a text column: columns one average character wide, from 1;
// a column left of the position is taken on the next line.
#include "RecordingSurface.h"

#include <QTest>

class TestPrintTab : public QObject {
    Q_OBJECT
private slots:
    void tab_data() {
        QTest::addColumn<double>("size");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<double>("fromX");
        QTest::addColumn<int>("column");
        QTest::addColumn<double>("x");
        QTest::addColumn<int>("linesDown");
        // The recording surface's character: 10 twips a point, 11 in bold.
        QTest::newRow("from the left edge") << 9.0 << false << 0.0 << 11 << 900.0 << 0;
        QTest::newRow("past the column: next line") << 9.0 << false << 1200.0 << 11 << 900.0 << 1;
        QTest::newRow("on the column stays") << 9.0 << false << 900.0 << 11 << 900.0 << 0;
        QTest::newRow("just past it") << 9.0 << false << 900.5 << 11 << 900.0 << 1;
        QTest::newRow("a wider font reaches past 1200") << 12.0 << false << 1200.0 << 11 << 1200.0 << 0;
        QTest::newRow("bold is wider") << 9.0 << true << 0.0 << 11 << 990.0 << 0;
        QTest::newRow("column 1 is the left edge") << 10.0 << false << 0.0 << 1 << 0.0 << 0;
        QTest::newRow("column 1 from inside the line") << 10.0 << false << 50.0 << 1 << 0.0 << 1;
    }
    void tab() {
        QFETCH(double, size);
        QFETCH(bool, bold);
        QFETCH(double, fromX);
        QFETCH(int, column);
        QFETCH(double, x);
        QFETCH(int, linesDown);
        RecordingSurface s;
        s.setFontSize(size);
        s.setFontBold(bold);
        s.setCurrentY(500);
        s.setCurrentX(fromX);
        s.tab(column);
        QCOMPARE(s.currentX(), x);
        QCOMPARE(s.currentY(), 500 + linesDown * RecordingSurface::lineHeightOf(size));
        // Nothing is drawn by a tab; the next text stands there.
        QVERIFY(s.texts.isEmpty());
    }
};

QTEST_MAIN(TestPrintTab)
#include "tst_printtab.moc"
