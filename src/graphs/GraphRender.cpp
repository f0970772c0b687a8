// Layout and drawing of the graph. Every size follows from the area drawn into, so the
// screen, a printer page at any resolution and an image file show the same picture.
#include "graphs/Graph.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// The design size of the graph on screen; fonts and margins scale from it.
constexpr double kDesignWidth = 761;
constexpr double kDesignHeight = 473;

const QColor kBarFill(60, 111, 180);
const QColor kBarEdge(30, 60, 110);
const QColor kLineColour(25, 70, 140);
const QColor kGrid(215, 215, 215);
const QColor kAxis(90, 90, 90);

// Rounds a raw step up to 1, 2 or 5 times a power of ten: 3.7 becomes 5, 0.012 becomes 0.02. Zero,
// negative, NaN or infinite input gives 1.
double niceStep(double raw) {
    if (!(raw > 0) || !std::isfinite(raw)) return 1;
    const double magnitude = std::pow(10.0, std::floor(std::log10(raw)));
    const double f = raw / magnitude;
    const double nice = f <= 1 ? 1 : f <= 2 ? 2 : f <= 5 ? 5 : 10;
    return nice * magnitude;
}

bool whole(double v) {
    return std::abs(v - std::round(v)) < 1e-9;
}

// Prints with `decimals` places, then strips trailing zeros: 2.50 shows "2.5", 3.00 shows "3".
// Values within 1e-12 of zero and "-0" show as "0".
QString tickText(double v, int decimals) {
    if (std::abs(v) < 1e-12) v = 0;
    QString s = QString::number(v, 'f', decimals);
    if (s.contains(u'.')) {
        while (s.endsWith(u'0'))
            s.chop(1);
        if (s.endsWith(u'.')) s.chop(1);
    }
    if (s == QStringLiteral("-0")) s = QStringLiteral("0");
    return s;
}

QFont fontOf(double pixels, bool bold) {
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(std::max(1, int(std::lround(pixels))));
    f.setBold(bold);
    // The same advances on the screen, a printer page and an image.
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

} // namespace

// lo and hi start at 0, so the range scanned always holds 0; gaps and non-finite values are
// skipped. A set bottom or top takes the first path, otherwise the axis is chosen from the values.
Graph::Scale Graph::scaleInForce() const {
    Scale s;
    const int divisions = std::clamp(m_divisions, 1, 50);
    double lo = 0, hi = 0;
    bool allWhole = true;
    for (const Point& p : m_points) {
        if (!p.value || !std::isfinite(*p.value)) continue;
        lo = std::min(lo, *p.value);
        hi = std::max(hi, *p.value);
        allWhole = allWhole && whole(*p.value);
    }
    if (m_scaleBottom || m_scaleTop) {
        // A bound that is set is kept; a missing one is filled: bottom from min(0, lo), top from
        // max(hi, bottom).
        s.bottom = m_scaleBottom.value_or(std::min(0.0, lo));
        s.top = m_scaleTop.value_or(std::max(hi, s.bottom));
        // An empty or upside-down range is drawn ten units high, never divided by.
        if (!(s.top > s.bottom)) s.top = s.bottom + 10;
        // Grid lines at round values inside the range, about `divisions` of them.
        const double step = niceStep((s.top - s.bottom) / divisions);
        // Ticks run from the first multiple of step at or above bottom up to top; the 1e-9 margins
        // keep a bound that is a multiple from being lost to rounding. Bottom 0, top 35, 10
        // divisions: step niceStep(3.5) = 5, ticks 0, 5, ... 35.
        for (double k = std::ceil(s.bottom / step - 1e-9); k * step <= s.top + step * 1e-9; ++k)
            s.ticks.append(k * step);
        return s;
    }
    // No values give 0..10. Values 3 and 47 with 10 divisions: raw step 4.7 becomes 5, bottom 0,
    // top 50, eleven ticks.
    if (hi == lo) hi = lo + 10;
    double step = niceStep((hi - lo) / divisions);
    // Whole values never get fractional steps: values up to 3 give raw 0.3, rounded to 0.5, raised
    // to 1.
    if (allWhole) step = std::max(step, 1.0);
    s.bottom = std::floor(lo / step) * step;
    s.top = std::ceil(hi / step) * step;
    if (!(s.top > s.bottom)) s.top = s.bottom + step;
    const int count = int(std::lround((s.top - s.bottom) / step));
    for (int k = 0; k <= count; ++k)
        s.ticks.append(s.bottom + step * k);
    return s;
}

