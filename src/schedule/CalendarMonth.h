#pragma once

#include "common/records/ScheduleRecord.h"

#include <QDate>
#include <QList>
#include <QLocale>
#include <QString>

#include <array>
#include <optional>

// One month of the calendar dialog: the grid of 37 day cells and the colour of each, as
// the dialog shows them and the printed month calendar reads them.
//
// Months are numbered v = (year - 1904) x 12 + month (1 = January 1904, 1392 = December
// 2019); every month from January 1900 (v = -47) to December 2100 (v = 2364) can be shown.
//
// The cells are in reading order, seven to a row, Sunday first: cell c is in row c / 7 and
// column c % 7. Day d of the month is in cell firstCell() + d - 1; the other cells are
// empty and cannot be picked. Each day's colour comes from the schedule: the first entry
// of the day in table order decides (practice or anything else); the Today button marks
// today's cell over any entry colour, while the cell still knows its entry.
class CalendarMonth {
public:
    static constexpr int MinIndex = -47;  // January 1900
    static constexpr int MaxIndex = 2364; // December 2100
    static constexpr int CellCount = 37;

    // What a cell shows, and the background that stands for it.
    enum class Mark { NoEntry, Practice, Game, Today };
    static constexpr quint32 NoEntryRgb = 0xFFFFC0;  // pale yellow
    static constexpr quint32 PracticeRgb = 0x00FFFF; // light cyan
    static constexpr quint32 GameRgb = 0x00FF00;     // light green
    static constexpr quint32 TodayRgb = 0xFF0000;    // light red
    static constexpr quint32 TextRgb = 0x000080;     // navy day numbers
    static quint32 rgbOf(Mark mark);

    struct Cell {
        int day = 0;                // 0: outside the month (empty, disabled)
        Mark mark = Mark::NoEntry;  // what the cell shows
        Mark entry = Mark::NoEntry; // the day's first entry (NoEntry, Practice or Game)
        bool enabled() const { return day > 0; }
        // The day number as the cell shows it: no leading zero, empty outside the month.
        QString caption() const { return day > 0 ? QString::number(day) : QString(); }
    };

    // The month index of a year and month, and back (floor division: v = 0 is December 1903).
    static int indexOf(int year, int month);
    static void decode(int index, int* year, int* month);
    // The index of a date's month, brought into MinIndex..MaxIndex; today's month for a
    // date that is not valid.
    static int indexOfDate(const QDate& date, const QDate& today);

    CalendarMonth() : CalendarMonth(indexOf(2000, 1)) {}
    // The month of that index (brought into range), with no colours yet.
    explicit CalendarMonth(int index);

    int index() const { return m_index; }
    int year() const { return m_year; }
    int month() const { return m_month; }
    int firstCell() const { return m_first; } // weekday of the 1st, 0 Sunday
    int days() const { return m_days; }
    const std::array<Cell, CellCount>& cells() const { return m_cells; }
    const Cell& cell(int c) const { return m_cells[std::size_t(c)]; }
    // The cell holding day d, or -1.
    int cellOfDay(int day) const;
    // The date of a cell; null for an empty cell.
    QDate dateOfCell(int c) const;
    // "mmmm yyyy" in the locale's month names.
    QString caption(const QLocale& locale = QLocale()) const;

    // Colours the days that have entries (only year, month and day of an entry count).
    void colour(const QList<ScheduleRecord>& entries);
    // Marks today's cell when `today` lies in this month; its entry stays.
    void markToday(const QDate& today);

    // The browse pick: the list row (0-based) of the first entry in table order dated on
    // or after `day`, the last entry when there is none, -1 for an empty schedule.
    static int browseRow(const QList<ScheduleRecord>& entries, const QDate& day);

private:
    int m_index = 0;
    int m_year = 0;
    int m_month = 0;
    int m_first = 0;
    int m_days = 0;
    std::array<Cell, CellCount> m_cells{};
};
