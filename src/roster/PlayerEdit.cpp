/*
 * Converts a stored PlayerRecord to the strings and ticks of PlayerBoxes and back, and makes the
 * roster's three changes on TeamState. Each change first refuses text the files cannot hold, then
 * takes a copy of playerRecords (and of the counters for a new player), changes and sorts the
 * table, and writes it. When a write fails, the copy is put back so the table keeps matching what
 * is on disk. saveNew also writes the player counter before the roster, and takes the number back
 * only when it can.
 */
#include "roster/PlayerEdit.h"

#include "roster/Roster.h"

#include <algorithm>

namespace {

using RecordText::trimBlanks;

// Every displayed text goes through here: the field's text with its blanks trimmed.
template <int N> QString shown(const FixedText<N>& f) {
    return trimBlanks(f.text());
}

} // namespace

PlayerBoxes PlayerEdit::boxesOf(const PlayerRecord& p) {
    PlayerBoxes b;
    b.first = shown(p.FirstName);
    b.last = shown(p.LastName);
    b.sweater = shown(p.SweaterNumber);
    b.address = shown(p.Address);
    b.phone1 = shown(p.Phone1);
    b.city = shown(p.City);
    b.birth = shown(p.BirthDate);
    b.age = shown(p.Age);
    b.zip = shown(p.PostalCode);
    b.email = shown(p.Email);
    b.contact = shown(p.ContactName);
    b.altContact = shown(p.AltContact);
    b.phone2 = shown(p.Phone2);
    // The stored notes keep CR LF breaks, while the box shows single LF breaks.
    b.notes = shown(p.Notes).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // Only a stored -1 ticks a box. Any other value, for example 1, shows unticked.
    b.ballsIssued = p.BallsIssued == -1;
    b.helmetIssued = p.HelmetIssued == -1;
    b.glovesIssued = p.GlovesIssued == -1;
    b.sweaterIssued = p.SweaterIssued == -1;
    b.pantsIssued = p.PantsIssued == -1;
    b.socksIssued = p.SocksIssued == -1;
    b.padsIssued = p.PadsIssued == -1;
    return b;
}

void PlayerEdit::applyBoxes(PlayerRecord& p, const PlayerBoxes& b) {
    // Ticked is stored as -1 and unticked as 0, the same values boxesOf reads back.
    const auto flag = [](bool ticked) { return qint16(ticked ? -1 : 0); };
    p.FirstName.set(trimBlanks(b.first));
    p.LastName.set(trimBlanks(b.last));
    p.SweaterNumber.set(trimBlanks(b.sweater));
    p.ContactName.set(trimBlanks(b.contact));
    p.Phone1.set(trimBlanks(b.phone1));
    p.Address.set(trimBlanks(b.address));
    p.PostalCode.set(trimBlanks(b.zip));
    p.City.set(trimBlanks(b.city));
    // The birth date and the age are stored as their captions show them, without trimming.
    p.BirthDate.set(b.birth);
    p.Age.set(b.age);
    p.AltContact.set(trimBlanks(b.altContact));
    p.Phone2.set(trimBlanks(b.phone2));
    // The file keeps Windows line breaks; the box shows single ones.
    QString notes = b.notes;
    // First collapses CR LF to LF, then expands every LF to CR LF. Without the first step, a
    // pasted "a\r\nb" would be stored as "a\r\r\nb".
    notes.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\n', QStringLiteral("\r\n"));
    p.Notes.set(trimBlanks(notes));
    p.Email.set(trimBlanks(b.email));
    p.SweaterIssued = flag(b.sweaterIssued);
    p.PantsIssued = flag(b.pantsIssued);
    p.SocksIssued = flag(b.socksIssued);
    p.HelmetIssued = flag(b.helmetIssued);
    p.PadsIssued = flag(b.padsIssued);
    p.BallsIssued = flag(b.ballsIssued);
    p.GlovesIssued = flag(b.glovesIssued);
}

// For example, sweater 9 with first name Sam and last name Roe gives "9  Sam  Roe". An empty
// sweater number leaves the line starting with two blanks.
QString PlayerEdit::listLine(const PlayerRecord& p) {
    return shown(p.SweaterNumber) + QStringLiteral("  ") + shown(p.FirstName) + QStringLiteral("  ") +
           shown(p.LastName);
}

QList<UnstorableText::Box> PlayerEdit::namedBoxes(const PlayerBoxes& b) {
    return {{QStringLiteral("First Name"), b.first},
            {QStringLiteral("Last Name"), b.last},
            {QStringLiteral("Sweater #"), b.sweater},
            {QStringLiteral("Address"), b.address},
            {QStringLiteral("Phone"), b.phone1},
            {QStringLiteral("City"), b.city},
            {QStringLiteral("Postal/Zip"), b.zip},
            {QStringLiteral("Birthdate"), b.birth},
            {QStringLiteral("Age"), b.age},
            {QStringLiteral("Contact Name"), b.contact},
            {QStringLiteral("email"), b.email},
            {QStringLiteral("Alt. Contact"), b.altContact},
            {QStringLiteral("Alternate Phone"), b.phone2},
            {QStringLiteral("Player Notes"), b.notes}};
}

