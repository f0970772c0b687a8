/*
 * A paint device whose private engine accepts every drawing call but keeps only the text items'
 * strings, in the order they were painted. metric reports 1440 dots per inch, so the size passed
 * in is in those units. texts() hands back the list gathered so far.
 */
#include "TextCapture.h"

class TextCapture::Engine : public QPaintEngine {
public:
    // Declaring every feature lets QPainter pass calls straight to this engine instead of
    // emulating them.
    Engine() : QPaintEngine(QPaintEngine::AllFeatures) {}
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState&) override {}
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawPath(const QPainterPath&) override {}
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
    void drawRects(const QRectF*, int) override {}
    void drawLines(const QLineF*, int) override {}
    void drawEllipse(const QRectF&) override {}
    void drawTextItem(const QPointF&, const QTextItem& item) override { texts.append(item.text()); }
    Type type() const override { return QPaintEngine::User; }
    QStringList texts;
};

TextCapture::TextCapture(const QSize& size) : m_size(size), m_engine(std::make_unique<Engine>()) {}

TextCapture::~TextCapture() = default;

QPaintEngine* TextCapture::paintEngine() const {
    return m_engine.get();
}

QStringList TextCapture::texts() const {
    return m_engine->texts;
}

int TextCapture::metric(PaintDeviceMetric metric) const {
    switch (metric) {
    case PdmWidth:
        return m_size.width();
    case PdmHeight:
        return m_size.height();
    case PdmWidthMM:
        // At 1440 per inch, 14400 units are ten inches: 14400 * 254 / 14400 = 254 mm, truncated by
        // the integer division.
        return m_size.width() * 254 / 14400;
    case PdmHeightMM:
        return m_size.height() * 254 / 14400;
    case PdmDpiX:
    case PdmDpiY:
    case PdmPhysicalDpiX:
    case PdmPhysicalDpiY:
        return 1440;
    case PdmDepth:
        return 32;
    case PdmNumColors:
        // The largest int, standing for an unlimited number of colours.
        return 0x7fffffff;
    case PdmDevicePixelRatio:
        return 1;
    case PdmDevicePixelRatioScaled:
        // The ratio of 1 expressed in Qt's fixed scale.
        return int(QPaintDevice::devicePixelRatioFScale());
    default:
        return 0;
    }
}
