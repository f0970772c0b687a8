#include "stats/TeamGraphLink.h"

#include "shell/AppContext.h"
#include "stats/GameFilter.h"
#include "stats/StatsManagerLink.h"
#include "stats/StatsManagerState.h"

void TeamGraphLink::filterApplied(AppContext& ctx) {
    auto* graph = dynamic_cast<TeamGraphLink*>(ctx.registry.find(WindowName::frmGDif));
    const StatsManagerState* shown = StatsManagerLink::find(ctx.registry);
    if (!graph || !shown) return;
    StatsHandOver& handOver = shown->handOver();
    handOver.filterRetitledTeamGraph();
    graph->showFilterTitle(
        GameFilter::teamGraphTitle(ctx.state.teamName, shown->view(), shown->filterDescription()));
    if (handOver.teamGraphTakesFilter()) graph->redrawAfterFilter();
}
