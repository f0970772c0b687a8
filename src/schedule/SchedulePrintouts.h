#pragma once

#include "common/records/ScheduleRecord.h"
#include "schedule/CalendarMonth.h"
#include "schedule/ScheduleList.h"

#include <QList>
#include <QString>

class PrintSurface;

// The two schedule printouts, printed below the page frame's title: the season as the
// Schedule Manager lists it, with the standings centred above it, on upright pages; and
// one month of the calendar on a landscape page, a box per day with the day's first entry.
namespace SchedulePrintouts {

QString scheduleTitle(const QString& teamName);
// "Wins  5     Losses  3     Ties  1          Points  11", without blanks at its ends.
QString standingsLine(const ScheduleListTables& tables);
void printSchedule(PrintSurface& surface, const ScheduleListTables& tables);

QString monthTitle(const QString& teamName, const QString& monthCaption);
// The month's grid: cw x rh boxes, 7 columns and 6 rows from (1000, 2000), rounded as
// whole twips.
struct MonthGrid {
    int cw = 0, rh = 0, right = 0; // right: where the horizontal lines end
    static MonthGrid of(double scaleWidth, double scaleHeight);
};
void printMonth(PrintSurface& surface, const CalendarMonth& month, const QList<ScheduleRecord>& entries);

inline constexpr double ListLeft = 1000;

} // namespace SchedulePrintouts
