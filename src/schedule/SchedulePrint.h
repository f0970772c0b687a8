#pragma once

class AppContext;
class CalendarMonth;

// The schedule's printouts as the screens start them, each through the page frame.
namespace SchedulePrint {

// The Schedule Manager's Print: the list as the manager last filled it, with its standings
// (the list built from the schedule table when the manager is not open).
void PrintSchedule(AppContext& ctx);
// The calendar's Print Schedule: the month as the calendar shows it (its cells and their
// marks), on a landscape page; the entries come from the schedule table.
void PrintMonth(AppContext& ctx, const CalendarMonth& month);

} // namespace SchedulePrint
