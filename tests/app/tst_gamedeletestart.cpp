// The schedule delete cut off, as the next start meets it: finished or undone before the
// team is read, and told once; a delete whose record cannot be used, or one of whose files
// holds neither what it held nor what the delete put there, changes nothing, is set aside
// and told with what the team's files hold.
#include "DeleteFixture.h"
#include "ExpectedTexts.h"
#include "FolderSnapshot.h"
#include "ScriptedPrompter.h"
#include "SplashStart.h"
#include "TeamFixture.h"
#include "TracedCalls.h"
#include "app/ProgramContext.h"
#include "backup/RestoreCopy.h"
#include "common/files/LineupFileName.h"
#include "common/files/RecordFile.h"
#include "common/records/LineRecord.h"
#include "common/team/StartupLoader.h"
#include "common/team/TeamLoader.h"
#include "schedule/Schedule.h"
#include "schedule/ScheduleEdit.h"
#include "stats/StatsFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

#include <algorithm>
#include <memory>

#include <sys/stat.h>

namespace {

const QDateTime kNow(QDate(2003, 3, 15), QTime(10, 30));

// The active team "Eagles": games 1 (1 Jan 2003, against the Lions), 2 and 3, statistics
// of games 2, 1 and 3, the lineup of game 1.
struct DeletingTeam {
    TeamFixture fx;
    QString folder = fx.makeTeam(QStringLiteral("Eagles"));
    QString lineup = LineupFileName::path(folder, 1);
    DeletingTeam() {
        fx.activate(QStringLiteral("Eagles"));
        TeamFixture::writeFile(
            folder + QStringLiteral("schedule.dah"),
            TeamFixture::bytesOf(QList<ScheduleRecord>{
                TeamFixture::game(1, QDate(2003, 1, 1), QStringLiteral("Lions")),
                TeamFixture::game(2, QDate(2003, 1, 8)), TeamFixture::game(3, QDate(2003, 1, 15))}));
        QList<GameStatsRecord> stats(3);
        stats[0].GameId = 2;
        stats[1].GameId = 1;
        stats[2].GameId = 3;
        TeamFixture::writeFile(folder + QStringLiteral("stats.dah"), TeamFixture::bytesOf(stats));
        TeamFixture::writeFile(lineup, encodeRecord(LineRecord{.GameId = 1}));
    }
    // The Schedule Manager's delete of game 1, killed at the n-th call that changes the files.
    TracedRun deleteKilledAt(int n, const Clock& clock) const {
        TeamState state;
        state.dataFolder = folder;
        TeamLoader::readTeamFiles(state, clock);
        return traceRun(
            [&state] {
                return ScheduleEdit::remove(state, 0).file.ok() ? QByteArray("done") : QByteArray("failed");
            },
            TraceRules{.killAtChange = n});
    }
};

bool hasStatsOf(const TeamState& state, qint16 gameId) {
    return std::any_of(state.statsRecords.cbegin(), state.statsRecords.cend(),
                       [gameId](const GameStatsRecord& r) { return r.GameId == gameId; });
}

// The active team Eagles with DeleteFixture's season, the delete of its game 1 to come.
struct SeasonTeam {
    TeamFixture fx;
    QString folder = fx.makeTeam(QStringLiteral("Eagles"));
    QString recordPath = folder + QStringLiteral(".delete.journal");
    QString setAside = recordPath + QStringLiteral(".set-aside");
    SeasonTeam() {
        fx.activate(QStringLiteral("Eagles"));
        DeleteFixture::writeSeason(folder, 'e');
    }
    // Game 1's delete stopped at its last rename, its record waiting.
    void leaveGameOneWaiting() const {
        QCOMPARE(DeleteFixture::leaveGameOneWaiting(folder).done, ScheduleEdit::DeleteResult::Done::Part);
    }
    // What the team's files held meanwhile: the same files, the record under its set-aside
    // name.
    QMap<QString, QByteArray> setAsideFrom(const QMap<QString, QByteArray>& files) const {
        QMap<QString, QByteArray> out;
        for (auto f = files.cbegin(); f != files.cend(); ++f) {
            QString name = f.key();
            if (name == QLatin1String(".delete.journal") ||
                name.startsWith(QLatin1String(".delete.journal/")))
                name.insert(15, QLatin1String(".set-aside"));
            out.insert(name, f.value());
        }
        return out;
    }
};

// Game 1's delete killed where its record is committed, with stats.dah's rename still to
// do or done (the lineup and the schedule still to do); nothing when no kill leaves it so.
std::unique_ptr<SeasonTeam> killedAroundTheStatistics(bool renamed, bool* unavailable) {
    for (int n = 1; n < 200; ++n) {
        auto team = std::make_unique<SeasonTeam>();
        const TracedRun run = DeleteFixture::deleteGameOneKilledAt(team->folder, n);
        *unavailable = run.outcome == TracedRun::Outcome::Unavailable;
        if (run.outcome != TracedRun::Outcome::Killed) return nullptr;
        const std::optional<ChangeRecord> j = DeleteFixture::recordAt(team->recordPath);
        if (j && j->committed && QFile::exists(team->folder + QStringLiteral("statso.dap")) != renamed &&
            QFile::exists(LineupFileName::path(team->folder, 1)) &&
            QFile::exists(team->folder + QStringLiteral("schedule.dap")))
            return team;
    }
    return nullptr;
}

const QString kCutOff =
    ExpectedTexts::Unfinished +
    QStringLiteral("Deleting the game of Jan. 01, 2003 against Lions from the schedule of "
                   "Eagles");

} // namespace

