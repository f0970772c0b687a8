/*
 * Holds a list of points, numbered from 1, each with an optional value and a label, and draws them
 * through render either onto the widget or into an image. The current point chosen with
 * setCurrentPoint receives setPointValue. drawOrder lists point indices in point order, or by
 * value from most to least for MostToLeast, with points that have no value placed last.
 */
#include "graphs/Graph.h"

#include "graphs/GraphImageFile.h"

#include <QImage>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>

Graph::Graph(QWidget* parent) : QWidget(parent) {
    // Qt skips clearing the background before each paintEvent, so the painting itself covers the
    // widget.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void Graph::setPointCount(int count) {
    m_points.resize(std::max(0, count));
}

// Points are numbered from 1, so 0 and negative numbers give null. A number past the end grows the
// list only when grow is set, and the new points have no value or label.
Graph::Point* Graph::pointAt(int point, bool grow) {
    if (point < 1) return nullptr;
    if (point > m_points.size()) {
        if (!grow) return nullptr;
        m_points.resize(point);
    }
    return &m_points[point - 1];
}

void Graph::setPointValue(double value) {
    // Writes to the current point, growing the list up to it when needed.
    if (Point* p = pointAt(m_current, true)) p->value = value;
}

QString Graph::pointLabelAt(int point) const {
    return point >= 1 && point <= m_points.size() ? m_points[point - 1].label : QString();
}

void Graph::setPointLabelAt(int point, const QString& label) {
    if (Point* p = pointAt(point, true)) p->label = label;
}

std::optional<double> Graph::pointValueAt(int point) const {
    if (point < 1 || point > m_points.size()) return std::nullopt;
    return m_points[point - 1].value;
}

double Graph::scaleTop() const {
    return m_scaleTop ? *m_scaleTop : scaleInForce().top;
}

void Graph::setTextScale(int percent) {
    // Holds the percentage between 10 and 1000, so setTextScale(0) stores 10.
    m_textScale = std::clamp(percent, 10, 1000);
}

QList<int> Graph::drawOrder() const {
    QList<int> order(m_points.size());
    for (int i = 0; i < order.size(); ++i)
        order[i] = i;
    if (m_sort == SortStyle::MostToLeast)
        std::stable_sort(order.begin(), order.end(), [this](int a, int b) {
            const auto& va = m_points[a].value;
            const auto& vb = m_points[b].value;
            if (!vb) return bool(va);
            if (!va) return false;
            return *va > *vb;
        });
    return order;
}

bool Graph::writeOutputFile() {
    const FileResult r = GraphImageFile::write(toImage(imageSize()), m_outputFile);
    // The error is kept for the caller to read after a failed write.
    m_lastError = r.error;
    return r.ok();
}

QImage Graph::toImage(const QSize& size) const {
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    render(painter, QRectF(QPointF(0, 0), QSizeF(size)));
    painter.end();
    return image;
}

void Graph::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    render(painter, QRectF(rect()));
}
