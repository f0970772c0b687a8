/*
 * Checks the schedule record's byte layout and builds the phrase the coach's messages use for an
 * entry.
 */
#include "common/records/ScheduleRecord.h"

#include "common/text/GameDateCaption.h"

// The field widths, summed in stored order, must equal Length: 387 field bytes plus 6 filler bytes
// is 393.
static_assert(2 + 2 + 40 + 2 + 40 + 2 + 2 + 10 + 10 + 40 + 2 + 2 + 200 + 2 + 2 + 25 + 2 + 2 + 6 ==
              ScheduleRecord::Length);

QString entryDescription(const ScheduleRecord& r) {
    QString text = r.isPractice() ? QStringLiteral("the practice") : QStringLiteral("the game");
    if (const QString date = gameDateCaption(r.GameDate.date()); !date.isEmpty())
        text += QStringLiteral(" of ") + date;
    if (const QString opponent = r.Opponent.text().trimmed(); !opponent.isEmpty())
        text += QStringLiteral(" against ") + opponent;
    return text;
}
