#pragma once

#include "common/text/UnstorableText.h"
#include "schedule/ScheduleEdit.h"

#include <QList>

// The Schedule Manager's boxes that hold text, as the screen captions them, for the
// refusal of a save that the team files cannot hold.
namespace ScheduleBoxNames {

QList<UnstorableText::Box> named(const ScheduleBoxes& boxes);

} // namespace ScheduleBoxNames
