// A change over several files through a journal: old or new as a whole after a kill at
// any call, finished or undone at the next start, and told; a journal that is damaged,
// or that names files its change never names, or whose files were changed since, does
// nothing and is set aside.
#include "DamagedBytes.h"
#include "FailingFileOps.h"
#include "FolderSnapshot.h"
#include "TeamFixture.h"
#include "TracedCalls.h"
#include "common/FileJournal.h"
#include "common/SealedText.h"
#include "common/TeamJournals.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A program folder with a team folder "Eagles" and its BACKUP folder, where a restore of
// Eagles keeps its journal, its staged copies (staging-1) and the files it replaces
// (restore-1).
struct Folders {
    QTemporaryDir dir;
    QString program = dir.path();
    QString team = program + QStringLiteral("/Eagles");
    QString backup = program + QStringLiteral("/BACKUP");
    QString kept = backup + QStringLiteral("/restore-1/Eagles");
    QString staged = backup + QStringLiteral("/staging-1/Eagles");
    QString journal = backup + QStringLiteral("/.restore-1-1.journal");

    Folders() {
        QDir().mkpath(team);
        QDir().mkpath(backup);
    }
    QString inTeam(const QString& name) const { return team + u'/' + name; }
};

using Op = FileJournal::Op;
using Id = FileIdentity;

Id idOf(const QString& path) {
    return Id::of(path, false);
}

// The change the tests make: two files of the team replaced by new ones (the old bytes
// kept in the restore folder first), a new file added, a lineup file removed (kept
// first).
FileJournal replacement(const Folders& f) {
    FileJournal j(FileJournal::Kind::Restore, f.journal, QStringLiteral("Replacing the Eagles' files"));
    j.team = QStringLiteral("Eagles");
    j.staging = QStringLiteral("staging-1");
    j.safety = QStringLiteral("restore-1");
    j.temporaries = {f.staged + QStringLiteral("/admin.dah"), f.staged + QStringLiteral("/stats.dah"),
                     f.staged + QStringLiteral("/fields.dah"), f.staged,
                     f.backup + QStringLiteral("/staging-1")};
    return j;
}

// The steps, once the new files are there: each names what it moves and what it replaces.
void addSteps(FileJournal& j, const Folders& f) {
    const auto keep = [&f](const QString& name) {
        return FileJournal::Step{Op::Keep, f.inTeam(name),       f.kept + u'/' + name,
                                 false,    idOf(f.inTeam(name)), {}};
    };
    const auto put = [&f](const QString& name) {
        return FileJournal::Step{Op::Rename, f.staged + u'/' + name,       f.inTeam(name),
                                 false,      idOf(f.staged + u'/' + name), idOf(f.inTeam(name))};
    };
    j.steps = {{Op::MakeFolder, QString(), f.backup + QStringLiteral("/restore-1")},
               {Op::MakeFolder, QString(), f.kept},
               keep(QStringLiteral("admin.dah")),
               keep(QStringLiteral("stats.dah")),
               keep(QStringLiteral(" 7.dah")),
               put(QStringLiteral("admin.dah")),
               put(QStringLiteral("stats.dah")),
               put(QStringLiteral("fields.dah")),
               {Op::Remove,
                QString(),
                f.inTeam(QStringLiteral(" 7.dah")),
                false,
                {},
                idOf(f.inTeam(QStringLiteral(" 7.dah")))}};
}

void writeOld(const Folders& f) {
    TeamFixture::writeFile(f.inTeam(QStringLiteral("admin.dah")), "old admin");
    TeamFixture::writeFile(f.inTeam(QStringLiteral("stats.dah")), "old stats");
    TeamFixture::writeFile(f.inTeam(QStringLiteral(" 7.dah")), "old lineup");
    TeamFixture::writeFile(f.inTeam(QStringLiteral("schedule.dah")), "untouched");
}

void writeNew(const Folders& f) {
    QDir().mkpath(f.staged);
    TeamFixture::writeFile(f.staged + QStringLiteral("/admin.dah"), "new admin");
    TeamFixture::writeFile(f.staged + QStringLiteral("/stats.dah"), "new stats");
    TeamFixture::writeFile(f.staged + QStringLiteral("/fields.dah"), "new fields");
}

