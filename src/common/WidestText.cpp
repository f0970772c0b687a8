#include "common/WidestText.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QHash>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <vector>

namespace {

// Below the combining marks every character takes its own advance.
constexpr char16_t FirstJoining = 0x0300;
// A handful of texts is laid out directly.
constexpr qsizetype FewTexts = 16;
// How much wider than its characters' advances a text may be laid out, in pixels.
constexpr qreal Margin = 2;

class AdvanceSums {
public:
    explicit AdvanceSums(const QFont& font) : m_metrics(font) { m_advance.fill(Unknown); }

    // The sum of the text's advances; nothing when a character may join its neighbours.
    std::optional<qreal> of(const QString& text) {
        qreal sum = 0;
        for (const QChar ch : text) {
            if (ch.unicode() >= FirstJoining) return std::nullopt;
            qreal& advance = m_advance[ch.unicode()];
            if (advance == Unknown) advance = m_metrics.horizontalAdvance(ch);
            sum += advance;
        }
        return sum;
    }

private:
    static constexpr qreal Unknown = -1;
    QFontMetricsF m_metrics;
    std::array<qreal, FirstJoining> m_advance{};
};

} // namespace

int WidestText::of(const QFont& font, const QStringList& texts) {
    const QFontMetrics metrics(font);
    int widest = 0;
    if (texts.size() <= FewTexts) {
        for (const QString& text : texts)
            widest = std::max(widest, metrics.horizontalAdvance(text));
        return widest;
    }

    QHash<QString, int> laidOut;
    const auto layOut = [&](const QString& text) {
        auto it = laidOut.constFind(text);
        if (it == laidOut.constEnd()) it = laidOut.insert(text, metrics.horizontalAdvance(text));
        widest = std::max(widest, *it);
    };

    AdvanceSums sums(font);
    std::vector<qreal> sum(size_t(texts.size()), -std::numeric_limits<qreal>::infinity());
    qreal largest = 0;
    for (qsizetype i = 0; i < texts.size(); ++i) {
        if (const std::optional<qreal> s = sums.of(texts[i])) {
            sum[size_t(i)] = *s;
            largest = std::max(largest, *s);
        } else {
            layOut(texts[i]);
        }
    }

    // The texts that can be the widest: first those near the largest sum, then any whose
    // sum lies within the margin of the widest found, which may be narrower than the sum.
    constexpr qreal margin = Margin;
    const qreal firstBound = largest - margin;
    for (qsizetype i = 0; i < texts.size(); ++i)
        if (sum[size_t(i)] >= firstBound) layOut(texts[i]);
    const qreal secondBound = widest - margin;
    if (secondBound < firstBound)
        for (qsizetype i = 0; i < texts.size(); ++i)
            if (sum[size_t(i)] >= secondBound && sum[size_t(i)] < firstBound) layOut(texts[i]);
    return widest;
}
