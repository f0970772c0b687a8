#include "schedule/ScheduleEdit.h"

#include "common/LeadingNumber.h"
#include "common/LineRecord.h"
#include "common/LineupFileName.h"
#include "common/Win1252.h"
#include "schedule/Schedule.h"

#include <cmath>
#include <utility>

namespace {

const QString kStatsFile = QStringLiteral("stats.dah");
const QString kScheduleFile = QStringLiteral("schedule.dah");

} // namespace

ScheduleBoxes ScheduleEdit::boxesOf(const ScheduleRecord& r) {
    ScheduleBoxes b;
    b.teamName = r.TeamName.text();
    if (!(r.TeamScore == ScheduleRecord::NotPlayed && r.OpponentScore == ScheduleRecord::NotPlayed)) {
        b.ownScore = QString::number(r.TeamScore);
        b.opponentScore = QString::number(r.OpponentScore);
    }
    b.opponent = r.Opponent.text();
    b.home = r.HomeGame == 1;
    b.defaultWin = r.DefaultWin == 1;
    b.defaultLoss = r.DefaultLoss == 1;
    b.date = r.GameDate.date();
    b.time = r.GameTime.text();
    b.location = r.Location.text();
    b.gameType = r.GameType;
    return b;
}

std::optional<qint16> ScheduleEdit::scoreOf(const QString& text) {
    const double rounded = std::nearbyint(LeadingNumber::of(text)); // halves go to the even neighbour
    if (!(rounded >= 0 && rounded <= 32767)) return std::nullopt;
    return qint16(rounded);
}

std::optional<ScheduleEdit::Scores> ScheduleEdit::scoresOf(const QString& own, const QString& opponent) {
    if (own.isEmpty() && opponent.isEmpty())
        return Scores{ScheduleRecord::NotPlayed, ScheduleRecord::NotPlayed};
    const std::optional<qint16> a = scoreOf(own);
    const std::optional<qint16> b = scoreOf(opponent);
    if (!a || !b) return std::nullopt;
    return Scores{*a, *b};
}

void ScheduleEdit::applyBoxes(ScheduleRecord& r, const ScheduleBoxes& b, const Scores& scores) {
    r.TeamName.set(b.teamName);
    r.TeamScore = scores.own;
    r.OpponentScore = scores.opponent;
    r.DefaultWin = b.defaultWin ? 1 : 0;
    r.DefaultLoss = 0;
    if (b.defaultLoss) {
        r.DefaultWin = 0;
        r.DefaultLoss = 1;
    }
    r.Opponent.set(b.opponent);
    r.HomeGame = b.home ? 1 : 0;
    if (b.date.isValid()) r.GameDate.setDate(b.date);
    r.Location.set(b.location);
    r.GameType = qint16(b.gameType >= ScheduleRecord::Practice && b.gameType <= ScheduleRecord::TournamentGame
                            ? b.gameType
                            : ScheduleRecord::NoType);
    r.ReservedText1.set(QString(200, u' '));
    r.GameTime.set(b.time);
}

QString ScheduleEdit::unstorable(const ScheduleBoxes& b) {
    return Win1252::unstorable(b.teamName + b.opponent + b.time + b.location);
}

QString ScheduleEdit::refusalText(Refusal refusal, const ScheduleBoxes& boxes) {
    switch (refusal) {
    case Refusal::None:
        return QString();
    case Refusal::NoDate:
        return kNoDate;
    case Refusal::BadScore:
        return kBadScore;
    case Refusal::NoGameNumber:
        return Schedule::kGameNumbersUsedUp;
    case Refusal::Unstorable:
        return Win1252::unstorableMessage(unstorable(boxes));
    }
    return QString();
}

ScheduleEdit::Refusal ScheduleEdit::check(const ScheduleBoxes& boxes, bool newEntry) {
    if (newEntry && !boxes.date.isValid()) return Refusal::NoDate;
    if (!scoresOf(boxes.ownScore, boxes.opponentScore)) return Refusal::BadScore;
    if (!unstorable(boxes).isEmpty()) return Refusal::Unstorable;
    return Refusal::None;
}

