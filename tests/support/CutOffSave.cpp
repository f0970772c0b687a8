/*
 * Runs a RecordFile whole-file save in a traced child killed at its first rename, and turns how
 * that child ended into a CutOff.
 */
#include "CutOffSave.h"

#include "TracedCalls.h"
#include "common/files/RecordFile.h"

CutOff cutOffSave(const QString& path, const QByteArray& bytes) {
    const TracedRun run = traceRun(
        [&] {
            (void)RecordFile::writeWhole(path, bytes); // killed before it can tell anything
            return QByteArray();
        },
        {.killAtRename = true});
    // A child that ended by itself never asked for a rename.
    switch (run.outcome) {
    case TracedRun::Outcome::Killed:
        return CutOff::Done;
    case TracedRun::Outcome::Ended:
        return CutOff::Missed;
    case TracedRun::Outcome::Unavailable:
        break;
    }
    return CutOff::Unavailable;
}
