// A change over several files through a journal: old or new as a whole after a kill at
// any call, finished or undone at the next start, and told.
#include "FailingFileOps.h"
#include "FolderSnapshot.h"
#include "TeamFixture.h"
#include "TracedCalls.h"
#include "common/FileJournal.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A team folder "Eagles" and a folder "BACKUP" beside it, in a program folder of its own.
struct Folders {
    QTemporaryDir dir;
    QString program = dir.path();
    QString team = program + QStringLiteral("/Eagles");
    QString kept = program + QStringLiteral("/BACKUP/restore-1");
    QString staged = program + QStringLiteral("/BACKUP/staging-1");
    QString journal = team + QStringLiteral("/.change.journal");

    Folders() { QDir().mkpath(team); }
    QString inTeam(const QString& name) const { return team + u'/' + name; }
};

// The change the tests make: two files of the team replaced by new ones (the old bytes
// kept in the restore folder first), a lineup file removed, a new file added.
FileJournal replacement(const Folders& f) {
    FileJournal j(f.journal, QStringLiteral("Replacing the Eagles' files"));
    j.afterwards = QStringLiteral("The earlier files are in restore-1.");
    j.temporaries = {f.staged + QStringLiteral("/admin.dah"), f.staged + QStringLiteral("/stats.dah"),
                     f.staged + QStringLiteral("/fields.dah"), f.staged};
    using Op = FileJournal::Op;
    j.steps = {{Op::MakeFolder, QString(), f.kept},
               {Op::Keep, f.inTeam(QStringLiteral("admin.dah")), f.kept + QStringLiteral("/admin.dah")},
               {Op::Keep, f.inTeam(QStringLiteral("stats.dah")), f.kept + QStringLiteral("/stats.dah")},
               {Op::Rename, f.staged + QStringLiteral("/admin.dah"), f.inTeam(QStringLiteral("admin.dah"))},
               {Op::Rename, f.staged + QStringLiteral("/stats.dah"), f.inTeam(QStringLiteral("stats.dah"))},
               {Op::Rename, f.staged + QStringLiteral("/fields.dah"), f.inTeam(QStringLiteral("fields.dah"))},
               {Op::Remove, QString(), f.inTeam(QStringLiteral(" 7.dah")), true}};
    return j;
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

// The team folder as the change leaves it, without the journal.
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

// The change up to its commit: begun, its new files written, committed; false when a
// write of the journal failed.
bool beginAndCommit(FileJournal& j, const Folders& f) {
    if (!j.begin()) return false;
    writeNew(f);
    return bool(j.commit());
}

// The whole change as the program makes it.
QByteArray makeChange(const Folders& f) {
    FileJournal j = replacement(f);
    if (FileResult r = j.begin(); !r) return r.error.toUtf8();
    writeNew(f);
    if (FileResult r = j.commit(); !r) return r.error.toUtf8();
    const FileJournal::Outcome outcome = j.carryOut(SystemFileOps::instance());
    if (!outcome.whole()) return outcome.failure.toUtf8();
    j.dropTemporaries(SystemFileOps::instance());
    if (FileResult r = j.end(SystemFileOps::instance()); !r) return r.error.toUtf8();
    return "done";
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
            const QStringList told = FileJournal::settleAll(f.program, SystemFileOps::instance());
            const QMap<QString, QByteArray> team = snapshot(f.team);
            QVERIFY2(team == teamBefore() || team == teamAfter(),
                     qPrintable(QStringList(team.keys()).join(u',')));
            QVERIFY(!QFileInfo::exists(f.staged));
            if (team == teamAfter()) {
                QCOMPARE(TeamFixture::readFile(f.kept + QStringLiteral("/admin.dah")),
                         QByteArray("old admin"));
                QCOMPARE(TeamFixture::readFile(f.kept + QStringLiteral("/stats.dah")),
                         QByteArray("old stats"));
            }
            // A kill before the journal took its name, or after it was removed, leaves
            // nothing to tell.
            if (told.isEmpty()) continue;
            QCOMPARE(told.size(), 1);
            QVERIFY2(told[0].startsWith(QStringLiteral("Replacing the Eagles' files was cut off")),
                     qPrintable(told[0]));
            if (team == teamAfter())
                QVERIFY2(told[0].contains(QStringLiteral("finished")) &&
                             told[0].endsWith(QStringLiteral("The earlier files are in restore-1.")),
                         qPrintable(told[0]));
            else
                QVERIFY2(told[0].contains(QStringLiteral("everything is as it was")), qPrintable(told[0]));
            QVERIFY(FileJournal::settleAll(f.program, SystemFileOps::instance()).isEmpty());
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
        const FileJournal::Outcome again = j.carryOut(SystemFileOps::instance());
        QVERIFY2(again.whole(), qPrintable(again.failure));
        QCOMPARE(again.done, j.steps.size());
        j.dropTemporaries(SystemFileOps::instance());
        QVERIFY(j.end(SystemFileOps::instance()));
        QCOMPARE(snapshot(f.team), teamAfter());
    }

    // A step that may fail (a lineup file that is a folder) is passed over and named; the
    // others run.
    void aStepThatMayFailIsNamed() {
        Folders f;
        writeOld(f);
        QFile::remove(f.inTeam(QStringLiteral(" 7.dah")));
        QDir().mkdir(f.inTeam(QStringLiteral(" 7.dah")));
        FileJournal j = replacement(f);
        QVERIFY(beginAndCommit(j, f));
        const QString told = FileJournal::settle(f.journal, SystemFileOps::instance());
        QVERIFY2(told.contains(QStringLiteral("finished")), qPrintable(told));
        QVERIFY2(told.contains(QStringLiteral("Left as it was: ")), qPrintable(told));
        QVERIFY2(told.contains(QStringLiteral(" 7.dah is a folder")), qPrintable(told));
        QVERIFY(QFileInfo(f.inTeam(QStringLiteral(" 7.dah"))).isDir());
        QCOMPARE(TeamFixture::readFile(f.inTeam(QStringLiteral("admin.dah"))), QByteArray("new admin"));
        QVERIFY(!QFileInfo::exists(f.journal));
    }

    // A step that fails stops the run; the journal stays for the next start, which says so.
    void aFailedStepKeepsTheJournal() {
        Folders f;
        writeOld(f);
        FileJournal j = replacement(f);
        QVERIFY(beginAndCommit(j, f));
        FailingFileOps ops;
        ops.failMove(2); // stats.dah's rename
        const QString told = FileJournal::settle(f.journal, ops);
        QVERIFY2(told.contains(QStringLiteral("could not be finished now")), qPrintable(told));
        QVERIFY2(told.contains(IoErrorReason), qPrintable(told));
        QVERIFY(QFileInfo::exists(f.journal));
        QCOMPARE(TeamFixture::readFile(f.inTeam(QStringLiteral("stats.dah"))), QByteArray("old stats"));
        // The next start finishes it.
        const QString later = FileJournal::settle(f.journal, SystemFileOps::instance());
        QVERIFY2(later.contains(QStringLiteral("finished")), qPrintable(later));
        QCOMPARE(snapshot(f.team), teamAfter());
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
        const QStringList told = FileJournal::settleAll(moved, SystemFileOps::instance());
        QCOMPARE(told.size(), 1);
        QCOMPARE(snapshot(moved + QStringLiteral("/Eagles")), teamAfter());
        QVERIFY(QDir().rename(moved, f.program));
    }

    // What the journal keeps comes back as it was written: texts and names with quotes,
    // backslashes, control characters and letters past ASCII, paths in its folder, beside
    // it and elsewhere.
    void aJournalReadsBackAsWritten() {
        Folders f;
        FileJournal j(f.journal, QStringLiteral("Restoring \"Łódź\" from C:\\Backups\n\tnow"));
        j.afterwards = QStringLiteral("Kept in \u00e9t\u00e9 \u2014 \"here\".");
        j.temporaries = {f.inTeam(QStringLiteral("a \"quoted\" name.dah")), f.staged,
                         f.program + QStringLiteral("-elsewhere/x")};
        using Op = FileJournal::Op;
        j.steps = {{Op::MakeFolder, QString(), f.kept},
                   {Op::Keep, f.inTeam(QStringLiteral(" 7.dah")), f.kept + QStringLiteral("/ 7.dah")},
                   {Op::Rename, f.staged + QStringLiteral("/back\\slash.dah"),
                    f.inTeam(QStringLiteral("back\\slash.dah"))},
                   {Op::Remove, QString(), f.inTeam(QStringLiteral("ΩΩ.dah")), true}};
        for (bool committed : {false, true}) {
            QVERIFY(committed ? j.commit() : j.begin());
            QString why;
            const std::optional<FileJournal> back = FileJournal::read(f.journal, &why);
            QVERIFY2(back, qPrintable(why));
            QCOMPARE(back->what(), j.what());
            QCOMPARE(back->afterwards, j.afterwards);
            QCOMPARE(back->committed(), committed);
            QCOMPARE(back->temporaries, j.temporaries);
            QCOMPARE(back->steps, j.steps);
        }
    }

    // Something that is not a journal of ours is named and left as it is.
    void anUnreadableJournalIsNamedAndLeft() {
        Folders f;
        TeamFixture::writeFile(f.journal, "not a journal");
        const QStringList told = FileJournal::settleAll(f.program, SystemFileOps::instance());
        QCOMPARE(told.size(), 1);
        QVERIFY2(told[0].contains(QStringLiteral("could not be read")), qPrintable(told[0]));
        QCOMPARE(TeamFixture::readFile(f.journal), QByteArray("not a journal"));
    }
};

QTEST_GUILESS_MAIN(TestFileJournal)
#include "tst_filejournal.moc"
