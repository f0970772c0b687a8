// A backup cut off: its folder says that its set is unfinished; the program folder's
// record of the run lets the next start finish it where it finds the folder, keep it while the folder is away
// or another one stands in its place, and name every team of the run that was not backed up; a new backup
// into the folder takes its place. Nothing the coach reads names a hidden file.
#include "BackupFixture.h"
#include "FailingFileOps.h"
#include "FolderSnapshot.h"
#include "TeamFixture.h"
#include "TracedCalls.h"
#include "backup/BackupCopy.h"
#include "backup/TeamList.h"
#include "common/BackupRecord.h"
#include "common/TeamJournals.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

using BackupFixture::EaglesCopied;

// A program folder with Eagles and Hawks, and earlier backups of both in Backups/.
struct Teams {
    QTemporaryDir dir;
    QString program = dir.filePath("program");
    QString backups = dir.filePath("Backups");
    QString journals = program + u'/' + TeamList::BackupFolder;

    Teams() {
        for (const QString& team : {QStringLiteral("Eagles"), QStringLiteral("Hawks")}) {
            BackupFixture::writeEagles(source(team));
            QDir().mkpath(target(team));
            for (const QString& f : EaglesCopied) {
                TeamFixture::writeFile(source(team) + f, team.toLatin1() + " new " + f.toLatin1());
                TeamFixture::writeFile(target(team) + u'/' + f, team.toLatin1() + " earlier " + f.toLatin1());
            }
        }
    }
    QString source(const QString& team) const { return program + u'/' + team + u'/'; }
    QString target(const QString& team) const { return backups + u'/' + team; }

    // Which set of `team` a folder of its files holds: "new", "earlier", or what is mixed.
    QString setIn(const QString& folder, const QString& team, const QStringList& names = EaglesCopied) const {
        int fresh = 0, old = 0;
        for (const QString& f : names) {
            const QByteArray bytes = TeamFixture::readFile(folder + u'/' + f);
            fresh += bytes == team.toLatin1() + " new " + f.toLatin1();
            old += bytes == team.toLatin1() + " earlier " + f.toLatin1();
        }
        if (fresh == names.size()) return QStringLiteral("new");
        if (old == names.size()) return QStringLiteral("earlier");
        return QStringLiteral("%1 new, %2 earlier of %3").arg(fresh).arg(old).arg(names.size());
    }

    // The run as the backup dialog makes it, of the teams named.
    QByteArray backUp(FileOps& ops, const QStringList& teams) const {
        BackupCopy::Run run(ops, journals);
        QList<BackupCopy::Planned> planned;
        for (const QString& t : teams)
            planned.append({source(t).chopped(1), target(t)});
        if (const BackupCopy::Result begun = run.begin(planned); !begun.ok) return begun.reason.toUtf8();
        for (qsizetype k = 0; k < teams.size(); ++k)
            if (const BackupCopy::Result r = run.copy(k); !r.ok) return r.reason.toUtf8();
        return "done";
    }
};

// What the coach reads names no hidden file: no ".part", ".old" or journal.
bool namesNoHiddenFile(const QStringList& told) {
    for (const QString& line : told)
        if (line.contains(QStringLiteral(".part")) || line.contains(QStringLiteral(".old")) ||
            line.contains(QStringLiteral(".journal")) || line.contains(QStringLiteral("/.")))
            return false;
    return true;
}

// Eagles' backup killed while its copies take their names: its folder holds some of each
// set, and the record and the folder's journal say so.
std::unique_ptr<Teams> cutOffMidRenames() {
    for (int n = 1;; ++n) {
        auto t = std::make_unique<Teams>();
        const TracedRun run = traceRun([&t] { return t->backUp(SystemFileOps::instance(), {"Eagles"}); },
                                       TraceRules{.killAtChange = n});
        if (run.outcome != TracedRun::Outcome::Killed) return nullptr;
        const QString set = t->setIn(t->target("Eagles"), "Eagles");
        if (set != QStringLiteral("new") && set != QStringLiteral("earlier")) return t;
    }
}

} // namespace

