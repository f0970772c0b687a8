#pragma once

#include "common/records/ScheduleRecord.h"

#include <QList>
#include <QLocale>
#include <QString>
#include <QStringList>

#include <array>

// The Schedule Manager's list and standings, built from the schedule table (oldest
// first). The list, the HTML page and the printed schedule all read these tables, so
// the three always agree. Element i of every table belongs to schedule entry i
// (0-based, the table's order).
//
// A list line is six left-aligned columns padded with blanks or cut to their widths,
// with no separator, always 97 characters:
//   date (12, "dd-MMM-yy"), time (10), teams (40), location (19), score (6), result (10).
// The columns are built one by one, so no character of a name can shift or empty a line.
struct ScheduleListTables {
    QStringList listLines;     // the lines of the list, exactly as shown
    QStringList listTeams;     // "Hawks at Lions" (visitor first), or "Practice"
    QStringList listLocations; // the location, blanks around it removed
    QStringList listResults;   // score, two blanks, result word: "2-3  WIN", "DEF -  LOSS", "  "
    // The standings: games won, lost and tied (a default counts, also on a practice).
    int wins = 0;
    int losses = 0;
    int ties = 0;

    // 2 points a win, 1 a tie; empty (not "0") when there is neither a win nor a tie.
    QString points() const;
    int count() const { return int(listLines.size()); }
};

namespace ScheduleList {

inline constexpr std::array<int, 6> ColumnWidths{12, 10, 40, 19, 6, 10};
// Where each column starts in a line (its first character, 0-based).
inline constexpr std::array<int, 6> ColumnStarts{0, 12, 22, 62, 81, 87};
inline constexpr int LineLength = 97;

// The tables for the whole schedule; month names come from `locale`.
ScheduleListTables build(const QList<ScheduleRecord>& entries, const QLocale& locale = QLocale());

// The points of a season: 2 x wins + ties, or "" when both are 0.
QString points(int wins, int ties);

// `text` padded with blanks or cut to exactly `width` characters.
QString column(const QString& text, int width);

// The date as the list and the page show it: two-digit day, the locale's short month
// name, two-digit year ("05-Mar-03").
QString listDate(const QDate& date, const QLocale& locale = QLocale());

} // namespace ScheduleList
