// The graph control: its points and members, the order and scale it draws with, and a
// layout that stays readable (labels inside the area, never overlapping) at any size.
#include "graphs/Graph.h"

#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <optional>

namespace {

using Values = QList<std::optional<double>>;

// Fills points 1..n from a zero-based list, so point i+1 gets values[i]. A nullopt leaves that
// point unwritten, so it stays a gap, and points past the end of the label list get no label.
void fill(Graph& g, const Values& values, const QStringList& labels = {}) {
    g.setPointCount(int(values.size()));
    for (int i = 0; i < values.size(); ++i) {
        g.setCurrentPoint(i + 1);
        if (values[i]) g.setPointValue(*values[i]);
        if (i < labels.size()) g.setPointLabel(labels[i]);
    }
}

// Two shapes count as overlapping only when their bounding rectangles share more than 0.01 in both
// width and height, so shapes that merely touch along an edge pass.
bool overlaps(const QPolygonF& a, const QPolygonF& b) {
    const QRectF r = a.boundingRect().intersected(b.boundingRect());
    return r.width() > 0.01 && r.height() > 0.01;
}

// Builds n long labels such as "1  Firstname0  Lastname-Doubled0", numbered from 1 while the name
// parts count from 0. They are wide enough that many of them cannot stand level side by side.
QStringList longNames(int n) {
    QStringList names;
    for (int i = 0; i < n; ++i)
        names << QStringLiteral("%1  Firstname%2  Lastname-Doubled%2").arg(i + 1).arg(i);
    return names;
}

} // namespace

class TestGraph : public QObject {
    Q_OBJECT
private slots:
    // Points are numbered 1 to pointCount(). setCurrentPoint picks the point that setPointValue
    // and setPointLabel write.
    void pointsAreOneBasedAndGrow() {
        Graph g;
        g.setPointCount(3);
        g.setCurrentPoint(2);
        g.setPointValue(5);
        g.setPointLabel(QStringLiteral("Brown"));
        QCOMPARE(g.pointValueAt(2).value(), 5.0);
        QCOMPARE(g.pointLabelAt(2), QStringLiteral("Brown"));
        QVERIFY(!g.pointValueAt(1).has_value()); // never written: a gap
        QCOMPARE(g.pointLabelAt(1), QString());
        // Out of range reads give nothing; point 0 is no point.
        QCOMPARE(g.pointLabelAt(0), QString());
        QCOMPARE(g.pointLabelAt(4), QString());
        // With point 0 current, writing a value must leave the count at 3.
        g.setCurrentPoint(0);
        g.setPointValue(9);
        QCOMPARE(g.pointCount(), 3);
        // A value past the count is kept: the count grows to it.
        g.setCurrentPoint(5);
        g.setPointValue(7);
        QCOMPARE(g.pointCount(), 5);
        QCOMPARE(g.pointValueAt(5).value(), 7.0);
        QVERIFY(!g.pointValueAt(4).has_value());
        // Shrinking drops the points beyond; growing again brings them back as gaps
        // without labels, as a graph window's fill starts from nothing.
        g.setPointCount(2);
        QCOMPARE(g.pointCount(), 2);
        // Shrinking to 0 before growing again means none of the earlier values or labels can
        // survive to be read back below.
        g.setPointCount(0);
        g.setPointCount(5);
        QCOMPARE(g.pointCount(), 5);
        for (int p = 1; p <= 5; ++p) {
            QVERIFY(!g.pointValueAt(p).has_value());
            QCOMPARE(g.pointLabelAt(p), QString());
        }
    }

    // A new graph starts as Bars. Each setter is read back through its getter, and the kind and
    // sort are switched both ways, so a setter that ignores one of its values is caught.
    void membersKeepTheirValues() {
        Graph g;
        QCOMPARE(g.chartKind(), Graph::ChartKind::Bars);
        g.setChartKind(Graph::ChartKind::Line);
        QCOMPARE(g.chartKind(), Graph::ChartKind::Line);
        g.setChartKind(Graph::ChartKind::Bars);
        QCOMPARE(g.chartKind(), Graph::ChartKind::Bars);
        g.setSortStyle(Graph::SortStyle::MostToLeast);
        QCOMPARE(g.sortStyle(), Graph::SortStyle::MostToLeast);
        g.setSortStyle(Graph::SortStyle::PointOrder);
        QCOMPARE(g.sortStyle(), Graph::SortStyle::PointOrder);
        g.setTextScale(110);
        QCOMPARE(g.textScale(), 110);
        g.setChartTitle(QStringLiteral("Shots On Goal"));
        g.setFooterText(QStringLiteral("Team Total = 6"));
        QCOMPARE(g.chartTitle(), QStringLiteral("Shots On Goal"));
        QCOMPARE(g.footerText(), QStringLiteral("Team Total = 6"));
    }

