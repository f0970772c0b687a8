#pragma once

#include "common/files/RecordFile.h"
#include "common/team/TeamState.h"
#include "common/text/UnstorableText.h"

#include <QString>

// The team information as the Team Manager's boxes hold it, and its save into record 1
// of admin.dah.
struct TeamInfoBoxes {
    QString teamName, homeTown, homeIce, league;
    QString headCoach, headPhone, headEmail;
    QString ass1, ass1Phone, ass1Email;
    QString ass2, ass2Phone, ass2Email;
    QString minutes;
    bool allowFloat = false;
};

namespace TeamInfoEdit {

inline constexpr qint16 DefaultMinutes = 45;

// What the Minutes/Game box accepts while the user types: a text whose leading number is
// at least 1 (the save rounds it), and that the team information can hold (only an
// exponent passes its 16 bits in three characters).
enum class MinutesCheck { Ok, BelowOne, TooLarge };
MinutesCheck checkMinutes(const QString& text);
inline const QString kMinutesTitle = QStringLiteral("Minutes/Game");
inline const QString kMinutesBelowOne = QStringLiteral("Minutes/Game must be greater then 0.");
inline const QString kMinutesTooLarge = QStringLiteral("Minutes/Game must be a number from 1 to 999.");

// The minutes stored from the box: its leading number rounded half to even when that is
// a usable count of minutes, otherwise 45. Never below 1, never past the 16-bit field.
qint16 storedMinutes(const QString& text);

// The boxes showing a record: each text trimmed of blanks, or as stored (padding kept)
// when `padded`; the minutes as a number, `zeroShows` in place of a stored 0.
TeamInfoBoxes boxesOf(const TeamInfoRecord& record, bool padded, const QString& zeroShows);

// Copies the boxes into a record: texts trimmed and padded, minutes as storedMinutes,
// AllowFloat 1 or 0. Reserved fields keep their bytes.
void applyBoxes(TeamInfoRecord& record, const TeamInfoBoxes& boxes);

// The boxes that hold text, as the Team Manager captions them (a coach's phone and email
// by the coach), in its order.
QList<UnstorableText::Box> namedBoxes(const TeamInfoBoxes& boxes);
inline const QString kNotSaved = QStringLiteral("The team information was not saved.");

// True when saving the boxes would change the stored record.
bool differs(const TeamInfoRecord& record, const TeamInfoBoxes& boxes);

// The team-information save: record 1 of the table and of admin.dah (other records and
// bytes of the file stay) and minutesPerGame. On a failed write the table and
// minutesPerGame stay as they were; so they do when a box holds characters the team
// files cannot hold (the error is UnstorableText's refusal).
FileResult save(TeamState& state, const TeamInfoBoxes& boxes);

} // namespace TeamInfoEdit
