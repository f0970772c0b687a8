/*
 * Builds the three-game season that the schedule-delete tests share, loads it as a load does, and
 * runs the delete of game 1 whole, stopped at a failing rename, or killed in a traced child.
 * Seasons wanted only for their bytes are made in temporary folders that go when the call returns.
 * The rest makes unusable delete records by name and writes out what the coach is expected to read
 * of them; addUnusableRecordRows and makeUnusable share the row names, so the two must change
 * together.
 */
#include "DeleteFixture.h"

#include "FailingFileOps.h"
#include "FolderSnapshot.h"
#include "TeamFixture.h"
#include "common/files/LineupFileName.h"
#include "common/records/LineRecord.h"
#include "common/recovery/GameDeleteChange.h"
#include "common/recovery/TeamChanges.h"
#include "common/seams/Clock.h"
#include "common/team/TeamLoader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <utility>

#include <sys/stat.h>

namespace {

// Every load here reads the files at one fixed moment, later than each of the season's games, so
// loads do not depend on when the test runs.
const FixedClock kClock(QDateTime(QDate(2003, 3, 15), QTime(10, 0)));

// Adds the slash only when it is missing, so "Team" and "Team/" both give a prefix that file names
// can be joined to with +.
QString withSlash(const QString& folder) {
    return folder.endsWith(u'/') ? folder : folder + u'/';
}

// The record of the delete as the program that came before this one wrote it: not sealed,
// without the files' identities.
const QByteArray kEarlierFormat =
    "{\"format\":\"puckbook-journal-1\",\"what\":\"Deleting the game of Jan. 01, 2003 against Lions\","
    "\"afterwards\":\"\",\"committed\":true,\"temporaries\":[\"statso.dap\",\"schedule.dap\"],\"steps\":["
    "{\"do\":\"rename\",\"from\":\"statso.dap\",\"to\":\"stats.dah\",\"mayFail\":false},"
    "{\"do\":\"remove\",\"from\":\"\",\"to\":\" 1.dah\",\"mayFail\":true},"
    "{\"do\":\"rename\",\"from\":\"schedule.dap\",\"to\":\"schedule.dah\",\"mayFail\":false}]}\n";

} // namespace

QString DeleteFixture::deleting(const QString& team) {
    return QStringLiteral("Deleting the game of Jan. 01, 2003 against Lions from the schedule of ") + team;
}

void DeleteFixture::writeSeason(const QString& folder, char mark) {
    const QString f = withSlash(folder);
    QDir().mkpath(f);
    QList<ScheduleRecord> games = {TeamFixture::game(1, QDate(2003, 1, 1), QStringLiteral("Lions")),
                                   TeamFixture::game(2, QDate(2003, 1, 8), QStringLiteral("Owls")),
                                   TeamFixture::game(3, QDate(2003, 1, 15), QStringLiteral("Bears"))};
    for (ScheduleRecord& g : games)
        g.ReservedInt3 = qint16(mark);
    QList<GameStatsRecord> stats(3);
    // stats.dah holds the games in the order 2, 1, 3, unlike schedule.dah, so game 1's statistics
    // record is not its first.
    const qint16 statsOf[] = {2, 1, 3};
    for (int k = 0; k < 3; ++k) {
        stats[k].GameId = statsOf[k];
        stats[k].ReservedText.bytes.fill(mark);
    }
    TeamFixture::writeFile(f + QStringLiteral("schedule.dah"), TeamFixture::bytesOf(games));
    TeamFixture::writeFile(f + QStringLiteral("stats.dah"), TeamFixture::bytesOf(stats));
    for (const qint16 game : {qint16(1), qint16(2)})
        TeamFixture::writeFile(
            LineupFileName::path(f, game),
            encodeRecord(LineRecord{.GameId = game, .LineNumber = 1, .ReservedInt1 = mark}));
    // Only missing files are made, so a season written over an existing folder leaves these four
    // files' bytes as they were.
    for (const char* name : {"admin.dah", "teammem.dah", "fields.dah", "playercnt.dah"})
        if (!QFileInfo::exists(f + QLatin1String(name))) TeamFixture::writeFile(f + QLatin1String(name), {});
}

