/*
 * Looks up the open team graph and the Stats Manager in the registry and, only when both are
 * there, gives the graph its filter title and redraws it if the hand-over says to.
 */
#include "stats/TeamGraphLink.h"

#include "shell/AppContext.h"
#include "stats/GameFilter.h"
#include "stats/StatsManagerLink.h"
#include "stats/StatsManagerState.h"

void TeamGraphLink::filterApplied(AppContext& ctx, StatsHandOver::FilterSteps handOver) {
    auto* graph = dynamic_cast<TeamGraphLink*>(ctx.registry.find(WindowName::frmGDif));
    const StatsManagerState* shown = StatsManagerLink::find(ctx.registry);
    // If either window is missing, nothing is done and the hand-over gets no retitle step.
    if (!graph || !shown) return;
    handOver.filterRetitledTeamGraph();
    graph->showFilterTitle(
        GameFilter::teamGraphTitle(ctx.state.teamName, shown->view(), shown->filterDescription()));
    if (handOver.read().teamGraphTakesFilter()) graph->redrawAfterFilter();
}
