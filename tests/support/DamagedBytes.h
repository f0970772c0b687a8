#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

// Every damaged form of a file's bytes that the tests put where the file was: cut to each
// shorter length (empty included), and each byte changed, once in its lowest bit (a digit
// or a letter into its neighbour, a quote into '#') and once in the bit of letter case
// ("committed" into "Committed", a blank into a zero byte).
// A test run in shares checks its share of the forms and counts them all
// (DamagedBytes.cpp).
struct DamageRun {
    int cut = 0;     // lengths tried
    int changed = 0; // single-byte changes tried
    QString failure; // the first damaged form that `check` refused, and why; empty when none
    int tried() const { return cut + changed; }
};
// Hands each damaged form to `check`, which says what it found wrong (empty: nothing);
// stops at the first it refuses.
DamageRun tryDamaged(const QByteArray& whole, const std::function<QString(const QByteArray&)>& check);