// The season's temporary folder is removed on return, so only the snapshot is left; the delete's
// result is dropped, and row 0 is game 1.
QMap<QString, QByteArray> DeleteFixture::seasonWithoutGameOne(char mark) {
    QTemporaryDir dir;
    const QString team = dir.filePath(QStringLiteral("Team"));
    writeSeason(team, mark);
    TeamState state = loaded(team);
    (void)ScheduleEdit::remove(state, 0);
    return snapshot(team);
}

TeamState DeleteFixture::loaded(const QString& folder) {
    TeamState state;
    state.dataFolder = withSlash(folder);
    TeamLoader::readTeamFiles(state, kClock);
    return state;
}

ScheduleEdit::DeleteResult DeleteFixture::leaveGameOneWaiting(TeamState& state) {
    FailingFileOps ops;
    ops.failMove(2); // statso.dap took its name; schedule.dap's rename fails
    return ScheduleEdit::remove(state, 0, ops);
}

ScheduleEdit::DeleteResult DeleteFixture::leaveGameOneWaiting(const QString& folder) {
    TeamState state = loaded(folder);
    return leaveGameOneWaiting(state);
}

int DeleteFixture::refusedGame(const QString& folder) {
    // Only the game a record names can be refused.
    const std::optional<ChangeRecord> record = recordAt(GameDeleteChange::recordPath(folder));
    // No readable record, or an empty error from TeamChanges for the record's game (nothing waits
    // for it), gives 0.
    if (!record || TeamChanges::waitingDeleteOf(folder, record->game).error.isEmpty()) return 0;
    return record->game;
}

// Leaves a delete of game 1 waiting in a throwaway season of mark 'w' and returns the journal that
// delete wrote.
QByteArray DeleteFixture::waitingRecord() {
    QTemporaryDir dir;
    const QString team = dir.filePath(QStringLiteral("Team"));
    writeSeason(team, 'w');
    (void)leaveGameOneWaiting(team);
    return TeamFixture::readFile(team + QStringLiteral("/.delete.journal"));
}

// The team is loaded in this process before the trace; the child answers "done" or "failed" by
// whether the delete's file result was ok, and n picks the file-changing call it is killed at.
TracedRun DeleteFixture::deleteGameOneKilledAt(const QString& folder, int n) {
    TeamState state = loaded(folder);
    return traceRun(
        [&state] {
            return ScheduleEdit::remove(state, 0).file.ok() ? QByteArray("done") : QByteArray("failed");
        },
        TraceRules{.killAtChange = n});
}

// The row names are also the damage column, and makeUnusable picks its case by them; each "why"
// follows "it" in the coach's text, as in "it is damaged".
void DeleteFixture::addUnusableRecordRows() {
    QTest::addColumn<QString>("damage");
    QTest::addColumn<QString>("why");
    const std::pair<const char*, QString> rows[] = {
        {"an empty file", QStringLiteral("is empty")},
        {"cut short", QStringLiteral("is damaged")},
        {"garbage", QStringLiteral("is damaged")},
        {"one byte changed", QStringLiteral("is damaged")},
        {"an empty folder", QStringLiteral("is a folder")},
        {"a folder holding a journal", QStringLiteral("is a folder")},
        {"a link to a journal", QStringLiteral("is a link")},
        {"a pipe", QStringLiteral("is not a plain file")},
        {"the format of an earlier version",
         QStringLiteral("was written by an earlier version of Puckbook")}};
    for (const auto& [name, why] : rows)
        QTest::newRow(name) << QString::fromLatin1(name) << why;
}