    // Each row lists zero-based point indices in the order they are drawn. Under MostToLeast,
    // values 1, 5, 0 draw as index 1 (5), index 0 (1), index 2 (0). Equal values keep point order,
    // and a gap sorts after every value.
    void drawOrder_data() {
        QTest::addColumn<Values>("values");
        QTest::addColumn<Graph::SortStyle>("sort");
        QTest::addColumn<QList<int>>("order");
        QTest::newRow("point order") << Values{1, 5, 0} << Graph::SortStyle::PointOrder
                                     << QList<int>{0, 1, 2};
        QTest::newRow("most to least")
            << Values{1, 5, 0} << Graph::SortStyle::MostToLeast << QList<int>{1, 0, 2};
        QTest::newRow("ties keep point order")
            << Values{2, 7, 2, 7} << Graph::SortStyle::MostToLeast << QList<int>{1, 3, 0, 2};
        QTest::newRow("gaps last") << Values{std::nullopt, -1, 3} << Graph::SortStyle::MostToLeast
                                   << QList<int>{2, 1, 0};
        QTest::newRow("gaps stay in point order")
            << Values{std::nullopt, -1, 3} << Graph::SortStyle::PointOrder << QList<int>{0, 1, 2};
        // Negatives rank by value below 0, so -2, 0, -5, 1 draws as 1, 0, -2, -5, which is indices
        // 3, 1, 0, 2.
        QTest::newRow("negatives below zero")
            << Values{-2, 0, -5, 1} << Graph::SortStyle::MostToLeast << QList<int>{3, 1, 0, 2};
    }
    void drawOrder() {
        QFETCH(Values, values);
        QFETCH(Graph::SortStyle, sort);
        QFETCH(QList<int>, order);
        Graph g;
        fill(g, values);
        g.setSortStyle(sort);
        QCOMPARE(g.drawOrder(), order);
    }

    // Each row gives the stored bottom and top, where none leaves the scale automatic, and the
    // bottom, top and grid-line count that scaleInForce() must return. An automatic scale keeps 0
    // in range and ends on a round step: 750 and 200 give 0 to 800 in steps of 100, which is nine
    // lines.
    void scale_data() {
        QTest::addColumn<Values>("values");
        QTest::addColumn<std::optional<double>>("bottom");
        QTest::addColumn<std::optional<double>>("top");
        QTest::addColumn<double>("wantBottom");
        QTest::addColumn<double>("wantTop");
        QTest::addColumn<int>("ticks");
        const std::optional<double> none;
        QTest::newRow("auto holds 0") << Values{3, 7, 5} << none << none << 0.0 << 7.0 << 8;
        QTest::newRow("auto per mille") << Values{750, 200} << none << none << 0.0 << 800.0 << 9;
        // -3 to 2 in steps of 1 gives six lines. With no values, or only zeros, the scale falls
        // back to 0 to 10, which gives eleven lines.
        QTest::newRow("auto negative") << Values{-3, 2} << none << none << -3.0 << 2.0 << 6;
        QTest::newRow("auto all zero") << Values{0, 0} << none << none << 0.0 << 10.0 << 11;
        QTest::newRow("auto nothing") << Values{} << none << none << 0.0 << 10.0 << 11;
        // 0.25 and 1.5 give 0 to 1.6 in steps of 0.2, which is nine lines.
        QTest::newRow("auto fractions") << Values{0.25, 1.5} << none << none << 0.0 << 1.6 << 9;
        QTest::newRow("fixed") << Values{37} << std::optional<double>(0) << std::optional<double>(40) << 0.0
                               << 40.0 << 9;
        // A set scale keeps its ends even when they are off the grid. -4.5 to 10 carries the eight
        // lines -4, -2, 0 up to 10, all inside the range and one of them 0.
        QTest::newRow("fixed below 0") << Values{1.5, -3.5} << std::optional<double>(-4.5)
                                       << std::optional<double>(10) << -4.5 << 10.0 << 8;
        // An empty or reversed set range is not used as it stands. 0 to 0 becomes 0 to 10, and 5
        // to -5 keeps its bottom and becomes 5 to 15.
        QTest::newRow("fixed 0 to 0")
            << Values{} << std::optional<double>(0) << std::optional<double>(0) << 0.0 << 10.0 << 11;
        QTest::newRow("fixed upside down")
            << Values{} << std::optional<double>(5) << std::optional<double>(-5) << 5.0 << 15.0 << 11;
    }
    void scale() {
        QFETCH(Values, values);
        QFETCH(std::optional<double>, bottom);
        QFETCH(std::optional<double>, top);
        QFETCH(double, wantBottom);
        QFETCH(double, wantTop);
        QFETCH(int, ticks);
        Graph g;
        fill(g, values);
        if (bottom) g.setScaleBottom(*bottom);
        if (top) g.setScaleTop(*top);
        const Graph::Scale s = g.scaleInForce();
        QCOMPARE(s.bottom, wantBottom);
        // The top is compared within 1e-9 because fractional steps such as 0.2 need not add up
        // exactly.
        QVERIFY2(std::abs(s.top - wantTop) < 1e-9, qPrintable(QString::number(s.top)));
        QCOMPARE(s.ticks.size(), ticks);
        // A set end need not fall on a grid line, so only automatic ends are required to match the
        // first or last line.
        QVERIFY(s.ticks.first() >= s.bottom - 1e-9 && s.ticks.last() <= s.top + 1e-9);
        if (!bottom) QCOMPARE(s.ticks.first(), s.bottom); // a scale of its own ends on grid lines
        if (!top) QVERIFY(std::abs(s.ticks.last() - s.top) < 1e-9);
        // Grid lines hold 0 whenever the range does.
        if (s.bottom <= 0 && s.top >= 0) QVERIFY(s.ticks.contains(0.0));
        // The layout must stay finite and give the plot some height for every row, including the
        // rows whose set range is empty or reversed.
        const Graph::Layout L = g.layout(QRectF(0, 0, 761, 473));
        QVERIFY(std::isfinite(L.plot.height()) && L.plot.height() > 0);
        for (const QRectF& t : L.tickBoxes)
            QVERIFY(std::isfinite(t.top()));
        // The stored scale reads back as set.
        if (top) QCOMPARE(g.scaleTop(), *top);
    }

