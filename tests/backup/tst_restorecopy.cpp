// Restoring and importing teams from a backup folder: the backup's whole set or nothing,
// the files it replaces kept aside, names and links from the medium never trusted.
#include "BackupFixture.h"
#include "DeleteFixture.h"
#include "FailingFileOps.h"
#include "FileSizeLimit.h"
#include "FolderSnapshot.h"
#include "TeamFixture.h"
#include "TracedCalls.h"
#include "backup/RestoreCopy.h"
#include "backup/TeamList.h"
#include "common/files/RecordFile.h"
#include "common/recovery/TeamChanges.h"
#include "schedule/Schedule.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

#include <sys/stat.h>

namespace {

using BackupFixture::SixFiles;
const QDateTime Started(QDate(2026, 3, 15), QTime(10, 30, 5));
const QString Stamp = QStringLiteral("20260315-103005");

// A home folder with the program folder (Eagles with its six files, two lineup files and
// a note) and a backup folder (Eagles with six other files, its own " 2.dah" and a note;
// Hawks in capitals; a team whose name holds backslashes), and a folder outside both.
struct Home {
    QTemporaryDir dir;
    QString program, backups, outside;

    Home() {
        program = dir.filePath("program");
        backups = dir.filePath("Backups");
        outside = dir.filePath("outside");
        QDir().mkpath(outside);
        const QString eagles = program + "/Eagles/";
        QDir().mkpath(eagles);
        for (const QString& f : SixFiles)
            TeamFixture::writeFile(eagles + f, "old " + f.toLatin1());
        TeamFixture::writeFile(eagles + " 2.dah", "old lineup 2");
        TeamFixture::writeFile(eagles + " 7.dah", "old lineup 7");
        TeamFixture::writeFile(eagles + "notes.txt", "program notes");

        const QString saved = backups + "/Eagles/";
        QDir().mkpath(saved);
        for (const QString& f : SixFiles)
            TeamFixture::writeFile(saved + f, "saved " + f.toLatin1());
        TeamFixture::writeFile(saved + " 2.dah", "saved lineup 2");
        TeamFixture::writeFile(saved + "readme.txt", "backup readme");
        QDir().mkpath(backups + "/Hawks");
        TeamFixture::writeFile(backups + "/Hawks/ADMIN.DAH", "Hawks admin");
        TeamFixture::writeFile(backups + "/Hawks/TEAMMEM.DAH", "Hawks roster");
        QDir().mkpath(backups + "/a\\b");
        TeamFixture::writeFile(backups + "/a\\b/admin.dah", "a b");
    }

    QString file(const QString& rel) const { return dir.filePath(rel); }
    QByteArray read(const QString& rel) const { return TeamFixture::readFile(dir.filePath(rel)); }
    QString safety() const { return program + "/BACKUP/restore-" + Stamp; }
};

// The team folder as a restore from the backups leaves it: the files of the backup's ".dah"
// set, under lower-case names, in place of the team's files of those names in any case.
QMap<QString, QByteArray> teamRestored(const Home& h, const QString& team) {
    auto after = snapshot(h.program + u'/' + team);
    const auto saved = snapshot(h.backups + u'/' + team);
    for (auto f = saved.cbegin(); f != saved.cend(); ++f) {
        if (!f.key().contains(QRegularExpression("(?i)^[^.][^\\x00-\\x1f]*\\.dah$"))) continue;
        for (const QString& name : after.keys())
            if (name.toLower() == f.key().toLower()) after.remove(name);
        after.insert(f.key().toLower(), f.value());
    }
    return after;
}

// The team's files that a restore replaces: those whose names the backup's set has.
QMap<QString, QByteArray> replacedBy(const Home& h, const QString& team) {
    QMap<QString, QByteArray> replaced;
    const QStringList saved =
        treeOf(h.backups + u'/' + team).filter(QRegularExpression("(?i)^[^.][^\\x00-\\x1f]*\\.dah$"));
    const auto old = snapshot(h.program + u'/' + team);
    for (auto f = old.cbegin(); f != old.cend(); ++f)
        if (std::any_of(saved.begin(), saved.end(),
                        [&](const QString& s) { return s.toLower() == f.key().toLower(); }))
            replaced.insert(f.key(), f.value());
    return replaced;
}

// A restore as the dialog runs it, its `failMove`-th rename failing when above 0; on a
// volume without hard links when -1.
QByteArray restoreIn(const Home& h, const QString& team, int failMove) {
    FailingFileOps ops;
    if (failMove > 0) ops.failMove(failMove);
    ops.noHardLinks = failMove < 0;
    RestoreCopy run(ops, h.program, h.backups, Started);
    const RestoreCopy::Outcome o = run.restoreTeam(team);
    return o.kind == RestoreCopy::Outcome::NotRestored ? "not restored: " + o.reason.toUtf8() : "done";
}

// Eagles after the restore: the backup's seven files, the program's " 7.dah" and note.
QStringList eaglesRestored() {
    QStringList names = {" 2.dah", " 7.dah", "notes.txt"};
    names += SixFiles;
    names.sort();
    return names;
}

// Eagles as most of it stands in its backup: fifteen team files, of which the backup holds
// thirteen as they are and two changed, and a lineup the team lacks.
void makeMostlyUnchanged(const Home& h) {
    const QString eagles = h.program + "/Eagles/";
    for (int game = 1; game <= 9; ++game)
        TeamFixture::writeFile(eagles + QStringLiteral(" %1.dah").arg(game),
                               "lineup " + QByteArray::number(game));
    const QString saved = h.backups + "/Eagles/";
    QDir(saved).removeRecursively();
    QDir().mkpath(saved);
    for (const QString& f : QDir(eagles).entryList({"*.dah"}, QDir::Files))
        QVERIFY(QFile::copy(eagles + f, saved + f));
    TeamFixture::writeFile(saved + "stats.dah", "saved stats.dah");
    TeamFixture::writeFile(saved + " 3.dah", "saved lineup 3");
    TeamFixture::writeFile(saved + " 10.dah", "saved lineup 10");
}

// True when no file kept in `kept` is a second name of the team's file of its name: a
// change of the team later leaves what was kept as it was.
bool keptApart(const QString& kept, const QString& team) {
    const QStringList names = QDir(kept).entryList(QDir::Files | QDir::Hidden);
    return std::none_of(names.cbegin(), names.cend(),
                        [&](const QString& f) { return sameFile(kept + u'/' + f, team + u'/' + f); });
}

} // namespace