Graph::Layout Graph::layout(const QRectF& area) const {
    Layout L;
    // u scales every size from the design size, by the smaller of the two ratios and at least
    // 0.05: 761x473 gives 1, 1522x946 gives 2.
    const double u = std::max(0.05, std::min(area.width() / kDesignWidth, area.height() / kDesignHeight));
    const double ts = m_textScale / 100.0;
    const double margin = 8 * u;

    const Scale scale = scaleInForce();
    L.bottom = scale.bottom;
    L.top = scale.top;
    L.ticks = scale.ticks;

    // Title and footer: one line each, cut with an ellipsis when too long.
    L.titlePixels = 17 * u * ts;
    L.footerPixels = 13 * u * ts;
    const QFontMetricsF titleFm(fontOf(L.titlePixels, true));
    const QFontMetricsF footerFm(fontOf(L.footerPixels, false));
    const double inner = std::max(0.0, area.width() - 2 * margin);
    L.titleText = titleFm.elidedText(m_title, Qt::ElideRight, inner);
    L.footerText = footerFm.elidedText(m_footer, Qt::ElideRight, inner);
    L.titleBox = QRectF(area.left() + margin, area.top() + margin, inner, titleFm.height());
    L.footerBox =
        QRectF(area.left() + margin, area.bottom() - margin - footerFm.height(), inner, footerFm.height());

    // Value axis texts on the left.
    const QFontMetricsF tickFm(fontOf(11 * u * ts, false));
    // decimals becomes the fewest places, up to 3, at which every tick is whole: ticks 0, 0.25,
    // 0.5 give 2.
    int decimals = 0;
    for (double t : scale.ticks)
        for (int d = decimals; d < 3 && !whole(t * std::pow(10.0, d)); ++d)
            decimals = d + 1;
    double tickWidth = 0;
    for (double t : scale.ticks) {
        L.tickTexts.append(tickText(t, decimals));
        tickWidth = std::max(tickWidth, tickFm.horizontalAdvance(L.tickTexts.last()));
    }

    const double plotLeft = area.left() + margin + tickWidth + 6 * u;
    const double plotRight = area.right() - margin - 4 * u;
    const double plotWidth = std::max(1.0, plotRight - plotLeft);
    // Half a tick text height is left above the plot so the top value text is not cut off by the
    // title.
    const double plotTop = L.titleBox.bottom() + std::max(8 * u, tickFm.height() / 2 + 2 * u);

    // Point labels: level when every one fits its slot, else turned to read upwards,
    // smaller when the slots are narrow, every k-th one when even that overlaps, and
    // cut to a band of at most 30 % of the height.
    const QList<int> order = drawOrder();
    const int n = int(order.size());
    // Width of each drawn point's slot; with no points the slot is the whole width.
    const double slot = n > 0 ? plotWidth / n : plotWidth;
    L.labelPixels = 11 * u * ts;
    QFontMetricsF labelFm(fontOf(L.labelPixels, false));
    double widest = 0;
    for (int i : order)
        widest = std::max(widest, labelFm.horizontalAdvance(m_points[i].label));
    int every = 1;
    double band = 0;
    if (widest <= slot - 2 * u) {
        // Level labels take one text line plus 4u; when every label is empty only a 2u strip is
        // left.
        band = widest > 0 ? labelFm.height() + 4 * u : 2 * u;
    } else {
        L.labelsTurned = true;
        const double minPixels = 6 * u;
        // The font shrinks by 10% at a time while a line is taller than 90% of the slot, but not
        // below 6u.
        while (labelFm.height() > slot * 0.9 && L.labelPixels * 0.9 >= minPixels) {
            L.labelPixels *= 0.9;
            labelFm = QFontMetricsF(fontOf(L.labelPixels, false));
        }
        // Turned labels are one line height wide, so only every k-th slot gets one: a 4-pixel slot
        // and 10-pixel line give every 3.
        every = std::max(1, int(std::ceil(labelFm.height() / std::max(slot, 1e-6))));
        widest = 0;
        for (int i : order)
            widest = std::max(widest, labelFm.horizontalAdvance(m_points[i].label));
        // The band holds the widest turned label, capped at 30% of the area's height, plus 6u.
        band = std::min(widest, 0.3 * area.height()) + 6 * u;
    }
    // Room is kept for the footer and the label band, but the plot stays at least 1 pixel high.
    const double plotBottom = std::max(plotTop + 1, L.footerBox.top() - 6 * u - band);
    L.plot = QRectF(QPointF(plotLeft, plotTop), QPointF(plotLeft + plotWidth, plotBottom));
    L.labelBand = QRectF(plotLeft, plotBottom, plotWidth, band);

    for (double t : scale.ticks) {
        // Linear mapping: bottom lands on plotBottom and top on the plot's top; scaleInForce gives
        // top above bottom, so the division has a non-zero divisor.
        const double y = plotBottom - (t - L.bottom) / (L.top - L.bottom) * L.plot.height();
        L.tickBoxes.append(QRectF(area.left() + margin, y - tickFm.height() / 2, tickWidth, tickFm.height()));
    }

    // Bars grow from 0 (or the nearer end of the axis); values past either end stop there.
    const auto yOf = [&](double v) {
        const double c = std::clamp(v, L.bottom, L.top);
        return plotBottom - (c - L.bottom) / (L.top - L.bottom) * L.plot.height();
    };
    // The bars' base is 0 clamped to the axis: with the axis from 5 to 50, bars grow from the
    // bottom.
    const double base = yOf(0);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double labelLength = band - 6 * u;
    for (int k = 0; k < n; ++k) {
        const Point& p = m_points[order[k]];
        const double centre = plotLeft + slot * (k + 0.5);
        if (p.value && std::isfinite(*p.value)) {
            const double y = yOf(*p.value);
            // Each bar is 70% of its slot, centred, spanning from the value to the base in either
            // direction.
            L.bars.append(QRectF(QPointF(centre - slot * 0.35, std::min(y, base)),
                                 QPointF(centre + slot * 0.35, std::max(y, base))));
            L.linePoints.append(QPointF(centre, y));
        } else {
            L.bars.append(QRectF());
            L.linePoints.append(QPointF(nan, nan));
        }
        // Skipped and empty labels still add an entry, so these lists keep one entry per drawn
        // slot, matching bars and linePoints.
        if (k % every != 0 || p.label.isEmpty()) {
            L.labelTexts.append(QString());
            L.labelShapes.append(QPolygonF());
            continue;
        }
        if (!L.labelsTurned) {
            const double w = labelFm.horizontalAdvance(p.label);
            L.labelTexts.append(p.label);
            L.labelShapes.append(QPolygonF(QRectF(centre - w / 2, plotBottom + 2 * u, w, labelFm.height())));
        } else {
            // A turned label is cut to the band less its 6u margin.
            const QString text = labelFm.elidedText(p.label, Qt::ElideRight, std::max(0.0, labelLength));
            const double len = labelFm.horizontalAdvance(text);
            L.labelTexts.append(text);
            L.labelShapes.append(
                QPolygonF(QRectF(centre - labelFm.height() / 2, plotBottom + 3 * u, labelFm.height(), len)));
        }
    }
    return L;
}

