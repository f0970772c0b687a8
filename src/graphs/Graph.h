#pragma once

#include <QList>
#include <QPolygonF>
#include <QRectF>
#include <QString>
#include <QWidget>

#include <optional>

class QPainter;

// The chart that both graph windows draw through: one value per point (or none, a gap),
// a label under each point, a title above and a footer line below, as bars or as a line.
// Point numbers are 1-based, as the graph windows count them.
// The same render() draws on the screen, on a printer page and into an image file.
class Graph : public QWidget {
    Q_OBJECT
public:
    enum class ChartKind { Bars, Line };
    enum class SortStyle { PointOrder, MostToLeast };
    Q_ENUM(ChartKind)
    Q_ENUM(SortStyle)

    explicit Graph(QWidget* parent = nullptr);

    // Points. A new point has no value (a gap) and no label. Writing a value or label
    // past pointCount() adds points up to it, so that no value handed over is lost.
    int pointCount() const { return int(m_points.size()); }
    void setPointCount(int count);
    // The point that setPointValue and the label accessors work on.
    void setCurrentPoint(int point) { m_current = point; }
    void setPointValue(double value);
    void setPointLabel(const QString& label) { setPointLabelAt(m_current, label); }
    QString pointLabelAt(int point) const;
    void setPointLabelAt(int point, const QString& label);
    std::optional<double> pointValueAt(int point) const;

    QString chartTitle() const { return m_title; }
    void setChartTitle(const QString& title) { m_title = title; }
    QString footerText() const { return m_footer; }
    void setFooterText(const QString& footer) { m_footer = footer; }

    // The value axis scales itself to the values (always holding 0) until a scale is set.
    void setScaleBottom(double bottom) { m_scaleBottom = bottom; }
    double scaleTop() const;
    void setScaleTop(double top) { m_scaleTop = top; }
    void setScaleDivisions(int divisions) { m_divisions = divisions; }

    ChartKind chartKind() const { return m_kind; }
    void setChartKind(ChartKind kind) { m_kind = kind; }
    SortStyle sortStyle() const { return m_sort; }
    void setSortStyle(SortStyle sort) { m_sort = sort; }
    int textScale() const { return m_textScale; }
    void setTextScale(int percent);

    // The file writeOutputFile() writes.
    void setOutputFile(const QString& path) { m_outputFile = path; }

    // The value axis in force: the scale set, or the one chosen for the values, with the
    // values of its grid lines.
    struct Scale {
        double bottom = 0, top = 10;
        QList<double> ticks;
    };
    Scale scaleInForce() const;

    // Writes the graph to the output file in the format its extension names. False when
    // it could not; lastError() says why.
    bool writeOutputFile();
    QString lastError() const { return m_lastError; }

    // The points in the order they are drawn (0-based point indexes): point order, or
    // by value from most to least with equal values in point order and gaps last.
    QList<int> drawOrder() const;

    // Where everything goes inside `area`, for drawing and for checking the layout.
    struct Layout {
        double bottom = 0, top = 0; // the value axis in force
        QRectF titleBox, plot, labelBand, footerBox;
        QList<double> ticks; // values of the grid lines
        QList<QString> tickTexts;
        QList<QRectF> tickBoxes;
        QList<QRectF> bars;            // per drawn slot; empty for a gap
        QList<QPointF> linePoints;     // per drawn slot; (nan, nan) for a gap
        QList<QString> labelTexts;     // per drawn slot as shown (elided, or "" when skipped)
        QList<QPolygonF> labelShapes;  // per drawn slot: where its text lies
        bool labelsTurned = false;     // labels read upwards
        QString titleText, footerText; // as shown (elided)
        double titlePixels = 0, labelPixels = 0, footerPixels = 0;
    };
    Layout layout(const QRectF& area) const;
    // Draws the whole graph into `area` on any painter: screen, printer page, image.
    void render(QPainter& painter, const QRectF& area) const;

    // The graph drawn on white at the given size, at the current textScale().
    QImage toImage(const QSize& size) const;
    // Size of image files: the graph's design size on screen.
    static QSize imageSize() { return {761, 473}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct Point {
        std::optional<double> value;
        QString label;
    };
    Point* pointAt(int point, bool grow);

    QList<Point> m_points;
    int m_current = 1;
    QString m_title, m_footer;
    std::optional<double> m_scaleBottom, m_scaleTop;
    int m_divisions = 10;
    ChartKind m_kind = ChartKind::Bars;
    SortStyle m_sort = SortStyle::PointOrder;
    int m_textScale = 100;
    QString m_outputFile;
    QString m_lastError;
};