class TestRestoreCopy : public QObject {
    Q_OBJECT

private slots:
    // The backup's ".dah" files replace the team's files of those names, which are kept;
    // the team's other files, lineup files the backup lacks among them, stay.
    void restoresTheBackupsSet() {
        Home h;
        const auto old = snapshot(h.program + "/Eagles");
        const auto backups = snapshot(h.backups);
        SystemFileOps ops;
        {
            RestoreCopy run(ops, h.program, h.backups, Started);
            const RestoreCopy::Outcome o = run.restoreTeam("Eagles");
            QCOMPARE(o.kind, RestoreCopy::Outcome::Restored);
            QVERIFY(o.replaced);
            QCOMPARE(run.safetyFolder(), h.safety());
        }
        QCOMPARE(treeOf(h.program + "/Eagles"), eaglesRestored());
        for (const QString& f : SixFiles + QStringList{" 2.dah"})
            QCOMPARE(h.read("program/Eagles/" + f), h.read("Backups/Eagles/" + f));
        QCOMPARE(h.read("program/Eagles/notes.txt"), QByteArray("program notes"));
        QCOMPARE(h.read("program/Eagles/ 7.dah"), QByteArray("old lineup 7"));

        // The seven files replaced, byte for byte, and nothing else.
        auto kept = snapshot(h.safety() + "/Eagles");
        auto expected = old;
        expected.remove("notes.txt");
        expected.remove(" 7.dah");
        QCOMPARE(kept, expected);
        QCOMPARE(treeOf(h.program + "/BACKUP"),
                 (QStringList{"restore-" + Stamp + "/", "restore-" + Stamp + "/Eagles/"} + [&] {
                     QStringList l;
                     for (const QString& k : expected.keys())
                         l << "restore-" + Stamp + "/Eagles/" + k;
                     return l;
                 }()));
        QCOMPARE(snapshot(h.backups), backups);
    }

    // A team without a folder in the program folder is imported, under lower-case names.
    void importsANewTeamInLowerCase() {
        Home h;
        SystemFileOps ops;
        {
            RestoreCopy run(ops, h.program, h.backups, Started);
            const RestoreCopy::Outcome o = run.restoreTeam("Hawks");
            QCOMPARE(o.kind, RestoreCopy::Outcome::Imported);
            QVERIFY(!o.replaced);
            QCOMPARE(run.safetyFolder(), QString());
        }
        QCOMPARE(treeOf(h.program + "/Hawks"), (QStringList{"admin.dah", "teammem.dah"}));
        QCOMPARE(h.read("program/Hawks/admin.dah"), QByteArray("Hawks admin"));
        QCOMPARE(h.read("program/Hawks/teammem.dah"), QByteArray("Hawks roster"));
        // Nothing of the run's own is left behind.
        QVERIFY(!QFileInfo::exists(h.program + "/BACKUP"));
    }

