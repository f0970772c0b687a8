#pragma once

#include "common/FileJournal.h"

#include <QString>

// What each kind of change may name in its journal. A journal read from a file is outside
// input: one handed over with a team folder, a backup or an archive may name any path, so
// it is carried out only when every name is one its own kind of change makes:
// - a delete: in its team folder, the new statso.dap and schedule.dap renamed over
//   stats.dah and schedule.dah, and those two and the game's lineup file removed;
// - a restore: in BACKUP, the staged copies of one team's ".dah" files and the safety
//   folder that keeps what they replace; in the program folder, that team's folder and its
//   ".dah" files;
// - a backup: in its backup folder, each hidden copy ".<name>.part" renamed over <name>,
//   and the hidden ".<name>.old" kept of the earlier copy.
namespace JournalShape {

// Why the journal names what its kind never does; empty when every name is its own. Read
// from the names alone, before any file is looked at.
QString problem(const FileJournal& journal);

// A folder on the way to the journal's files that is a link (the journal would act where
// it points); empty when there is none.
QString linkOnTheWay(const FileJournal& journal);

// The name of a restore's staging and safety folders: "staging-<date>-<time>[-n]",
// "restore-<date>-<time>[-n]".
inline const QString StagingPrefix = QStringLiteral("staging-");
inline const QString SafetyPrefix = QStringLiteral("restore-");

// The mark of a backup run: 128 bits as lower-case hex.
bool isToken(const QString& token);

// A name that is one entry of a folder: not empty, not "." or "..", no '/' or NUL.
bool isPlainName(const QString& name);

} // namespace JournalShape
