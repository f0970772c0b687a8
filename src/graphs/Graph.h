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
// Members carry the names the graph windows use; point numbers are 1-based, as there.
// The same render() draws on the screen, on a printer page and into an image file.
class Graph : public QWidget {
    Q_OBJECT
public:
    enum Kind : int { Bars = 3, Line = 6 };
    enum Sort : int { PointOrder = 1, MostToLeast = 11 };
    enum Action : int { PrepareMetafile = 2, Draw = 3, WriteFile = 6 };

    explicit Graph(QWidget* parent = nullptr);

    // Points. A new point has no value (a gap) and no label. Writing a value or label
    // past PointCount adds points up to it, so that no value handed over is lost.
    int PointCount() const { return int(m_points.size()); }
    void setPointCount(int count);
    int CurrentPoint() const { return m_current; }
    void setCurrentPoint(int point) { m_current = point; }
    double PointValue() const; // the current point's value, 0 for a gap
    void setPointValue(double value);
    QString PointLabel() const { return PointLabelAt(m_current); }
    void setPointLabel(const QString& label) { setPointLabelAt(m_current, label); }
    QString PointLabelAt(int point) const;
    void setPointLabelAt(int point, const QString& label);
    std::optional<double> pointValueAt(int point) const;
    // Every point back to a gap without a label; the count stays.
    void clearPoints();

    QString ChartTitle() const { return m_title; }
    void setChartTitle(const QString& title) { m_title = title; }
    QString FooterText() const { return m_footer; }
    void setFooterText(const QString& footer) { m_footer = footer; }

    // The value axis scales itself to the values (always holding 0) until a scale is set.
    double ScaleBottom() const;
    void setScaleBottom(double bottom) { m_scaleBottom = bottom; }
    double ScaleTop() const;
    void setScaleTop(double top) { m_scaleTop = top; }
    void setAutoScale();
    int ScaleDivisions() const { return m_divisions; }
    void setScaleDivisions(int divisions) { m_divisions = divisions; }

    int ChartKind() const { return m_kind; }
    void setChartKind(int kind) { m_kind = kind == Line ? Line : Bars; }
    int SortStyle() const { return m_sort; }
    void setSortStyle(int sort) { m_sort = sort == MostToLeast ? MostToLeast : PointOrder; }
    int TextScale() const { return m_textScale; }
    void setTextScale(int percent);

    QString OutputFile() const { return m_outputFile; }
    void setOutputFile(const QString& path) { m_outputFile = path; }

    // The value axis in force: the scale set, or the one chosen for the values, with the
    // values of its grid lines.
    struct Scale {
        double bottom = 0, top = 10;
        QList<double> ticks;
    };
    Scale scaleInForce() const;

    // Acts: 3 redraws, 2 prepares a metafile (nothing to prepare here), 6 writes
    // OutputFile in the format its extension names. False when the action failed;
    // lastError() says why.
    bool setDrawMode(int mode);
    QString lastError() const { return m_lastError; }

    // Kept for the windows that set them; they change nothing here.
    void setResetCount(int) {}
    void setResetFlag(int) {}
    void setResetText(const QString&) {}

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

    // The graph drawn on white at the given size, at the current TextScale.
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
    int m_kind = Bars;
    int m_sort = PointOrder;
    int m_textScale = 100;
    QString m_outputFile;
    QString m_lastError;
};
