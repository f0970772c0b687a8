#include "common/widgets/WidestText.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QHash>

#include <algorithm>
#include <array>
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
// The kinds of characters a shape tells apart; a text bringing more is laid out whole.
constexpr int MostKinds = 128;
constexpr qint16 Unknown = -1;

// The number of `value` in `values`, added at the end when it is new.
char16_t classOf(std::vector<qreal>& values, qreal value) {
    const auto it = std::find(values.begin(), values.end(), value);
    if (it != values.end()) return char16_t(it - values.begin());
    values.push_back(value);
    return char16_t(values.size() - 1);
}

// Measures the texts of one font: their advance sums and shapes, and the texts and pairs
// of characters laid out, counted.
class Measure {
public:
    Measure(const QFont& font, WidestText::Layouts& layouts)
        : m_metrics(font), m_layouts(layouts), m_kernClass(size_t(MostKinds) * MostKinds, Unknown) {
        m_advance.fill(UnknownAdvance);
        m_slot.fill(Unknown);
    }

    qreal layOut(const QString& text) {
        ++m_layouts.texts;
        return m_metrics.horizontalAdvance(text);
    }

    // The sum of the text's advances; nothing when a character may join its neighbours.
    std::optional<qreal> sum(const QString& text) {
        qreal sum = 0;
        for (const QChar ch : text) {
            if (ch.unicode() >= FirstJoining) return std::nullopt;
            sum += advance(ch.unicode());
        }
        return sum;
    }

    // The text's shape, for a text whose sum is known: for each character the class of
    // its advance, and between neighbours the class of their kerning. `width` is what
    // these add up to. Nothing when the text brings more kinds of characters than a
    // shape tells apart.
    std::optional<QString> shape(const QString& text, qreal& width) {
        QString key(2 * text.size(), Qt::Uninitialized);
        width = 0;
        qint16 before = Unknown;
        for (qsizetype i = 0; i < text.size(); ++i) {
            const char16_t ch = text[i].unicode();
            const qint16 row = slot(ch);
            if (row == Unknown) return std::nullopt;
            width += advance(ch);
            key[2 * i] = QChar(m_advanceClass[row]);
            key[2 * i + 1] = QChar(before == Unknown ? char16_t(0) : kernClass(before, row));
            if (before != Unknown) width += m_kernValues[key[2 * i + 1].unicode()];
            before = row;
        }
        return key;
    }

private:
    static constexpr qreal UnknownAdvance = -1;

    qreal advance(char16_t ch) {
        qreal& advance = m_advance[ch];
        if (advance == UnknownAdvance) advance = m_metrics.horizontalAdvance(QChar(ch));
        return advance;
    }

    // The character's row in the pair table, given on first sight; none when full.
    qint16 slot(char16_t ch) {
        qint16& row = m_slot[ch];
        if (row == Unknown && qsizetype(m_chars.size()) < MostKinds) {
            row = qint16(m_chars.size());
            m_chars.push_back(ch);
            m_advanceClass.push_back(classOf(m_advanceValues, advance(ch)));
        }
        return row;
    }

    // The class of what laying out the pair adds to or takes from its advances, the pair
    // laid out on first sight.
    char16_t kernClass(qint16 first, qint16 second) {
        qint16& cls = m_kernClass[size_t(first) * MostKinds + size_t(second)];
        if (cls == Unknown) {
            const QChar pair[] = {QChar(m_chars[size_t(first)]), QChar(m_chars[size_t(second)])};
            ++m_layouts.pairs;
            const qreal kerning = m_metrics.horizontalAdvance(QString(pair, 2)) - advance(pair[0].unicode()) -
                                  advance(pair[1].unicode());
            cls = qint16(classOf(m_kernValues, kerning));
        }
        return char16_t(cls);
    }

    QFontMetricsF m_metrics;
    WidestText::Layouts& m_layouts;
    std::array<qreal, FirstJoining> m_advance{};
    std::array<qint16, FirstJoining> m_slot{};
    std::vector<char16_t> m_chars;        // by row
    std::vector<char16_t> m_advanceClass; // by row
    std::vector<qreal> m_advanceValues;   // by class
    std::vector<qint16> m_kernClass;      // by pair of rows
    std::vector<qreal> m_kernValues;      // by class
};

} // namespace

int WidestText::of(const QFont& font, const QStringList& texts, Layouts* layouts) {
    Layouts counted;
    Layouts& count = layouts ? *layouts : counted;
    count = {};
    const QFontMetrics metrics(font);
    if (texts.size() <= FewTexts) {
        int widest = 0;
        for (const QString& text : texts) {
            ++count.texts;
            widest = std::max(widest, metrics.horizontalAdvance(text));
        }
        return widest;
    }

    Measure measure(font, count);
    // The widest text laid out so far: the widest in pixels too, as rounding keeps order.
    qreal widest = 0;
    const QString* widestText = nullptr;
    const auto note = [&](const QString& text, qreal width) {
        if (!widestText || width > widest) {
            widest = width;
            widestText = &text;
        }
    };

    QHash<QString, qreal> byText;
    const auto layOut = [&](const QString& text) {
        auto it = byText.constFind(text);
        if (it == byText.constEnd()) it = byText.insert(text, measure.layOut(text));
        note(text, *it);
    };
    // A shape's width, and whether its first text laid out is what its advances and pair
    // kerning add up to (then every text of the shape is laid out as wide).
    struct Shape {
        qreal width = 0;
        bool pairwise = false;
    };
    QHash<QString, Shape> byShape;
    const auto consider = [&](const QString& text) {
        qreal added = 0;
        const std::optional<QString> key = measure.shape(text, added);
        if (!key) return layOut(text);
        const auto it = byShape.constFind(*key);
        if (it == byShape.constEnd()) {
            const qreal width = measure.layOut(text);
            byShape.insert(*key, {width, width == added});
            byText.insert(text, width);
            return note(text, width);
        }
        if (it->pairwise) return note(text, it->width);
        layOut(text);
    };

    std::vector<qreal> sum(size_t(texts.size()), -std::numeric_limits<qreal>::infinity());
    qreal largest = 0;
    for (qsizetype i = 0; i < texts.size(); ++i) {
        if (const std::optional<qreal> s = measure.sum(texts[i])) {
            sum[size_t(i)] = *s;
            largest = std::max(largest, *s);
        } else {
            layOut(texts[i]);
        }
    }

    // The texts that can be the widest: first those near the largest sum, then any whose
    // sum lies within the margin of the widest found, which may be narrower than the sum.
    const qreal firstBound = largest - Margin;
    for (qsizetype i = 0; i < texts.size(); ++i)
        if (sum[size_t(i)] >= firstBound) consider(texts[i]);
    const qreal secondBound = widest - Margin;
    if (secondBound < firstBound)
        for (qsizetype i = 0; i < texts.size(); ++i)
            if (sum[size_t(i)] >= secondBound && sum[size_t(i)] < firstBound) consider(texts[i]);
    if (!widestText) return 0;
    // In whole pixels, as the font's metrics round it.
    ++count.texts;
    return metrics.horizontalAdvance(*widestText);
}
