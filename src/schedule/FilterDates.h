#pragma once

#include <QDate>

// What the calendar writes into the game filter when the filter's From or To button
// opened it. The game filter form ("frmFilter") implements it; the calendar reaches it
// only while that form is open. The filter shows the day in its own form and counts it
// when it is the active window again, not while the calendar is still up.
class FilterDates {
public:
    virtual ~FilterDates() = default;
    virtual void setFromDate(const QDate& date) = 0;
    virtual void setToDate(const QDate& date) = 0;
};
