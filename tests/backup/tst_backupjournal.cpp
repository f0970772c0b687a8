// The records a backup keeps. The backup folder's own record says, by digests alone, which
// copies are taking their names, so that the folder holds the earlier set, the new set, or
// a committed record whose copies finish it, at every moment, on this computer or on a copy
// of the stick; a later backup into the folder finishes it or replaces whatever an earlier
// record, of any shape, left there. The program folder's record of a run is told once at
// the next start, which never looks at the backup folders. Nothing the coach reads of a
// cut-off run names a hidden file.
#include "BackupFixture.h"
#include "DamagedBytes.h"
#include "ExpectedTexts.h"
#include "FailingFileOps.h"
#include "FileSizeLimit.h"
#include "FolderSnapshot.h"
#include "RightsBind.h"
#include "TeamFixture.h"
#include "TracedCalls.h"
#include "backup/BackupCopy.h"
#include "backup/RestoreCopy.h"
#include "backup/TeamList.h"
#include "common/files/SealedText.h"
#include "common/recovery/BackupChange.h"
#include "common/recovery/BackupRunRecord.h"
#include "common/recovery/TeamChanges.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include <sys/stat.h>

namespace {

using BackupFixture::EaglesCopied;
using State = ChangeRecord::RunTeam::State;

const QDateTime Started(QDate(2026, 3, 15), QTime(10, 30));

// A home folder with a private file, a program folder with Eagles and Hawks, and earlier
// backups of both in Backups/, each with a file of the coach's own beside the team's.
struct Teams {
    QTemporaryDir dir;
    QString thesis = dir.filePath("thesis.txt");
    QString program = dir.filePath("program");
    QString backups = dir.filePath("Backups");
    QString recordFolder = program + u'/' + TeamList::BackupFolder;

    // `unchanged`: a file of the team's that holds what its earlier backup holds.
    explicit Teams(const QString& unchanged = QString()) {
        TeamFixture::writeFile(thesis, "my thesis, chapter 1");
        for (const QString& team : {QStringLiteral("Eagles"), QStringLiteral("Hawks")}) {
            BackupFixture::writeEagles(source(team));
            QDir().mkpath(target(team));
            for (const QString& f : EaglesCopied) {
                TeamFixture::writeFile(source(team) + f, f == unchanged
                                                             ? earlierBytes(team, f)
                                                             : team.toLatin1() + " new " + f.toLatin1());
                TeamFixture::writeFile(target(team) + u'/' + f, earlierBytes(team, f));
            }
            TeamFixture::writeFile(target(team) + "/readme.txt", "the coach's own");
        }
        QDir().mkpath(recordFolder);
    }
    QString source(const QString& team) const { return program + u'/' + team + u'/'; }
    QString target(const QString& team) const { return backups + u'/' + team; }
    static QByteArray earlierBytes(const QString& team, const QString& f) {
        return team.toLatin1() + " earlier " + f.toLatin1();
    }

    // Which set of `team` the files read hold: "new", "earlier", or what is mixed.
    QString setOf(const QMap<QString, QByteArray>& files, const QString& team) const {
        int fresh = 0, old = 0;
        for (const QString& f : EaglesCopied) {
            fresh += files.value(f) == TeamFixture::readFile(source(team) + f);
            old += files.value(f) == earlierBytes(team, f);
        }
        if (fresh == EaglesCopied.size()) return QStringLiteral("new");
        if (old == EaglesCopied.size()) return QStringLiteral("earlier");
        return QStringLiteral("%1 new, %2 earlier of %3").arg(fresh).arg(old).arg(EaglesCopied.size());
    }

    // The names a backup folder holds as one set: the team's files and the coach's own.
    static QStringList treeOfSet() {
        QStringList tree = EaglesCopied + QStringList{"readme.txt"};
        tree.sort();
        return tree;
    }

    // The run as the backup dialog makes it, of the teams named.
    QByteArray backUp(FileOps& ops, const QStringList& teams) const {
        BackupCopy::Run run(ops, recordFolder);
        QList<BackupCopy::Planned> planned;
        for (const QString& t : teams)
            planned.append({source(t).chopped(1), target(t)});
        if (const BackupCopy::Result begun = run.begin(planned); !begun.ok) return begun.reason.toUtf8();
        for (qsizetype k = 0; k < teams.size(); ++k)
            if (const BackupCopy::Result r = run.copy(k); !r.ok) return r.reason.toUtf8();
        return "done";
    }

    // The backup folder holds the team's files as they are now, byte for byte, the
    // coach's own file beside them, and nothing else.
    QString wholeAndNew(const QString& team) const {
        QMap<QString, QByteArray> expected;
        for (const QString& f : EaglesCopied)
            expected.insert(f, TeamFixture::readFile(source(team) + f));
        expected.insert("readme.txt", "the coach's own");
        const QMap<QString, QByteArray> found = snapshot(target(team));
        if (found == expected) return QString();
        return QStringLiteral("the backup folder holds ") + found.keys().join(u'|');
    }
};

// What a backup folder holds for a reader of its set, on any computer: the team's files
// as they are when there is no record; with a record, each file it names read where its
// new bytes are (its own name, or its copy waiting beside it while the name still holds
// what it held before), checked by the record's digests. An error when neither is there.
QMap<QString, QByteArray> readThrough(const QString& folder, QString* error) {
    QMap<QString, QByteArray> files;
    for (const QString& f : QDir(folder).entryList(QDir::Files))
        files.insert(f, TeamFixture::readFile(folder + u'/' + f));
    const QString path = BackupChange::recordIn(folder);
    if (!isThere(path)) return files;
    ChangeRecord::Unusable why;
    const std::optional<ChangeRecord> record = ChangeRecord::read(path, ChangeRecord::Kind::Backup, &why);
    if (!record || !record->committed) {
        *error = QStringLiteral("a record that does not finish the set: ") + why.state();
        return files;
    }
    for (const ChangeRecord::File& f : record->files) {
        const QByteArray atName = TeamFixture::readFile(folder + u'/' + f.name);
        const QByteArray waiting = TeamFixture::readFile(BackupChange::partIn(folder, f.name));
        if (isThere(folder + u'/' + f.name) && Digest::of(atName) == f.after) continue;
        if (f.before.isAt(folder + u'/' + f.name) && Digest::of(waiting) == f.after)
            files[f.name] = waiting;
        else
            *error = QStringLiteral("%1 is neither old nor new").arg(f.name);
    }
    return files;
}

// A copy of a folder, hidden files included, as a coach copies a stick to a laptop: new
// inodes, the same bytes.
void copyFolder(const QString& from, const QString& to) {
    QDir().mkpath(to);
    for (const QString& f : QDir(from).entryList(QDir::Files | QDir::Hidden))
        QVERIFY(QFile::copy(from + u'/' + f, to + u'/' + f));
}

// What the coach reads names no hidden file: no ".part", ".old" or record.
bool namesNoHiddenFile(const QStringList& told) {
    for (const QString& line : told)
        if (line.contains(QStringLiteral(".part")) || line.contains(QStringLiteral(".old")) ||
            line.contains(QStringLiteral(".journal")) || line.contains(QStringLiteral("/.")))
            return false;
    return true;
}

QString unusableText(const QString& folder, const QString& what,
                     const QString& done = QStringLiteral("It was set aside.")) {
    return QStringLiteral(
               "A Backup had not been finished, but its record in %1 %2, so which teams it was backing "
               "up, and to which folders, cannot be told from it. %3 The folders it was backing up to "
               "were left as it left them: a backup into one finishes or replaces what it left there. "
               "Make the backup of the teams you were backing up again to be sure that each is whole.")
        .arg(QDir::toNativeSeparators(folder), what, done);
}

// Eagles' backup killed while its copies take their names: its folder holds some of each
// set and a committed record.
std::unique_ptr<Teams> cutOffMidRenames() {
    for (int n = 1;; ++n) {
        auto t = std::make_unique<Teams>();
        const TracedRun run = traceRun([&t] { return t->backUp(SystemFileOps::instance(), {"Eagles"}); },
                                       TraceRules{.killAtChange = n});
        if (run.outcome != TracedRun::Outcome::Killed) return nullptr;
        const QString set = t->setOf(snapshot(t->target("Eagles")), "Eagles");
        if (set != QStringLiteral("new") && set != QStringLiteral("earlier")) return t;
    }
}

// A hand-made backup folder's record of Eagles.
ChangeRecord eaglesRecord(bool committed, const QList<ChangeRecord::File>& files,
                          const QString& team = QStringLiteral("Eagles")) {
    ChangeRecord r;
    r.kind = ChangeRecord::Kind::Backup;
    r.team = team;
    r.committed = committed;
    r.files = files;
    return r;
}

// What a case puts in Eagles' backup folder before a later backup into it.
enum class Earlier {
    AllWaiting,        // committed, every copy waiting: finished first
    SomeInPlace,       // committed, the first two copies in place: finished first
    NotCommitted,      // not committed, its copies waiting: replaced
    NeitherOldNorNew,  // committed, one copy not what the record says: replaced
    AnotherTeams,      // committed, every copy waiting, of Hawks: replaced
    RemovesAFile,      // committed, a file whose new state is none: replaced
    EarlierFormat,     // a record of the version before: replaced
    Damaged,           // random bytes: replaced
    EmptyFolder,       // an empty folder at the record's name: removed
    FolderWithFiles,   // a folder with a file at the record's name: the team is refused
    LinkToThesis,      // a link to the private file at the record's name: the link goes
    Pipe,              // a pipe at the record's name: it goes, never waited on
    SetAsideByEarlier, // records set aside by earlier versions, a file, a numbered one and a folder
    PartLinkToThesis,  // a committed record, and a copy's name a link to the private file
    PartPipe,          // a copy's name a pipe
};

} // namespace