class TestGameDeleteStart : public QObject {
    Q_OBJECT
private:
    FixedClock clock{kNow};

private slots:
    // A schedule entry's delete killed at any call: the next start finishes or undoes it
    // before the team is read, and says which; the team it opens has the game with its
    // statistics and lineup, or none of them.
    void aDeleteCutOffIsSettledAtTheNextStart() {
        int cuts = 0, finishedAt = 0;
        for (int n = 1;; ++n) {
            const DeletingTeam team;
            const TracedRun run = team.deleteKilledAt(n, clock);
            if (run.outcome == TracedRun::Outcome::Unavailable) QSKIP("no process may trace its child here");
            if (run.outcome == TracedRun::Outcome::Ended) break;
            ++cuts;
            // The entry is named while the schedule the start finds lists it.
            const bool named = Schedule::positionOfGame(RecordFile::loadToEnd<ScheduleRecord>(
                                                            team.folder + QStringLiteral("schedule.dah")),
                                                        1) >= 0;
            TeamState state;
            const StartupLoader::Result started = StartupLoader::run(state, team.fx.paths(), clock);
            QVERIFY(started.teamLoaded);
            const bool listed = Schedule::positionOfGame(state.scheduleRecords, 1) >= 0;
            QCOMPARE(state.scheduleCount(), listed ? 3 : 2);
            QCOMPARE(hasStatsOf(state, 1), listed);
            QCOMPARE(state.statsCount(), listed ? 3 : 2);
            QCOMPARE(QFile::exists(team.lineup), listed);
            QVERIFY(!QFileInfo::exists(team.folder + QStringLiteral("statso.dap")));
            QVERIFY(!QFileInfo::exists(team.folder + QStringLiteral("schedule.dap")));
            QVERIFY(!QFileInfo::exists(team.folder + QStringLiteral(".delete.journal")));
            if (started.problems.isEmpty())
                continue; // killed before the record had its name or after it went
            QCOMPARE(started.problems,
                     (named ? kCutOff
                            : ExpectedTexts::Unfinished +
                                  QStringLiteral("Deleting a game from the schedule of Eagles")) +
                         (listed ? QStringLiteral(" had not changed any of the team's files yet; it was "
                                                  "undone, and they are as they were before.")
                                 : QStringLiteral(" has now been finished.")));
            if (!listed && !finishedAt) finishedAt = n;
        }
        qInfo("%d kill points", cuts);
        QVERIFY(cuts > 10);
        QVERIFY(finishedAt > 0);

        // The program's start says so in front of the main window, the game gone.
        const DeletingTeam team;
        QCOMPARE(team.deleteKilledAt(finishedAt, clock).outcome, TracedRun::Outcome::Killed);
        ScriptedPrompter prompter;
        ProgramContext ctx(team.fx.paths(), clock, prompter);
        prompter.expect({.text = kCutOff + QStringLiteral(" has now been finished."),
                         .style = Prompter::Exclamation,
                         .title = QString()});
        QVERIFY(splashShowsABox(ctx, prompter));
        QVERIFY2(prompter.clean(), qPrintable(prompter.report()));
        QCOMPARE(ctx.state.noTeam, false);
        QCOMPARE(ctx.state.scheduleCount(), 2);
        QCOMPARE(Schedule::positionOfGame(ctx.state.scheduleRecords, 1), -1);
        QVERIFY(!hasStatsOf(ctx.state, 1));
    }

