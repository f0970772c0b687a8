#pragma once

#include "common/files/RecordFile.h"
#include "common/team/TeamState.h"
#include "common/text/UnstorableText.h"

#include <QString>

// A player as the Team Manager's boxes hold it, and the three changes of the roster:
// saving a new player, saving an edited one, and removing one. Each writes its files at
// once; a failed write leaves the table (and the file) as they were.
struct PlayerBoxes {
    QString first, last, sweater, contact, phone1, address, zip, city;
    QString birth, age; // captions, stored as shown
    QString altContact, phone2, notes, email;
    bool sweaterIssued = false, pantsIssued = false, socksIssued = false, helmetIssued = false;
    bool padsIssued = false, ballsIssued = false, glovesIssued = false;
};

namespace PlayerEdit {

// The boxes showing a stored player: texts trimmed of blanks, notes with plain line
// breaks, a box ticked only for a stored -1.
PlayerBoxes boxesOf(const PlayerRecord& p);
// Copies the boxes into a record: texts trimmed and padded (cut at the field's width),
// captions as shown, ticks as -1 or 0, line breaks of the notes stored as CR LF. The
// player number and the reserved fields keep their bytes.
void applyBoxes(PlayerRecord& p, const PlayerBoxes& boxes);
// A line of the roster list: sweater number, first name and last name, two blanks apart.
QString listLine(const PlayerRecord& p);
// The boxes that hold text, as the Team Manager captions them, in its order.
QList<UnstorableText::Box> namedBoxes(const PlayerBoxes& boxes);
inline const QString kNotSaved = QStringLiteral("The player was not saved.");
// Both saves need both names; a name of blanks counts.
bool hasBothNames(const PlayerBoxes& boxes);
inline const QString kBothNamesNeeded =
    QStringLiteral("You must enter both a first and last name to save a player.");

// 0-based index of the player with that number, or -1.
int indexOfPlayer(const QList<PlayerRecord>& players, qint16 playerId);

struct SaveResult {
    FileResult file;
    qint16 playerId = 0; // the saved player's number
    bool ok() const { return file.ok(); }
};

// Both saves refuse, and change nothing, when a box holds characters the team files
// cannot hold (the error is UnstorableText's refusal).
// Hands out the next player number (written to playercnt.dah first, so that a save cut
// off after it never gives the number twice), adds the player, sorts and rewrites
// teammem.dah. When the roster cannot be written the player is not saved and the counter
// is written back as it was; the number stays handed out only when that write fails too,
// or when the roster file holds the player after all (its folder could not be synced).
SaveResult saveNew(TeamState& state, const PlayerBoxes& boxes);
// Overwrites player `index` (0-based), sorts and rewrites teammem.dah. An index outside
// the roster changes nothing.
SaveResult saveEdited(TeamState& state, int index, const PlayerBoxes& boxes);
// Removes player `index` (0-based): the last player fills the gap, the roster is sorted
// again and teammem.dah rebuilt. An index outside the roster changes nothing.
FileResult remove(TeamState& state, int index);

} // namespace PlayerEdit
