#include "schedule/ScheduleBoxNames.h"

QList<UnstorableText::Box> ScheduleBoxNames::named(const ScheduleBoxes& b) {
    // The own team's name stands beside the opponent, captioned "Versus".
    return {{QStringLiteral("Team Name"), b.teamName},
            {QStringLiteral("Versus"), b.opponent},
            {QStringLiteral("Time"), b.time},
            {QStringLiteral("Location"), b.location}};
}