// The team folder as the change leaves it, and as it was.
QMap<QString, QByteArray> teamAfter() {
    return {{QStringLiteral("admin.dah"), "new admin"},
            {QStringLiteral("stats.dah"), "new stats"},
            {QStringLiteral("fields.dah"), "new fields"},
            {QStringLiteral("schedule.dah"), "untouched"}};
}
QMap<QString, QByteArray> teamBefore() {
    return {{QStringLiteral("admin.dah"), "old admin"},
            {QStringLiteral("stats.dah"), "old stats"},
            {QStringLiteral(" 7.dah"), "old lineup"},
            {QStringLiteral("schedule.dah"), "untouched"}};
}

// The change up to its commit: begun, its new files written, committed.
bool beginAndCommit(FileJournal& j, const Folders& f) {
    if (!j.begin()) return false;
    writeNew(f);
    addSteps(j, f);
    return bool(j.commit());
}

// The whole change as the program makes it.
QByteArray makeChange(const Folders& f) {
    FileJournal j = replacement(f);
    if (FileResult r = j.begin(); !r) return r.error.toUtf8();
    writeNew(f);
    addSteps(j, f);
    if (FileResult r = j.commit(); !r) return r.error.toUtf8();
    const FileJournal::Outcome outcome = j.carryOut(SystemFileOps::instance());
    if (!outcome.whole()) return outcome.failure.toUtf8();
    j.dropTemporaries(SystemFileOps::instance());
    if (FileResult r = j.end(SystemFileOps::instance()); !r) return r.error.toUtf8();
    return "done";
}

// The files of BACKUP but the journal and what set it aside.
QStringList setAsideIn(const QString& folder) {
    return QDir(folder).entryList({QStringLiteral("*.set-aside*")},
                                  QDir::Files | QDir::Hidden | QDir::System);
}

} // namespace

class TestFileJournal : public QObject {
    Q_OBJECT
private slots:
    // The change killed at each call that changes the files, then settled as the next start
    // does: the team is old or new as a whole, every old byte is in the team or kept, nothing
    // of the change is left behind, and the coach reads what happened.
    void aKillAtAnyCallLeavesTheTeamOldOrNew() {
        int cuts = 0;
        for (int n = 1;; ++n) {
            Folders f;
            writeOld(f);
            const TracedRun run = traceRun([&f] { return makeChange(f); }, TraceRules{.killAtChange = n});
            if (run.outcome == TracedRun::Outcome::Unavailable) QSKIP("no process may trace its child here");
            if (run.outcome == TracedRun::Outcome::Ended) {
                QCOMPARE(run.output, QByteArray("done"));
                QVERIFY(n > 10);
                break;
            }
            ++cuts;
            const QStringList told = TeamJournals::settleAll(f.program, SystemFileOps::instance());
            const QMap<QString, QByteArray> team = snapshot(f.team);
            QVERIFY2(team == teamBefore() || team == teamAfter(),
                     qPrintable(QStringList(team.keys()).join(u',')));
            QVERIFY(!QFileInfo::exists(f.staged));
            QVERIFY(setAsideIn(f.backup).isEmpty());
            if (team == teamAfter()) {
                QCOMPARE(TeamFixture::readFile(f.kept + QStringLiteral("/admin.dah")),
                         QByteArray("old admin"));
                QCOMPARE(TeamFixture::readFile(f.kept + QStringLiteral("/stats.dah")),
                         QByteArray("old stats"));
                QCOMPARE(TeamFixture::readFile(f.kept + QStringLiteral("/ 7.dah")), QByteArray("old lineup"));
            }
            // A kill before the journal took its name, or after it was removed, leaves
            // nothing to tell.
            if (told.isEmpty()) continue;
            QCOMPARE(told.size(), 1);
            QVERIFY2(told[0].startsWith(QStringLiteral("Replacing the Eagles' files was cut off")),
                     qPrintable(told[0]));
            if (team == teamAfter())
                QVERIFY2(
                    told[0].contains(QStringLiteral("finished")) &&
                        told[0].endsWith(QStringLiteral("The files it replaced are kept in %1.").arg(f.kept)),
                    qPrintable(told[0]));
            else
                QVERIFY2(told[0].contains(QStringLiteral("everything is as it was")), qPrintable(told[0]));
            QVERIFY(TeamJournals::settleAll(f.program, SystemFileOps::instance()).isEmpty());
        }
        qInfo("%d kill points", cuts);
        QVERIFY(cuts > 10);
    }

