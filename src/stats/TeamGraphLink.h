#pragma once

#include "stats/StatsHandOver.h"

#include <QString>

class AppContext;

// What the game filter's Apply asks of the team graph ("frmGDif") while it is open: the
// title in the filter view, and drawing its statistic again once the Stats Manager's grid
// holds the new totals. The team graph implements it; a closed team graph is never opened
// by an Apply, and without the Stats Manager there is nothing to tell.
class TeamGraphLink {
public:
    virtual ~TeamGraphLink() = default;
    // "Eagles  Offensive - 5  Games with All Teams from ...".
    virtual void showFilterTitle(const QString& title) = 0;
    // Draws the current statistic again from the Stats Manager's grid.
    virtual void redrawAfterFilter() = 0;

    // After an Apply has handed its totals and its description to the Stats Manager: the
    // open team graph gets the filter's title (the filter's step passes the hand-over to
    // AfterFilterApply) and, when the filter is the team graph's too (it may have opened
    // it), draws again.
    static void filterApplied(AppContext& ctx, StatsHandOver::FilterSteps handOver);
};
