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

// What a save refused while the schedule delete `deleting` ("Deleting the game of ... from
// the schedule of Eagles") of the team in `folder` waits says.
inline QString waitingDelete(const QString& deleting, const QString& folder,
                             const QString& file = QStringLiteral("schedule.dah"),
                             const QString& done = QStringLiteral("replaced")) {
    return deleting +
           QStringLiteral(" could not be finished: \"%2\" in %1 could not be %3. Close "
                          "any program that may be using that file and make sure the disk is not "
                          "full, then try again: the delete is finished first. Puckbook also tries "
                          "it at the next start. Until then the "
                          "schedule cannot be changed, and the statistics and lineup of that game "
                          "cannot be saved. The other games' statistics and lineups can be saved "
                          "meanwhile.")
               .arg(QDir::toNativeSeparators(QDir::cleanPath(folder)), file, done);
}

// What a schedule delete `deleting` that had not been finished and could not be finished
// now, stopped by `failure`, says.
inline QString deleteNotFinishedNow(const QString& deleting, const QString& failure) {
    return deleting + QStringLiteral(" could not be finished now: ") + failure +
           QStringLiteral(
               ". Close any program that may be using the team's files and make sure the disk is not "
               "full: Puckbook tries again before the team's schedule, statistics or lineups are next "
               "saved, and at the next start.");
}

// The header over every list of changes to the files that had not been finished: at a
// start, a load, and before Teams > Add, Backup and Restore.
inline const QString Unfinished = QStringLiteral("Changes to your files had not been finished:\n\n");

// Why Teams > Add, Backup or Restore leaves a team alone while a change of it waits.
inline QString refusedForWaiting(const QString& waiting) {
    return QStringLiteral("An earlier change of the team has not been finished. ") + waiting;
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
    return QStringLiteral("%1 was not backed up to %2: the Backup had stopped before all of its copies were "
                          "made. They were removed, and the earlier backup of %1, as it was, is there. Make "
                          "the backup of %1 again.")
        .arg(team, QDir::toNativeSeparators(folder));
}

inline QString backupNoneThere(const QString& team, const QString& folder) {
    return QStringLiteral(
               "Backing up %1 to %2 had not been finished, and that folder holds none of the copies "
               "it was making: it holds an earlier backup of %1, as it was. If it is not the stick "
               "that backup went to, plug that one in: Puckbook looks at it again at the next "
               "start, and when %1 is next backed up or restored, until a new backup of %1 is "
               "made. Otherwise make the backup of %1 again.")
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
               "next backed up or restored, until a new backup of %1 is made.")
        .arg(team, QDir::toNativeSeparators(above));
}

} // namespace ExpectedTexts
