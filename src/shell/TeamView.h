#pragma once

// A form that shows the open team's tables. When the team's files changed under it (a change
// of the team finished or undone, AppContext::rereadTeam), the tables have been read again
// and the form shows them afresh: its unsaved edits stay, on the same game where that game
// is still listed.
class TeamView {
public:
    virtual ~TeamView() = default;
    virtual void teamReread() = 0;
};