    // With the scale set to -4.5..10, the range spans 14.5. Zero therefore sits 4.5/14.5 of the
    // plot's height above its bottom, and each bar starts or ends at that line.
    void barsGrowFromZero() {
        Graph g;
        fill(g, {4, -2, std::nullopt, 60, -30});
        g.setScaleBottom(-4.5);
        g.setScaleTop(10);
        const Graph::Layout L = g.layout(QRectF(0, 0, 761, 473));
        const double zeroY = L.plot.bottom() - 4.5 / 14.5 * L.plot.height();
        QCOMPARE(L.bars.size(), 5);
        QVERIFY(std::abs(L.bars[0].bottom() - zeroY) < 1e-6); // up from 0
        QVERIFY(L.bars[0].top() < zeroY);
        QVERIFY(std::abs(L.bars[1].top() - zeroY) < 1e-6); // down from 0
        QVERIFY(L.bars[1].bottom() > zeroY);
        // The same gap also leaves a line point whose x is NaN rather than a real position.
        QVERIFY(L.bars[2].isNull()); // a gap draws nothing
        QVERIFY(std::isnan(L.linePoints[2].x()));
        // Past either end the bar stops at the plot's edge.
        QVERIFY(std::abs(L.bars[3].top() - L.plot.top()) < 1e-6);
        QVERIFY(std::abs(L.bars[4].bottom() - L.plot.bottom()) < 1e-6);
        // A tolerance of 0.01 on each side lets bars that end exactly on the plot's edge pass
        // despite rounding.
        for (const QRectF& b : L.bars)
            if (!b.isNull()) QVERIFY(L.plot.adjusted(-0.01, -0.01, 0.01, 0.01).contains(b));
    }

