#pragma once

#include "common/records/ScheduleRecord.h"

#include <QList>
#include <QStringList>

// What the Schedule Manager's drop-down lists offer, from the schedule table: each
// opponent, time and location stored once, the blanks around it removed, none empty, in
// alphabetical order without regard to case.
struct ScheduleChoices {
    QStringList opponents;
    QStringList times;
    QStringList locations;

    static ScheduleChoices of(const QList<ScheduleRecord>& entries);
};
