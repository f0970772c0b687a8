#include "stats/TeamGraphLink.h"

#include "shell/AppContext.h"
#include "stats/GameFilter.h"

void TeamGraphLink::filterApplied(AppContext& ctx) {
    TeamState& s = ctx.state;
    auto* graph = dynamic_cast<TeamGraphLink*>(ctx.registry.find(WindowName::frmGDif));
    if (!graph) return;
    s.graphSwitching = true;
    graph->showFilterTitle(GameFilter::teamGraphTitle(s.teamName, s.screenMode, s.filterCaption));
    if (s.filterForGraph) graph->redrawAfterFilter();
}
