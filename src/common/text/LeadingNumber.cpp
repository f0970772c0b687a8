#include "common/text/LeadingNumber.h"

#include <cmath>

double LeadingNumber::of(const QString& text) {
    QString s;
    for (QChar c : text)
        if (c != u' ' && c != u'\t' && c != u'\n' && c != u'\r') s.append(c);
    qsizetype i = 0;
    const auto digitAt = [&](qsizetype k) { return k < s.size() && s[k] >= u'0' && s[k] <= u'9'; };
    QString number;
    if (i < s.size() && (s[i] == u'+' || s[i] == u'-')) number.append(s[i++]);
    bool digits = false;
    while (digitAt(i)) {
        number.append(s[i++]);
        digits = true;
    }
    if (i < s.size() && s[i] == u'.') {
        number.append(s[i++]);
        while (digitAt(i)) {
            number.append(s[i++]);
            digits = true;
        }
    }
    // A sign or a point with no digits after it, as in "-." or "abc", gives 0.
    if (!digits) return 0;
    // D is taken as E. The exponent is kept only when it has digits, so "12e" reads as 12 and
    // "1.5D3" as 1500.
    if (i < s.size() && (s[i] == u'e' || s[i] == u'E' || s[i] == u'd' || s[i] == u'D')) {
        QString exponent = QStringLiteral("e");
        qsizetype k = i + 1;
        if (k < s.size() && (s[k] == u'+' || s[k] == u'-')) exponent.append(s[k++]);
        bool expDigits = false;
        while (digitAt(k)) {
            exponent.append(s[k++]);
            expDigits = true;
        }
        if (expDigits) number.append(exponent);
    }
    bool ok = false;
    const double v = number.toDouble(&ok);
    // A result too large for a double, such as "1e999", gives 0 rather than infinity.
    return ok && std::isfinite(v) ? v : 0;
}