    // Steps found done are passed over, so a change can be finished any number of times.
    void finishingTwiceChangesNothingMore() {
        Folders f;
        writeOld(f);
        FileJournal j = replacement(f);
        QVERIFY(beginAndCommit(j, f));
        QVERIFY(j.carryOut(SystemFileOps::instance()).whole());
        QCOMPARE(j.conflict(), QString());
        const FileJournal::Outcome again = j.carryOut(SystemFileOps::instance());
        QVERIFY2(again.whole(), qPrintable(again.failure));
        QCOMPARE(again.done, j.steps.size());
        j.dropTemporaries(SystemFileOps::instance());
        QVERIFY(j.end(SystemFileOps::instance()));
        QCOMPARE(snapshot(f.team), teamAfter());
    }

    // A step that fails stops the run; the journal stays with the steps left to run, so
    // that what ran is never taken for undone later, and the next start finishes it.
    void aFailedStepKeepsTheStepsLeft() {
        Folders f;
        writeOld(f);
        FileJournal j = replacement(f);
        QVERIFY(beginAndCommit(j, f));
        FailingFileOps ops;
        ops.failMove(2); // stats.dah's rename
        const FileJournal::Settled settled = FileJournal::settle(f.journal, FileJournal::Kind::Restore, ops);
        QCOMPARE(settled.how, FileJournal::Settled::How::Waiting);
        QCOMPARE(settled.told,
                 QStringLiteral("Replacing the Eagles' files was cut off, and it could not be "
                                "finished now: stats.dah could not be replaced (%1). It will be "
                                "tried again at the next start.")
                     .arg(IoErrorReason));
        QString why;
        const std::optional<FileJournal> left =
            FileJournal::read(f.journal, FileJournal::Kind::Restore, &why);
        QVERIFY2(left, qPrintable(why));
        QCOMPARE(left->steps, j.steps.mid(6));
        QCOMPARE(TeamFixture::readFile(f.inTeam(QStringLiteral("stats.dah"))), QByteArray("old stats"));
        // The file that took its new name is changed again: the journal no longer names it.
        TeamFixture::writeFile(f.inTeam(QStringLiteral("admin.dah")), "saved since");
        const QStringList later = TeamJournals::settleAll(f.program, SystemFileOps::instance());
        QCOMPARE(later.size(), 1);
        QVERIFY2(later[0].contains(QStringLiteral("it has now been finished")), qPrintable(later[0]));
        QMap<QString, QByteArray> after = teamAfter();
        after[QStringLiteral("admin.dah")] = "saved since";
        QCOMPARE(snapshot(f.team), after);
    }

    // Paths are kept relative to the journal: a program folder moved as a whole (a home
    // folder renamed) still settles where it now is.
    void aMovedProgramFolderSettles() {
        Folders f;
        writeOld(f);
        FileJournal j = replacement(f);
        QVERIFY(beginAndCommit(j, f));
        const QString moved = f.program + QStringLiteral("-moved");
        QVERIFY(QDir().rename(f.program, moved));
        const QStringList told = TeamJournals::settleAll(moved, SystemFileOps::instance());
        QCOMPARE(told.size(), 1);
        QCOMPARE(snapshot(moved + QStringLiteral("/Eagles")), teamAfter());
        QVERIFY(QDir().rename(moved, f.program));
    }

