/*
 * Converts the team-information record to and from the texts of the Team Manager's boxes, checks
 * and rounds the minutes box, and saves. boxesOf fills the boxes from a record and applyBoxes
 * writes them back. differs runs applyBoxes on a copy and compares the copy with the record. save
 * first asks UnstorableText whether every named box can be stored. Only then does it write record
 * 1 of admin.dah, and it changes the in-memory table and minutesPerGame only after that write
 * succeeds.
 */
#include "roster/TeamInfoEdit.h"

#include "common/text/LeadingNumber.h"

#include <cmath>

namespace {

using RecordText::trimBlanks;

// When padded, the text keeps its padding and only zero bytes are dropped; otherwise it is trimmed
// of blanks.
QString shown(const QString& trimmedOrRaw, bool padded) {
    if (!padded) return trimBlanks(trimmedOrRaw);
    QString s = trimmedOrRaw;
    s.remove(QChar(0)); // a field never written holds zero bytes, which no box can show
    return s;
}

template <int N> QString fieldText(const FixedText<N>& f, bool padded) {
    // Padded shows take the raw field, others its text, and either goes through shown.
    return shown(padded ? f.raw() : f.text(), padded);
}

constexpr double MaxStoredMinutes = 32767; // the 16-bit field

// The leading number rounded as the save stores it: halves to the even number.
double roundedMinutes(const QString& text) {
    // The default rounding mode sends halves to the even number, for example 2.5 to 2 and 3.5 to
    // 4.
    return std::nearbyint(LeadingNumber::of(text)); // the default rounding mode takes halves to even
}

} // namespace

// The lower check uses the unrounded number, so 0.6 is BelowOne although it would round to 1. The
// upper check uses the rounded one: 32767.4 passes, while 32767.5 rounds to 32768 and is TooLarge.
TeamInfoEdit::MinutesCheck TeamInfoEdit::checkMinutes(const QString& text) {
    if (LeadingNumber::of(text) < 1) return MinutesCheck::BelowOne;
    if (roundedMinutes(text) > MaxStoredMinutes) return MinutesCheck::TooLarge;
    return MinutesCheck::Ok;
}

qint16 TeamInfoEdit::storedMinutes(const QString& text) {
    // Written as !(x > 0) so that a NaN falls to the default as well as zero and negatives.
    if (!(LeadingNumber::of(text) > 0)) return DefaultMinutes;
    const double rounded = roundedMinutes(text);
    // A small positive number can still round below 1: 0.4 and 0.5 both round to 0 and give 45,
    // while 1.5 gives 2.
    if (rounded < 1 || rounded > MaxStoredMinutes) return DefaultMinutes;
    return qint16(rounded);
}

TeamInfoBoxes TeamInfoEdit::boxesOf(const TeamInfoRecord& r, bool padded, const QString& zeroShows) {
    TeamInfoBoxes b;
    b.teamName = fieldText(r.TeamName, padded);
    b.homeTown = fieldText(r.HomeTown, padded);
    b.homeIce = fieldText(r.HomeIce, padded);
    b.league = fieldText(r.League, padded);
    b.headCoach = fieldText(r.HeadCoach, padded);
    b.headPhone = fieldText(r.HeadCoachPhone, padded);
    b.headEmail = fieldText(r.HeadCoachEmail, padded);
    b.ass1 = fieldText(r.AssistantCoach1, padded);
    b.ass1Phone = fieldText(r.AssistantCoach1Phone, padded);
    b.ass1Email = fieldText(r.AssistantCoach1Email, padded);
    b.ass2 = fieldText(r.AssistantCoach2, padded);
    b.ass2Phone = fieldText(r.AssistantCoach2Phone, padded);
    b.ass2Email = fieldText(r.AssistantCoach2Email, padded);
    // Only a stored 0 shows zeroShows; any other value, a negative one included, shows as its
    // number.
    b.minutes = r.GameMinutes == 0 ? zeroShows : QString::number(r.GameMinutes);
    b.allowFloat = r.AllowFloat != 0;
    return b;
}

void TeamInfoEdit::applyBoxes(TeamInfoRecord& r, const TeamInfoBoxes& b) {
    r.GameMinutes = storedMinutes(b.minutes);
    r.TeamName.set(trimBlanks(b.teamName));
    r.HomeTown.set(trimBlanks(b.homeTown));
    r.HomeIce.set(trimBlanks(b.homeIce));
    r.League.set(trimBlanks(b.league));
    r.HeadCoach.set(trimBlanks(b.headCoach));
    r.HeadCoachPhone.set(trimBlanks(b.headPhone));
    r.HeadCoachEmail.set(trimBlanks(b.headEmail));
    r.AssistantCoach1Email.set(trimBlanks(b.ass1Email));
    r.AssistantCoach2Email.set(trimBlanks(b.ass2Email));
    r.AssistantCoach1.set(trimBlanks(b.ass1));
    r.AssistantCoach1Phone.set(trimBlanks(b.ass1Phone));
    r.AssistantCoach2.set(trimBlanks(b.ass2));
    r.AssistantCoach2Phone.set(trimBlanks(b.ass2Phone));
    r.AllowFloat = b.allowFloat ? 1 : 0;
}

bool TeamInfoEdit::differs(const TeamInfoRecord& record, const TeamInfoBoxes& boxes) {
    // Works on a copy, so the record passed in is not changed. A stored minutes value that
    // storedMinutes cannot give back, such as 0, counts as a change.
    TeamInfoRecord after = record;
    applyBoxes(after, boxes);
    return !(after == record);
}

QList<UnstorableText::Box> TeamInfoEdit::namedBoxes(const TeamInfoBoxes& b) {
    return {{QStringLiteral("Team Name"), b.teamName},
            {QStringLiteral("Home Town"), b.homeTown},
            {QStringLiteral("Minutes/Game"), b.minutes},
            {QStringLiteral("Home Ice"), b.homeIce},
            {QStringLiteral("League"), b.league},
            {QStringLiteral("Head Coach"), b.headCoach},
            {QStringLiteral("Head Coach's Phone"), b.headPhone},
            {QStringLiteral("Head Coach's email"), b.headEmail},
            {QStringLiteral("Assist. Coach1"), b.ass1},
            {QStringLiteral("Assist. Coach1's Phone"), b.ass1Phone},
            {QStringLiteral("Assist. Coach1's email"), b.ass1Email},
            {QStringLiteral("Assist. Coach2"), b.ass2},
            {QStringLiteral("Assist. Coach2's Phone"), b.ass2Phone},
            {QStringLiteral("Assist. Coach2's email"), b.ass2Email}};
}

FileResult TeamInfoEdit::save(TeamState& state, const TeamInfoBoxes& boxes) {
    // A non-empty refusal means some box holds text the files cannot store; the state is returned
    // untouched.
    if (const QString refused = UnstorableText::refusal(kNotSaved, namedBoxes(boxes)); !refused.isEmpty())
        return FileResult{refused};
    // The edit is made on a copy, so a failed write leaves the table as it was.
    TeamInfoRecord record = state.teamInfoRecords[0];
    applyBoxes(record, boxes);
    const FileResult written =
        RecordFile::saveInPlace(state.dataFile(QStringLiteral("admin.dah")), QList<TeamInfoRecord>{record});
    if (!written) return written;
    // The table and minutesPerGame change only after admin.dah was written.
    state.teamInfoRecords[0] = record;
    state.minutesPerGame = record.GameMinutes;
    return written;
}
