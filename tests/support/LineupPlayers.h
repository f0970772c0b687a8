#pragma once

#include "TeamFixture.h"

// The roster of the lineup tests: Ann Lee "7" (#3), Bob Moss "12" (#1) and Cy Nash
// without a number (#2), in roster order, with their bench entries.
namespace LineupPlayers {

inline PlayerRecord numbered(const QString& number, const QString& first, const QString& last, qint16 id) {
    PlayerRecord p = TeamFixture::player(first, last, id);
    p.SweaterNumber.set(number);
    return p;
}

inline QList<PlayerRecord> threePlayers() {
    return {numbered(QStringLiteral("7"), QStringLiteral("Ann"), QStringLiteral("Lee"), 3),
            numbered(QStringLiteral("12"), QStringLiteral("Bob"), QStringLiteral("Moss"), 1),
            numbered(QString(), QStringLiteral("Cy"), QStringLiteral("Nash"), 2)};
}

inline const QString Ann = QStringLiteral("7   Ann  Lee");
inline const QString Bob = QStringLiteral("12  Bob  Moss");
inline const QString Cy = QStringLiteral("  Cy  Nash");

} // namespace LineupPlayers
