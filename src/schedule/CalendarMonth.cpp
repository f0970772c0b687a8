/*
 * Builds one month of the calendar grid from a month index and colours its cells from the
 * schedule. colour keeps a Today mark, so colour and markToday can be called in either order. It
 * also records each day's entry underneath that mark. browseRow picks the schedule row to show for
 * a picked day.
 */
#include "schedule/CalendarMonth.h"

#include <algorithm>

namespace {

// Rounds toward minus infinity. For example, floorDiv(-1, 12): -1 / 12 is 0, the remainder is
// non-zero and the signs differ, so the result is -1.
int floorDiv(int a, int b) {
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0);
}

} // namespace

quint32 CalendarMonth::rgbOf(Mark mark) {
    switch (mark) {
    case Mark::NoEntry:
        return NoEntryRgb;
    case Mark::Practice:
        return PracticeRgb;
    case Mark::Game:
        return GameRgb;
    case Mark::Today:
        return TodayRgb;
    }
    // Reached only for a value outside the enumerators.
    return NoEntryRgb;
}

int CalendarMonth::indexOf(int year, int month) {
    return (year - 1904) * 12 + month;
}

void CalendarMonth::decode(int index, int* year, int* month) {
    // Example: index 0 gives zeroBased -1, so the year is 1903 and the month is -1 + 12 + 1 = 12.
    // Index -47 gives -48, which is January 1900.
    const int zeroBased = index - 1; // months since January 1904
    *year = 1904 + floorDiv(zeroBased, 12);
    *month = zeroBased - floorDiv(zeroBased, 12) * 12 + 1;
}

int CalendarMonth::indexOfDate(const QDate& date, const QDate& today) {
    const QDate d = date.isValid() ? date : today;
    return std::clamp(indexOf(d.year(), d.month()), MinIndex, MaxIndex);
}

CalendarMonth::CalendarMonth(int index) : m_index(std::clamp(index, MinIndex, MaxIndex)) {
    decode(m_index, &m_year, &m_month);
    const QDate first(m_year, m_month, 1);
    // The modulo makes Sunday 0 and Monday 1.
    m_first = first.dayOfWeek() % 7; // Qt counts Monday 1 .. Sunday 7
    m_days = first.daysInMonth();
    // The last day lands at most in cell 6 + 31 - 1 = 36, which is within the 37 cells.
    for (int d = 1; d <= m_days; ++d)
        m_cells[std::size_t(m_first + d - 1)].day = d;
}

int CalendarMonth::cellOfDay(int day) const {
    return day >= 1 && day <= m_days ? m_first + day - 1 : -1;
}

QDate CalendarMonth::dateOfCell(int c) const {
    if (c < 0 || c >= CellCount || !m_cells[std::size_t(c)].enabled()) return {};
    return QDate(m_year, m_month, m_cells[std::size_t(c)].day);
}

QString CalendarMonth::caption(const QLocale& locale) const {
    return locale.toString(QDate(m_year, m_month, 1), QStringLiteral("MMMM yyyy"));
}

void CalendarMonth::colour(const QList<ScheduleRecord>& entries) {
    std::array<bool, CellCount> decided{};
    for (const ScheduleRecord& e : entries) {
        const QDate d = e.GameDate.date();
        if (!d.isValid() || d.year() != m_year || d.month() != m_month) continue;
        const int c = cellOfDay(d.day());
        // The decided flags let only the first entry of a day in table order set its cell.
        if (c < 0 || decided[std::size_t(c)]) continue;
        decided[std::size_t(c)] = true;
        Cell& cell = m_cells[std::size_t(c)];
        cell.entry = e.isPractice() ? Mark::Practice : Mark::Game;
        // A Today mark stays shown, while entry still records the day's kind.
        if (cell.mark != Mark::Today) cell.mark = cell.entry;
    }
}

void CalendarMonth::markToday(const QDate& today) {
    if (today.year() != m_year || today.month() != m_month) return;
    // The date has just been checked to lie in this month, so the cell index is not -1.
    m_cells[std::size_t(cellOfDay(today.day()))].mark = Mark::Today;
}

int CalendarMonth::browseRow(const QList<ScheduleRecord>& entries, const QDate& day) {
    if (entries.isEmpty()) return -1;
    for (int i = 0; i < entries.size(); ++i) {
        // Entries with an invalid date are skipped when picking a row.
        const QDate d = entries[i].GameDate.date();
        if (d.isValid() && d >= day) return i;
    }
    return int(entries.size()) - 1;
}
