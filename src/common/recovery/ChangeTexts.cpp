/*
 * Builds the sentences the coach reads about a change over several files that waits or whose
 * record cannot be used. The larger texts are made from the smaller ones: waiting() gives
 * waitingUntil() closePrograms() as its advice, deleteWaiting() adds stopped() and a retry time to
 * waiting(), and recordNotUsed() continues the sentence recordFound() begins. Every folder shown
 * passes through shown(). No state is kept between calls.
 */
#include "common/recovery/ChangeTexts.h"

#include "common/files/RecordFile.h"

#include <QDir>

namespace {

// Cleans the path before showing it, so "Eagles//" and "Eagles" read the same in every text.
QString shown(const QString& folder) {
    return FileResult::shownPath(QDir::cleanPath(folder));
}

} // namespace

QString ChangeTexts::closePrograms(const QString& what, bool writes) {
    return QStringLiteral("Close any program that may be using ") + what +
           (writes ? QStringLiteral(" and make sure the disk is not full") : QString());
}

QString ChangeTexts::stopped(const QString& folder, const QString& file, const QString& done,
                             const QString& reason) {
    // An empty reason adds nothing; "Permission denied" becomes " (Permission denied)", appended
    // after either wording below.
    const QString because = reason.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(reason);
    // No file means the folder's names could not be synced, not a single file.
    if (file.isEmpty())
        return QStringLiteral("the folder %1 could not be written to the disk").arg(shown(folder)) + because;
    return QStringLiteral("\"%1\" in %2 could not be %3").arg(file, shown(folder), done) + because;
}

QString ChangeTexts::waitingUntil(const QString& doing, const QString& stop, const QString& advice,
                                  const QString& retry) {
    return QStringLiteral("%1 could not be finished now: %2. %3: Puckbook tries again %4.")
        .arg(doing, stop, advice, retry);
}

QString ChangeTexts::waiting(const QString& doing, const QString& stop, const QString& retry, bool writes) {
    return waitingUntil(doing, stop, closePrograms(QStringLiteral("the team's files"), writes), retry);
}

QString ChangeTexts::deleteWaiting(const QString& deleting, const QString& folder, const QString& file,
                                   const QString& done, const QString& reason) {
    // writes keeps its default here, so the advice also asks to check that the disk is not full.
    return waiting(deleting, stopped(folder, file, done, reason),
                   QStringLiteral("before the team's schedule, statistics or lineups are next saved, and at "
                                  "the next start")) +
           QStringLiteral(" Until then the schedule cannot be changed, and the statistics and lineup of that "
                          "game cannot be saved; the other games' statistics and lineups can.");
}

QString ChangeTexts::cannotBeUsed(const QString& change, const QString& folder, const QString& state,
                                  const QString& unknown) {
    return QStringLiteral("%1 had not been finished, but its record in %2 %3, so %4 cannot be told from it.")
        .arg(change, shown(folder), state, unknown);
}

QString ChangeTexts::recordFound(const QString& what, const QString& folder) {
    return QStringLiteral("A record of %1 was found in %2").arg(what, shown(folder));
}

QString ChangeTexts::recordNotUsed(const QString& what, const QString& folder, const QString& state,
                                   const QString& nothing) {
    // recordFound() ends without a period, so ", but it" carries the same sentence on.
    return recordFound(what, folder) +
           QStringLiteral(", but it %1, so it was not used, and %2.").arg(state, nothing);
}

QString ChangeTexts::recordSetAside(bool setAside) {
    // Only the first clause differs; the team's files are left as they are in both cases.
    return setAside ? QStringLiteral("The record was set aside, and the team's files were left as they are.")
                    : QStringLiteral("The record could not be set aside, and the team's files were left as "
                                     "they are.");
}