    void gapBreaksTheLine() {
        Graph g;
        fill(g, {1, std::nullopt, 5, 2},
             {QStringLiteral("Jan05/03"), QStringLiteral("Jan10/03"), QStringLiteral("Jan10/03"),
              QStringLiteral("Jan17/03")});
        g.setChartKind(Graph::ChartKind::Line);
        g.setScaleBottom(0);
        g.setScaleTop(40);
        // The image is drawn at Graph::imageSize(), which barsShowOnTheImage expects to be 761 by
        // 473. The layout of that same rectangle therefore gives pixel positions inside the image.
        QImage image = g.toImage(Graph::imageSize());
        const Graph::Layout L = g.layout(QRectF(0, 0, 761, 473));
        // Between the first two points no line is drawn; between the third and fourth one is.
        const QPointF a = L.linePoints[0], c = L.linePoints[2], d = L.linePoints[3];
        // A pixel counts as line colour when its blue exceeds its red by more than 40. A white
        // pixel has equal channels and fails this test.
        const auto dark = [&](QPointF p) {
            const QColor col = image.pixelColor(p.toPoint());
            return col.blue() > col.red() + 40;
        };
        QVERIFY(dark((c + d) / 2));
        // Point 1 is a gap, so the midpoint between points 0 and 2 must not lie on a line. A line
        // drawn straight from point 0 to point 2 would pass through it.
        QVERIFY(!dark(QPointF((a.x() + c.x()) / 2, (a.y() + c.y()) / 2)));
    }

    void barsShowOnTheImage() {
        Graph g;
        fill(g, {1, 5, 0}, {QStringLiteral("Adams"), QStringLiteral("Brown"), QStringLiteral("Côté")});
        g.setSortStyle(Graph::SortStyle::MostToLeast);
        g.setChartTitle(QStringLiteral("Shots On Goal"));
        const QImage image = g.toImage(Graph::imageSize());
        QCOMPARE(image.size(), QSize(761, 473));
        // labelTexts follow the draw order, not the point order, so under MostToLeast the first
        // label is Brown's.
        const Graph::Layout L = g.layout(QRectF(0, 0, 761, 473));
        // The first bar drawn is Brown's (5), the tallest.
        QCOMPARE(L.labelTexts.first(), QStringLiteral("Brown"));
        QVERIFY(L.bars[0].height() > L.bars[1].height());
        const QColor inside = image.pixelColor(L.bars[0].center().toPoint());
        // The middle of the first bar must be bluish, with blue above 150 and red below 100, and
        // the corner pixel must be plain white.
        QVERIFY(inside.blue() > 150 && inside.red() < 100);
        QCOMPARE(image.pixelColor(2, 2), QColor(Qt::white));
    }

    // Labels stay inside the area and never overlap, level or turned, whatever the size.
    void labelsNeverOverlap_data() {
        // The rows vary the point count, the area size and the text scale. The 2093 by 1820 size
        // is the one textStaysTextInAPdf renders into.
        QTest::addColumn<int>("points");
        QTest::addColumn<QSizeF>("size");
        QTest::addColumn<bool>("longLabels");
        QTest::addColumn<int>("textScale");
        QTest::newRow("3 short") << 3 << QSizeF(761, 473) << false << 100;
        QTest::newRow("25 long") << 25 << QSizeF(761, 473) << true << 100;
        QTest::newRow("25 long at 110") << 25 << QSizeF(761, 473) << true << 110;
        QTest::newRow("25 long small window") << 25 << QSizeF(300, 200) << true << 100;
        QTest::newRow("60 dates") << 60 << QSizeF(761, 473) << false << 100;
        QTest::newRow("200 dates") << 200 << QSizeF(761, 473) << false << 100;
        QTest::newRow("25 long printer") << 25 << QSizeF(2093, 1820) << true << 100;
    }
    void labelsNeverOverlap() {
        QFETCH(int, points);
        QFETCH(QSizeF, size);
        QFETCH(bool, longLabels);
        QFETCH(int, textScale);
        Graph g;
        // When long labels are not asked for, each point gets a short label in MMMdd/yy form, one
        // per consecutive day. With 60 and 200 points this gives many labels of equal width
        // crowding the band.
        QStringList labels = longLabels ? longNames(points) : QStringList();
        for (int i = 0; labels.size() < points; ++i)
            labels << QDate(2003, 1, 5).addDays(i).toString(QStringLiteral("MMMdd/yy"));
        Values values;
        // The values cycle through 0 to 6, so the bars differ while the labels are what is under
        // test.
        for (int i = 0; i < points; ++i)
            values << double(i % 7);
        fill(g, values, labels);
        g.setTextScale(textScale);
        g.setChartTitle(
            QStringLiteral("Goals Against Period 2 -30  Cy  Tam of a very long title that goes on"));
        g.setFooterText(QStringLiteral("Team Total = 6     Team Average = 2.000"));
        // The area starts at (10, 20) rather than the origin, so every box must be placed relative
        // to the area and not at fixed coordinates.
        const QRectF area(QPointF(10, 20), size);
        const Graph::Layout L = g.layout(area);
        QCOMPARE(L.labelShapes.size(), points);
        int shown = 0;
        for (int i = 0; i < points; ++i) {
            // An empty label text means the layout chose not to show that label. Only shown labels
            // have to pass the checks below.
            if (L.labelTexts[i].isEmpty()) continue;
            ++shown;
            QVERIFY2(area.contains(L.labelShapes[i].boundingRect()), qPrintable(QString::number(i)));
            // The plot is rounded outward to whole pixels first, so a label that reaches into a
            // pixel row the plot only partly covers still fails.
            QVERIFY(!overlaps(L.labelShapes[i], L.plot.toAlignedRect().toRectF()));
            QVERIFY(!L.labelShapes[i].boundingRect().intersects(L.footerBox));
            // Every pair of labels is compared, not just neighbours, because a turned label can
            // reach past the next one.
            for (int j = i + 1; j < points; ++j)
                if (!L.labelTexts[j].isEmpty())
                    QVERIFY2(!overlaps(L.labelShapes[i], L.labelShapes[j]),
                             qPrintable(QStringLiteral("%1 %2").arg(i).arg(j)));
        }
        // With many points not every label needs to show, but at least 25 must, or all of them
        // when there are fewer than 25.
        QVERIFY(shown >= std::min(points, 25));
        QVERIFY(area.contains(L.titleBox) && area.contains(L.footerBox) && area.contains(L.plot));
        QVERIFY(L.titleBox.bottom() <= L.plot.top());
        QVERIFY(L.labelBand.bottom() <= L.footerBox.top());
        // Twenty-five long labels are expected to be turned in every one of these areas.
        if (longLabels && points == 25) QVERIFY(L.labelsTurned);
        for (const QRectF& t : L.tickBoxes)
            QVERIFY(area.contains(t));
    }