class TestBackupJournal : public QObject {
    Q_OBJECT

private slots:
    // The folder away at the next start (the stick not plugged in), then another folder at
    // its path (another stick), then the right one back: the start says which, keeps the
    // record until it finds the folder, and then finishes the backup there.
    void theStartWaitsForTheFolderItBackedUpTo() {
        const std::unique_ptr<Teams> t = cutOffMidRenames();
        if (!t) QSKIP("no process may trace its child here");
        const QString folder = t->target("Eagles");
        const QString away = t->dir.filePath("away");
        const QString shown = QDir::toNativeSeparators(folder);
        const QString later =
            QStringLiteral(" Puckbook finishes it at the next start that finds its folder there; "
                           "a new backup of Eagles into that folder takes its place.");
        QVERIFY(QDir().rename(folder, away));
        QStringList told = TeamJournals::settleAll(t->program, SystemFileOps::instance());
        QCOMPARE(told,
                 QStringList{"Backing up Eagles to " + shown +
                             " was cut off, and that folder cannot be reached now (is the stick or card "
                             "in?)." +
                             later});

        // Another stick, with a backup of its own, at the same path.
        QVERIFY(QDir().mkpath(folder));
        TeamFixture::writeFile(folder + "/admin.dah", "another stick's");
        const QMap<QString, QByteArray> other = snapshot(folder);
        told = TeamJournals::settleAll(t->program, SystemFileOps::instance());
        QCOMPARE(told,
                 QStringList{"Backing up Eagles to " + shown +
                             " was cut off, but that folder holds neither its unfinished copies nor the "
                             "finished ones: it is not the folder it was backing up to." +
                             later});
        QCOMPARE(snapshot(folder), other);

        QVERIFY(QDir(folder).removeRecursively());
        QVERIFY(QDir().rename(away, folder));
        told = TeamJournals::settleAll(t->program, SystemFileOps::instance());
        QCOMPARE(told,
                 QStringList{"Backing up Eagles to " + shown + " was cut off; it has now been finished."});
        QCOMPARE(t->setIn(folder, "Eagles"), QStringLiteral("new"));
        QCOMPARE(treeOf(folder), EaglesCopied);
        QVERIFY(TeamJournals::settleAll(t->program, SystemFileOps::instance()).isEmpty());
        QVERIFY(QDir(t->journals).entryList(QDir::Files | QDir::Hidden).isEmpty());
    }

    // A stick that never comes back is let go by a new backup of the team into that
    // folder: the start no longer waits for the old one.
    void aNewBackupIntoTheFolderTakesItsPlace() {
        const std::unique_ptr<Teams> t = cutOffMidRenames();
        if (!t) QSKIP("no process may trace its child here");
        const QString folder = t->target("Eagles");
        const QString away = t->dir.filePath("away/Eagles");
        QVERIFY(QDir().mkpath(t->dir.filePath("away")));
        QVERIFY(QDir().rename(folder, away));
        QCOMPARE(t->backUp(SystemFileOps::instance(), {"Eagles"}), QByteArray("done"));
        QCOMPARE(t->setIn(folder, "Eagles"), QStringLiteral("new"));
        QVERIFY(TeamJournals::settleAll(t->program, SystemFileOps::instance()).isEmpty());
        QVERIFY(QDir(t->journals).entryList(QDir::Files | QDir::Hidden).isEmpty());
    }

    // A backup of two teams killed at each call: at the next start each team's backup
    // holds its earlier set or its new one, whole, and every team whose backup is the
    // earlier one is named as not backed up (unless the run had not begun at all).
    void aRunOfTwoTeamsNamesEveryTeamNotBackedUp() {
        int cuts = 0, between = 0;
        for (int n = 1;; ++n) {
            Teams t;
            const TracedRun run = traceRun(
                [&t] {
                    return t.backUp(SystemFileOps::instance(), {"Eagles", "Hawks"});
                },
                TraceRules{.killAtChange = n});
            if (run.outcome == TracedRun::Outcome::Unavailable) QSKIP("no process may trace its child here");
            if (run.outcome == TracedRun::Outcome::Ended) {
                QCOMPARE(run.output, QByteArray("done"));
                break;
            }
            ++cuts;
            const QString at = QStringLiteral("kill %1: ").arg(n);
            const QStringList told = TeamJournals::settleAll(t.program, SystemFileOps::instance());
            const QString eagles = t.setIn(t.target("Eagles"), "Eagles");
            const QString hawks = t.setIn(t.target("Hawks"), "Hawks");
            QVERIFY2((eagles == "new" || eagles == "earlier") && (hawks == "new" || hawks == "earlier"),
                     qPrintable(at + eagles + " / " + hawks));
            QVERIFY2(namesNoHiddenFile(told), qPrintable(at + told.join('|')));
            QVERIFY2(told.size() <= 1, qPrintable(at + told.join('|')));
            between += eagles == "new" && hawks == "earlier";
            const QString text = told.join(u'\n');
            if (text.isEmpty()) {
                // Killed before the run was noted, or after it was done with.
                QVERIFY2(eagles == hawks, qPrintable(at + eagles + " / " + hawks));
                continue;
            }
            for (const auto& [team, set] :
                 {std::pair{QStringLiteral("Eagles"), eagles}, std::pair{QStringLiteral("Hawks"), hawks}}) {
                const bool namedNot =
                    text.contains(team + " was not backed up") ||
                    text.contains("Backing up " + team + " to " + QDir::toNativeSeparators(t.target(team)) +
                                  " was cut off before it changed anything");
                QVERIFY2(namedNot == (set == "earlier"), qPrintable(at + text));
            }
            QVERIFY(QDir(t.journals).entryList(QDir::Files | QDir::Hidden).isEmpty());
        }
        qInfo("%d kill points, %d between the teams", cuts, between);
        QVERIFY(between > 0);
    }
};

QTEST_GUILESS_MAIN(TestBackupJournal)
#include "tst_backupjournal.moc"