    // A delete that waits, one of whose files was changed since by something that did not
    // see its record (a save or a restore of an earlier version, a statistics save): the
    // next start carries out none of it, names the file and says what the team now holds;
    // the record is set aside, every file (the delete's new ones too) keeps its bytes, and
    // the coach reads that they are kept; the next start says nothing.
    void aDeleteOverAFileChangedSinceIsNotCarriedOut_data() {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("holds"); // what the team holds, as told
        const QString gameOne = QStringLiteral(
            "The schedule still lists the game of Jan. 01, 2003 against Lions; %1. Delete it again if it "
            "should go.");
        QTest::newRow("schedule.dah saved since")
            << "schedule save"
            << "schedule.dah" << gameOne.arg("it has no statistics now, and it has no lineup now");
        // The statistics, restored too, are the first file of the change found changed.
        QTest::newRow("the team restored since")
            << "restore"
            << "schedule.dah" << gameOne.arg("its statistics are still there, and its lineup is still there");
        // Three games of other numbers, none of them the one being deleted.
        QTest::newRow("the team restored since from another season")
            << "restore of games 7, 8 and 9"
            << "schedule.dah"
            << "The schedule does not list the game the record names; its statistics are still there, and "
               "its lineup is still there.";
        QTest::newRow("stats.dah saved before the delete replaced it")
            << "stats save before"
            << "stats.dah" << gameOne.arg("its statistics are still there, and its lineup is still there");
        QTest::newRow("stats.dah saved after the delete replaced it")
            << "stats save after"
            << "stats.dah" << gameOne.arg("it has no statistics now, and its lineup is still there");
    }
    void aDeleteOverAFileChangedSinceIsNotCarriedOut() {
        QFETCH(QString, change);
        QFETCH(QString, file);
        QFETCH(QString, holds);
        std::unique_ptr<SeasonTeam> team;
        if (change.startsWith(QLatin1String("stats save"))) {
            bool unavailable = false;
            team = killedAroundTheStatistics(change.endsWith(QLatin1String("after")), &unavailable);
            if (unavailable) QSKIP("no process may trace its child here");
            QVERIFY2(team, "no kill left the journal there");
        } else {
            team = std::make_unique<SeasonTeam>();
            team->leaveGameOneWaiting();
        }
        // The change is made with the record out of the way, as by something that does not
        // know it.
        const QString away = team->fx.paths().programFolder + QStringLiteral("/../away.journal");
        QVERIFY(QFile::rename(team->recordPath, away));
        if (change.startsWith(QLatin1String("restore"))) {
            const QString backups = team->fx.paths().programFolder + QStringLiteral("/../Backups");
            DeleteFixture::writeSeason(backups + QStringLiteral("/Eagles"), 'b');
            if (change != QLatin1String("restore"))
                TeamFixture::writeFile(
                    backups + QStringLiteral("/Eagles/schedule.dah"),
                    TeamFixture::bytesOf(QList<ScheduleRecord>{TeamFixture::game(7, QDate(2004, 1, 7)),
                                                               TeamFixture::game(8, QDate(2004, 1, 8)),
                                                               TeamFixture::game(9, QDate(2004, 1, 9))}));
            RestoreCopy restore(SystemFileOps::instance(), team->fx.paths().programFolder, backups, kNow);
            QCOMPARE(restore.restoreTeam(QStringLiteral("Eagles")).kind, RestoreCopy::Outcome::Restored);
        } else {
            TeamState state;
            state.dataFolder = team->folder;
            QVERIFY(TeamLoader::readTeamFiles(state, clock).ok());
            if (change.startsWith(QLatin1String("schedule save"))) {
                ScheduleBoxes boxes = ScheduleEdit::boxesOf(state.scheduleRecords[1]);
                boxes.time = QStringLiteral("8:15 PM");
                QVERIFY(ScheduleEdit::saveEdited(state, 1, boxes).ok());
            } else {
                state.statsRecords[0].Goals[0] = 4;
                QVERIFY(StatsFile::WriteStatsFile(state, state.statsRecords[0].GameId));
            }
        }
        QVERIFY(QFile::rename(away, team->recordPath));
        const QMap<QString, QByteArray> changed = snapshot(team->folder);

        TeamState state;
        const StartupLoader::Result started = StartupLoader::run(state, team->fx.paths(), clock);
        QVERIFY(started.teamLoaded);
        QCOMPARE(started.problems,
                 ExpectedTexts::Unfinished +
                     QStringLiteral(
                         "%1 had not been finished, and it cannot be finished: %2 in %3 holds neither what "
                         "it held before nor what the delete put there. %4 %5")
                         // The entry is named only as the schedule lists it.
                         .arg(holds.startsWith(QStringLiteral("The schedule still lists"))
                                  ? DeleteFixture::deleting(QStringLiteral("Eagles"))
                                  : QStringLiteral("Deleting a game from the schedule of Eagles"),
                              file, QDir::cleanPath(team->folder),
                              DeleteFixture::setAsideTold(DeleteFixture::madeIn(team->folder)), holds));
        QCOMPARE(snapshot(team->folder), team->setAsideFrom(changed));
        QCOMPARE(state.scheduleCount(), 3);

        TeamState again;
        QCOMPARE(StartupLoader::run(again, team->fx.paths(), clock).problems, QString());
        QCOMPARE(snapshot(team->folder), team->setAsideFrom(changed));
    }