ScheduleEdit::SaveResult ScheduleEdit::saveNew(TeamState& state, const ScheduleBoxes& boxes) {
    SaveResult result;
    result.refused = check(boxes, true);
    if (result.refused != Refusal::None) return result;
    const std::optional<qint16> id = Schedule::nextGameId(state);
    if (!id) {
        result.refused = Refusal::NoGameNumber;
        return result;
    }

    const QList<ScheduleRecord> before = state.scheduleRecords;
    ScheduleRecord added;
    applyBoxes(added, boxes, *scoresOf(boxes.ownScore, boxes.opponentScore));
    added.GameId = *id;
    state.scheduleRecords.append(added);
    Schedule::SortSchedule(state.scheduleRecords);
    result.file = Schedule::WriteScheduleFile(state);
    if (!result.file) {
        // Nothing holds the number yet, so it may be handed out again.
        state.scheduleRecords = before;
        return result;
    }
    state.lastGameId = *id;
    result.gameId = *id;
    return result;
}

ScheduleEdit::SaveResult ScheduleEdit::saveEdited(TeamState& state, int index, const ScheduleBoxes& boxes) {
    SaveResult result;
    if (index < 0 || index >= state.scheduleCount()) return result;
    result.refused = check(boxes, false);
    if (result.refused != Refusal::None) return result;

    const QList<ScheduleRecord> before = state.scheduleRecords;
    const qint16 id = state.scheduleRecords[index].GameId;
    applyBoxes(state.scheduleRecords[index], boxes, *scoresOf(boxes.ownScore, boxes.opponentScore));
    Schedule::SortSchedule(state.scheduleRecords);
    result.file = Schedule::WriteScheduleFile(state);
    if (!result.file) {
        state.scheduleRecords = before;
        return result;
    }
    result.gameId = id;
    return result;
}

ScheduleEdit::DeleteResult ScheduleEdit::remove(TeamState& state, int index) {
    DeleteResult result;
    if (index < 0 || index >= state.scheduleCount()) return result;
    const qint16 gameId = state.scheduleRecords[index].GameId;

    // Every statistics record of the game: the last record takes the place of each.
    QList<GameStatsRecord> stats = state.statsRecords;
    bool statsChanged = false;
    for (int k = 0; k < stats.size();) {
        if (stats[k].GameId != gameId) {
            ++k;
            continue;
        }
        stats[k] = stats.last();
        stats.removeLast();
        statsChanged = true;
    }
    const bool lastEntry = state.scheduleCount() == 1;
    const QString lineup = LineupFileName::path(state.dataFolder, gameId);

    // Every file the delete rewrites or removes that ends inside a record is copied aside
    // before anything is written, so that one that cannot be copied leaves all as they are.
    const QList<std::pair<QString, int>> dropped = {
        {statsChanged || lastEntry ? state.dataFile(kStatsFile) : QString(), GameStatsRecord::Length},
        {lineup, LineRecord::Length},
        {state.dataFile(kScheduleFile), ScheduleRecord::Length}};
    for (const auto& [path, length] : dropped)
        if (!path.isEmpty())
            if (result.file = RecordFile::keepTornEnd(path, length); !result.file) {
                result.lineupFailed = path == lineup;
                return result;
            }

    if (statsChanged) {
        result.file = RecordFile::saveRebuilt(state.dataFile(kStatsFile), stats);
        if (!result.file) return result;
        state.statsRecords = stats;
    }

    result.file = RecordFile::removeRecords(lineup, LineRecord::Length);
    if (!result.file) {
        result.lineupFailed = true;
        return result;
    }

    QList<ScheduleRecord> entries = state.scheduleRecords;
    entries[index] = entries.last();
    entries.removeLast();
    Schedule::SortSchedule(entries);
    if (entries.isEmpty()) {
        // With the last entry every statistics record of the team goes, then the schedule.
        result.file = RecordFile::removeRecords(state.dataFile(kStatsFile), GameStatsRecord::Length);
        if (!result.file) return result;
        state.statsRecords.clear();
        result.file = RecordFile::removeRecords(state.dataFile(kScheduleFile), ScheduleRecord::Length);
        if (!result.file) return result;
        state.scheduleRecords.clear();
        state.selectedGame = 0;
        result.scheduleChanged = true;
        return result;
    }
    const QList<ScheduleRecord> before = state.scheduleRecords;
    state.scheduleRecords = entries;
    result.file = Schedule::RebuildScheduleFile(state);
    if (!result.file) {
        state.scheduleRecords = before;
        return result;
    }
    result.scheduleChanged = true;
    return result;
}