void Graph::render(QPainter& painter, const QRectF& area) const {
    const Layout L = layout(area);
    // Recomputes u and ts exactly as layout() does, for the tick font and the pen widths; the two
    // must agree.
    const double u = std::max(0.05, std::min(area.width() / kDesignWidth, area.height() / kDesignHeight));
    const double ts = m_textScale / 100.0;

    // save() and restore() keep the clip, pens, fonts and hints from leaking into the caller's
    // painter.
    painter.save();
    painter.setClipRect(area);
    painter.fillRect(area, Qt::white);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);

    painter.setPen(Qt::black);
    painter.setFont(fontOf(L.titlePixels, true));
    painter.drawText(L.titleBox, Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextSingleLine, L.titleText);

    // Grid lines with their values.
    painter.setFont(fontOf(11 * u * ts, false));
    for (int k = 0; k < L.ticks.size(); ++k) {
        // The tick box is centred on the tick's y, so its centre gives the grid line.
        const double y = L.tickBoxes[k].center().y();
        painter.setPen(QPen(kGrid, std::max(0.5, 0.8 * u)));
        painter.drawLine(QPointF(L.plot.left(), y), QPointF(L.plot.right(), y));
        painter.setPen(Qt::black);
        painter.drawText(L.tickBoxes[k], Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine,
                         L.tickTexts[k]);
    }

    if (m_kind == ChartKind::Line) {
        painter.setPen(QPen(kLineColour, std::max(1.0, 2 * u), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        // A gap breaks the line.
        QPainterPath path;
        bool open = false;
        // A NaN point ends the current subpath; the next real point starts a new one with moveTo.
        for (const QPointF& p : L.linePoints) {
            if (std::isnan(p.x())) {
                open = false;
                continue;
            }
            if (open)
                path.lineTo(p);
            else
                path.moveTo(p);
            open = true;
        }
        painter.drawPath(path);
        painter.setBrush(kLineColour);
        const double r = std::max(1.5, 3 * u);
        for (const QPointF& p : L.linePoints)
            if (!std::isnan(p.x())) painter.drawEllipse(p, r, r);
    } else {
        painter.setPen(QPen(kBarEdge, std::max(0.5, 0.8 * u)));
        painter.setBrush(kBarFill);
        for (const QRectF& bar : L.bars)
            if (!bar.isNull()) painter.drawRect(bar);
    }

    // The axes: the value axis on the left, the zero line across.
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(kAxis, std::max(0.5, 1.0 * u)));
    painter.drawLine(L.plot.topLeft(), L.plot.bottomLeft());
    // The zero line sits at 0, or at the nearer end of the axis when 0 lies outside it.
    const double zero = std::clamp(0.0, L.bottom, L.top);
    const double zy = L.plot.bottom() - (zero - L.bottom) / (L.top - L.bottom) * L.plot.height();
    painter.drawLine(QPointF(L.plot.left(), zy), QPointF(L.plot.right(), zy));

    painter.setPen(Qt::black);
    painter.setFont(fontOf(L.labelPixels, false));
    for (int k = 0; k < L.labelTexts.size(); ++k) {
        if (L.labelTexts[k].isEmpty()) continue;
        const QRectF box = L.labelShapes[k].boundingRect();
        if (!L.labelsTurned) {
            painter.drawText(box, Qt::AlignCenter | Qt::TextSingleLine, L.labelTexts[k]);
            continue;
        }
        // Turned a quarter left, ending at the axis.
        painter.save();
        // The origin moves to the top centre of the label's box and turns -90 degrees, so the text
        // runs upward; right alignment in the rectangle ending at the origin puts the text's end
        // beside the axis.
        painter.translate(box.center().x(), box.top());
        painter.rotate(-90);
        painter.drawText(QRectF(-box.height(), -box.width() / 2, box.height(), box.width()),
                         Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine, L.labelTexts[k]);
        painter.restore();
    }

    painter.setFont(fontOf(L.footerPixels, false));
    painter.drawText(L.footerBox, Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextSingleLine, L.footerText);
    painter.restore();
}