    // A delete's record that cannot be used (damaged, cut short, not a file, or written by
    // an earlier version) never holds the schedule up: the start names it once, with what
    // the team's files hold (here the game still listed, its statistics and lineup gone),
    // sets it aside as it is, and keeps the delete's new schedule; no later start names it,
    // and the schedule's saves and deletes run again. A link is never followed: what it
    // points to keeps its bytes.
    void aRecordThatCannotBeUsedIsToldOnceAndSetAside_data() { DeleteFixture::addUnusableRecordRows(); }
    void aRecordThatCannotBeUsedIsToldOnceAndSetAside() {
        QFETCH(QString, damage);
        QFETCH(QString, why);
        SeasonTeam team;
        team.leaveGameOneWaiting();
        // The team's own record, which would finish the delete were it read.
        const QByteArray recorded = TeamFixture::readFile(team.recordPath);
        const QString outside = team.fx.paths().programFolder + QStringLiteral("/../outside.journal");
        DeleteFixture::makeUnusable(team.recordPath, damage, recorded, outside);
        const QMap<QString, QByteArray> waiting = snapshot(team.folder);

        TeamState state;
        const StartupLoader::Result started = StartupLoader::run(state, team.fx.paths(), clock);
        QVERIFY(started.teamLoaded);
        QCOMPARE(started.problems,
                 ExpectedTexts::Unfinished +
                     DeleteFixture::unusableTold(
                         QStringLiteral("Eagles"), team.folder, why,
                         QStringLiteral("The schedule still lists the game of Jan. 01, 2003 "
                                        "against Lions; it has no statistics now, and it has "
                                        "no lineup now. Delete it again if it should go."),
                         {QStringLiteral("schedule.dap")}));
        QCOMPARE(snapshot(team.folder), team.setAsideFrom(waiting));
        QCOMPARE(state.scheduleCount(), 3);
        QCOMPARE(state.statsCount(), 2);
        if (damage.contains(QLatin1String("link"))) {
            QCOMPARE(QDir::cleanPath(QFile::symLinkTarget(team.setAside)), QDir::cleanPath(outside));
            QCOMPARE(TeamFixture::readFile(outside), recorded);
        }

        // Named once: the next start says nothing.
        TeamState again;
        const StartupLoader::Result next = StartupLoader::run(again, team.fx.paths(), clock);
        QCOMPARE(next.problems, QString());
        QCOMPARE(snapshot(team.folder), team.setAsideFrom(waiting));

        // The schedule is changed again: an entry saved, game 1 deleted whole.
        ScheduleBoxes boxes = ScheduleEdit::boxesOf(again.scheduleRecords[1]);
        boxes.location = QStringLiteral("Civic Centre");
        const ScheduleEdit::SaveResult saved = ScheduleEdit::saveEdited(again, 1, boxes);
        QVERIFY2(saved.ok(), qPrintable(saved.file.error));
        QCOMPARE(saved.settled, QString());
        const ScheduleEdit::DeleteResult deleted = ScheduleEdit::remove(again, 0);
        QCOMPARE(deleted.done, ScheduleEdit::DeleteResult::Done::Whole);
        QCOMPARE(deleted.settled, QString());
        QCOMPARE(again.scheduleCount(), 2);
        QCOMPARE(Schedule::positionOfGame(again.scheduleRecords, 1), -1);
        QCOMPARE(TeamFixture::readFile(team.folder + QStringLiteral("schedule.dah")),
                 TeamFixture::bytesOf(again.scheduleRecords));
        QCOMPARE(again.scheduleRecords[0].Location.text(), QStringLiteral("Civic Centre"));
        QVERIFY(!QFileInfo::exists(team.recordPath) && !QFileInfo(team.recordPath).isSymLink());
        QVERIFY(QFileInfo::exists(team.setAside) || QFileInfo(team.setAside).isSymLink());
    }