    // A title too wide for the area is cut short and ends in an ellipsis, U+2026.
    void longTextsAreElided() {
        Graph g;
        fill(g, {1, 2}, {QStringLiteral("A"), QStringLiteral("B")});
        const QString longTitle = QStringLiteral("Points for #12  Ann  Lee ").repeated(10);
        g.setChartTitle(longTitle);
        const Graph::Layout L = g.layout(QRectF(0, 0, 761, 473));
        QVERIFY(L.titleText.size() < longTitle.size());
        QVERIFY(L.titleText.endsWith(QChar(0x2026)));
        // A short one is shown whole, "&" included.
        g.setChartTitle(QStringLiteral("Jr & Sr [*]"));
        QCOMPARE(g.layout(QRectF(0, 0, 761, 473)).titleText, QStringLiteral("Jr & Sr [*]"));
    }

    // Renders through a QPainter onto a PDF writer, then looks at the raw bytes of the file. Font
    // entries and no image object mean the text was written as text, not as a picture of the
    // graph.
    void textStaysTextInAPdf() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("g.pdf"));
        Graph g;
        fill(g, {1, 5, 0}, {QStringLiteral("Adams"), QStringLiteral("Brown"), QStringLiteral("Cote")});
        g.setChartTitle(QStringLiteral("Shots On Goal"));
        g.setFooterText(QStringLiteral("Team Total = 6"));
        {
            // The writer and the painter live in an inner block, so the painter ends before the
            // writer and the file is finished before it is read.
            QPdfWriter pdf(path);
            pdf.setResolution(300);
            QPainter p(&pdf);
            g.render(p, QRectF(187, 380, 2093, 1820));
        }
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        // Text drawn as text embeds a font; an image-only page would not.
        QVERIFY(bytes.contains("/FontFile") || bytes.contains("/Font"));
        QVERIFY(!bytes.contains("/Subtype /Image"));
    }

    // The extension picks the format regardless of case. .Jpg writes a file, while .png is refused
    // with an error and leaves no file behind.
    void writesItsFile() {
        QTemporaryDir dir;
        Graph g;
        fill(g, {1, 2});
        g.setOutputFile(dir.filePath(QStringLiteral("g.Jpg")));
        QVERIFY(g.writeOutputFile());
        QVERIFY(QFile::exists(dir.filePath(QStringLiteral("g.Jpg"))));
        g.setOutputFile(dir.filePath(QStringLiteral("g.png")));
        QVERIFY(!g.writeOutputFile());
        QVERIFY(!g.lastError().isEmpty());
        QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("g.png"))));
    }
};

QTEST_MAIN(TestGraph)
#include "tst_graph.moc"