class TestBackupJournal : public QObject {
    Q_OBJECT

private slots:
    // The backup killed at each call that changes a file, over an earlier backup: read as
    // any reader of its set reads it, on the stick or on a copy of it, the folder holds the
    // earlier set or the new one, whole. The next start leaves the folder that set, with no
    // hidden file (the copies finished or removed), and says which, once; a later backup
    // into it leaves it whole, byte for byte the team's files. A volume without lasting
    // inodes or hard links (FAT) the same.
    void aKillAtAnyCallLeavesTheFolderOldOrNew_data() {
        QTest::addColumn<bool>("fat");
        QTest::newRow("a volume with inodes") << false;
        QTest::newRow("a FAT stick") << true;
    }
    void aKillAtAnyCallLeavesTheFolderOldOrNew() {
        QFETCH(bool, fat);
        int cuts = 0, readThroughRecord = 0, finished = 0, cleared = 0;
        for (int n = 1;; ++n) {
            // One file the same in both sets: its copy holds what its name holds already.
            Teams t(QStringLiteral("schedule.dah"));
            FailingFileOps ops;
            ops.noHardLinks = fat;
            const TracedRun run =
                traceRun([&] { return t.backUp(ops, {"Eagles"}); }, TraceRules{.killAtChange = n});
            if (run.outcome == TracedRun::Outcome::Unavailable) QSKIP("no process may trace its child here");
            if (run.outcome == TracedRun::Outcome::Ended) {
                QCOMPARE(run.output, QByteArray("done"));
                QVERIFY(t.wholeAndNew("Eagles").isEmpty());
                break;
            }
            ++cuts;
            const QString at = QStringLiteral("kill %1: ").arg(n);
            const QString folder = t.target("Eagles");
            QString error;
            const QString set = t.setOf(readThrough(folder, &error), "Eagles");
            QVERIFY2(error.isEmpty() && (set == "new" || set == "earlier"),
                     qPrintable(at + set + ' ' + error));
            readThroughRecord += isThere(BackupChange::recordIn(folder));
            // A copy of the stick reads the same: a record knows its files by their bytes.
            QTemporaryDir laptop;
            copyFolder(folder, laptop.filePath("Eagles"));
            QCOMPARE(t.setOf(readThrough(laptop.filePath("Eagles"), &error), "Eagles"), set);
            QVERIFY2(error.isEmpty(), qPrintable(at + error));

            // The start finishes or clears what the kill left: the folder holds the set it was
            // read as, and no hidden file; the start says which, once. Hawks' folder is as it was.
            const QMap<QString, QByteArray> hawks = snapshot(t.target("Hawks"));
            const QStringList told = TeamChanges::settleAll(t.program, SystemFileOps::instance());
            QCOMPARE(treeOf(folder), t.treeOfSet());
            QCOMPARE(t.setOf(snapshot(folder), "Eagles"), set);
            QCOMPARE(snapshot(t.target("Hawks")), hawks);
            const QString text = told.join(u'|');
            if (set == u"new")
                QVERIFY2(told.isEmpty() ||
                             told == QStringList{ExpectedTexts::backupFinished("Eagles", folder)},
                         qPrintable(at + text));
            else
                QVERIFY2(told.isEmpty() ||
                             told == QStringList{ExpectedTexts::backupCleared("Eagles", folder)} ||
                             told == QStringList{ExpectedTexts::backupNoneThere("Eagles", folder)},
                         qPrintable(at + text));
            finished += told == QStringList{ExpectedTexts::backupFinished("Eagles", folder)};
            cleared += told == QStringList{ExpectedTexts::backupCleared("Eagles", folder)};
            QVERIFY2(namesNoHiddenFile(told), qPrintable(at + text));
            // Told once, even where the folder holds none of the copies (cut off before the first).
            QCOMPARE(TeamChanges::settleAll(t.program, SystemFileOps::instance()), QStringList());
            const auto recordFolder = [&t] {
                return QDir(t.recordFolder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
            };
            QVERIFY2(recordFolder().isEmpty(), qPrintable(at));

            // A later backup into the folder finishes or replaces what is there: whole.
            FailingFileOps again;
            again.noHardLinks = fat;
            QCOMPARE(t.backUp(again, {"Eagles"}), QByteArray("done"));
            QVERIFY2(t.wholeAndNew("Eagles").isEmpty(), qPrintable(at + t.wholeAndNew("Eagles")));
            QVERIFY2(recordFolder().isEmpty(), qPrintable(at));
        }
        qInfo("%d kill points, %d with the new set read through its record, %d finished and %d cleared at "
              "the start",
              cuts, readThroughRecord, finished, cleared);
        QVERIFY(cuts > 20);
        QVERIFY(readThroughRecord > 0);
        QVERIFY(finished > 0);
        QVERIFY(cleared > 0);
    }

    // A backup of two teams killed at each call: each team's folder reads as its earlier set
    // or its new one, and the start leaves each folder that set with no hidden file and
    // names, in one paragraph, every team that was not backed up or was finished now: the
    // one cut off as finished, or not backed up with its copies removed, a team never begun
    // as not backed up. A team it does not name was backed up.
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
            QString error;
            const QString eagles = t.setOf(readThrough(t.target("Eagles"), &error), "Eagles");
            const QString hawks = t.setOf(readThrough(t.target("Hawks"), &error), "Hawks");
            QVERIFY2(error.isEmpty() && (eagles == "new" || eagles == "earlier") &&
                         (hawks == "new" || hawks == "earlier"),
                     qPrintable(at + eagles + " / " + hawks + ' ' + error));
            between += eagles == "new" && hawks == "earlier";
            const QStringList told = TeamChanges::settleAll(t.program, SystemFileOps::instance());
            QVERIFY2(told.size() <= 1 && namesNoHiddenFile(told), qPrintable(at + told.join('|')));
            for (const QString& team : {QStringLiteral("Eagles"), QStringLiteral("Hawks")}) {
                QCOMPARE(treeOf(t.target(team)), t.treeOfSet());
                QCOMPARE(t.setOf(snapshot(t.target(team)), team), team == u"Eagles" ? eagles : hawks);
            }
            const QString text = told.join(u'\n');
            if (text.isEmpty()) {
                // Killed before the run was written down, or after it was done with.
                QVERIFY2(eagles == hawks, qPrintable(at + eagles + " / " + hawks));
                continue;
            }
            const QStringList lines = text.split(u'\n');
            const auto notBackedUp = [&](const QString& team) {
                const QString folder = t.target(team);
                return lines.contains(ExpectedTexts::backupCleared(team, folder)) ||
                       lines.contains(ExpectedTexts::backupNoneThere(team, folder)) ||
                       lines.contains(ExpectedTexts::neverBegun(team, folder));
            };
            const bool eaglesFinished =
                lines.contains(ExpectedTexts::backupFinished("Eagles", t.target("Eagles")));
            const bool hawksFinished =
                lines.contains(ExpectedTexts::backupFinished("Hawks", t.target("Hawks")));
            const bool eaglesNot = notBackedUp("Eagles"), hawksNot = notBackedUp("Hawks");
            QVERIFY2(lines.size() ==
                         int(eaglesFinished) + int(hawksFinished) + int(eaglesNot) + int(hawksNot),
                     qPrintable(at + text));
            // Named unless backed up, and as what the folder holds.
            QVERIFY2(eaglesNot == (eagles == "earlier"), qPrintable(at + text));
            QVERIFY2(hawksNot == (hawks == "earlier"), qPrintable(at + text));
            QVERIFY2(!lines.contains(ExpectedTexts::neverBegun("Eagles", t.target("Eagles"))),
                     qPrintable(at + text));
            QVERIFY2(!eaglesFinished || !hawksFinished, qPrintable(at + text));
            QVERIFY(QDir(t.recordFolder).entryList(QDir::Files | QDir::Hidden).isEmpty());
        }
        qInfo("%d kill points, %d between the teams", cuts, between);
        QVERIFY(between > 0);
    }

    // A run cut off while Eagles' copies take their names, and the start finds its folder
    // there, away, another folder at its path, or read-only: it finishes the backup where it
    // can, and changes nothing elsewhere; where it cannot yet (another folder at its path
    // left as it is), it says so again at each start and finishes it at the first that can.
    void theStartFinishesTheFolderWhereItCan_data() {
        QTest::addColumn<QString>("stick");
        QTest::newRow("the folder there") << "there";
        QTest::newRow("the stick away") << "away";
        QTest::newRow("another folder at its path") << "another";
        QTest::newRow("read-only") << "read-only";
    }
    void theStartFinishesTheFolderWhereItCan() {
        QFETCH(QString, stick);
        if (const QString why = RightsBind::unavailable(); stick == u"read-only" && !why.isEmpty())
            QSKIP(qPrintable(why));
        const std::unique_ptr<Teams> t = cutOffMidRenames();
        if (!t) QSKIP("no process may trace its child here");
        const QString folder = t->target("Eagles");
        const QString away = t->dir.filePath("away");
        if (stick == u"away" || stick == u"another") QVERIFY(QDir().rename(folder, away));
        if (stick == u"another") {
            QVERIFY(QDir().mkpath(folder));
            TeamFixture::writeFile(folder + "/admin.dah", "another stick's");
        }
        if (stick == u"read-only") QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
        const QString record = t->recordFolder + "/.backup-1.journal";
        const QMap<QString, QByteArray> before = snapshot(t->dir.path());
        QStringList told;
        {
            std::unique_ptr<RightsBind> rights;
            if (stick == u"read-only") rights = std::make_unique<RightsBind>();
            told = TeamChanges::settleAll(t->program, SystemFileOps::instance());
        }
        QVERIFY2(namesNoHiddenFile(told), qPrintable(told.join('|')));
        QMap<QString, QByteArray> expected = before;
        if (stick == u"there") {
            QCOMPARE(told, QStringList{ExpectedTexts::backupFinished("Eagles", folder)});
            QCOMPARE(treeOf(folder), t->treeOfSet());
            QVERIFY(t->wholeAndNew("Eagles").isEmpty());
            QVERIFY(!isThere(record));
        } else if (stick == u"another") {
            // Nothing of that backup's is there, so nothing there changed: told once.
            QCOMPARE(told, QStringList{ExpectedTexts::backupNoneThere("Eagles", folder)});
            expected.remove("program/BACKUP/.backup-1.journal");
            QCOMPARE(snapshot(t->dir.path()), expected);
            QVERIFY(TeamChanges::settleAll(t->program, SystemFileOps::instance()).isEmpty());
            // The stick that backup went to, back at its place: a backup of Eagles into it
            // replaces what it left there.
            QVERIFY(QDir(folder).removeRecursively());
            QVERIFY(QDir().rename(away, folder));
            QCOMPARE(t->backUp(SystemFileOps::instance(), {"Eagles"}), QByteArray("done"));
            QCOMPARE(treeOf(folder), t->treeOfSet());
            QVERIFY(t->wholeAndNew("Eagles").isEmpty());
        } else {
            // Nothing changed; the record keeps the folder for the next start.
            QCOMPARE(snapshot(t->dir.path()), expected);
            const QString text = told.join(u'|');
            if (stick == u"away") {
                QCOMPARE(told, QStringList{ExpectedTexts::backupNotFound("Eagles", t->backups)});
            } else {
                QVERIFY2(
                    text.startsWith(
                        QStringLiteral("Backing up Eagles to %1 had not been finished, and it could "
                                       "not be finished now: ")
                            .arg(folder)) &&
                        text.contains(": Permission denied. That folder holds the new backup's copies of ") &&
                        text.endsWith(" Make that folder writable again, or unlock its stick: Puckbook "
                                      "looks at it again at the next start, and when Eagles is next backed "
                                      "up or restored, and finishes it there once it can."),
                    qPrintable(text));
            }
            // Told again at the next start while it cannot be done; done at the first that can.
            {
                std::unique_ptr<RightsBind> rights;
                if (stick == u"read-only") rights = std::make_unique<RightsBind>();
                QCOMPARE(TeamChanges::settleAll(t->program, SystemFileOps::instance()), told);
            }
            QCOMPARE(snapshot(t->dir.path()), expected);
            if (stick != u"read-only") QVERIFY(QDir().rename(away, folder));
            QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
            QCOMPARE(TeamChanges::settleAll(t->program, SystemFileOps::instance()),
                     QStringList{ExpectedTexts::backupFinished("Eagles", folder)});
            QCOMPARE(treeOf(folder), t->treeOfSet());
            QVERIFY(t->wholeAndNew("Eagles").isEmpty());
        }
        QVERIFY(TeamChanges::settleAll(t->program, SystemFileOps::instance()).isEmpty());
        QVERIFY(QDir(t->recordFolder).entryList(QDir::Files | QDir::Hidden).isEmpty());
    }

    // A folder the start could not reach is told again by the next Restore of the team (which
    // writes nothing there; a restore from that folder itself is told as the team's own line)
    // and by the next Backup of it, wherever that one goes, which finishes it once it is
    // found; once a new backup of the team is made elsewhere it is no longer told while it
    // cannot be found, and the first start that finds it finishes it.
    void aFolderStillToFinishIsToldByRestoreAndBackup_data() {
        QTest::addColumn<bool>("back"); // the stick plugged in again before the Backup
        QTest::newRow("the stick back") << true;
        QTest::newRow("the stick still away") << false;
    }
    void aFolderStillToFinishIsToldByRestoreAndBackup() {
        QFETCH(bool, back);
        const std::unique_ptr<Teams> t = cutOffMidRenames();
        if (!t) QSKIP("no process may trace its child here");
        const QString folder = t->target("Eagles");
        const QString away = t->dir.filePath("away");
        QVERIFY(QDir().rename(folder, away));
        QCOMPARE(TeamChanges::settleAll(t->program, SystemFileOps::instance()),
                 QStringList{ExpectedTexts::backupNotFound("Eagles", t->backups)});

        const QString laptop = t->dir.filePath("laptop");
        QVERIFY(QDir().mkpath(laptop + "/Eagles"));
        for (const QString& f : EaglesCopied)
            TeamFixture::writeFile(laptop + "/Eagles/" + f, "laptop " + f.toLatin1());
        {
            RestoreCopy restore(SystemFileOps::instance(), t->program, laptop, Started);
            const RestoreCopy::Outcome o = restore.restoreTeam("Eagles");
            QVERIFY2(o.kind == RestoreCopy::Outcome::Restored, qPrintable(o.reason));
            QCOMPARE(o.settled, QStringList{ExpectedTexts::backupNotFound("Eagles", t->backups)});
        }
        QVERIFY(QDir().rename(away, folder));
        const QMap<QString, QByteArray> stick = snapshot(folder);
        {
            RestoreCopy restore(SystemFileOps::instance(), t->program, t->backups, Started.addSecs(1));
            const RestoreCopy::Outcome o = restore.restoreTeam("Eagles");
            QVERIFY2(o.kind == RestoreCopy::Outcome::Restored, qPrintable(o.reason));
            QCOMPARE(o.settled, QStringList());
            QCOMPARE(o.told, ExpectedTexts::takenFromCutOffBackup("Eagles", "restored", folder, true));
        }
        QCOMPARE(snapshot(folder), stick);
        if (!back) QVERIFY(QDir().rename(folder, away));

        QVERIFY(QDir().mkpath(t->dir.filePath("other")));
        const BackupCopy::Result r =
            BackupCopy::copyTeam(SystemFileOps::instance(), t->source("Eagles").chopped(1),
                                 t->dir.filePath("other/Eagles"), t->recordFolder);
        QVERIFY2(r.ok, qPrintable(r.reason));
        QCOMPARE(QDir(t->recordFolder).entryList(QDir::Files | QDir::Hidden).isEmpty(), back);
        QVERIFY(TeamChanges::settleAll(t->program, SystemFileOps::instance()).isEmpty());
        if (!back) {
            QCOMPARE(r.settled, QStringList{ExpectedTexts::backupNotFound("Eagles", t->backups)});
            QCOMPARE(snapshot(away), stick);
            // Backed up elsewhere again: still not a word while the stick is away.
            QVERIFY(BackupCopy::copyTeam(SystemFileOps::instance(), t->source("Eagles").chopped(1),
                                         t->dir.filePath("other/Eagles"), t->recordFolder)
                        .settled.isEmpty());
            QVERIFY(TeamChanges::settleAll(t->program, SystemFileOps::instance()).isEmpty());
            // The stick back: the first start finishes its folder, and says so once.
            QVERIFY(QDir().rename(away, folder));
            QCOMPARE(TeamChanges::settleAll(t->program, SystemFileOps::instance()),
                     QStringList{ExpectedTexts::backupFinished("Eagles", folder)});
            QVERIFY(TeamChanges::settleAll(t->program, SystemFileOps::instance()).isEmpty());
            QVERIFY(QDir(t->recordFolder).entryList(QDir::Files | QDir::Hidden).isEmpty());
        } else {
            QCOMPARE(r.settled, QStringList{ExpectedTexts::backupFinished("Eagles", folder)});
        }
        QCOMPARE(treeOf(folder), t->treeOfSet());
        // The set that backup was making, before the team was restored from the laptop.
        for (const QString& f : EaglesCopied)
            QCOMPARE(TeamFixture::readFile(folder + u'/' + f), "Eagles new " + f.toLatin1());
    }

    // A backup folder whose copies hold other bytes than the backup wrote (a stick another
    // computer touched), or with a folder in its record's place beside its copies: the start
    // overwrites nothing, says why it cannot be finished and how to keep what it holds, once;
    // a restore from it refuses the team with that reason.
    void aFolderThatCannotBeFinishedIsLeftAsItIs_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("why");
        QTest::newRow("a copy changed since")
            << "copy"
            << "neither stats.dah there nor the new copy the backup was making of it holds what the "
               "backup put there";
        QTest::newRow("a folder in the record's place")
            << "folder"
            << "its record there is not a file, so which files there are its own cannot be told";
        QTest::newRow("a damaged record")
            << "damaged"
            << "its record there is damaged, so which files there are its own cannot be told";
    }
    void aFolderThatCannotBeFinishedIsLeftAsItIs() {
        QFETCH(QString, how);
        QFETCH(QString, why);
        Teams t;
        const QString folder = t.target("Eagles");
        const QString record = BackupChange::recordIn(folder);
        // A backup cut off with its first two copies in place: the rest wait.
        QList<ChangeRecord::File> files;
        for (const QString& f : EaglesCopied) {
            const QByteArray copy = TeamFixture::readFile(t.source("Eagles") + f);
            files.append({f, Digest::of(Teams::earlierBytes("Eagles", f)), Digest::of(copy)});
            TeamFixture::writeFile(BackupChange::partIn(folder, f), copy);
        }
        for (const QString& f : EaglesCopied.mid(0, 2))
            QVERIFY(SystemFileOps::instance().move(BackupChange::partIn(folder, f), folder + u'/' + f));
        if (how == u"folder") {
            QVERIFY(QDir().mkpath(record));
        } else {
            QVERIFY(eaglesRecord(true, files).write(record));
            if (how == u"copy")
                TeamFixture::writeFile(BackupChange::partIn(folder, "stats.dah"), "changed since");
            if (how == u"damaged") TeamFixture::writeFile(record, TeamFixture::readFile(record).chopped(3));
        }
        ChangeRecord run;
        run.kind = ChangeRecord::Kind::BackupRun;
        run.run = {{"Eagles", folder, State::Begun}};
        QVERIFY(run.write(t.recordFolder + "/.backup-1.journal"));
        QMap<QString, QByteArray> expected = snapshot(t.dir.path());
        expected.remove("program/BACKUP/.backup-1.journal");

        QCOMPARE(TeamChanges::settleAll(t.program, SystemFileOps::instance()),
                 QStringList{ExpectedTexts::backupCannot("Eagles", folder, why)});
        QCOMPARE(snapshot(t.dir.path()), expected);
        QVERIFY(TeamChanges::settleAll(t.program, SystemFileOps::instance()).isEmpty());

        RestoreCopy restore(SystemFileOps::instance(), t.program, t.backups, Started);
        const RestoreCopy::Outcome o = restore.restoreTeam("Eagles");
        QCOMPARE(o.kind, RestoreCopy::Outcome::NotRestored);
        QVERIFY2(
            o.reason.startsWith(QStringLiteral("its backup in %1 had not been finished, and ").arg(folder)),
            qPrintable(o.reason));
        QCOMPARE(snapshot(t.dir.path()), expected);
    }

    // A stick a Mac has touched holds its "._" file beside each file it saw, the backup's
    // hidden copies and record included: they are none of the backup's, and the start
    // settles the folder as it would without them, leaving them as they are.
    void aMacsFilesBesideACutOffBackupAreLeftAlone_data() {
        QTest::addColumn<bool>("committed"); // cut off once its record was written, or before
        QTest::addColumn<QString>("told");
        QTest::newRow("before its record") << false << "cleared";
        QTest::newRow("while its copies take their names") << true << "finished";
    }
    void aMacsFilesBesideACutOffBackupAreLeftAlone() {
        QFETCH(bool, committed);
        QFETCH(QString, told);
        Teams t;
        const QString folder = t.target("Eagles");
        QList<ChangeRecord::File> files;
        for (const QString& f : EaglesCopied) {
            const QByteArray copy = TeamFixture::readFile(t.source("Eagles") + f);
            files.append({f, Digest::of(Teams::earlierBytes("Eagles", f)), Digest::of(copy)});
            TeamFixture::writeFile(BackupChange::partIn(folder, f), copy);
        }
        if (committed) {
            QVERIFY(eaglesRecord(true, files).write(BackupChange::recordIn(folder)));
            for (const QString& f : EaglesCopied.mid(0, 2))
                QVERIFY(SystemFileOps::instance().move(BackupChange::partIn(folder, f), folder + u'/' + f));
        }
        const QStringList mac{"._admin.dah", "._.stats.dah.part", "._.admin.dah.old",
                              "._.puckbook-backup.journal"};
        for (const QString& f : mac)
            TeamFixture::writeFile(folder + u'/' + f, "Mac OS X        ATTR");
        ChangeRecord run;
        run.kind = ChangeRecord::Kind::BackupRun;
        run.run = {{"Eagles", folder, State::Begun}};
        QVERIFY(run.write(t.recordFolder + "/.backup-1.journal"));

        QCOMPARE(TeamChanges::settleAll(t.program, SystemFileOps::instance()),
                 QStringList{told == u"finished" ? ExpectedTexts::backupFinished("Eagles", folder)
                                                 : ExpectedTexts::backupCleared("Eagles", folder)});
        QMap<QString, QByteArray> expected;
        for (const QString& f : EaglesCopied)
            expected.insert(f, committed ? TeamFixture::readFile(t.source("Eagles") + f)
                                         : Teams::earlierBytes("Eagles", f));
        expected.insert("readme.txt", "the coach's own");
        for (const QString& f : mac)
            expected.insert(f, "Mac OS X        ATTR");
        QCOMPARE(snapshot(folder), expected);
        QVERIFY(TeamChanges::settleAll(t.program, SystemFileOps::instance()).isEmpty());
        QVERIFY(QDir(t.recordFolder).entryList(QDir::Files | QDir::Hidden).isEmpty());
    }

    // A run's record as the program writes it, byte for byte, while its second team is
    // copied; and the backup folder's record while the copies take their names: the team,
    // and for each file the digest of what its name held and of its copy.
    void theRecordsAreWrittenByteForByte() {
        Teams t;
        // Hawks' backup folder lacks one file and holds one that is a copy of nothing.
        QVERIFY(QFile::remove(t.target("Hawks") + "/notes.txt"));
        QByteArray runMidway;
        QMap<QString, QByteArray> folderMidway;
        FailingFileOps ops;
        ops.beforeCopy = [&](const QString& from) {
            if (from.contains("/Hawks/") && runMidway.isEmpty())
                runMidway = TeamFixture::readFile(t.recordFolder + "/.backup-1.journal");
        };
        QCOMPARE(t.backUp(ops, {"Eagles", "Hawks"}), QByteArray("done"));

        ChangeRecord run;
        run.kind = ChangeRecord::Kind::BackupRun;
        run.run = {{"Eagles", t.target("Eagles"), State::Done}, {"Hawks", t.target("Hawks"), State::Begun}};
        QCOMPARE(runMidway, run.bytes());
        QVERIFY(QDir(t.recordFolder).entryList(QDir::Files | QDir::Hidden).isEmpty());

        // The folder's record, as soon as it is there; a file whose earlier copy holds its
        // bytes already is named with the same bytes before and after.
        for (int n = 1;; ++n) {
            Teams u(QStringLiteral("schedule.dah"));
            QVERIFY(QFile::remove(u.target("Hawks") + "/notes.txt"));
            const TracedRun cut = traceRun([&u] { return u.backUp(SystemFileOps::instance(), {"Hawks"}); },
                                           TraceRules{.killAtChange = n});
            if (cut.outcome == TracedRun::Outcome::Unavailable) QSKIP("no process may trace its child here");
            QCOMPARE(cut.outcome, TracedRun::Outcome::Killed);
            const QString record = BackupChange::recordIn(u.target("Hawks"));
            if (!isThere(record)) continue;
            QList<ChangeRecord::File> files;
            for (const QString& f : EaglesCopied)
                files.append(
                    {f, f == u"notes.txt" ? Digest::none() : Digest::of(Teams::earlierBytes("Hawks", f)),
                     Digest::of(TeamFixture::readFile(u.source("Hawks") + f))});
            QCOMPARE(TeamFixture::readFile(record), eaglesRecord(true, files, "Hawks").bytes());
            break;
        }
    }

    // Whatever an earlier record left in the backup folder, a later backup leaves the
    // folder whole: byte for byte the team's files and the coach's own, and nothing
    // outside it changed. A failure of that backup at its first copy shows what it found
    // first: a committed record of the team whose files are each old or new is finished, and
    // anything else is cleared, every file kept as it was. A folder with files at the
    // record's name refuses the team, naming it, and changes nothing.
    void aLaterBackupOverAnyEarlierRecordLeavesTheFolderWhole_data() {
        QTest::addColumn<int>("earlier");
        QTest::addColumn<bool>("finished"); // the earlier record's set was put in place first
        QTest::newRow("committed, every copy waiting") << int(Earlier::AllWaiting) << true;
        QTest::newRow("committed, some copies in place") << int(Earlier::SomeInPlace) << true;
        QTest::newRow("not committed") << int(Earlier::NotCommitted) << false;
        QTest::newRow("a copy neither old nor new") << int(Earlier::NeitherOldNorNew) << false;
        QTest::newRow("another team's record") << int(Earlier::AnotherTeams) << false;
        QTest::newRow("a record that removes a file") << int(Earlier::RemovesAFile) << false;
        QTest::newRow("a record of the earlier version") << int(Earlier::EarlierFormat) << false;
        QTest::newRow("a damaged record") << int(Earlier::Damaged) << false;
        QTest::newRow("an empty folder at the record's name") << int(Earlier::EmptyFolder) << false;
        QTest::newRow("a folder with files at the record's name") << int(Earlier::FolderWithFiles) << false;
        QTest::newRow("a link to the private file at the record's name")
            << int(Earlier::LinkToThesis) << false;
        QTest::newRow("a pipe at the record's name") << int(Earlier::Pipe) << false;
        QTest::newRow("records set aside by earlier versions") << int(Earlier::SetAsideByEarlier) << false;
        QTest::newRow("a copy's name a link to the private file") << int(Earlier::PartLinkToThesis) << false;
        QTest::newRow("a copy's name a pipe") << int(Earlier::PartPipe) << false;
    }
    void aLaterBackupOverAnyEarlierRecordLeavesTheFolderWhole() {
        QFETCH(int, earlier);
        QFETCH(bool, finished);
        const auto kind = Earlier(earlier);
        for (const bool fails : {true, false}) {
            Teams t;
            const QString folder = t.target("Eagles");
            const QString record = BackupChange::recordIn(folder);
            // The set the earlier record puts in place: "waiting" bytes for each file.
            QList<ChangeRecord::File> files;
            QMap<QString, QByteArray> waitingSet;
            for (const QString& f : EaglesCopied) {
                const QByteArray waiting = "waiting " + f.toLatin1();
                waitingSet.insert(f, waiting);
                files.append({f, Digest::of(Teams::earlierBytes("Eagles", f)), Digest::of(waiting)});
                TeamFixture::writeFile(BackupChange::partIn(folder, f), waiting);
            }
            switch (kind) {
            case Earlier::AllWaiting:
                QVERIFY(eaglesRecord(true, files).write(record));
                break;
            case Earlier::SomeInPlace:
                for (const QString& f : EaglesCopied.mid(0, 2))
                    QVERIFY(
                        SystemFileOps::instance().move(BackupChange::partIn(folder, f), folder + u'/' + f));
                QVERIFY(eaglesRecord(true, files).write(record));
                break;
            case Earlier::NotCommitted:
                QVERIFY(eaglesRecord(false, files).write(record));
                break;
            case Earlier::NeitherOldNorNew:
                TeamFixture::writeFile(BackupChange::partIn(folder, "stats.dah"), "changed since");
                QVERIFY(eaglesRecord(true, files).write(record));
                break;
            case Earlier::AnotherTeams:
                QVERIFY(eaglesRecord(true, files, "Hawks").write(record));
                break;
            case Earlier::RemovesAFile:
                files[1].after = Digest::none();
                QVERIFY(eaglesRecord(true, files).write(record));
                break;
            case Earlier::EarlierFormat:
                TeamFixture::writeFile(
                    record, SealedText::seal(R"({"format":"puckbook-journal-2","kind":"backup","what":"",)"
                                             R"("team":"Eagles","staging":"","safety":"","token":"",)"
                                             R"("committed":true,"temporaries":[],"steps":[]})"));
                break;
            case Earlier::Damaged:
                TeamFixture::writeFile(record, QByteArray("\x93\x11random bytes\x00\xff", 16));
                break;
            case Earlier::EmptyFolder:
                QVERIFY(QDir().mkpath(record));
                break;
            case Earlier::FolderWithFiles:
                QVERIFY(QDir().mkpath(record));
                TeamFixture::writeFile(record + "/mine.txt", "the coach's");
                break;
            case Earlier::LinkToThesis:
                QVERIFY(QFile::link(t.thesis, record));
                break;
            case Earlier::Pipe:
                QVERIFY(::mkfifo(QFile::encodeName(record).constData(), 0600) == 0);
                break;
            case Earlier::SetAsideByEarlier:
                TeamFixture::writeFile(record + ".set-aside", "an earlier version's");
                TeamFixture::writeFile(record + ".set-aside-2", "another");
                QVERIFY(QDir().mkpath(record + ".set-aside-3"));
                break;
            case Earlier::PartLinkToThesis:
                QVERIFY(QFile::remove(BackupChange::partIn(folder, "admin.dah")));
                QVERIFY(QFile::link(t.thesis, BackupChange::partIn(folder, "admin.dah")));
                QVERIFY(eaglesRecord(true, files).write(record));
                break;
            case Earlier::PartPipe:
                QVERIFY(QFile::remove(BackupChange::partIn(folder, "admin.dah")));
                QVERIFY(::mkfifo(QFile::encodeName(BackupChange::partIn(folder, "admin.dah")).constData(),
                                 0600) == 0);
                break;
            }
            const QString at = fails ? QStringLiteral("failing: ") : QStringLiteral("whole: ");
            const QMap<QString, QByteArray> home = snapshot(t.dir.path());
            FailingFileOps ops;
            if (fails) ops.failCopy(1, FailingFileOps::IoError);
            QElapsedTimer clock;
            clock.start();
            const BackupCopy::Result r =
                BackupCopy::copyTeam(ops, t.source("Eagles").chopped(1), folder, t.recordFolder);
            QVERIFY2(clock.elapsed() < 4000, qPrintable(at + "it waited on a pipe"));
            // Outside the backup folder nothing changed.
            QMap<QString, QByteArray> outside = snapshot(t.dir.path());
            QMap<QString, QByteArray> outsideBefore = home;
            for (auto* tree : {&outside, &outsideBefore})
                tree->removeIf([](const auto& it) { return it.key().startsWith("Backups/Eagles/"); });
            QVERIFY2(outside == outsideBefore, qPrintable(at + outside.keys().join('|')));
            QCOMPARE(TeamFixture::readFile(t.thesis), QByteArray("my thesis, chapter 1"));

            if (kind == Earlier::FolderWithFiles) {
                QVERIFY(!r.ok);
                QCOMPARE(r.file, folder);
                QCOMPARE(r.reason,
                         QStringLiteral("It holds a folder named .puckbook-backup.journal with files in "
                                        "it, where Puckbook keeps the record of a backup under way. "
                                        "Move that folder out of it, then make the backup again."));
                QCOMPARE(snapshot(t.dir.path()), home);
                continue;
            }
            if (fails) {
                QVERIFY(!r.ok);
                QMap<QString, QByteArray> expected;
                for (const QString& f : EaglesCopied)
                    expected.insert(f, finished ? waitingSet.value(f) : Teams::earlierBytes("Eagles", f));
                expected.insert("readme.txt", "the coach's own");
                // What the backup clears is its own: the record, the copies waiting, and
                // what earlier versions set aside, but for a folder that is not empty.
                const QMap<QString, QByteArray> found = snapshot(folder);
                QVERIFY2(found == expected, qPrintable(at + found.keys().join('|')));
                continue;
            }
            QVERIFY2(r.ok, qPrintable(at + r.reason));
            QVERIFY2(t.wholeAndNew("Eagles").isEmpty(), qPrintable(at + t.wholeAndNew("Eagles")));
        }
    }

    // A real backup cut off while its copies take their names, its folder's record cut to
    // every length and with every byte changed: a later backup into the folder never
    // carries it out, it only clears it, every file kept as it was. Whole, it finishes.
    void aDamagedBackupRecordIsOnlyCleared() {
        const std::unique_ptr<Teams> t = cutOffMidRenames();
        if (!t) QSKIP("no process may trace its child here");
        const QString folder = t->target("Eagles");
        const QString record = BackupChange::recordIn(folder);
        const QByteArray whole = TeamFixture::readFile(record);
        QVERIFY(!whole.isEmpty());
        QMap<QString, QByteArray> before = snapshot(folder);
        before.remove(BackupChange::RecordName);
        const DamageRun run = tryDamaged(whole, [&](const QByteArray& bytes) {
            TeamFixture::writeFile(record, bytes);
            const QString refused = BackupChange::clearEarlier(folder, "Eagles", SystemFileOps::instance());
            const QMap<QString, QByteArray> found = snapshot(folder);
            if (!refused.isEmpty()) return refused;
            if (found != before) return QStringLiteral("the folder holds ") + found.keys().join(u'|');
            return QString();
        });
        QVERIFY2(run.failure.isEmpty(), qPrintable(run.failure));
        qInfo("record of %d bytes: %d lengths, %d single-byte changes", int(whole.size()), run.cut,
              run.changed);
        QVERIFY(run.changed >= whole.size());

        TeamFixture::writeFile(record, whole);
        QVERIFY(BackupChange::clearEarlier(folder, "Eagles", SystemFileOps::instance()).isEmpty());
        QString error;
        QCOMPARE(t->setOf(snapshot(folder), "Eagles"), QStringLiteral("new"));
        QVERIFY(!isThere(record));
        QCOMPARE(t->setOf(readThrough(folder, &error), "Eagles"), QStringLiteral("new"));
        QVERIFY(error.isEmpty());
    }

    // A real run's record, of a two-team run cut off in its second team, cut to every
    // length and with every byte changed: the start sets it aside, tells so once, and
    // changes nothing else in the home folder. Whole, it is told and goes.
    void aDamagedRunRecordIsSetAside() {
        std::unique_ptr<Teams> t;
        for (int n = 1; !t; ++n) {
            auto at = std::make_unique<Teams>();
            const TracedRun cut = traceRun(
                [&at] {
                    return at->backUp(SystemFileOps::instance(), {"Eagles", "Hawks"});
                },
                TraceRules{.killAtChange = n});
            if (cut.outcome == TracedRun::Outcome::Unavailable) QSKIP("no process may trace its child here");
            QCOMPARE(cut.outcome, TracedRun::Outcome::Killed);
            ChangeRecord::Unusable why;
            const std::optional<ChangeRecord> r = ChangeRecord::read(at->recordFolder + "/.backup-1.journal",
                                                                     ChangeRecord::Kind::BackupRun, &why);
            if (r && r->run.size() == 2 && r->run[0].state == State::Done &&
                isThere(at->target("Hawks") + "/.admin.dah.part"))
                t = std::move(at);
        }
        const QString record = t->recordFolder + "/.backup-1.journal";
        const QByteArray whole = TeamFixture::readFile(record);
        const QMap<QString, QByteArray> before = snapshot(t->dir.path());
        QMap<QString, QByteArray> expected = before;
        expected.remove("program/BACKUP/.backup-1.journal");
        const QString aside = "program/BACKUP/.backup-1.journal.set-aside";
        const QString opening = QStringLiteral("A Backup had not been finished, but its record in %1 ")
                                    .arg(QDir::toNativeSeparators(t->recordFolder));
        const DamageRun run = tryDamaged(whole, [&](const QByteArray& bytes) {
            TeamFixture::writeFile(record, bytes);
            const QStringList told = TeamChanges::settleAll(t->program, SystemFileOps::instance());
            QMap<QString, QByteArray> found = snapshot(t->dir.path());
            const QByteArray setAside = found.take(aside);
            QFile::remove(t->dir.filePath(aside));
            if (setAside != bytes || found != expected) return QStringLiteral("the home folder changed");
            if (told.size() != 1 || !told[0].startsWith(opening) ||
                !told[0].endsWith(
                    QStringLiteral(", so which teams it was backing up, and to which folders, "
                                   "cannot be told from it. It was set aside. The folders it "
                                   "was backing up to were left as it left them: a backup into "
                                   "one finishes or replaces what it left there. Make the backup "
                                   "of the teams you were backing up again to be sure that each "
                                   "is whole.")))
                return told.join(u'|');
            return QString();
        });
        QVERIFY2(run.failure.isEmpty(), qPrintable(run.failure));
        qInfo("run record of %d bytes: %d lengths, %d single-byte changes", int(whole.size()), run.cut,
              run.changed);
        QVERIFY(run.changed >= whole.size());

        // Whole, the start finishes or clears Hawks' folder, and nothing else changes.
        TeamFixture::writeFile(record, whole);
        const QString hawks = t->target("Hawks");
        const QStringList told = TeamChanges::settleAll(t->program, SystemFileOps::instance());
        QVERIFY2(told == QStringList{ExpectedTexts::backupFinished("Hawks", hawks)} ||
                     told == QStringList{ExpectedTexts::backupCleared("Hawks", hawks)},
                 qPrintable(told.join(u'|')));
        QCOMPARE(treeOf(hawks), t->treeOfSet());
        QCOMPARE(t->setOf(snapshot(hawks), "Hawks"),
                 told[0].startsWith(u"Backing up") ? QStringLiteral("new") : QStringLiteral("earlier"));
        QMap<QString, QByteArray> outside = snapshot(t->dir.path());
        for (auto* tree : {&outside, &expected})
            tree->removeIf([](const auto& it) { return it.key().startsWith("Backups/Hawks/"); });
        QCOMPARE(outside, expected);
    }

    // Records of runs made by hand, sealed as the program seals them, or anything else at a
    // run record's name: each is told once and goes or is set aside; nothing else in the
    // home folder changes, whatever folder it names. One in a team folder is not read.
    void aHandMadeRunRecordTouchesNothing_data() {
        QTest::addColumn<QString>("where"); // under the program folder
        QTest::addColumn<QString>("made");  // "record", "folder", "full folder", "link", "pipe", "bytes"
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("after"); // "gone", "set aside", "kept"
        // @B@: the BACKUP folder, @HOME@: the home folder (in a record: /@HOME@, a folder's path)
        QTest::addColumn<QString>("told");
        const auto runOf = [](const QList<ChangeRecord::RunTeam>& teams) {
            ChangeRecord r;
            r.kind = ChangeRecord::Kind::BackupRun;
            r.run = teams;
            return r.bytes();
        };
        const QString run = "BACKUP/.backup-1.journal";
        // A team goes into a folder of its own name: a record of any other folder is no run's.
        QTest::newRow("backing up to the home folder")
            << run << "record" << runOf({{"Eagles", "/@HOME@", State::Begun}}) << "set aside"
            << unusableText("@B@", "is damaged");
        QTest::newRow("backing up to the program folder")
            << run << "record" << runOf({{"Eagles", "/@HOME@/program", State::Begun}}) << "set aside"
            << unusableText("@B@", "is damaged");
        QTest::newRow("backing up to the team's own folder")
            << run << "record" << runOf({{"Eagles", "/@HOME@/program/Eagles", State::Begun}}) << "set aside"
            << unusableText("@B@", "is damaged");
        QTest::newRow("backing up to the root") << run << "record" << runOf({{"Eagles", "/", State::Failed}})
                                                << "set aside" << unusableText("@B@", "is damaged");
        QTest::newRow("a failed team")
            << run << "record" << runOf({{"Eagles", "/@HOME@/Backups/Eagles", State::Failed}}) << "gone"
            << "Eagles was not backed up to @HOME@/Backups/Eagles: its backup failed. Make the backup of "
               "Eagles "
               "again.";
        QTest::newRow("every team done")
            << run << "record" << runOf({{"Eagles", "/@HOME@/Eagles", State::Done}}) << "gone" << QString();
        // The folder is told only as far as it is found on disk.
        QTest::newRow("a folder not there, a high number")
            << "BACKUP/.backup-907.journal"
            << "record" << runOf({{"Eagles", "/@HOME@/No such folder/Eagles", State::Begun}}) << "kept"
            << ExpectedTexts::backupNotFound("Eagles", "@HOME@");
        QTest::newRow("a folder holding an earlier backup")
            << run << "record" << runOf({{"Eagles", "/@HOME@/Backups/Eagles", State::Begun}}) << "gone"
            << ExpectedTexts::backupNoneThere("Eagles", "@HOME@/Backups/Eagles");
        QTest::newRow("a hidden file of a copy's name holding other bytes")
            << run << "record beside a copy" << runOf({{"Eagles", "/@HOME@/Backups/Eagles", State::Begun}})
            << "gone"
            << ExpectedTexts::backupCannot(
                   "Eagles", "@HOME@/Backups/Eagles",
                   "a hidden copy there holds other bytes than that backup wrote, as when another "
                   "computer has changed it");
        // A team the program folder does not hold is not told.
        QTest::newRow("a team not in the program folder")
            << run << "record" << runOf({{"Kites", "/@HOME@/Backups/Kites", State::Begun}}) << "gone"
            << QString();
        QTest::newRow("a relative folder")
            << run << "bytes"
            << SealedText::seal(R"({"format":"puckbook-change-2","kind":"backup-run","team":"","game":0,)"
                                R"("entry":"","committed":false,"files":[],"run":[{"team":"Eagles",)"
                                R"("folder":"../../..","state":"begun"}]})")
            << "set aside" << unusableText("@B@", "is damaged");
        QTest::newRow("the team ..")
            << run << "bytes"
            << SealedText::seal(R"({"format":"puckbook-change-2","kind":"backup-run","team":"","game":0,)"
                                R"("entry":"","committed":false,"files":[],"run":[{"team":"..",)"
                                R"("folder":"/tmp","state":"begun"}]})")
            << "set aside" << unusableText("@B@", "is damaged");
        QTest::newRow("files in a run's record")
            << run << "bytes"
            << SealedText::seal(R"({"format":"puckbook-change-2","kind":"backup-run","team":"","game":0,)"
                                R"("entry":"","committed":true,"files":[{"name":"Teams.ini","before":"none",)"
                                R"("after":"none"}],"run":[]})")
            << "set aside" << unusableText("@B@", "is damaged");
        QTest::newRow("a backup folder's record")
            << run << "bytes" << eaglesRecord(true, {{"admin.dah", Digest::none(), Digest::of("x")}}).bytes()
            << "set aside" << unusableText("@B@", "is not a record Puckbook keeps there");
        QTest::newRow("of the earlier version")
            << run << "bytes"
            << SealedText::seal(
                   R"({"format":"puckbook-backup-run-1","token":"0123456789abcdef0123456789abcdef",)"
                   R"("teams":[{"name":"Eagles","target":"/media/coach","state":"committed","renames":[]}]})")
            << "set aside" << unusableText("@B@", "was written by an earlier version of Puckbook");
        QTest::newRow("random bytes") << run << "bytes" << QByteArray("\x01\x02 not a record \xfe", 17)
                                      << "set aside" << unusableText("@B@", "is damaged");
        QTest::newRow("empty") << run << "bytes" << QByteArray() << "set aside"
                               << unusableText("@B@", "is empty");
        QTest::newRow("an empty folder")
            << run << "folder" << QByteArray() << "set aside"
            << unusableText("@B@", "is a folder", "It was moved to @B@/.backup-1.journal.set-aside.");
        QTest::newRow("a folder with files")
            << run << "full folder" << QByteArray() << "set aside"
            << unusableText("@B@", "is a folder", "It was moved to @B@/.backup-1.journal.set-aside.");
        QTest::newRow("a link to the private file")
            << run << "link" << QByteArray() << "set aside" << unusableText("@B@", "is a link");
        QTest::newRow("a pipe") << run << "pipe" << QByteArray() << "set aside"
                                << unusableText("@B@", "is not a plain file");
        QTest::newRow("a backup folder's record in a team folder")
            << "Eagles/.puckbook-backup.journal"
            << "bytes" << eaglesRecord(true, {{"admin.dah", Digest::none(), Digest::of("x")}}).bytes()
            << "kept" << QString();
        QTest::newRow("in a team folder")
            << "Eagles/.backup-1.journal"
            << "record" << runOf({{"Eagles", "/@HOME@", State::Begun}}) << "kept" << QString();
        QTest::newRow("not a run record's name")
            << "BACKUP/.backup-1a.journal"
            << "record" << runOf({{"Eagles", "/@HOME@", State::Begun}}) << "kept" << QString();
    }
    void aHandMadeRunRecordTouchesNothing() {
        QFETCH(QString, where);
        QFETCH(QString, made);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, after);
        QFETCH(QString, told);
        Teams t;
        const QString home = t.dir.path();
        const QString path = t.program + u'/' + where;
        QDir().mkpath(QFileInfo(path).path());
        const auto resolved = [&](QString text) {
            return text.replace("@HOME@", home).replace("@B@", QDir::toNativeSeparators(t.recordFolder));
        };
        if (made == u"bytes") TeamFixture::writeFile(path, bytes);
        if (made == u"record beside a copy")
            TeamFixture::writeFile(t.target("Eagles") + "/.admin.dah.part", "the coach's own, hidden");
        if (made.startsWith(u"record")) {
            // Sealed again with the home folder written out.
            ChangeRecord::Unusable why;
            std::optional<ChangeRecord> r = ChangeRecord::parse(bytes, ChangeRecord::Kind::BackupRun, &why);
            QVERIFY(r);
            for (ChangeRecord::RunTeam& m : r->run)
                m.folder.replace("/@HOME@", home);
            TeamFixture::writeFile(path, r->bytes());
        }
        if (made == u"folder" || made == u"full folder") QVERIFY(QDir().mkpath(path));
        if (made == u"full folder") TeamFixture::writeFile(path + "/mine.txt", "the coach's");
        if (made == u"link") QVERIFY(QFile::link(t.thesis, path));
        if (made == u"pipe") QVERIFY(::mkfifo(QFile::encodeName(path).constData(), 0600) == 0);

        QMap<QString, QByteArray> expected = snapshot(home);
        const QString name = "program/" + where;
        if (after != u"kept") {
            QMap<QString, QByteArray> moved;
            for (auto it = expected.begin(); it != expected.end();) {
                if (it.key() == name || it.key().startsWith(name + u'/')) {
                    if (after == u"set aside")
                        moved.insert(name + ".set-aside" + it.key().mid(name.size()), it.value());
                    it = expected.erase(it);
                } else {
                    ++it;
                }
            }
            expected.insert(moved);
        }
        QElapsedTimer clock;
        clock.start();
        const QStringList said = TeamChanges::settleAll(t.program, SystemFileOps::instance());
        QVERIFY2(clock.elapsed() < 4000, "the start waited on a pipe");
        QCOMPARE(snapshot(home), expected);
        QCOMPARE(said, told.isEmpty() ? QStringList() : QStringList{resolved(told)});
        if (after != u"kept") QVERIFY(TeamChanges::settleAll(t.program, SystemFileOps::instance()).isEmpty());
    }

    // What the start tells of a run cut off, team by team: a team done is not named, a team
    // that failed is named as not backed up, the first team still begun as cut off, and the
    // teams after it as never begun; a folder not found stays in the record for the next start.
    void eachTeamOfARunIsToldByHowFarItGot() {
        Teams t;
        for (const QString& team : {QStringLiteral("Kites"), QStringLiteral("Owls")})
            BackupFixture::writeEagles(t.program + u'/' + team + u'/');
        const QString stick = t.dir.filePath("STICK"), card = t.dir.filePath("CARD");
        ChangeRecord run;
        run.kind = ChangeRecord::Kind::BackupRun;
        run.run = {{"Eagles", stick + "/Eagles", State::Done},
                   {"Hawks", stick + "/Hawks", State::Failed},
                   {"Kites", stick + "/Kites", State::Begun},
                   {"Owls", card + "/Owls", State::Begun}};
        QVERIFY(QDir().mkpath(t.recordFolder));
        QVERIFY(run.write(t.recordFolder + "/.backup-3.journal"));
        const QString place = QStringLiteral("a folder in ") + QDir::toNativeSeparators(t.dir.path());
        QCOMPARE(TeamChanges::settleAll(t.program, SystemFileOps::instance()),
                 QStringList{"Hawks was not backed up to " + place +
                             ": its backup failed. Make the backup of Hawks again.\n" +
                             ExpectedTexts::backupNotFound("Kites", t.dir.path()) + u'\n' +
                             ExpectedTexts::neverBegun("Owls", place)});
        ChangeRecord kept = run;
        kept.run = {run.run[2]};
        QCOMPARE(TeamFixture::readFile(t.recordFolder + "/.backup-3.journal"), kept.bytes());
    }

    // Teams > Delete of a team takes it out of the records of runs: a record that names
    // other teams keeps them, byte for byte; one that names no team goes; one that cannot
    // be read stays for the start to tell.
    void deletingATeamTakesItOutOfTheRunRecords() {
        Teams t;
        QVERIFY(QDir().mkpath(t.recordFolder));
        ChangeRecord run;
        run.kind = ChangeRecord::Kind::BackupRun;
        run.run = {{"Eagles", "/media/coach/STICK/Eagles", State::Begun},
                   {"Hawks", "/media/coach/STICK/Hawks", State::Begun}};
        QVERIFY(run.write(t.recordFolder + "/.backup-1.journal"));
        ChangeRecord other = run;
        other.run = {{"Eagles", "/home/coach/Eagles", State::Failed}};
        QVERIFY(other.write(t.recordFolder + "/.backup-2.journal"));
        TeamFixture::writeFile(t.recordFolder + "/.backup-3.journal", "damaged");

        BackupRunRecord::forgetTeam(t.program, "Eagles", SystemFileOps::instance());
        ChangeRecord hawksOnly = run;
        hawksOnly.run.removeFirst();
        QCOMPARE(TeamFixture::readFile(t.recordFolder + "/.backup-1.journal"), hawksOnly.bytes());
        QVERIFY(!isThere(t.recordFolder + "/.backup-2.journal"));
        QCOMPARE(TeamFixture::readFile(t.recordFolder + "/.backup-3.journal"), QByteArray("damaged"));
        BackupRunRecord::forgetTeam(t.program, "Hawks", SystemFileOps::instance());
        QCOMPARE(QDir(t.recordFolder).entryList(QDir::Files | QDir::Hidden),
                 QStringList{".backup-3.journal"});
    }

    // A backup over a folder whose record was left by a run cut off on another computer (a
    // copy of the stick): the digests know the copies anywhere, so the later backup finishes
    // it first; a failure of the later backup then leaves the new set of the earlier one.
    void aCopiedStickIsFinishedByALaterBackup() {
        const std::unique_ptr<Teams> t = cutOffMidRenames();
        if (!t) QSKIP("no process may trace its child here");
        const QString copy = t->dir.filePath("laptop/Eagles");
        copyFolder(t->target("Eagles"), copy);
        FailingFileOps ops;
        ops.failCopy(1, FailingFileOps::IoError);
        QVERIFY(!BackupCopy::copyTeam(ops, t->source("Eagles").chopped(1), copy, t->recordFolder).ok);
        QCOMPARE(t->setOf(snapshot(copy), "Eagles"), QStringLiteral("new"));
        QStringList tree = EaglesCopied + QStringList{"readme.txt"};
        tree.sort();
        QCOMPARE(treeOf(copy), tree);
    }
};

QTEST_GUILESS_MAIN(TestBackupJournal)
#include "tst_backupjournal.moc"
