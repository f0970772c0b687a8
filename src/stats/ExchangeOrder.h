#pragma once

#include <QList>
#include <QtGlobal>

// The order in which an exchange sort of the games with statistics leaves a list:
//
//     for i = 1 to n: for j = 1 to i: if key(i) < key(j) then exchange entries i and j
//
// Ascending by key, but not stable: entries of one key end in an order of their own
// (A, B, C of one date followed by an earlier D end as D, B, C, A). Stored lists and
// printouts were made in that order, so it is kept, at O(n log n) instead of O(n * n).
namespace ExchangeOrder {

// The positions of `keys` in the order the exchange sort leaves them.
QList<qsizetype> of(const QList<qint64>& keys);

} // namespace ExchangeOrder