    // A delete's record that cannot be used, in the folder of a team where no delete was
    // begun (made by hand, moved in from another team's folder): the start's box says that a
    // record was found, not used and set aside with nothing deleted, and what the team's files
    // hold; never that a delete had not been finished, nor to delete anything again.
    void anUnusableRecordTellsOfNoDelete_data() {
        DeleteFixture::addUnusableRecordRows();
        QTest::newRow("a record of another team") << "another team"
                                                  << "belongs to the folder of another team";
    }
    void anUnusableRecordTellsOfNoDelete() {
        QFETCH(QString, damage);
        QFETCH(QString, why);
        // A real record, of a delete of Hawks' game 1 that waits.
        TeamFixture other;
        const QString hawks = other.makeTeam(QStringLiteral("Hawks"));
        DeleteFixture::writeSeason(hawks, 'h');
        QCOMPARE(DeleteFixture::leaveGameOneWaiting(hawks).done, ScheduleEdit::DeleteResult::Done::Part);
        const QByteArray real = TeamFixture::readFile(hawks + QStringLiteral(".delete.journal"));
        SeasonTeam team;
        if (damage == u"another team")
            TeamFixture::writeFile(team.recordPath, real);
        else
            DeleteFixture::makeUnusable(team.recordPath, damage, real,
                                        team.fx.paths().programFolder +
                                            QStringLiteral("/../outside.journal"));
        const QMap<QString, QByteArray> before = snapshot(team.folder);

        ScriptedPrompter prompter;
        ProgramContext ctx(team.fx.paths(), clock, prompter);
        const QString told = DeleteFixture::unusableTold(QStringLiteral("Eagles"), team.folder, why,
                                                         DeleteFixture::kEachFileWhole);
        prompter.expect(
            {.text = ExpectedTexts::Unfinished + told, .style = Prompter::Exclamation, .title = QString()});
        QVERIFY(splashShowsABox(ctx, prompter));
        QVERIFY2(prompter.clean(), qPrintable(prompter.report()));
        for (const char* unsaid : {"had not been finished", "again", "Deleting"})
            QVERIFY2(!told.contains(QLatin1String(unsaid)), unsaid);
        // Set aside; the schedule, the statistics and the lineup as they were.
        QVERIFY(isThere(team.setAside) && !isThere(team.recordPath));
        const QMap<QString, QByteArray> after = snapshot(team.folder);
        for (const char* file : {"schedule.dah", "stats.dah", " 1.dah"})
            QCOMPARE(after.value(QLatin1String(file)), before.value(QLatin1String(file)));
        QCOMPARE(ctx.state.scheduleCount(), 3);
    }

