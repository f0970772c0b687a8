#pragma once

#include "common/FileOps.h"

#include <QString>

// What a schedule delete that was cut off left in its team folder, when its journal can no
// longer say (it is damaged, or a file it names was changed since): the files are each
// whole, but the entry may still be listed with its statistics or its lineup gone.
namespace DeleteLeftovers {

// The team's state as the coach reads it: the entry being deleted, found as the one
// entry of schedule.dah that the delete's new schedule.dap lacks, whether it is still
// listed and what of it is left; or, when that cannot be told, what to check. Then the
// delete's new files (statso.dap, schedule.dap) are removed: nothing will put them in
// place.
QString describeAndClear(const QString& teamFolder, FileOps& ops);

} // namespace DeleteLeftovers
