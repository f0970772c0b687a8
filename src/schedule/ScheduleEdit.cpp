#include "schedule/ScheduleEdit.h"

#include "common/files/LineupFileName.h"
#include "common/records/LineRecord.h"
#include "common/recovery/GameDeleteChange.h"
#include "common/recovery/TeamChanges.h"
#include "common/seams/Prompter.h"
#include "common/text/GameDateCaption.h"
#include "common/text/LeadingNumber.h"
#include "common/text/LineupCaption.h"
#include "common/text/Sentence.h"
#include "common/text/UnstorableText.h"
#include "common/text/Win1252.h"
#include "schedule/Schedule.h"
#include "schedule/ScheduleBoxNames.h"

#include <QDir>
#include <QFileInfo>

#include <cmath>
#include <numeric>
#include <utility>

namespace {

const QString& kStatsFile = GameDeleteChange::StatsFile;
const QString& kScheduleFile = GameDeleteChange::ScheduleFile;
// The new files of a delete, beside the files they replace.
const QString& kNewStatsFile = GameDeleteChange::NewStatsFile;
const QString& kNewScheduleFile = GameDeleteChange::NewScheduleFile;

ScheduleEdit::DeleteResult fail(ScheduleEdit::DeleteResult& result, const FileResult& why) {
    result.done = ScheduleEdit::DeleteResult::Done::Nothing;
    result.file = why;
    return result;
}

// The positions of the statistics table once every record of the game is gone, each
// taken by the last record in turn: position k then holds the record at order[k], which
// is k or lies past the table's new end.
QList<qsizetype> orderWithout(const QList<GameStatsRecord>& stats, qint16 gameId) {
    QList<qsizetype> order(stats.size());
    std::iota(order.begin(), order.end(), qsizetype(0));
    for (qsizetype k = 0; k < order.size();) {
        if (stats.at(order.at(k)).GameId != gameId) {
            ++k;
            continue;
        }
        order[k] = order.last();
        order.removeLast();
    }
    return order;
}

// Puts the table in that order where it is: no record is read after it was written over.
void putInOrder(QList<GameStatsRecord>& stats, const QList<qsizetype>& order) {
    for (qsizetype k = 0; k < order.size(); ++k)
        if (order.at(k) != k) stats[k] = stats.at(order.at(k));
    stats.resize(order.size());
}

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
        return UnstorableText::refusal(QStringLiteral("The game/practice was not saved."),
                                       ScheduleBoxNames::named(boxes));
    }
    return QString();
}

ScheduleEdit::Refusal ScheduleEdit::check(const ScheduleBoxes& boxes, bool newEntry) {
    if (newEntry && !boxes.date.isValid()) return Refusal::NoDate;
    if (!scoresOf(boxes.ownScore, boxes.opponentScore)) return Refusal::BadScore;
    if (!unstorable(boxes).isEmpty()) return Refusal::Unstorable;
    return Refusal::None;
}

