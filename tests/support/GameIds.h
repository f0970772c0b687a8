#pragma once

#include <QList>

// The game numbers of records that carry one (schedule entries, statistics records, game
// list entries), in table order.
template <class Records> QList<qint16> gameIdsOf(const Records& records) {
    QList<qint16> ids;
    ids.reserve(records.size());
    for (const auto& r : records)
        ids.append(r.GameId);
    return ids;
}
