#pragma once

// What the main window's "HTML Reports/Graphs" menu asks of the Schedule Manager
// (frmSchedule) and the Stats Manager (frmBatStats). Those forms implement it; the menu
// reaches them only while they are open.
//
// Before it asks, the menu looks at the Schedule Manager's list "lstSchedule" by name (a
// QListWidget; no lines = nothing to save or send), and asks the Stats Manager's values
// whether an item of its game selector was chosen (none yet: nothing to send).
class HtmlReportSource {
public:
    virtual ~HtmlReportSource() = default;
    // Writes the HTML page of what the manager shows (and lets the user view it).
    virtual void writeHtmlPage() = 0;
    // Writes the page for e-mail and opens the e-mail dialog with it.
    virtual void emailHtmlPage() = 0;
};