bool PlayerEdit::hasBothNames(const PlayerBoxes& b) {
    return !b.first.isEmpty() && !b.last.isEmpty();
}

// A linear search that returns the first match.
int PlayerEdit::indexOfPlayer(const QList<PlayerRecord>& players, qint16 playerId) {
    for (int k = 0; k < players.size(); ++k)
        if (players[k].PlayerId == playerId) return k;
    return -1;
}

namespace {

FileResult refuseUnstorable(const PlayerBoxes& boxes) {
    const QString refused = UnstorableText::refusal(PlayerEdit::kNotSaved, PlayerEdit::namedBoxes(boxes));
    // An empty refusal means every box is storable. The default FileResult returned here is what
    // both saves treat as success.
    if (refused.isEmpty()) return {};
    return FileResult{refused};
}

// A new player whose roster write failed: the counter is written back as it was, unless
// a record of the roster file carries the number after all (the new file took its name
// and only the sync of its folder failed). When the counter cannot be written back, the
// number stays handed out, in the table as in the file: a number skipped, never reused.
// True when the number was taken back.
bool takeNumberBack(TeamState& state, const std::array<PlayerCounterRecord, 2>& countersBefore, qint16 id) {
    // Reads teammem.dah back from disk; if any record there already has this number, the number is
    // not taken back.
    const auto stored = RecordFile::loadToEnd<PlayerRecord>(state.dataFile(QStringLiteral("teammem.dah")));
    if (std::any_of(stored.begin(), stored.end(), [id](const PlayerRecord& p) { return p.PlayerId == id; }))
        return false;
    const auto handedOut = state.playerCounters;
    // Writes back the counters saved before the number was handed out. If that write fails, the
    // table gets the handed-out counters again, so it matches the file.
    state.playerCounters = countersBefore;
    if (Roster::WritePlayerCounter(state).ok()) return true;
    state.playerCounters = handedOut;
    return false;
}

} // namespace

PlayerEdit::SaveResult PlayerEdit::saveNew(TeamState& state, const PlayerBoxes& boxes) {
    if (FileResult refused = refuseUnstorable(boxes); !refused) return {refused, 0};
    const std::optional<qint16> id = Roster::nextPlayerId(state);
    // When no number is left, the save stops before anything has changed.
    if (!id) return {FileResult{Roster::kPlayerNumbersUsedUp}, 0};

    const auto countersBefore = state.playerCounters;
    const qint16 lastBefore = state.lastPlayerId;
    // Only the first counter record receives the new number.
    state.playerCounters[0].LastPlayerId = *id;
    // The counter is written before the roster. If this write fails, the counters are restored,
    // and lastPlayerId has not been touched yet.
    if (FileResult counter = Roster::WritePlayerCounter(state); !counter) {
        state.playerCounters = countersBefore;
        return {counter, 0};
    }
    state.lastPlayerId = *id;

    const QList<PlayerRecord> before = state.playerRecords;
    PlayerRecord added;
    applyBoxes(added, boxes);
    added.PlayerId = *id;
    state.playerRecords.append(added);
    // The sort moves the new player away from the end, so the caller finds its row by the returned
    // number.
    Roster::SortRoster(state.playerRecords);
    if (FileResult roster = Roster::WriteRosterFile(state); !roster) {
        state.playerRecords = before;
        // lastPlayerId goes back only when the counter was actually taken back.
        if (takeNumberBack(state, countersBefore, *id)) state.lastPlayerId = lastBefore;
        return {roster, 0};
    }
    return {{}, *id};
}

PlayerEdit::SaveResult PlayerEdit::saveEdited(TeamState& state, int index, const PlayerBoxes& boxes) {
    // An index outside the roster returns a default result with player number 0.
    if (index < 0 || index >= state.playerCount()) return {};
    if (FileResult refused = refuseUnstorable(boxes); !refused) return {refused, 0};
    const QList<PlayerRecord> before = state.playerRecords;
    // The number is read before the sort, because the sort can move the record. applyBoxes leaves
    // PlayerId as it was.
    const qint16 id = state.playerRecords[index].PlayerId;
    applyBoxes(state.playerRecords[index], boxes);
    Roster::SortRoster(state.playerRecords);
    if (FileResult roster = Roster::WriteRosterFile(state); !roster) {
        state.playerRecords = before;
        return {roster, 0};
    }
    return {{}, id};
}

FileResult PlayerEdit::remove(TeamState& state, int index) {
    if (index < 0 || index >= state.playerCount()) return {};
    const QList<PlayerRecord> before = state.playerRecords;
    // Moves the last record into the gap and drops the last entry. For example, removing index 1
    // of [A, B, C] gives [A, C], which is then sorted again.
    state.playerRecords[index] = state.playerRecords.last();
    state.playerRecords.removeLast();
    Roster::SortRoster(state.playerRecords);
    // The file is rebuilt rather than written, and the copy of the table is put back if that
    // fails.
    FileResult rebuilt = Roster::RebuildRosterFile(state);
    if (!rebuilt) state.playerRecords = before;
    return rebuilt;
}
