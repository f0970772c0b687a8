#include "stats/TeamGraphLink.h"

#include "shell/AppContext.h"
#include "stats/GameFilter.h"

void TeamGraphLink::filterApplied(AppContext& ctx) {
    TeamState& s = ctx.state;
    auto* graph = dynamic_cast<TeamGraphLink*>(ctx.registry.find(WindowName::frmGDif));
    if (!graph) return;
    if (s.graphFormOpen == 1) {
        s.graphSwitching = 1;
        graph->showFilterTitle(GameFilter::teamGraphTitle(s.teamName, s.screenMode, s.filterCaption));
    }
    if (s.filterForGraph == 1) graph->redrawAfterFilter();
}
