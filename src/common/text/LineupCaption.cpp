/*
 * Names a lineup by its game's date caption, or generically when the date is invalid.
 */
#include "common/text/LineupCaption.h"

#include "common/text/GameDateCaption.h"

QString lineupOf(const QDate& gameDate) {
    const QString date = gameDateCaption(gameDate);
    return date.isEmpty() ? QStringLiteral("lineup of this game") : QStringLiteral("lineup of ") + date;
}
