#pragma once

#include "common/RecordFile.h"
#include "common/TeamState.h"

#include <QDate>
#include <QString>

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
    bool ok() const { return refused == Refusal::None && file.ok(); }
};

// What a save of these boxes would refuse; a new entry needs a date, and every typed
// text must be one the file can hold.
Refusal check(const ScheduleBoxes& boxes, bool newEntry);

// Hands out the next game number, adds the entry, sorts and rewrites schedule.dah.
SaveResult saveNew(TeamState& state, const ScheduleBoxes& boxes);
// Overwrites entry `index` (0-based), sorts and rewrites schedule.dah. An index outside
// the table changes nothing.
SaveResult saveEdited(TeamState& state, int index, const ScheduleBoxes& boxes);

struct DeleteResult {
    FileResult file;              // the first failure, naming its file
    bool lineupFailed = false;    // that failure is the game's lineup file's
    bool scheduleChanged = false; // the entry is gone from the table and schedule.dah
};
// Deletes entry `index` (0-based) with its statistics records and its lineup file, in
// this order: stats.dah, the lineup file, schedule.dah. Each of them that ends inside a
// record is first copied aside (RecordFile::keepTornEnd); when a copy cannot be made
// nothing is written. The first failure stops it, each table left as its file is.
// Deleting the last entry removes stats.dah and schedule.dah and sets selectedGame to 0.
// An index outside the table changes nothing.
DeleteResult remove(TeamState& state, int index);

} // namespace ScheduleEdit
