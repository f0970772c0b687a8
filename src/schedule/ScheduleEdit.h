#pragma once

#include "common/files/FileOps.h"
#include "common/files/RecordFile.h"
#include "common/team/TeamState.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>

// One schedule entry as the Schedule Manager's boxes hold it.
struct ScheduleBoxes {
    QString teamName;      // the own team's caption
    QString ownScore;      // the own team's goals as typed
    QString opponentScore; // the opponent's goals as typed
    QString opponent;
    bool home = false;
    bool defaultWin = false;
    bool defaultLoss = false;
    QDate date; // the day of the entry; null while none is chosen
    QString time;
    QString location;
    int gameType = 0; // ScheduleRecord::Type of the selected option; 0 when none is
};

// The three changes of the schedule: saving a new entry, saving an edited one and
// deleting one. Each writes its files at once; a failed write leaves the tables as the
// files are.
namespace ScheduleEdit {

inline const QString kNoDate = QStringLiteral("You must select a date before saving.");
inline const QString kBadScore = QStringLiteral("Scores must be numbers from 0 to 32767.");

// The boxes showing a stored entry: both score boxes empty for an unplayed game (both
// scores 1000), texts without their padding, the stored date (null when unreadable).
ScheduleBoxes boxesOf(const ScheduleRecord& r);

// The two scores stored from the boxes: 1000 and 1000 when both boxes are empty;
// otherwise the leading number of each text rounded half to even (no number gives 0, so
// does a box of blanks or an empty box beside a filled one). Empty when a score lies
// outside 0..32767.
struct Scores {
    qint16 own = 0;
    qint16 opponent = 0;
    bool operator==(const Scores&) const = default;
};
std::optional<Scores> scoresOf(const QString& own, const QString& opponent);
std::optional<qint16> scoreOf(const QString& text);

// Copies the boxes into a record: texts cut or padded with blanks (leading blanks kept),
// the flags, the type, the date when there is one, 200 blanks in ReservedText1. The game
// number and the other reserved fields keep their bytes.
void applyBoxes(ScheduleRecord& r, const ScheduleBoxes& boxes, const Scores& scores);

// Why a save did nothing, before anything changed.
enum class Refusal { None, NoDate, BadScore, NoGameNumber, Unstorable };
// The message of a refusal of these boxes (empty for None).
QString refusalText(Refusal refusal, const ScheduleBoxes& boxes);

// The typed characters that the schedule file cannot hold (Win1252::unstorable).
QString unstorable(const ScheduleBoxes& boxes);

struct SaveResult {
    Refusal refused = Refusal::None;
    FileResult file;
    qint16 gameId = 0; // the saved entry's number
    QString settled;   // an earlier delete settled first (unfinishedDelete), as told
    bool ok() const { return refused == Refusal::None && file.ok(); }
};

// What a save of these boxes would refuse; a new entry needs a date, and every typed
// text must be one the file can hold.
Refusal check(const ScheduleBoxes& boxes, bool newEntry);

// Hands out the next game number, adds the entry, sorts and rewrites schedule.dah.
SaveResult saveNew(TeamState& state, const ScheduleBoxes& boxes, FileOps& ops = SystemFileOps::instance());
// Overwrites entry `index` (0-based), sorts and rewrites schedule.dah. An index outside
// the table changes nothing.
SaveResult saveEdited(TeamState& state, int index, const ScheduleBoxes& boxes,
                      FileOps& ops = SystemFileOps::instance());

// The record of a delete while it is under way (GameDeleteChange), in the team folder;
// while it is there the delete is not finished (the next save of the team, or the next
// start, tries to finish it).
QString deleteRecordPath(const TeamState& state);
// A failure naming a delete that stopped half-way and still waits
// (TeamChanges::waitingDelete), and what to do; empty when there is none. The saves and
// the delete refuse to run meanwhile: finishing the delete would put its new files over
// what they wrote. A record of it that the program cannot use (damaged, not this
// change's, or naming a file that holds neither what it held nor what the change put
// there) never stops them: it is set aside now and `told` says what the team's files
// hold; so is a delete that had not changed a file yet, undone now.
FileResult unfinishedDelete(const TeamState& state, FileOps& ops, QString* told);

struct DeleteResult {
    enum class Done {
        Nothing, // nothing changed; `file` says why
        Whole,   // the entry and its files are gone (`left` may name a lineup left as it was)
        Part,    // cut short after it began to change files: the next start finishes it
    };
    Done done = Done::Nothing;
    FileResult file;              // why nothing changed, or what stopped the change
    QString entry;                // entryDescription of the entry
    QString refusedLineup;        // "lineup of Oct. 05, 2024" when its file refused the delete
    bool scheduleChanged = false; // the entry is gone from the table and schedule.dah
    bool statsRemoved = false;    // statistics records of the game (or, with the last entry,
                                  // stats.dah) are gone
    bool lastEntry = false;       // the entry was the schedule's last
    bool lineupRemoved = false;   // its lineup file is gone
    QStringList left;             // what could not be removed and was left as it is, and why
    QString settled;              // an earlier delete settled first (unfinishedDelete), as told
    QString waiting;              // Part: the delete that waits, as it is told wherever it is
};
// Deletes entry `index` (0-based) with its statistics records and its lineup file as one
// change (GameDeleteChange, its record ".delete.journal" in the team folder): the new
// stats.dah and schedule.dah are written whole as statso.dap and schedule.dap in the team
// folder, then, in this order, statso.dap takes the place of stats.dah, the lineup file is
// removed and schedule.dap takes the place of schedule.dah; with the last entry stats.dah,
// the lineup file and schedule.dah are removed and selectedGame set to 0. A lineup that
// is not a plain file (a folder) is left and named, and the rest goes on. A kill at any
// moment leaves a record that the next start finishes or undoes.
// Refused before anything is written: an earlier delete not finished yet, a folder or a
// link in place of stats.dah or schedule.dah (the change acts on the team folder's own
// files only), a file that ends inside a record and cannot be copied aside
// (RecordFile::keepTornEnd), a new file that cannot be written (a full disk).
// A file that cannot be put in place once files began to change leaves the record for the
// next start to finish.
// The tables follow what the files hold. An index outside the table changes nothing.
DeleteResult remove(TeamState& state, int index, FileOps& ops = SystemFileOps::instance());

// What the coach is told after a delete: nothing when the whole entry went; the box's
// text and style otherwise.
struct Told {
    QString text; // empty: nothing to tell
    int style = 0;
};
Told deleteMessage(const DeleteResult& result);

} // namespace ScheduleEdit