ScheduleEdit::SaveResult ScheduleEdit::saveNew(TeamState& state, const ScheduleBoxes& boxes, FileOps& ops) {
    SaveResult result;
    result.refused = check(boxes, true);
    if (result.refused != Refusal::None) return result;
    if (result.file = unfinishedDelete(state, ops, &result.settled); !result.file) return result;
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
    Schedule::sortChanged(state.scheduleRecords);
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

ScheduleEdit::SaveResult ScheduleEdit::saveEdited(TeamState& state, int index, const ScheduleBoxes& boxes,
                                                  FileOps& ops) {
    SaveResult result;
    if (index < 0 || index >= state.scheduleCount()) return result;
    result.refused = check(boxes, false);
    if (result.refused != Refusal::None) return result;
    if (result.file = unfinishedDelete(state, ops, &result.settled); !result.file) return result;

    const QList<ScheduleRecord> before = state.scheduleRecords;
    const qint16 id = state.scheduleRecords[index].GameId;
    applyBoxes(state.scheduleRecords[index], boxes, *scoresOf(boxes.ownScore, boxes.opponentScore));
    Schedule::sortChanged(state.scheduleRecords);
    result.file = Schedule::WriteScheduleFile(state);
    if (!result.file) {
        state.scheduleRecords = before;
        return result;
    }
    result.gameId = id;
    return result;
}

QString ScheduleEdit::deleteRecordPath(const TeamState& state) {
    return GameDeleteChange::recordPath(state.dataFolder);
}

FileResult ScheduleEdit::unfinishedDelete(const TeamState& state, FileOps& ops, QString* told) {
    if (!isThere(deleteRecordPath(state))) return {};
    // The screens try to finish it before a save (AppContext::finishWaitingChange): one that
    // still waits refuses the save.
    if (FileResult waiting = TeamChanges::waitingDelete(state.dataFolder); !waiting) return waiting;
    // One that changed nothing yet is undone, one that cannot be used is set aside: either
    // way the team's files stay as they are.
    *told = GameDeleteChange::settle(state.dataFolder, ops).told;
    return {};
}

ScheduleEdit::DeleteResult ScheduleEdit::remove(TeamState& state, int index, FileOps& ops) {
    DeleteResult result;
    if (index < 0 || index >= state.scheduleCount()) return result;
    const ScheduleRecord& shown = state.scheduleRecords[index];
    const qint16 gameId = shown.GameId;
    result.entry = entryDescription(shown);
    // An earlier delete that stopped half-way and still waits refuses: a delete now would
    // take its place.
    if (result.file = unfinishedDelete(state, ops, &result.settled); !result.file) return result;

    // Every statistics record of the game goes, the last record taking the place of each:
    // the table's new order as positions in the table, so that the table is not copied.
    const QList<qsizetype> statsOrder = orderWithout(state.statsRecords, gameId);
    const bool statsChanged = statsOrder.size() != state.statsRecords.size();
    QList<ScheduleRecord> entries = state.scheduleRecords;
    Schedule::removeEntry(entries, index);
    result.lastEntry = entries.isEmpty();
    const QString statsFile = state.dataFile(kStatsFile);
    const QString scheduleFile = state.dataFile(kScheduleFile);
    const QString lineup = LineupFileName::path(state.dataFolder, gameId);
    const bool lineupThere = isThere(lineup);
    // With the last entry stats.dah goes whole (every record of the team), else it is
    // rewritten when the game had records.
    const bool statsStep = result.lastEntry ? isThere(statsFile) : statsChanged;

    // Every file the delete rewrites or removes that ends inside a record is copied aside
    // before anything is written, so that one that cannot be copied leaves all as they are.
    const QList<std::pair<QString, int>> dropped = {
        {statsStep ? statsFile : QString(), GameStatsRecord::Length},
        {lineup, LineRecord::Length},
        {scheduleFile, ScheduleRecord::Length}};
    for (const auto& [path, length] : dropped)
        if (!path.isEmpty())
            if (result.file = RecordFile::keepTornEnd(path, length); !result.file) {
                if (path == lineup) result.refusedLineup = lineupOf(shown.GameDate.date());
                return result;
            }
    // A folder in place of the statistics or the schedule could never be replaced: the
    // change would stay unfinished at every start. A link would have the change reach
    // past the team folder, where its record may not name a file.
    for (const QString& path : {statsStep ? statsFile : QString(), scheduleFile}) {
        const QFileInfo info(path);
        if (path.isEmpty()) continue;
        if (info.isSymLink())
            return fail(result,
                        FileResult::failure(path, QStringLiteral("it is a link to another file, and a "
                                                                 "delete changes only the files in the "
                                                                 "team's folder")));
        if (info.isDir()) return fail(result, FileResult::failure(path, kFolderHasItsName));
    }

    // A lineup that is not a plain file (a folder) is no file of the change: it is left
    // and named, and the rest goes on.
    const QString lineupName = LineupFileName::fileName(gameId);
    std::optional<Digest> lineupBefore;
    if (lineupThere) {
        FileFault why;
        lineupBefore = Digest::ofFile(lineup, &why);
        if (!lineupBefore) result.left.append(FileResult::shownName(lineup) + u' ' + why.state());
    }
    // What each file holds before the change: the record tells them from what the change
    // puts there.
    const auto before = [&result](const QString& path) -> std::optional<Digest> {
        FileFault why;
        std::optional<Digest> held = Digest::ofFile(path, &why);
        if (!held) result.file = FileResult::failure(path, why.said());
        return held;
    };
    ChangeRecord record = GameDeleteChange::begun(state.dataFolder, gameId, result.entry);
    const std::optional<Digest> statsBefore = statsStep ? before(statsFile) : Digest::none();
    if (!statsBefore) return fail(result, result.file);
    const std::optional<Digest> scheduleBefore = before(scheduleFile);
    if (!scheduleBefore) return fail(result, result.file);

    // A begun record lets a kill while the new files are written leave nothing behind; the
    // last entry's delete makes none.
    if (!result.lastEntry)
        if (result.file = GameDeleteChange::write(record, state.dataFolder); !result.file) return result;
    const auto undo = [&](const FileResult& why) {
        GameDeleteChange::undo(record, state.dataFolder, ops);
        return fail(result, why);
    };
    if (result.lastEntry) {
        if (statsStep) record.files.append({kStatsFile, *statsBefore, Digest::none()});
        if (lineupBefore) record.files.append({lineupName, *lineupBefore, Digest::none()});
        record.files.append({kScheduleFile, *scheduleBefore, Digest::none()});
    } else {
        if (statsChanged) {
            const QList<GameStatsRecord>& table = state.statsRecords;
            const RecordFile::Prepared made =
                RecordFile::prepareRebuilt(statsFile, kNewStatsFile, GameStatsRecord::Length,
                                           statsOrder.size(), [&table, &statsOrder](qsizetype k, char* out) {
                                               encodeInto(table.at(statsOrder.at(k)), out);
                                           });
            if (!made.result) return undo(made.result);
            record.files.append({kStatsFile, *statsBefore, made.written});
        }
        if (lineupBefore) record.files.append({lineupName, *lineupBefore, Digest::none()});
        const RecordFile::Prepared made = RecordFile::prepareRebuilt(scheduleFile, kNewScheduleFile, entries);
        if (!made.result) return undo(made.result);
        record.files.append({kScheduleFile, *scheduleBefore, made.written});
    }
    record.committed = true;
    if (result.file = GameDeleteChange::write(record, state.dataFolder); !result.file)
        return undo(result.file);

    const GameDeleteChange::Outcome outcome = GameDeleteChange::carryOut(record, state.dataFolder, ops);
    if (outcome.done.isEmpty()) return undo(FileResult{outcome.failure});
    // The tables follow what the files hold: a part is gone once its file was put in place.
    const auto ran = [&outcome](const QString& name) { return outcome.done.contains(name); };
    if (statsStep ? ran(kStatsFile) : outcome.whole()) {
        result.statsRemoved = result.lastEntry ? !state.statsRecords.isEmpty() : statsChanged;
        if (result.lastEntry)
            state.statsRecords.clear();
        else if (statsChanged)
            putInOrder(state.statsRecords, statsOrder);
    }
    result.lineupRemoved = lineupBefore && ran(lineupName);
    if (ran(kScheduleFile)) {
        state.scheduleRecords = entries;
        if (result.lastEntry) state.selectedGame = 0;
        result.scheduleChanged = true;
    }
    if (!outcome.whole()) {
        // Left to be finished: the record keeps only the files still to do. One that cannot
        // be written again keeps them all, and a file saved since then stops it, told as it
        // stands.
        (void)GameDeleteChange::keepToDo(record, outcome.done, state.dataFolder);
        result.done = DeleteResult::Done::Part;
        result.file = FileResult{outcome.failure};
        result.waiting = GameDeleteChange::waitingText(GameDeleteChange::what(record.team, result.entry),
                                                       state.dataFolder, outcome);
        return result;
    }
    result.done = DeleteResult::Done::Whole;
    result.file = GameDeleteChange::end(state.dataFolder, ops);
    return result;
}

ScheduleEdit::Told ScheduleEdit::deleteMessage(const DeleteResult& r) {
    using Done = DeleteResult::Done;
    if (r.done == Done::Nothing && r.file.ok()) return {}; // no entry to delete
    if (r.done == Done::Nothing) {
        // A lineup file's name says nothing to the coach: its game's date does.
        const QString what =
            r.refusedLineup.isEmpty()
                ? QStringLiteral("The game/practice was not deleted.")
                : QStringLiteral("The game/practice was not deleted: the %1 could not be deleted.")
                      .arg(r.refusedLineup);
        // The reason is a sentence of its own, ended as one.
        return {what + u'\n' + asSentence(r.file.error), Prompter::Critical};
    }
    QString entry = r.entry;
    if (!entry.isEmpty()) entry[0] = entry[0].toUpper();
    QStringList removed;
    if (r.statsRemoved)
        removed << (r.lastEntry ? QStringLiteral("the team's statistics") : QStringLiteral("its statistics"));
    if (r.lineupRemoved) removed << QStringLiteral("its lineup");
    const QString with =
        removed.isEmpty() ? QString() : QStringLiteral(" with ") + removed.join(QStringLiteral(" and "));
    const QString lineupLeft =
        r.left.isEmpty() ? QString()
                         : QStringLiteral("Its lineup could not be removed and was left as it is: %1.")
                               .arg(r.left.join(QStringLiteral("; ")));
    if (r.done == Done::Whole) {
        if (lineupLeft.isEmpty() && r.file.ok()) return {};
        QStringList text{entry + QStringLiteral(" was deleted") + with + u'.'};
        if (!lineupLeft.isEmpty()) text << lineupLeft;
        // The record of the change could not be removed: the next start finds every file
        // in place and removes it. A folder not written to the disk is only told.
        if (!r.file.ok()) text << r.file.error;
        return {text.join(u'\n'), Prompter::Exclamation};
    }
    // Part: a step after the first failed; the record has it finished at the next start.
    QStringList text;
    if (r.scheduleChanged)
        text << entry + QStringLiteral(" was deleted") + with + u'.';
    else
        text << entry + QStringLiteral(" is only partly deleted: ") +
                    (removed.isEmpty() ? QStringLiteral("nothing") : removed.join(QStringLiteral(" and "))) +
                    (removed.size() > 1 ? QStringLiteral(" were") : QStringLiteral(" was")) +
                    QStringLiteral(" removed, and the entry stays in the schedule for now.");
    if (!lineupLeft.isEmpty()) text << lineupLeft;
    text << r.waiting;
    return {text.join(u'\n'), Prompter::Critical};
}