void DeleteFixture::makeUnusable(const QString& path, const QString& name, const QByteArray& real,
                                 const QString& outside) {
    // QFile::remove fails on a folder, so a folder left by an earlier case is then removed with
    // all it holds.
    if (!QFile::remove(path)) QDir(path).removeRecursively();
    const auto is = [&name](const char* n) { return name == QLatin1String(n); };
    if (is("an empty file")) {
        TeamFixture::writeFile(path, QByteArray());
    } else if (is("cut short")) {
        // The first half by integer division: a record of 301 bytes keeps 150.
        TeamFixture::writeFile(path, real.left(real.size() / 2));
    } else if (is("garbage")) {
        QByteArray garbage;
        for (int k = 0; k < 300; ++k)
            garbage += char((k * 37 + 11) % 256);
        TeamFixture::writeFile(path, garbage + '\n');
    } else if (is("one byte changed")) {
        QByteArray changed = real;
        // The 't' of true sits 12 bytes after the text's start, so "committed":true becomes
        // "committed":True; `real` must hold that text.
        changed[changed.indexOf("\"committed\":true") + 12] = 'T';
        TeamFixture::writeFile(path, changed);
    } else if (is("an empty folder") || is("a folder holding a journal")) {
        QDir().mkpath(path);
        if (is("a folder holding a journal"))
            TeamFixture::writeFile(path + QStringLiteral("/.delete.journal"), real);
    } else if (is("a link to a journal")) {
        TeamFixture::writeFile(outside, real);
        // `path` becomes a symbolic link to a file that holds the whole real record.
        QFile::link(outside, path);
    } else if (is("a pipe")) {
        ::mkfifo(QFile::encodeName(path).constData(), 0600);
    } else {
        // Every name not matched above, the earlier-format row among them, gets the unsealed
        // record of the earlier format.
        TeamFixture::writeFile(path, kEarlierFormat);
    }
}

const QString DeleteFixture::kEachFileWhole = QStringLiteral("Each of the team's files is whole.");

// The two names are checked in this fixed order, so the list keeps it whatever the folder holds.
QStringList DeleteFixture::madeIn(const QString& folder) {
    QStringList made;
    for (const QString& name : {QStringLiteral("statso.dap"), QStringLiteral("schedule.dap")})
        if (isThere(folder + u'/' + name)) made.append(name);
    return made;
}

QString DeleteFixture::setAsideTold(const QStringList& made) {
    const QString kept = made.isEmpty() ? QString()
                         : made.size() == 1
                             ? QStringLiteral(" The delete's new file %1 is kept there.").arg(made.front())
                             : QStringLiteral(" The delete's new files %1 are kept there.")
                                   .arg(made.join(QStringLiteral(" and ")));
    return QStringLiteral("The record was set aside, and the team's files were left as they are.") + kept;
}

QString DeleteFixture::unusableTold(const QString& team, const QString& folder, const QString& why,
                                    const QString& holds, const QStringList& made) {
    return QStringLiteral(
               "A record of deleting a game from the schedule of %1 was found in %2, but it %3, so it was "
               "not used, and nothing was deleted for it. %4 %5")
        .arg(team, QDir::toNativeSeparators(QDir::cleanPath(folder)), why, setAsideTold(made), holds);
}

// The .dap files get the bytes a whole delete of game 1 leaves in stats.dah and schedule.dah, made
// in a separate temporary season of the same mark, so their digests are those of the delete's own
// new files.
QByteArray DeleteFixture::handMadeRecord(const QString& folder, char mark, int game, const QString& entry) {
    const QString f = withSlash(folder);
    const QMap<QString, QByteArray> whole = seasonWithoutGameOne(mark);
    TeamFixture::writeFile(f + QStringLiteral("statso.dap"), whole.value(QStringLiteral("stats.dah")));
    TeamFixture::writeFile(f + QStringLiteral("schedule.dap"), whole.value(QStringLiteral("schedule.dah")));
    ChangeRecord r;
    r.kind = ChangeRecord::Kind::GameDelete;
    r.team = QFileInfo(QDir::cleanPath(folder)).fileName();
    r.game = game;
    r.entry = entry;
    r.committed = true;
    // Each named file must be in `folder`, as after writeSeason, since the digest's optional is
    // read without a check.
    const auto digest = [&f](const char* name) { return *Digest::ofFile(f + QLatin1String(name)); };
    r.files.append({QStringLiteral("stats.dah"), digest("stats.dah"), digest("statso.dap")});
    // Only a record of game 1 lists that game's lineup, which the delete removes, so it has no new
    // digest.
    if (game == 1) r.files.append({QStringLiteral(" 1.dah"), digest(" 1.dah"), Digest::none()});
    r.files.append({QStringLiteral("schedule.dah"), digest("schedule.dah"), digest("schedule.dap")});
    return r.bytes();
}

// Why a record cannot be used is read and dropped; such a record gives nullopt.
std::optional<ChangeRecord> DeleteFixture::recordAt(const QString& path) {
    ChangeRecord::Unusable why;
    return ChangeRecord::read(path, ChangeRecord::Kind::GameDelete, &why);
}
