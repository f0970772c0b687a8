#pragma once

#include <QString>

// What the calendar writes into the game filter when the filter's From or To button
// opened it. The game filter form ("frmFilter") implements it; the calendar reaches it
// only while that form is open. Writing a caption triggers nothing: the filter recounts
// when it becomes active again.
class FilterDates {
public:
    virtual ~FilterDates() = default;
    // The FROM and TO dates as "mmm. dd, yyyy" ("Mar. 05, 2003").
    virtual void setFromCaption(const QString& caption) = 0;
    virtual void setToCaption(const QString& caption) = 0;
};