    // What the journal keeps comes back as it was written: texts and names with quotes,
    // backslashes and letters past ASCII, identities of every kind.
    void aJournalReadsBackAsWritten() {
        Folders f;
        const QString team = f.program + QStringLiteral("/Köln \"Sharks\"");
        FileJournal j(FileJournal::Kind::Restore, f.journal,
                      QStringLiteral("Restoring \"Köln\" from C:\\Backups \u2014 été"));
        j.team = QStringLiteral("Köln \"Sharks\"");
        j.staging = QStringLiteral("staging-20260315-103000-2");
        j.safety = QStringLiteral("restore-20260315-103000-2");
        const QString staged = f.backup + u'/' + j.staging + u'/' + j.team;
        const QString kept = f.backup + u'/' + j.safety + u'/' + j.team;
        j.temporaries = {staged + QStringLiteral("/a \"quoted\" name.dah"), staged, team};
        Id bytes{Id::Kind::File, 0, 9, 0, QByteArray(32, '\x5a')};
        j.steps = {{Op::MakeFolder, QString(), kept},
                   {Op::Keep,
                    team + QStringLiteral("/ 7.dah"),
                    kept + QStringLiteral("/ 7.dah"),
                    false,
                    {Id::Kind::Link, 12, 40, 0, {}},
                    {}},
                   {Op::Rename, staged + QStringLiteral("/back\\slash.dah"),
                    team + QStringLiteral("/Back\\Slash.DAH"), false, bytes, Id::missing()},
                   {Op::Rename,
                    team + QStringLiteral("/x.dah"),
                    kept + QStringLiteral("/x.dah"),
                    false,
                    {Id::Kind::Folder, 77, 0, 0, {}},
                    Id::missing()},
                   {Op::Remove,
                    QString(),
                    team + QStringLiteral("/ΩΩ.dah"),
                    false,
                    {},
                    {Id::Kind::File, 5, 6, -7, {}}}};
        for (bool committed : {false, true}) {
            QVERIFY(committed ? j.commit() : j.begin());
            QString why;
            const std::optional<FileJournal> back =
                FileJournal::read(f.journal, FileJournal::Kind::Restore, &why);
            QVERIFY2(back, qPrintable(why));
            QCOMPARE(back->what(), j.what());
            QCOMPARE(back->committed(), committed);
            QCOMPARE(back->team, j.team);
            QCOMPARE(back->staging, j.staging);
            QCOMPARE(back->safety, j.safety);
            QCOMPARE(back->temporaries, j.temporaries);
            QCOMPARE(back->steps, j.steps);
            QCOMPARE(back->bytes(), j.bytes());
        }
        // Read as a journal of another kind, it is none.
        QString why;
        QVERIFY(!FileJournal::read(f.journal, FileJournal::Kind::Delete, &why));
    }