    // A record sealed as the program seals it, whose entry is no entry of the schedule:
    // naming a game the schedule does not list, it is set aside and every file of the team
    // keeps its bytes; naming game 1 with the delete's own files, the delete is finished and
    // told as the schedule lists the entry.
    void aRecordIsToldAsTheScheduleListsIt_data() {
        QTest::addColumn<int>("game");
        QTest::addColumn<QString>("told");
        QTest::newRow("a game the schedule does not list")
            << 99
            << DeleteFixture::unusableTold(
                   QStringLiteral("Eagles"), QStringLiteral("@TEAM@"),
                   QStringLiteral("does not match this team's files"),
                   QStringLiteral("The schedule does not list the game the record names; "
                                  "it has no statistics now, and it has no lineup now."),
                   {QStringLiteral("statso.dap"), QStringLiteral("schedule.dap")});
        QTest::newRow("game 1, named otherwise")
            << 1
            << DeleteFixture::deleting(QStringLiteral("Eagles")) + QStringLiteral(" has now been finished.");
    }
    void aRecordIsToldAsTheScheduleListsIt() {
        QFETCH(int, game);
        QFETCH(QString, told);
        SeasonTeam team;
        TeamFixture::writeFile(
            team.recordPath,
            DeleteFixture::handMadeRecord(team.folder, 'e', game,
                                          QStringLiteral("the game of Oct. 05, 2024 against Hawks")));
        const QMap<QString, QByteArray> before = snapshot(team.folder);
        TeamState state;
        const StartupLoader::Result started = StartupLoader::run(state, team.fx.paths(), clock);
        QVERIFY(started.teamLoaded);
        QCOMPARE(started.problems, ExpectedTexts::Unfinished +
                                       told.replace(QStringLiteral("@TEAM@"), QDir::cleanPath(team.folder)));
        if (game == 1) {
            QCOMPARE(snapshot(team.folder), DeleteFixture::seasonWithoutGameOne('e'));
            return;
        }
        QCOMPARE(snapshot(team.folder), team.setAsideFrom(before));
        QCOMPARE(state.scheduleCount(), 3);
        QCOMPARE(state.statsCount(), 3);
    }

    // What the team holds is told from the files that can be read without waiting: a pipe
    // in the place of the delete's new schedule or of the statistics (from a team folder
    // copied in off an archive) never holds the start up; the coach reads what can be
    // said, and the delete's new schedule is kept.
    void aPipeAmongTheFilesNeverHoldsTheStart_data() {
        QTest::addColumn<QString>("pipe");
        QTest::addColumn<QString>("load"); // what the load says after; %1 the team folder
        QTest::newRow("schedule.dap") << "schedule.dap" << QString();
        QTest::newRow("stats.dah")
            << "stats.dah"
            << "\n\nThe team file %1stats.dah cannot be opened: it is not a plain file.";
    }
    void aPipeAmongTheFilesNeverHoldsTheStart() {
        QFETCH(QString, pipe);
        QFETCH(QString, load);
        SeasonTeam team;
        team.leaveGameOneWaiting();
        TeamFixture::writeFile(team.recordPath, QByteArray());
        QVERIFY(QFile::remove(team.folder + pipe));
        QCOMPARE(::mkfifo(QFile::encodeName(team.folder + pipe).constData(), 0600), 0);
        TeamState state;
        const StartupLoader::Result started = StartupLoader::run(state, team.fx.paths(), clock);
        QCOMPARE(started.problems, ExpectedTexts::Unfinished +
                                       DeleteFixture::unusableTold(
                                           QStringLiteral("Eagles"), team.folder, QStringLiteral("is empty"),
                                           DeleteFixture::kEachFileWhole, {QStringLiteral("schedule.dap")}) +
                                       load.arg(team.folder));
        // Nothing was done with the record: the delete's new schedule stays as it is.
        QVERIFY(isThere(team.folder + QStringLiteral("schedule.dap")));
    }
};

QTEST_MAIN(TestGameDeleteStart)
#include "tst_gamedeletestart.moc"
