#pragma once

#include <QDir>
#include <QString>
#include <QStringList>

// The program's own texts as the tests expect them, written out here rather than taken
// from the program's constants, so that a changed text fails a test.
namespace ExpectedTexts {

inline const QString ProgramName = QStringLiteral("Puckbook");
// The printing failure with the default support line.
inline const QString PrintFailure =
    QStringLiteral("Please set printer to 300 dpi. (High Resolution)\nCall your printer's support line if "
                   "the problem persists");
inline const QString SaveQuestion = QStringLiteral("Changes have been made...Do you want to save Changes?");
inline const QString SaveWarningTitle = QStringLiteral("Puckbook....Save Warning");

// What is told of the schedule delete `deleting` ("Deleting the game of ... from the
// schedule of Eagles") of the team in `folder` that waits on `file`, which could not be
// `done` for the system's `reason` (none: left out), wherever it is told: its own box, a
// save refused, the start and the commands that meet it. No `file`: the team's folder could
// not be written to the disk.
inline QString waitingDelete(const QString& deleting, const QString& folder,
                             const QString& file = QStringLiteral("schedule.dah"),
                             const QString& done = QStringLiteral("replaced"),
                             const QString& reason = QString()) {
    const QString shown = QDir::toNativeSeparators(QDir::cleanPath(folder));
    const QString stop = file.isEmpty()
                             ? QStringLiteral("the folder %1 could not be written to the disk").arg(shown)
                             : QStringLiteral("\"%1\" in %2 could not be %3").arg(file, shown, done);
    return deleting + QStringLiteral(" could not be finished now: ") + stop +
           (reason.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(reason)) +
           QStringLiteral(
               ". Close any program that may be using the team's files and make sure the disk is not "
               "full: Puckbook tries again before the team's schedule, statistics or lineups are next "
               "saved, and at the next start. Until then the schedule cannot be changed, and the "
               "statistics and lineup of that game cannot be saved; the other games' statistics and "
               "lineups can.");
}

// The header over every list of changes to the files that had not been finished: at a
// start, a load, and before Teams > Add, Backup and Restore.
inline const QString Unfinished = QStringLiteral("Changes to your files had not been finished:\n\n");

// Why Teams > Add, Backup or Restore leaves a team alone while a change of it waits.
inline QString refusedForWaiting(const QString& waiting) {
    return QStringLiteral("An earlier change of the team has not been finished. ") + waiting;
}

// What the desktop says of `helper` (xdg-open, xdg-email) that said `words` and ended with
// status 3: its own words quoted, then the reason in the program's words.
inline QString noProgramFor(const QString& helper, const QString& words) {
    return QStringLiteral("%1 said: \"%2\"\n%1 ended with status 3: no program is set up on this computer to "
                          "open it.")
        .arg(helper, words);
}

// What the coach reads of `team` restored (or imported, `how`) from `folder`, where a
// backup had been cut off before it replaced any file, or while it replaced them.
inline QString takenFromCutOffBackup(const QString& team, const QString& how, const QString& folder,
                                     bool whileReplacing) {
    return (whileReplacing
                ? QStringLiteral("%1 was %2 from %3, where a backup had not been finished: its files "
                                 "were taken as that backup leaves them once finished, and the "
                                 "folder was left as it was.")
                : QStringLiteral("%1 was %2 from %3, where a backup had not been finished: it had not "
                                 "replaced any file there yet, so the earlier backup there was taken, "
                                 "and the folder was left as it was."))
        .arg(team, how, QDir::toNativeSeparators(folder));
}

// Why a team is not restored from `folder`, where a backup was cut off and its record
// `record` ("is damaged" ...), while the folder holds `files` .dah files: never advice
// that could overwrite the only good copy.
inline QString cutOffBackupUnread(const QString& folder, const QString& record, int files) {
    return QStringLiteral("its backup in %1 had not been finished, and the record of that backup there %2: "
                          "the folder holds %3 .dah files, each from that backup or from the one before it, "
                          "which cannot be told apart. To keep them as they are, copy the folder elsewhere "
                          "before any backup goes into it")
        .arg(QDir::toNativeSeparators(folder), record)
        .arg(files);
}

// Why a restore refuses a cut-off backup whose file `name` holds neither what it held before
// that backup nor the copy it made.
inline QString cutOffBackupChanged(const QString& folder, const QString& name) {
    return QStringLiteral("its backup in %1 had not been finished, and %2 there holds neither what it held "
                          "before that backup nor the copy it made, as when another computer has changed it, "
                          "and each of the folder's other files is from that backup or from the one before "
                          "it. To keep them as they are, copy the folder elsewhere before any backup goes "
                          "into it")
        .arg(QDir::toNativeSeparators(folder), name);
}

// Why the program does not start over a lock file `lock` that no running copy holds, in a
// folder that takes no new file.
inline QString lockNotReplaced(const QString& lock) {
    return QStringLiteral("Puckbook cannot replace its lock file %1, which a copy that has ended left "
                          "behind: Permission denied.")
        .arg(QDir::toNativeSeparators(lock));
}

// What the start (and a later Backup or Restore of the team) says of the team a Backup was
// backing up when it was cut off, by what it found in the team's backup folder and did there.
inline QString backupFinished(const QString& team, const QString& folder) {
    return QStringLiteral(
               "Backing up %1 to %2 had not been finished; it has now been finished there from the "
               "copies it had made, each checked, and that folder holds the new backup of %1, whole.")
        .arg(team, QDir::toNativeSeparators(folder));
}

inline QString backupCleared(const QString& team, const QString& folder) {
    return QStringLiteral(
               "%1 was not backed up to %2: the Backup had stopped before all of its copies were "
               "made and checked. They were removed, and the earlier backup of %1, as it was, is there. Make "
               "the backup of %1 again.")
        .arg(team, QDir::toNativeSeparators(folder));
}

inline QString backupNoneThere(const QString& team, const QString& folder) {
    return QStringLiteral(
               "Backing up %1 to %2 had not been finished, and that folder holds none of the copies "
               "it was making, so nothing there was changed. Make the backup of %1 again. If that "
               "Backup went to another stick at that place, a backup of %1 into that one replaces "
               "what it left there.")
        .arg(team, QDir::toNativeSeparators(folder));
}

inline QString backupCannot(const QString& team, const QString& folder, const QString& why) {
    return QStringLiteral("Backing up %1 to %2 had not been finished, and it cannot be finished: %3. Nothing "
                          "there was changed. To keep what it holds, copy that folder elsewhere before %1 is "
                          "next backed up into it, which replaces its files.")
        .arg(team, QDir::toNativeSeparators(folder), why);
}

inline QString backupNotFound(const QString& team, const QString& above) {
    return QStringLiteral(
               "Backing up %1 to a folder in %2 had not been finished, and that folder cannot be "
               "found now: the stick or disk it is on may not be plugged in. It may hold some of the "
               "new copies beside the files it held before; a restore from that folder reads it "
               "whole. Plug it in: Puckbook looks at it again at the next start, and when %1 is "
               "next backed up or restored, and finishes it there once it can. Once %1 has been "
               "backed up elsewhere, Puckbook no longer says so while that folder cannot be found.")
        .arg(team, QDir::toNativeSeparators(above));
}

// What a start says of a Teams > Delete record in the folder `folder` of `team` that cannot
// be used (`why`: "it is damaged"): no delete of the team is known to have run, so nothing is
// said to be unfinished, nor to be deleted again.
inline QString teamDeleteRecordUnusable(const QString& folder, const QString& team, const QString& why) {
    return QStringLiteral(
               "A record of deleting a team was found in %1, but %2, so it was not used, and nothing "
               "of the team %3 was deleted for it. The record was set aside, and the team's files "
               "were left as they are.")
        .arg(QDir::toNativeSeparators(QDir::cleanPath(folder)), why, team);
}

// What the coach reads of Teams > Delete of `team` in `folder` that waits on files that
// could not be removed: the first with the system's `reason`, the `others` by name.
inline QString teamDeleteWaits(const QString& team, const QString& folder, const QString& first,
                               const QString& reason, const QStringList& others = {}) {
    QStringList quoted;
    for (const QString& name : others)
        quoted << QStringLiteral("\"%1\"").arg(name);
    return QStringLiteral(
               "Deleting the team %1 could not be finished now: \"%2\" in %3 could not be removed "
               "(%4)%5. Close any program that may be using the team's files: Puckbook tries again "
               "when the team is next opened or added, and at the next start.")
        .arg(team, first, QDir::toNativeSeparators(QDir::cleanPath(folder)), reason,
             quoted.isEmpty() ? QString()
                              : QStringLiteral(", nor could ") + quoted.join(QStringLiteral(", ")));
}

// What the coach reads of `team`, which a Backup stopped before it came to, not backed up
// to `place` (its folder, or "a folder in <the nearest folder above that is there>").
inline QString neverBegun(const QString& team, const QString& place) {
    return QStringLiteral("%1 was not backed up to %2: the Backup had stopped before it came to %1. Make the "
                          "backup of %1 again.")
        .arg(team, place);
}

} // namespace ExpectedTexts