    // What a name holds is told by its inode, size and time, or by its bytes: a file
    // written again under the name is another file, a link or a folder is not a file.
    void identitiesTellFilesApart() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("stats.dah"));
        TeamFixture::writeFile(path, "abc");
        const Id byInode = Id::of(path, false), byBytes = Id::of(path, true);
        QVERIFY(byInode.isAt(path) && byBytes.isAt(path));
        QCOMPARE(Id::fromText(byInode.text()), std::optional<Id>(byInode));
        QCOMPARE(Id::fromText(byBytes.text()), std::optional<Id>(byBytes));
        // The same name and bytes, written anew: another inode, the same bytes.
        QVERIFY(QFile::rename(path, path + QStringLiteral(".old")));
        TeamFixture::writeFile(path, "abc");
        QVERIFY(!byInode.isAt(path));
        QVERIFY(byBytes.isAt(path));
        TeamFixture::writeFile(path, "abd"); // same size, other bytes
        QVERIFY(!byBytes.isAt(path));
        QVERIFY(QFile::remove(path));
        QVERIFY(!byBytes.isAt(path) && Id::missing().isAt(path));
        QVERIFY(QFile::link(path + QStringLiteral(".old"), path));
        QVERIFY(!byInode.isAt(path) && !byBytes.isAt(path));
        QCOMPARE(Id::of(path, false).kind, Id::Kind::Link);
        QVERIFY(QFile::remove(path));
        QVERIFY(QDir().mkdir(path));
        QCOMPARE(Id::of(path, true).kind, Id::Kind::Folder);
        QVERIFY(Id{}.isAt(path)); // unchecked
        for (const char* bad : {"", "file:1:2", "file:-1:2:3", "bytes:3:zz", "folder:x", "link:1", "what:1"})
            QVERIFY2(!Id::fromText(QString::fromLatin1(bad)), bad);
    }

    // On a volume without hard links a kept file is a copy of its bytes, and a kept link a
    // link to the same place: what a link names is never copied in (a private file of the
    // home folder would land among the team's kept files).
    void aKeepWithoutHardLinksNeverFollowsALink() {
        QTemporaryDir dir;
        TeamFixture::writeFile(dir.filePath(QStringLiteral("secret.txt")), "private");
        TeamFixture::writeFile(dir.filePath(QStringLiteral("admin.dah")), "old admin");
        QVERIFY(QFile::link(dir.filePath(QStringLiteral("secret.txt")),
                            dir.filePath(QStringLiteral("stats.dah"))));
        FailingFileOps ops;
        ops.noHardLinks = true;
        QVERIFY(ops.keep(dir.filePath(QStringLiteral("admin.dah")),
                         dir.filePath(QStringLiteral("kept-admin.dah"))));
        QVERIFY(ops.keep(dir.filePath(QStringLiteral("stats.dah")),
                         dir.filePath(QStringLiteral("kept-stats.dah"))));
        const QFileInfo admin(dir.filePath(QStringLiteral("kept-admin.dah")));
        QVERIFY(!admin.isSymLink());
        QCOMPARE(TeamFixture::readFile(admin.filePath()), QByteArray("old admin"));
        const QFileInfo stats(dir.filePath(QStringLiteral("kept-stats.dah")));
        QVERIFY(stats.isSymLink());
        QCOMPARE(stats.symLinkTarget(), dir.filePath(QStringLiteral("secret.txt")));
        // The journal's identity of the link is the kept link's too.
        const Id link = Id::of(dir.filePath(QStringLiteral("stats.dah")), true);
        QCOMPARE(link.kind, Id::Kind::Link);
        QVERIFY(link.isAt(stats.filePath()));
    }

    // A committed journal whose names hold what the change neither found nor made (the
    // coach saved, restored or made the team anew since) is not carried out: nothing of it
    // is done, the coach reads which file changed, and the journal is set aside.
    void aFileChangedSinceStopsTheJournal_data() {
        QTest::addColumn<QString>("changed");
        QTest::addColumn<QString>("named");
        QTest::newRow("a team file replaced") << "Eagles/admin.dah"
                                              << "admin.dah was changed since";
        QTest::newRow("a new file replaced") << "BACKUP/staging-1/Eagles/stats.dah"
                                             << "the new stats.dah was changed since";
        QTest::newRow("a file to be removed replaced") << "Eagles/ 7.dah"
                                                       << "\" 7.dah\" was changed since";
    }
    void aFileChangedSinceStopsTheJournal() {
        QFETCH(QString, changed);
        QFETCH(QString, named);
        Folders f;
        writeOld(f);
        FileJournal j = replacement(f);
        QVERIFY(beginAndCommit(j, f));
        const QString path = f.program + u'/' + changed;
        QVERIFY(QFile::rename(path, path + QStringLiteral("~")));
        TeamFixture::writeFile(path, "written since");
        QVERIFY(QFile::remove(path + QStringLiteral("~")));
        const QMap<QString, QByteArray> team = snapshot(f.team);
        const QMap<QString, QByteArray> staged = snapshot(f.staged);
        const QStringList told = TeamJournals::settleAll(f.program, SystemFileOps::instance());
        QCOMPARE(told, QStringList{QStringLiteral("Replacing the Eagles' files was cut off, and it cannot be "
                                                  "finished: %1. Nothing more was done, and its note was set "
                                                  "aside.")
                                       .arg(named)});
        QCOMPARE(snapshot(f.team), team);
        QCOMPARE(snapshot(f.staged), staged);
        QVERIFY(!isThere(f.journal));
        QCOMPARE(setAsideIn(f.backup),
                 QStringList{QFileInfo(f.journal).fileName() + QStringLiteral(".set-aside")});
        QVERIFY(TeamJournals::settleAll(f.program, SystemFileOps::instance()).isEmpty());
    }

    // A journal cut short at any length, or with any one byte changed, is not one the
    // program wrote: nothing is done, the coach reads why, and it is set aside.
    void aDamagedJournalDoesNothing() {
        Folders f;
        writeOld(f);
        FileJournal j = replacement(f);
        QVERIFY(beginAndCommit(j, f));
        const QByteArray whole = TeamFixture::readFile(f.journal);
        const QMap<QString, QByteArray> before = snapshot(f.program);
        const QString aside =
            QStringLiteral("BACKUP/") + QFileInfo(f.journal).fileName() + QStringLiteral(".set-aside");
        QMap<QString, QByteArray> expected = before;
        expected.remove(QStringLiteral("BACKUP/.restore-1-1.journal"));
        const DamageRun run = tryDamaged(whole, [&](const QByteArray& bytes) {
            TeamFixture::writeFile(f.journal, bytes);
            const QStringList told = TeamJournals::settleAll(f.program, SystemFileOps::instance());
            QMap<QString, QByteArray> after = snapshot(f.program);
            const bool setAside =
                after.value(aside) == bytes && !after.contains(QStringLiteral("BACKUP/.restore-1-1.journal"));
            after.remove(aside);
            QFile::remove(f.program + u'/' + aside);
            if (!setAside || after != expected || told.size() != 1 ||
                !told[0].startsWith(QStringLiteral("A restore was cut off, but its note in")))
                return told.join(u'|');
            return QString();
        });
        QVERIFY2(run.failure.isEmpty(), qPrintable(run.failure));
        qInfo("%d damaged journals", run.tried());
    }
};

QTEST_GUILESS_MAIN(TestFileJournal)
#include "tst_filejournal.moc"