    // Names and links from the medium: refused or skipped, nothing written outside the
    // program folder, and the refused team is not made.
    void hostileNames_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("reason");
        QTest::newRow("backslashes") << "a\\b"
                                     << "the name cannot be a team's folder name";
        QTest::newRow("blank before dots") << " .."
                                           << "the name cannot be a team's folder name";
        QTest::newRow("climbing with backslashes") << "a\\..\\b"
                                                   << "the name cannot be a team's folder name";
        QTest::newRow("blank at the end") << "Owls "
                                          << "the name cannot be a team's folder name";
        QTest::newRow("the safety folder") << "BACKUP"
                                           << "the name cannot be a team's folder name";
        QTest::newRow("dots") << ".."
                              << "the name cannot be a team's folder name";
        QTest::newRow("a linked team folder") << "Linked"
                                              << "its folder is a link, which is not read";
        QTest::newRow("linked in the program folder") << "Evil"
                                                      << "/program/Evil is not a folder of its own";
        QTest::newRow("missing") << "Gone"
                                 << "its folder is missing";
        QTest::newRow("no team files") << "Empty"
                                       << "its folder holds no .dah files";
        QTest::newRow("two files of one name") << "Twice"
                                               << "it holds two files named admin.dah";
    }
    void hostileNames() {
        QFETCH(QString, name);
        QFETCH(QString, reason);
        Home h;
        for (const char* folder : {" ..", "a\\..\\b", "Owls ", "BACKUP", "Evil", "Empty", "Twice"}) {
            QDir().mkpath(h.backups + u'/' + folder);
            TeamFixture::writeFile(h.backups + u'/' + folder + "/admin.dah", "x");
        }
        QFile::remove(h.backups + "/Empty/admin.dah");
        TeamFixture::writeFile(h.backups + "/Empty/notes.txt", "x");
        TeamFixture::writeFile(h.backups + "/Twice/ADMIN.DAH", "y");
        QDir().mkpath(h.outside + "/team");
        TeamFixture::writeFile(h.outside + "/team/admin.dah", "outside");
        QFile::link(h.outside + "/team", h.backups + "/Linked");
        QFile::link(h.outside + "/team", h.program + "/Evil");
        const auto before = snapshot(h.dir.path());

        SystemFileOps ops;
        {
            RestoreCopy run(ops, h.program, h.backups, Started);
            const RestoreCopy::Outcome o = run.restoreTeam(name);
            QCOMPARE(o.kind, RestoreCopy::Outcome::NotRestored);
            QCOMPARE(o.reason, reason.startsWith(u'/') ? h.dir.path() + reason : reason);
        }
        QCOMPARE(snapshot(h.dir.path()), before);
    }

    // A backup whose team information and schedule are links to files outside it, a team
    // folder that is itself a link, and a sound team: only the sound one is restored; the
    // others are left exactly as they were, each with its reason, and nothing outside
    // the program folder is read into it.
    void onlyWholeTeamsAreRestoredFromABackupWithLinks() {
        Home h;
        for (const char* f : {"admin.dah", "schedule.dah"}) {
            TeamFixture::writeFile(h.outside + "/" + f, "outside " + QByteArray(f));
            QFile::remove(h.backups + "/Eagles/" + f);
            QVERIFY(QFile::link(h.outside + "/" + f, h.backups + "/Eagles/" + f));
        }
        QDir().mkpath(h.outside + "/team");
        TeamFixture::writeFile(h.outside + "/team/admin.dah", "outside team");
        QVERIFY(QFile::link(h.outside + "/team", h.backups + "/Linked"));
        const auto eagles = snapshot(h.program + "/Eagles");
        const auto outside = snapshot(h.outside);
        const auto backups = snapshot(h.backups);

        // The folder whose team information is a link, and the linked team folder, are not
        // offered as teams at all.
        QStringList listed;
        for (const TeamList::Entry& e : TeamList::read(h.backups, TeamList::Source::Backup).teams)
            listed << e.folder;
        QCOMPARE(listed, (QStringList{"a\\b", "Hawks"}));

        SystemFileOps ops;
        {
            RestoreCopy run(ops, h.program, h.backups, Started);
            const RestoreCopy::Outcome e = run.restoreTeam("Eagles");
            QCOMPARE(e.kind, RestoreCopy::Outcome::NotRestored);
            QCOMPARE(e.reason,
                     "its backup holds files that are not read: admin.dah (a link), schedule.dah (a link)");
            const RestoreCopy::Outcome l = run.restoreTeam("Linked");
            QCOMPARE(l.kind, RestoreCopy::Outcome::NotRestored);
            QCOMPARE(l.reason, "its folder is a link, which is not read");
            QCOMPARE(run.restoreTeam("Hawks").kind, RestoreCopy::Outcome::Imported);
            QCOMPARE(run.safetyFolder(), QString());
        }
        QCOMPARE(snapshot(h.program + "/Eagles"), eagles);
        QCOMPARE(treeOf(h.program + "/Hawks"), (QStringList{"admin.dah", "teammem.dah"}));
        QCOMPARE(QDir(h.program).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 (QStringList{"Eagles", "Hawks"}));
        QCOMPARE(snapshot(h.outside), outside);
        QCOMPARE(snapshot(h.backups), backups);
    }

    // One ".dah" of the set that is not read keeps the whole team from being restored.
    void aSetWithAFileThatIsNotReadIsNotRestored_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("reason");
        QTest::newRow("a link to a file outside") << "outside link"
                                                  << "stats.dah (a link)";
        QTest::newRow("a link within the set") << "inside link"
                                               << "stats.dah (a link)";
        QTest::newRow("a link to nothing") << "broken link"
                                           << "stats.dah (a link)";
        QTest::newRow("a folder") << "folder"
                                  << "stats.dah (a folder)";
        QTest::newRow("a pipe") << "pipe"
                                << "stats.dah (not a plain file)";
        QTest::newRow("a folder in capitals") << "FOLDER"
                                              << "STATS.DAH (a folder)";
    }
    void aSetWithAFileThatIsNotReadIsNotRestored() {
        QFETCH(QString, kind);
        QFETCH(QString, reason);
        Home h;
        const QString stats = h.backups + "/Eagles/stats.dah";
        QFile::remove(stats);
        TeamFixture::writeFile(h.outside + "/secret", "not for the team");
        if (kind == "outside link")
            QVERIFY(QFile::link(h.outside + "/secret", stats));
        else if (kind == "inside link")
            QVERIFY(QFile::link("admin.dah", stats));
        else if (kind == "broken link")
            QVERIFY(QFile::link(h.outside + "/gone", stats));
        else if (kind == "folder")
            QVERIFY(QDir().mkpath(stats));
        else if (kind == "FOLDER")
            QVERIFY(QDir().mkpath(h.backups + "/Eagles/STATS.DAH"));
        else
            QCOMPARE(::mkfifo(QFile::encodeName(stats).constData(), 0600), 0);
        const auto before = snapshot(h.dir.path());
        SystemFileOps ops;
        {
            RestoreCopy run(ops, h.program, h.backups, Started);
            const RestoreCopy::Outcome o = run.restoreTeam("Eagles");
            QCOMPARE(o.kind, RestoreCopy::Outcome::NotRestored);
            QCOMPARE(o.reason, "its backup holds files that are not read: " + reason);
        }
        QCOMPARE(snapshot(h.dir.path()), before);
    }

    // Any failure on the way puts the team back exactly as it was, an import's folder
    // included, and leaves no copy and no record of the run behind.
    void aFailureLeavesTheTeamAsItWas_data() {
        QTest::addColumn<QString>("team");
        QTest::addColumn<int>("copy");
        QTest::addColumn<int>("keep");
        QTest::addColumn<int>("move");
        QTest::addColumn<int>("flush");
        QTest::addColumn<int>("sync");
        QTest::addColumn<int>("how");
        QTest::addColumn<QString>("reason");
        // Eagles: seven files copied; the seven they replace kept, then seven renamed in.
        QTest::newRow("full disk at the first copy")
            << "Eagles" << 1 << 0 << 0 << 0 << 0 << int(FailingFileOps::DiskFull)
            << "the disk is full ( 2.dah: No space left on device)";
        QTest::newRow("full disk at the last copy")
            << "Eagles" << 7 << 0 << 0 << 0 << 0 << int(FailingFileOps::DiskFull)
            << "the disk is full (teammem.dah: No space left on device)";
        QTest::newRow("a copy that comes out short")
            << "Eagles" << 3 << 0 << 0 << 0 << 0 << int(FailingFileOps::ShortCopy)
            << "fields.dah: the copy holds 8 of its 16 bytes";
        QTest::newRow("an unreadable file")
            << "Eagles" << 2 << 0 << 0 << 0 << 0 << int(FailingFileOps::IoError)
            << "admin.dah: Input/output error";
        QTest::newRow("a full disk told when flushing")
            << "Eagles" << 0 << 0 << 0 << 1 << 0 << int(FailingFileOps::DiskFull)
            << "the disk is full (<staged>: No space left on device)";
        QTest::newRow("keeping the first old file")
            << "Eagles" << 0 << 1 << 0 << 0 << 0 << int(FailingFileOps::IoError)
            << "\" 2.dah\" could not be kept in <kept> (Input/output error)";
        QTest::newRow("keeping an old file on a full disk")
            << "Eagles" << 0 << 3 << 0 << 0 << 0 << int(FailingFileOps::DiskFull)
            << "fields.dah could not be kept in <kept> (No space left on device)";
        QTest::newRow("the first new file's rename")
            << "Eagles" << 0 << 0 << 1 << 0 << 0 << int(FailingFileOps::IoError)
            << "\" 2.dah\" could not be replaced (Input/output error)";
        QTest::newRow("a later rename") << "Eagles" << 0 << 0 << 4 << 0 << 0 << int(FailingFileOps::IoError)
                                        << "playercnt.dah could not be replaced (Input/output error)";
        QTest::newRow("the last rename") << "Eagles" << 0 << 0 << 7 << 0 << 0 << int(FailingFileOps::IoError)
                                         << "teammem.dah could not be replaced (Input/output error)";
        // Eagles: the program folder once BACKUP is made, then the folders whose names the
        // steps changed: BACKUP, the safety folder, the one keeping Eagles' files, the team's.
        QTest::newRow("syncing the program folder")
            << "Eagles" << 0 << 0 << 0 << 0 << 1 << int(FailingFileOps::IoError)
            << "<program>: Input/output error";
        QTest::newRow("syncing the team's folder")
            << "Eagles" << 0 << 0 << 0 << 0 << 5 << int(FailingFileOps::IoError)
            << "the folder <team> could not be written to the disk (Input/output error)";
        QTest::newRow("syncing the folder keeping the old files")
            << "Eagles" << 0 << 0 << 0 << 0 << 4 << int(FailingFileOps::IoError)
            << "the folder <kept> could not be written to the disk (Input/output error)";
        // An import: the program folder (BACKUP), then the program folder (its team), its own.
        QTest::newRow("syncing an import's folder")
            << "Hawks" << 0 << 0 << 0 << 0 << 3 << int(FailingFileOps::IoError)
            << "the folder <program>/Hawks could not be written to the disk (Input/output error)";
        QTest::newRow("an import's last rename")
            << "Hawks" << 0 << 0 << 2 << 0 << 0 << int(FailingFileOps::IoError)
            << "teammem.dah could not be replaced (Input/output error)";
    }
    void aFailureLeavesTheTeamAsItWas() {
        QFETCH(QString, team);
        QFETCH(int, copy);
        QFETCH(int, keep);
        QFETCH(int, move);
        QFETCH(int, flush);
        QFETCH(int, sync);
        QFETCH(int, how);
        QFETCH(QString, reason);
        Home h;
        const auto before = snapshot(h.program);
        FailingFileOps ops;
        if (copy) ops.failCopy(copy, FailingFileOps::Failure(how));
        if (keep) ops.failKeep(keep, FailingFileOps::Failure(how));
        if (move) ops.failMove(move, FailingFileOps::Failure(how));
        if (flush) ops.failFlush(flush, FailingFileOps::Failure(how));
        if (sync) ops.failSync(sync, FailingFileOps::Failure(how));
        reason.replace("<staged>", h.program + "/BACKUP/staging-" + Stamp + "/Eagles");
        reason.replace("<kept>", h.safety() + "/Eagles");
        reason.replace("<team>", h.program + "/Eagles");
        reason.replace("<program>", h.program);
        {
            RestoreCopy run(ops, h.program, h.backups, Started);
            const RestoreCopy::Outcome o = run.restoreTeam(team);
            QCOMPARE(o.kind, RestoreCopy::Outcome::NotRestored);
            QCOMPARE(o.reason, reason);
            QCOMPARE(run.safetyFolder(), QString());
        }
        QCOMPARE(snapshot(h.program), before);
        QVERIFY(TeamChanges::settleAll(h.program, SystemFileOps::instance()).isEmpty());
    }

    // A restore's renames last through a power cut only once the folders whose names
    // changed are synced: a BACKUP folder made for the record at once, then after the last
    // rename each folder a step changed, once, before the record goes (its own folder).
    void theRenamedNamesAreSynced_data() {
        QTest::addColumn<QString>("team");
        QTest::addColumn<QStringList>("synced"); // below the home folder
        const QString safety = "program/BACKUP/restore-" + Stamp;
        const QString staging = "program/BACKUP/staging-" + Stamp;
        QTest::newRow("a restore: the folders made, the one keeping its files, the team")
            << "Eagles"
            << QStringList{"program",        "program/BACKUP",    safety,          safety + "/Eagles",
                           "program/Eagles", staging + "/Eagles", "program/BACKUP"};
        QTest::newRow("an import: the program folder, the new team")
            << "Hawks"
            << QStringList{"program", "program", "program/Hawks", staging + "/Hawks", "program/BACKUP"};
    }
    void theRenamedNamesAreSynced() {
        QFETCH(QString, team);
        QFETCH(QStringList, synced);
        Home h;
        FailingFileOps ops;
        {
            RestoreCopy run(ops, h.program, h.backups, Started);
            QVERIFY(run.restoreTeam(team).kind != RestoreCopy::Outcome::NotRestored);
        }
        QStringList expected;
        for (const QString& folder : synced)
            expected << "sync " + h.file(folder);
        QCOMPARE(ops.calls.filter(QRegularExpression("^sync ")), expected);
        // All but the first after the last rename.
        QCOMPARE(ops.calls.mid(ops.calls.size() - expected.size() + 1), expected.mid(1));
    }

    // When even putting the team back fails (the disk turned read-only mid-run), every
    // file holds its old or its new bytes, nothing of the old set is lost, the reason says
    // where the files replaced are, and the next start finishes the restore and says so.
    void aTeamThatCannotBePutBackSaysWhereItsFilesAre() {
        Home h;
        const auto before = snapshot(h.program + "/Eagles");
        const auto after = teamRestored(h, "Eagles");
        const auto replaced = replacedBy(h, "Eagles");
        FailingFileOps ops;
        // The fourth new file's rename fails (move 4); putting back the three renamed, last
        // first, fails at the first (move 5, fields.dah).
        ops.failMove(4);
        ops.failMove(5);
        const QString keep = h.safety() + "/Eagles";
        const QString team = h.program + "/Eagles";
        {
            RestoreCopy run(ops, h.program, h.backups, Started);
            const RestoreCopy::Outcome o = run.restoreTeam("Eagles");
            QCOMPARE(o.kind, RestoreCopy::Outcome::NotRestored);
            QCOMPARE(o.reason,
                     "playercnt.dah could not be replaced (Input/output error); the team could not be "
                     "put back as it was (fields.dah could not be replaced (Input/output error)): the next "
                     "start of the program finishes the restore, and the files it replaces are kept in " +
                         keep);
        }
        const auto now = snapshot(team);
        for (auto f = now.cbegin(); f != now.cend(); ++f)
            QVERIFY2(f.value() == before.value(f.key()) || f.value() == after.value(f.key()),
                     qPrintable(f.key()));
        QCOMPARE(now.value("fields.dah"), after.value("fields.dah"));
        QCOMPARE(TeamFixture::readFile(keep + "/fields.dah"), before.value("fields.dah"));

        const QStringList told = TeamChanges::settleAll(h.program, SystemFileOps::instance());
        QCOMPARE(told,
                 QStringList{"Restoring Eagles from a backup has now been finished. The files it replaced "
                             "are kept in " +
                             keep + "."});
        QCOMPARE(snapshot(team), after);
        QCOMPARE(snapshot(keep), replaced);
        QVERIFY(!QFileInfo::exists(h.program + "/BACKUP/staging-" + Stamp));
    }

    // A failed team does not undo the teams before it, nor their safety copy.
    void aLaterFailureKeepsTheEarlierTeams() {
        Home h;
        QDir().mkpath(h.program + "/Hawks");
        TeamFixture::writeFile(h.program + "/Hawks/admin.dah", "program Hawks");
        const auto hawks = snapshot(h.program + "/Hawks");
        FailingFileOps ops;
        ops.failCopy(9, FailingFileOps::DiskFull); // Eagles takes seven copies; Hawks' second
        RestoreCopy run(ops, h.program, h.backups, Started);
        QCOMPARE(run.restoreTeam("Eagles").kind, RestoreCopy::Outcome::Restored);
        QCOMPARE(run.restoreTeam("Hawks").kind, RestoreCopy::Outcome::NotRestored);
        QCOMPARE(snapshot(h.program + "/Hawks"), hawks);
        QCOMPARE(treeOf(h.program + "/Eagles"), eaglesRestored());
        QCOMPARE(run.safetyFolder(), h.safety());
        QCOMPARE(treeOf(h.safety()).size(), 1 + 7); // Eagles/ and the seven files replaced
    }

    // An earlier safety folder of the same second is never mixed with this run's.
    void theSafetyFolderIsNew() {
        Home h;
        QDir().mkpath(h.safety() + "/Eagles");
        TeamFixture::writeFile(h.safety() + "/Eagles/admin.dah", "earlier run");
        SystemFileOps ops;
        RestoreCopy run(ops, h.program, h.backups, Started);
        QCOMPARE(run.restoreTeam("Eagles").kind, RestoreCopy::Outcome::Restored);
        QCOMPARE(run.safetyFolder(), h.safety() + "-2");
        QCOMPARE(h.read("program/BACKUP/restore-" + Stamp + "/Eagles/admin.dah"), QByteArray("earlier run"));
        QCOMPARE(h.read("program/BACKUP/restore-" + Stamp + "-2/Eagles/admin.dah"),
                 QByteArray("old admin.dah"));
    }

    // A restore killed at each call that changes the files, then settled as the next start
    // does: every file of the team holds its old bytes or its new ones, the set as a whole
    // is old or new, every old byte is in the team or in the safety folder, no copy of the
    // run is left behind, and the coach reads what was finished or undone.
    void aKillAtAnyCallLeavesTheTeamOldOrNew_data() {
        QTest::addColumn<QString>("team");
        QTest::addColumn<bool>("capitals");
        QTest::addColumn<int>("failMove");
        // The stick holds the hidden files a Mac leaves, and a name no box shows.
        QTest::addColumn<bool>("mac");
        QTest::newRow("a restore over the team") << "Eagles" << false << 0 << false;
        QTest::newRow("a team with its files in capitals too") << "Eagles" << true << 0 << false;
        QTest::newRow("an import") << "Hawks" << false << 0 << false;
        // The seventh file's rename fails: the team is put back, and a kill meanwhile too.
        QTest::newRow("a restore that is put back") << "Eagles" << false << 7 << false;
        QTest::newRow("on a volume without hard links") << "Eagles" << false << -1 << false;
        QTest::newRow("a restore from a stick a Mac touched") << "Eagles" << false << 0 << true;
        QTest::newRow("an import from a stick a Mac touched") << "Hawks" << false << 0 << true;
    }
    void aKillAtAnyCallLeavesTheTeamOldOrNew() {
        QFETCH(QString, team);
        QFETCH(bool, capitals);
        QFETCH(int, failMove);
        QFETCH(bool, mac);
        int cuts = 0;
        for (int n = 1;; ++n) {
            Home h;
            if (mac)
                for (const char* hidden :
                     {"._admin.dah", ".hidden.dah", "._stats.dah", "tab\tin its name.dah"})
                    TeamFixture::writeFile(h.backups + u'/' + team + u'/' + hidden, "from a Mac");
            if (capitals) {
                TeamFixture::writeFile(h.program + "/Eagles/ADMIN.DAH", "old ADMIN.DAH");
                QFile::rename(h.program + "/Eagles/stats.dah", h.program + "/Eagles/Stats.dah");
            }
            const auto before = snapshot(h.program + u'/' + team);
            const auto after = teamRestored(h, team);
            const auto replaced = replacedBy(h, team);
            const QString teamFolder = h.program + u'/' + team;
            const TracedRun run =
                traceRun([&] { return restoreIn(h, team, failMove); }, TraceRules{.killAtChange = n});
            if (run.outcome == TracedRun::Outcome::Unavailable) QSKIP("no process may trace its child here");
            if (run.outcome == TracedRun::Outcome::Ended) {
                if (failMove > 0) {
                    QVERIFY2(run.output.startsWith("not restored: "), run.output.constData());
                    QCOMPARE(snapshot(teamFolder), before);
                } else {
                    QCOMPARE(run.output, QByteArray("done"));
                    QCOMPARE(snapshot(teamFolder), after);
                }
                QVERIFY(n > 20);
                break;
            }
            ++cuts;
            const QStringList told = TeamChanges::settleAll(h.program, SystemFileOps::instance());
            const auto now = snapshot(teamFolder);
            const bool isNew = now == after;
            QCOMPARE(QStringList(now.keys()).filter(QRegularExpression("^\\.|\\t")), QStringList());
            QVERIFY2(
                isNew || now == before,
                qPrintable(QStringLiteral("kill %1: %2").arg(n).arg(QStringList(now.keys()).join(u','))));
            // Nothing of the run's own: no staging folder, no record.
            const QStringList backup =
                QDir(h.program + "/BACKUP").entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
            QVERIFY2(backup.filter("staging").isEmpty() && backup.filter("journal").isEmpty(),
                     qPrintable(backup.join(u',')));
            if (isNew) QCOMPARE(snapshot(h.safety() + u'/' + team), replaced);
            // A kill before the record took its name, or after it went, leaves nothing to tell.
            if (told.isEmpty()) continue;
            QCOMPARE(told.size(), 1);
            const QString what =
                (team == "Hawks" ? "Importing Hawks" : "Restoring Eagles") + QString(" from a backup");
            if (isNew)
                QCOMPARE(told[0], what + " has now been finished." +
                                      (replaced.isEmpty() ? QString()
                                                          : " The files it replaced are kept in " +
                                                                h.safety() + u'/' + team + '.'));
            else
                QCOMPARE(told[0], what +
                                      " had not changed any of the team's files yet; it was undone, and they "
                                      "are as they were before.");
            QVERIFY(TeamChanges::settleAll(h.program, SystemFileOps::instance()).isEmpty());
        }
        qInfo("%d kill points", cuts);
        QVERIFY(cuts > 20);
    }

    // The delete of game 1 killed at each call that changes the files; then, before any
    // start, a restore of that team from a backup of another season (without the lineup of
    // game 2); then the next start. The restore settles the delete first (finished or
    // undone, and says which) and goes on: the team holds the backup's set, and the lineup
    // of game 2 as it was; the start does nothing more and says nothing.
    void aRestoreAfterADeleteCutOff() {
        const QString deleting = DeleteFixture::deleting(QStringLiteral("Eagles"));
        int cuts = 0, finished = 0, undone = 0;
        for (int n = 1;; ++n) {
            TeamFixture fx;
            const QString program = fx.paths().programFolder;
            const QString folder = fx.makeTeam(QStringLiteral("Eagles"));
            DeleteFixture::writeSeason(folder, 'e');
            const QByteArray lineup2 = TeamFixture::readFile(folder + QStringLiteral(" 2.dah"));
            const QString backups = program + QStringLiteral("/../Backups");
            DeleteFixture::writeSeason(backups + QStringLiteral("/Eagles"), 'b');
            QVERIFY(QFile::remove(backups + QStringLiteral("/Eagles/ 2.dah")));
            auto restored = snapshot(backups + QStringLiteral("/Eagles"));
            restored.insert(QStringLiteral(" 2.dah"), lineup2);
            const TracedRun run = DeleteFixture::deleteGameOneKilledAt(folder, n);
            if (run.outcome == TracedRun::Outcome::Unavailable) QSKIP("no process may trace its child here");
            if (run.outcome == TracedRun::Outcome::Ended) break;
            ++cuts;
            const QString record = folder + QStringLiteral(".delete.journal");
            const bool waited = QFileInfo::exists(record);
            const std::optional<ChangeRecord> j = DeleteFixture::recordAt(record);
            QVERIFY(!waited || j);
            // The entry is named while the schedule lists it.
            const bool named =
                Schedule::positionOfGame(
                    RecordFile::loadToEnd<ScheduleRecord>(folder + QStringLiteral("schedule.dah")), 1) >= 0;

            RestoreCopy::Outcome o;
            {
                RestoreCopy restore(SystemFileOps::instance(), program, backups, Started);
                o = restore.restoreTeam(QStringLiteral("Eagles"));
            }
            QCOMPARE(o.kind, RestoreCopy::Outcome::Restored);
            if (!waited) {
                QCOMPARE(o.settled, QStringList());
            } else if (!j->committed) {
                ++undone;
                QCOMPARE(o.settled,
                         QStringList{deleting + " had not changed any of the team's files yet; it was "
                                                "undone, and they are as they were before."});
            } else {
                ++finished;
                QCOMPARE(o.settled,
                         QStringList{(named ? deleting
                                            : QStringLiteral("Deleting a game from the schedule of Eagles")) +
                                     " has now been finished."});
            }
            // What a record's own write cut off left (hidden, ours) goes at the start.
            auto now = snapshot(folder);
            now.removeIf([](const auto& f) { return RecordFile::isTemporaryName(f.key()); });
            QVERIFY2(now == restored,
                     qPrintable(QStringLiteral("kill %1: %2").arg(n).arg(treeOf(folder).join(u','))));

            QCOMPARE(TeamChanges::settleAll(program, SystemFileOps::instance()), QStringList());
            QCOMPARE(snapshot(folder), restored);
        }
        qInfo("%d kill points, each followed by a restore: %d deletes finished first, %d undone", cuts,
              finished, undone);
        QVERIFY(cuts > 10);
        QVERIFY(finished > 0 && undone > 0);
    }

    // A restore cut off where it first keeps a file it replaces (the safety folder made, the
    // team's folder in it made, the first file kept), its files kept by hard links or, on
    // another volume, by copies; then the next start. The start finishes the restore and
    // keeps every file the restore replaced, byte for byte, as the restore run whole keeps
    // them (those the backup holds as they are among them), apart from the team's files;
    // the team holds the backup's set, the new lineup too.
    void aRestoreCutOffAtItsFirstKeepKeepsAllItReplaces_data() {
        QTest::addColumn<QString>("call");
        QTest::addColumn<bool>("otherVolume");
        const QString kept = "/BACKUP/restore-" + Stamp + "/Eagles";
        QTest::newRow("at the safety folder's mkdir") << "^mkdir .*/BACKUP/restore-" + Stamp + "$" << false;
        QTest::newRow("at the kept folder's mkdir") << "^mkdir .*" + kept + "$" << false;
        QTest::newRow("at the first keep's link") << "^link .* > .*" + kept + "/" << false;
        QTest::newRow("at the first keep's copy to another volume, begun") << "^open .*" + kept + "/" << true;
        QTest::newRow("at the first keep's copy to another volume, whole")
            << "^rename .*" + kept + "/\\..* > " << true;
    }
    void aRestoreCutOffAtItsFirstKeepKeepsAllItReplaces() {
        QFETCH(QString, call);
        QFETCH(bool, otherVolume);
        const auto restore = [otherVolume](const Home& h) {
            FailingFileOps ops;
            ops.otherVolume = otherVolume;
            RestoreCopy run(ops, h.program, h.backups, Started);
            return run.restoreTeam("Eagles").reason.toUtf8();
        };
        // What the restore run whole keeps.
        Home whole;
        makeMostlyUnchanged(whole);
        const auto replaced = replacedBy(whole, "Eagles");
        QCOMPARE(replaced.size(), 15);
        QCOMPARE(restore(whole), QByteArray());
        QCOMPARE(snapshot(whole.safety() + "/Eagles"), replaced);

        Home h;
        makeMostlyUnchanged(h);
        const auto restored = teamRestored(h, "Eagles");
        QVERIFY(restored.contains(" 10.dah"));
        const TracedRun run =
            traceRun([&] { return restore(h); }, TraceRules{.killAtCall = QRegularExpression(call)});
        if (run.outcome == TracedRun::Outcome::Unavailable) QSKIP("no process may trace its child here");
        QCOMPARE(run.outcome, TracedRun::Outcome::Killed);
        qInfo("killed at %s", qPrintable(run.killedAt));

        const QStringList told = TeamChanges::settleAll(h.program, SystemFileOps::instance());
        QCOMPARE(told, QStringList{"Restoring Eagles from a backup has now been finished. The files it "
                                   "replaced are kept in " +
                                   h.safety() + "/Eagles."});
        QCOMPARE(snapshot(h.program + "/Eagles"), restored);
        QCOMPARE(snapshot(h.safety() + "/Eagles"), replaced);
        QVERIFY(keptApart(h.safety() + "/Eagles", h.program + "/Eagles"));
        QCOMPARE(treeOf(h.program + "/BACKUP").filter(QRegularExpression("^\\.|staging")), QStringList());
        QCOMPARE(TeamChanges::settleAll(h.program, SystemFileOps::instance()), QStringList());
    }

    // The team's files of the set's names in other letter case are kept and go: the new
    // file takes the lower-case name, which a load opens.
    void filesInCapitalsAreKeptAndGo() {
        Home h;
        TeamFixture::writeFile(h.program + "/Eagles/ADMIN.DAH", "old ADMIN.DAH");
        QVERIFY(QFile::rename(h.program + "/Eagles/stats.dah", h.program + "/Eagles/Stats.dah"));
        const auto after = teamRestored(h, "Eagles");
        const auto replaced = replacedBy(h, "Eagles");
        QVERIFY(replaced.contains("ADMIN.DAH") && replaced.contains("Stats.dah"));
        SystemFileOps ops;
        {
            RestoreCopy run(ops, h.program, h.backups, Started);
            QCOMPARE(run.restoreTeam("Eagles").kind, RestoreCopy::Outcome::Restored);
        }
        QCOMPARE(snapshot(h.program + "/Eagles"), after);
        QCOMPARE(snapshot(h.safety() + "/Eagles"), replaced);
    }

    // A folder in the place of a team file (which no load can read) is moved to the safety
    // folder whole, and comes back when the restore fails.
    void aFolderInAFilesPlaceGoesAside() {
        Home h;
        QVERIFY(QFile::remove(h.program + "/Eagles/stats.dah"));
        QVERIFY(QDir().mkpath(h.program + "/Eagles/stats.dah/inside"));
        TeamFixture::writeFile(h.program + "/Eagles/stats.dah/inside/note.txt", "note");
        const auto before = snapshot(h.program);
        auto after = teamRestored(h, "Eagles");
        for (const char* inFolder : {"stats.dah/", "stats.dah/inside/", "stats.dah/inside/note.txt"})
            after.remove(inFolder);
        {
            FailingFileOps ops;
            ops.failMove(8); // the last file's rename, after the folder's
            RestoreCopy run(ops, h.program, h.backups, Started);
            QCOMPARE(run.restoreTeam("Eagles").kind, RestoreCopy::Outcome::NotRestored);
        }
        QCOMPARE(snapshot(h.program), before);
        SystemFileOps ops;
        {
            RestoreCopy run(ops, h.program, h.backups, Started);
            QCOMPARE(run.restoreTeam("Eagles").kind, RestoreCopy::Outcome::Restored);
        }
        QCOMPARE(snapshot(h.program + "/Eagles"), after);
        QCOMPARE(h.read("program/BACKUP/restore-" + Stamp + "/Eagles/stats.dah/inside/note.txt"),
                 QByteArray("note"));
    }

    // A restore that cannot write its record (a full disk) names the folder it could not
    // write in, not the hidden record, and changes nothing.
    void aRestoreWithoutRoomForItsRecordNamesTheFolder() {
        Home h;
        QVERIFY(QDir().mkpath(h.program + "/BACKUP"));
        const auto before = snapshot(h.program);
        RestoreCopy::Outcome o;
        withFileSizeLimit(16, [&] {
            RestoreCopy run(SystemFileOps::instance(), h.program, h.backups, Started);
            o = run.restoreTeam("Eagles");
        });
        QCOMPARE(o.kind, RestoreCopy::Outcome::NotRestored);
        QCOMPARE(o.reason,
                 "the record of the change could not be written in " + h.program + "/BACKUP: File too large");
        QCOMPARE(snapshot(h.program), before);
    }

    void readsTheProgramFolder_data() {
        QTest::addColumn<QString>("source");
        QTest::addColumn<bool>("refused");
        QTest::newRow("the program folder") << "program" << true;
        QTest::newRow("with a trailing slash") << "program/" << true;
        QTest::newRow("a link to it") << "link" << true;
        QTest::newRow("a team read through a link") << "linkedTeams" << true;
        QTest::newRow("a backup folder") << "Backups" << false;
        QTest::newRow("the safety folder") << "program/BACKUP" << false;
    }
    void readsTheProgramFolder() {
        QFETCH(QString, source);
        QFETCH(bool, refused);
        Home h;
        QFile::link(h.program, h.file("link"));
        QDir().mkpath(h.file("linkedTeams"));
        QFile::link(h.program + "/Eagles", h.file("linkedTeams/Eagles"));
        QDir().mkpath(h.program + "/BACKUP");
        QCOMPARE(RestoreCopy::readsProgramFolder(h.file(source), h.program, {"Hawks", "Eagles"}), refused);
    }
};

QTEST_GUILESS_MAIN(TestRestoreCopy)
#include "tst_restorecopy.moc"
