/*
 * Starts the schedule's two printouts on the context's page frame. Each one opens the frame with
 * its orientation, title and size 10, and returns at once when begin fails. Otherwise it draws
 * through SchedulePrintouts and then finishes the frame.
 */
#include "schedule/SchedulePrint.h"

#include "schedule/FrmSchedule.h"
#include "schedule/SchedulePrintouts.h"
#include "shell/AppContext.h"

namespace SchedulePrint {

void PrintSchedule(AppContext& ctx) {
    // When the Schedule Manager is open, its current tables are used so the printout matches its
    // list. Otherwise the tables are built from the schedule table with the default locale.
    const auto* manager = qobject_cast<const FrmSchedule*>(ctx.registry.find(WindowName::frmSchedule));
    const ScheduleListTables tables =
        manager ? manager->listTables() : ScheduleList::build(ctx.state.scheduleRecords);
    PageFrame frame = ctx.pageFrame();
    if (!frame.begin(PrintSurface::Orientation::Portrait,
                     SchedulePrintouts::scheduleTitle(ctx.state.teamName), 10))
        return;
    SchedulePrintouts::printSchedule(frame.surface(), tables);
    frame.finish();
}

void PrintMonth(AppContext& ctx, const CalendarMonth& month) {
    const QString team = ctx.state.teamInfoRecords[0].TeamName.text();
    PageFrame frame = ctx.pageFrame();
    if (!frame.begin(PrintSurface::Orientation::Landscape,
                     SchedulePrintouts::monthTitle(team, month.caption()), 10))
        return;
    SchedulePrintouts::printMonth(frame.surface(), month, ctx.state.scheduleRecords);
    frame.finish();
}

} // namespace SchedulePrint
