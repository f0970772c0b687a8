#include "schedule/SchedulePrintouts.h"

#include "common/print/PrintSurface.h"

#include <array>
#include <cmath>

namespace {

using Advance = PrintSurface::Advance;

QString trimmed(const QString& text) {
    return RecordText::trimBlanks(text);
}

// A field printed as stored, padding included; bytes never written print as blanks.
template <int N> QString asStored(const FixedText<N>& field) {
    QString text = field.raw();
    text.replace(QChar(0), u' ');
    return text;
}

// Whole twips: to the nearest, halves to even.
int whole(double twips) {
    return int(std::nearbyint(twips));
}

constexpr int GridLeft = 1000;
constexpr int GridTop = 2000;
constexpr int GridColumns = 7;
constexpr int GridRows = 6;
constexpr int CellInset = 100; // the day number sits this far in from the box's corner
constexpr int WeekdayTop = 1650;

const QString Weekdays[GridColumns] = {
    QStringLiteral("SUNDAY"),    QStringLiteral("MONDAY"),   QStringLiteral("TUESDAY"),
    QStringLiteral("WEDNESDAY"), QStringLiteral("THURSDAY"), QStringLiteral("FRIDAY"),
    QStringLiteral("SATURDAY"),
};

// The first entry in table order of each day of the month (index: day of the month), in
// one pass over the schedule.
std::array<const ScheduleRecord*, 32> firstEntries(const QList<ScheduleRecord>& entries,
                                                   const CalendarMonth& month) {
    std::array<const ScheduleRecord*, 32> first{};
    for (const ScheduleRecord& e : entries) {
        const QDate d = e.GameDate.date();
        if (d.isValid() && d.year() == month.year() && d.month() == month.month() &&
            !first[std::size_t(d.day())])
            first[std::size_t(d.day())] = &e;
    }
    return first;
}

} // namespace

namespace SchedulePrintouts {

QString scheduleTitle(const QString& teamName) {
    return QStringLiteral("Schedule for  ") + teamName;
}

QString standingsLine(const ScheduleListTables& t) {
    const QString two = QStringLiteral("  "), five(5, u' ');
    const QString s = QStringLiteral("Wins") + two + QString::number(t.wins) + five +
                      QStringLiteral("Losses") + two + QString::number(t.losses) + five +
                      QStringLiteral("Ties") + two + QString::number(t.ties) + QString(10, u' ') +
                      QStringLiteral("Points") + two + trimmed(t.points());
    return trimmed(s);
}

void printSchedule(PrintSurface& s, const ScheduleListTables& tables) {
    s.setFontSize(12);
    s.printLine();
    const QString standings = standingsLine(tables);
    s.setCurrentX((s.scaleWidth() - s.textWidth(standings)) / 2);
    s.print(standings);
    s.printLine();
    s.setFontBold(false);
    s.printLine();
    s.setFontName(QStringLiteral("courier new"));
    s.setFontSize(9);
    s.printLine();
    for (const QString& line : tables.listLines) {
        s.setCurrentX(ListLeft);
        s.print(line);
        s.printLine();
    }
}

QString monthTitle(const QString& teamName, const QString& monthCaption) {
    return QStringLiteral("Schedule for  ") + trimmed(teamName) + QString(4, u' ') + trimmed(monthCaption);
}

namespace {
// A place or opponent too long for its day's box is cut at the box's edge, so that it does
// not run into the next day as if it were that day's entry, and ends with "…" so that the
// reader sees it is cut. Trailing blanks print unseen and stay as stored.
QString withinWidth(const PrintSurface& s, const QString& text, double width) {
    const auto withoutTrailingBlanks = [&text](qsizetype n) {
        while (n > 0 && text[n - 1] == u' ')
            --n;
        return n;
    };
    qsizetype visible = withoutTrailingBlanks(text.size());
    if (s.textWidth(text.left(visible)) <= width) return text;
    const QString mark(QChar(0x2026));
    while (visible > 0 && s.textWidth(text.left(visible) + mark) > width)
        visible = withoutTrailingBlanks(visible - 1);
    return text.left(visible) + mark;
}
} // namespace

MonthGrid MonthGrid::of(double scaleWidth, double scaleHeight) {
    return {whole((scaleWidth - 2 * GridLeft) / GridColumns), whole((scaleHeight - 3 * GridLeft) / GridRows),
            whole(scaleWidth - GridLeft)};
}

void printMonth(PrintSurface& s, const CalendarMonth& month, const QList<ScheduleRecord>& entries) {
    const MonthGrid g = MonthGrid::of(s.scaleWidth(), s.scaleHeight());
    const int left = GridLeft + CellInset;
    const int top = GridTop + CellInset;
    const auto firstOfDay = firstEntries(entries, month);
    s.setFontSize(10);

    s.setCurrentY(WeekdayTop);
    for (int k = 0; k < GridColumns; ++k) {
        s.setCurrentX(left + g.cw * k);
        s.print(Weekdays[k], k + 1 < GridColumns ? Advance::KeepPosition : Advance::NextLine);
    }

    s.setFontSize(10);
    for (int c = 0; c < CalendarMonth::CellCount; ++c) {
        const int row = c / GridColumns, col = c % GridColumns;
        s.setCurrentY(top + g.rh * row);
        s.setCurrentX(left + g.cw * col);
        const int x0 = left + g.cw * col;
        const CalendarMonth::Cell& cell = month.cell(c);
        s.print(cell.caption(), Advance::KeepPosition);

        // Every day with an entry prints it, today's marked day too.
        const bool practice = cell.entry == CalendarMonth::Mark::Practice;
        if (!practice && cell.entry != CalendarMonth::Mark::Game) continue;
        const ScheduleRecord* e = firstOfDay[std::size_t(cell.day)];
        if (!e) continue;
        const int y0 = whole(s.currentY());
        const int x1 = whole(s.currentX());
        s.setCurrentX(s.currentX() + 100);
        s.setCurrentY(s.currentY() + 50);
        s.setFontSize(10);
        s.setFontBold(false);
        s.print(practice ? QStringLiteral("- Practice")
                         : (e->HomeGame == 1 ? QStringLiteral("Home") : QStringLiteral("Away")) +
                               QStringLiteral(" Game"));
        s.printLine();
        s.setFontSize(9);
        for (const QString& line : {asStored(e->GameTime), QStringLiteral("at ") + asStored(e->Location),
                                    QStringLiteral("vs. ") + asStored(e->Opponent)}) {
            s.setCurrentX(x0);
            s.print(withinWidth(s, line, g.cw - 2 * CellInset));
        }
        s.setCurrentX(x1);
        s.setCurrentY(y0);
        s.setFontSize(10);
        s.setFontBold(true);
    }

    const int bottom = GridTop + GridRows * g.rh;
    for (int k = 0; k <= GridRows; ++k)
        s.line(QPointF(GridLeft, GridTop + g.rh * k), QPointF(g.right, GridTop + g.rh * k));
    for (int k = 0; k <= GridColumns; ++k)
        s.line(QPointF(GridLeft + g.cw * k, GridTop), QPointF(GridLeft + g.cw * k, bottom));
}

} // namespace SchedulePrintouts
