#pragma once

#include <QPaintDevice>
#include <QPaintEngine>
#include <QSize>
#include <QStringList>

#include <memory>

// A paint device that keeps the texts painted on it, in order, and nothing else: what a
// recording print surface needs to tell which texts a graph drew.
class TextCapture : public QPaintDevice {
public:
    explicit TextCapture(const QSize& size);
    ~TextCapture() override;
    QPaintEngine* paintEngine() const override;
    QStringList texts() const;

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    class Engine;
    QSize m_size;
    std::unique_ptr<Engine> m_engine;
};
