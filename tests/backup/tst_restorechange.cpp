// The record of a restore found later (at a start, before its team is read, at Teams >
// Delete): it holds data only, so a hand-made one of any shape acts only on its own
// team's files in its own run's folders, or on nothing; a damaged one does nothing and is
// told once; a real one finishes or undoes its restore on any volume, told.
#include "DamagedBytes.h"
#include "ExpectedTexts.h"
#include "FailingFileOps.h"
#include "FolderSnapshot.h"
#include "TeamFixture.h"
#include "TracedCalls.h"
#include "backup/RestoreCopy.h"
#include "common/files/SealedText.h"
#include "common/recovery/ChangeRecord.h"
#include "common/recovery/RestoreChange.h"
#include "common/recovery/TeamChanges.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <unistd.h>

namespace {

const QString Stamp = QStringLiteral("20260315-103005");
const QDateTime Started(QDate(2026, 3, 15), QTime(10, 30, 5));
const QString SetAside = QStringLiteral(".set-aside");
const QStringList SixFiles = {"admin.dah",    "fields.dah", "playercnt.dah",
                              "schedule.dah", "stats.dah",  "teammem.dah"};

// A home folder with a private file and the settings, and the program folder with
// Teams.ini, the running copy's lock, Eagles and Hawks, and an empty BACKUP; a backup
// folder of Eagles beside it.
struct Home {
    QTemporaryDir dir;
    QString home = dir.filePath("home");
    QString program = home + "/program";
    QString backup = program + "/BACKUP";
    QString backups = home + "/Backups";
    QString record = backup + "/.restore-" + Stamp + "-1.journal";

    Home() {
        QDir().mkpath(backup);
        QDir().mkpath(home + "/.config/Puckbook");
        TeamFixture::writeFile(home + "/thesis.txt", "my thesis, chapter 1");
        TeamFixture::writeFile(home + "/.config/Puckbook/rinkcfg.ini", "[dELTA]\n");
        TeamFixture::writeFile(program + "/Teams.ini", "[TEAMS]\nTEAMNAME=\\Eagles\\\n");
        TeamFixture::writeFile(program + "/puckbook.lock", "4242\n");
        for (const QString& team : {QStringLiteral("Eagles"), QStringLiteral("Hawks")}) {
            QDir().mkpath(program + u'/' + team);
            for (const QString& f : SixFiles)
                TeamFixture::writeFile(program + u'/' + team + u'/' + f,
                                       team.toLatin1() + " old " + f.toLatin1());
        }
        TeamFixture::writeFile(program + "/Eagles/notes.txt", "program notes");
        QDir().mkpath(backups + "/Eagles");
        for (const QString& f : SixFiles)
            TeamFixture::writeFile(backups + "/Eagles/" + f, "saved " + f.toLatin1());
    }

    // "@HOME@", "@P@" (the program folder) and "@S@" (the run's stamp) written out.
    QString resolve(QString text) const {
        return text.replace("@HOME@", home).replace("@P@", program).replace("@S@", Stamp);
    }
    QString relative(const QString& path) const { return QDir(home).relativeFilePath(path); }

    // What a digest names in a row: "none", "@PATH" (what PATH holds now) or "=TEXT".
    Digest digest(const QString& named) const {
        if (named == "none") return Digest::none();
        if (named.startsWith(u'=')) return Digest::of(named.mid(1).toUtf8());
        return Digest::ofFile(resolve(named.mid(1))).value_or(Digest::none());
    }

    // Makes each "link PATH > TARGET", "folder PATH", "file PATH > TEXT", "sealed PATH >
    // TEXT" or "unmade PATH" (a folder removed); false when one cannot be made.
    bool make(const QStringList& made) const {
        for (const QString& m : made) {
            const QString what = m.section(u' ', 0, 0);
            const QString rest = resolve(m.section(u' ', 1));
            const QString path = rest.section(QStringLiteral(" > "), 0, 0);
            const QString target = rest.section(QStringLiteral(" > "), 1);
            QDir().mkpath(QFileInfo(path).path());
            if (what == "link" && !QFile::link(target, path)) return false;
            if (what == "folder" && !QDir().mkpath(path)) return false;
            if (what == "file") TeamFixture::writeFile(path, target.toUtf8());
            if (what == "sealed") TeamFixture::writeFile(path, SealedText::seal(target.toUtf8()));
            if (what == "unmade" && !QDir(path).removeRecursively()) return false;
        }
        return true;
    }
};

// A restore record of `team` naming `files`, each "name|before|after" (Home::digest).
ChangeRecord recordOf(const Home& h, const QString& team, bool committed, const QStringList& files) {
    ChangeRecord r;
    r.kind = ChangeRecord::Kind::Restore;
    r.team = team;
    r.committed = committed;
    for (const QString& f : files) {
        const QStringList parts = f.split(u'|');
        r.files.append({parts[0], h.digest(parts[1]), h.digest(parts[2])});
    }
    return r;
}

// How the program comes to the record.
enum class Through { Start, Team, Delete };
// What Teams > Delete of Eagles does with a record.
enum class Deleted {
    Untouched, // not read as a record of Eagles
    SetAside,  // its folders may not be acted on
    Dropped,   // it goes, with its copies
};

// What the coach reads of a record that was not carried out: never that it was finished or
// undone.
bool toldUnused(const QString& told, const QString& expected) {
    return told.contains(expected) && !told.contains("has now been finished") &&
           !told.contains("as they were before");
}

// Where a restore of Eagles killed at some call left its record.
enum class Cut {
    Copied,  // not committed, its copies in the staging folder
    Commit,  // committed, no team file touched yet
    Renamed, // committed, some old files kept and some copies renamed over them
};

// A restore of Eagles from the backups killed at each call that changes the files until
// one is cut off as asked; the program folder of `h` is left as that kill left it, and the
// record's bytes are returned, or nothing when no process may trace its child here.
QByteArray realRecord(Home& h, Cut cut) {
    for (int n = 1; n < 200; ++n) {
        Home fresh;
        const TracedRun run = traceRun(
            [&] {
                RestoreCopy restore(SystemFileOps::instance(), fresh.program, fresh.backups, Started);
                return restore.restoreTeam("Eagles").reason.toUtf8();
            },
            TraceRules{.killAtChange = n});
        if (run.outcome != TracedRun::Outcome::Killed) return {};
        ChangeRecord::Unusable why;
        const std::optional<ChangeRecord> r =
            ChangeRecord::read(fresh.record, ChangeRecord::Kind::Restore, &why);
        if (!r) continue;
        const QString staged = fresh.backup + "/staging-" + Stamp + "/Eagles";
        const qsizetype left = QDir(staged).entryList(QDir::Files | QDir::Hidden).size();
        const bool copied = left == SixFiles.size();
        const bool renamed = TeamFixture::readFile(fresh.program + "/Eagles/admin.dah") == "saved admin.dah";
        const bool wanted = cut == Cut::Copied   ? !r->committed && copied
                            : cut == Cut::Commit ? r->committed && !renamed
                                                 : r->committed && renamed && left > 0;
        if (!wanted) continue;
        QDir(h.program).removeRecursively();
        QProcess::execute("cp", {"-a", fresh.program, h.program});
        return TeamFixture::readFile(h.record);
    }
    return {};
}

} // namespace

class TestRestoreChange : public QObject {
    Q_OBJECT

private slots:
    // Hand-made records, sealed as the program seals them (anyone can compute the digest),
    // each where the start looks or where it must not look, in a whole home folder; the
    // home folder is compared byte for byte afterwards: a record the program read is only
    // set aside, and the coach reads why it was not carried out. `made` lists what the case
    // puts in the home folder first; the record is written at `where` unless the row has
    // no team.
    void aHandMadeRecordTouchesNothing_data() {
        QTest::addColumn<QString>("where");
        QTest::addColumn<QString>("team");
        QTest::addColumn<bool>("committed");
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QStringList>("made");
        QTest::addColumn<QString>("told"); // what the coach reads of it; empty: nothing
        QTest::addColumn<int>("deleted");  // what Teams > Delete of Eagles does with it
        const QString inBackup = "@P@/BACKUP/.restore-@S@-1.journal";
        const QString damaged = "but its record in @P@/BACKUP is damaged";
        const QString notAFolder = "@P@/%1 is not a team's folder";
        const QString isLink = "the folder %1 is a link";
        const int untouched = int(Deleted::Untouched), aside = int(Deleted::SetAside),
                  dropped = int(Deleted::Dropped);
        const auto row = [&](const char* name, const QString& team, bool committed, const QStringList& files,
                             const QStringList& made, const QString& told, int deleted) {
            QTest::newRow(name) << inBackup << team << committed << files << made << told << deleted;
        };
        row("team Teams.ini, removing it as its own file", "Teams.ini", true,
            {"Teams.ini.dah|@@P@/Teams.ini|none"}, {}, notAFolder.arg("Teams.ini"), untouched);
        row("team Teams.ini, not committed", "Teams.ini", false, {"admin.dah|none|none"},
            {"file @P@/BACKUP/staging-@S@/Teams.ini/admin.dah > staged"}, notAFolder.arg("Teams.ini"),
            untouched);
        row("team puckbook.lock, committed", "puckbook.lock", true, {"admin.dah|@@P@/puckbook.lock|none"}, {},
            notAFolder.arg("puckbook.lock"), untouched);
        row("team a link to the home folder", "Owls", true, {"thesis.dah|@@HOME@/thesis.dah|none"},
            {"file @HOME@/thesis.dah > private", "link @P@/Owls > @HOME@"}, notAFolder.arg("Owls"),
            untouched);
        row("team a link to another team", "Owls", true, {"admin.dah|@@P@/Hawks/admin.dah|none"},
            {"link @P@/Owls > @P@/Hawks"}, notAFolder.arg("Owls"), untouched);
        row("team ..", "..", true, {"admin.dah|@@P@/admin.dah|none"}, {}, damaged, untouched);
        row("team BACKUP", "BACKUP", false, {"x.dah|none|none"}, {}, damaged, untouched);
        row("team hidden", ".config", true, {"rinkcfg.dah|none|none"}, {}, damaged, untouched);
        row("another team's file by its path", "Eagles", true,
            {"../Hawks/admin.dah|@@P@/Hawks/admin.dah|none"}, {}, damaged, untouched);
        row("a file no restore touches", "Eagles", true, {"notes.txt|@@P@/Eagles/notes.txt|none"}, {},
            "it cannot be finished: its record in @P@/BACKUP does not match the team's files", aside);
        row("begun, its staging folder a link to the home folder", "Eagles", false, {"stats.dah|none|none"},
            {"file @HOME@/Eagles/stats.dah > private stats", "link @P@/BACKUP/staging-@S@ > @HOME@"},
            isLink.arg("@P@/BACKUP/staging-@S@"), aside);
        row("committed, its staging folder a link to the home folder", "Eagles", true,
            {"stats.dah|@@P@/Eagles/stats.dah|@@HOME@/Eagles/stats.dah"},
            {"file @HOME@/Eagles/stats.dah > private stats", "link @P@/BACKUP/staging-@S@ > @HOME@"},
            isLink.arg("@P@/BACKUP/staging-@S@"), aside);
        row("begun, its staged team a link to another team", "Eagles", false,
            {"stats.dah|none|none", "schedule.dah|none|none"},
            {"folder @P@/BACKUP/staging-@S@", "link @P@/BACKUP/staging-@S@/Eagles > @P@/Hawks"},
            isLink.arg("@P@/BACKUP/staging-@S@/Eagles"), aside);
        row("committed, its safety folder a link to the home folder", "Eagles", true,
            {"stats.dah|@@P@/Eagles/stats.dah|=new stats"},
            {"file @P@/BACKUP/staging-@S@/Eagles/stats.dah > new stats",
             "link @P@/BACKUP/restore-@S@ > @HOME@"},
            isLink.arg("@P@/BACKUP/restore-@S@"), aside);
        row("committed, its staged copy a link to the thesis", "Eagles", true,
            {"stats.dah|@@P@/Eagles/stats.dah|@@HOME@/thesis.txt"},
            {"link @P@/BACKUP/staging-@S@/Eagles/stats.dah > @HOME@/thesis.txt"},
            "the copy of stats.dah that the restore made in @P@/BACKUP/staging-@S@/Eagles is missing or was "
            "changed",
            dropped);
        row("committed, a team file changed since", "Eagles", true,
            {"admin.dah|=what it held|=what it holds", "stats.dah|@@P@/Eagles/stats.dah|=new stats"},
            {"file @P@/BACKUP/staging-@S@/Eagles/stats.dah > new stats",
             "file @P@/BACKUP/staging-@S@/Eagles/admin.dah > what it holds"},
            "admin.dah in @P@/Eagles holds neither what it held before nor what the restore puts there",
            dropped);
        row("committed, another file kept in its safety folder", "Eagles", true,
            {"stats.dah|@@P@/Eagles/stats.dah|=new stats"},
            {"file @P@/BACKUP/staging-@S@/Eagles/stats.dah > new stats",
             "file @P@/BACKUP/restore-@S@/Eagles/stats.dah > another"},
            "stats.dah in @P@/BACKUP/restore-@S@/Eagles is not the file the restore kept there", dropped);
        QTest::newRow("a name the program never gives")
            << "@P@/BACKUP/.restore-1.journal"
            << "Teams.ini" << true << QStringList{"admin.dah|none|none"} << QStringList() << damaged
            << untouched;
        QTest::newRow("a record of an earlier version")
            << inBackup << QString() << false << QStringList()
            << QStringList{"sealed " + inBackup +
                           " > {\"format\":\"puckbook-journal-2\",\"kind\":\"restore\",\"team\":\"Eagles\"}"}
            << "but its record in @P@/BACKUP was written by an earlier version of Puckbook" << untouched;
        QTest::newRow("a record that is a link to the thesis")
            << inBackup << QString() << false << QStringList()
            << QStringList{"link " + inBackup + " > @HOME@/thesis.txt"} << damaged << untouched;
        QTest::newRow("BACKUP a link to a folder holding a record")
            << "@HOME@/elsewhere/.restore-@S@-1.journal"
            << "Eagles" << false << QStringList{"stats.dah|none|none"}
            << QStringList{"unmade @P@/BACKUP",
                           "file @HOME@/elsewhere/staging-@S@/Eagles/stats.dah > private",
                           "link @P@/BACKUP > @HOME@/elsewhere"}
            << QString() << untouched;
        QTest::newRow("a record in a team folder")
            << "@P@/Eagles/.restore-@S@-1.journal"
            << "Eagles" << false << QStringList{"stats.dah|none|none"}
            << QStringList{"file @P@/BACKUP/staging-@S@/Eagles/stats.dah > staged"} << QString() << untouched;
        QTest::newRow("a record in the program folder")
            << "@P@/.restore-@S@-1.journal"
            << "Eagles" << false << QStringList{"stats.dah|none|none"}
            << QStringList{"file @P@/BACKUP/staging-@S@/Eagles/stats.dah > staged"} << QString() << untouched;
    }
    void aHandMadeRecordTouchesNothing() {
        QFETCH(QString, where);
        QFETCH(QString, team);
        QFETCH(bool, committed);
        QFETCH(QStringList, files);
        QFETCH(QStringList, made);
        QFETCH(QString, told);
        QFETCH(int, deleted);
        for (const Through through : {Through::Start, Through::Team, Through::Delete}) {
            const QString at = QStringLiteral("through %1: ").arg(int(through));
            Home h;
            QVERIFY(h.make(made));
            const QString record = h.resolve(where);
            const ChangeRecord written = recordOf(h, team, committed, files);
            if (!team.isEmpty()) {
                QDir().mkpath(QFileInfo(record).path());
                QVERIFY(written.write(record));
            }
            // The start reads every record in BACKUP; the team's read and Teams > Delete
            // only the records that can be read as their team's.
            const bool readable = !told.contains("is damaged") && !told.contains("earlier version");
            const bool read =
                !told.isEmpty() && (through == Through::Start || (team == "Eagles" && readable));
            QMap<QString, QByteArray> expected = snapshot(h.home);
            const QString name = h.relative(record);
            if (through != Through::Delete && read) {
                moveIn(expected, name, name + SetAside);
            } else if (through == Through::Delete && deleted == int(Deleted::SetAside)) {
                moveIn(expected, name, name + SetAside);
            } else if (through == Through::Delete && deleted == int(Deleted::Dropped)) {
                // Its copies go with it, and their folders once empty; nothing else.
                expected.remove(name);
                const QString staged = h.relative(h.backup) + "/staging-" + Stamp + "/Eagles/";
                for (const ChangeRecord::File& f : written.files)
                    expected.remove(staged + f.name);
                for (const QString& folder : {staged, staged.section(u'/', 0, -3) + u'/'})
                    if (std::none_of(expected.keyBegin(), expected.keyEnd(),
                                     [&](const QString& k) { return k != folder && k.startsWith(folder); }))
                        expected.remove(folder);
            }
            QString said;
            if (through == Through::Start)
                said = TeamChanges::settleAll(h.program, SystemFileOps::instance()).join(u'|');
            else if (through == Through::Team)
                said = TeamChanges::settleTeam(h.program, h.program + "/Eagles", SystemFileOps::instance())
                           .told.join(u'|');
            else
                TeamChanges::dropTeam(h.program, h.program + "/Eagles", SystemFileOps::instance());
            const QMap<QString, QByteArray> found = snapshot(h.home);
            QVERIFY2(found == expected, qPrintable(at + differences(expected, found) + u'\n' + said));
            if (through == Through::Delete) continue;
            if (!read)
                QVERIFY2(said.isEmpty(), qPrintable(at + said));
            else
                QVERIFY2(!said.contains(u'|') && toldUnused(said, h.resolve(told)), qPrintable(at + said));
        }
    }

    // A real record, committed or not, cut to each shorter length or with any one byte
    // changed: nothing is done, it is set aside, and the coach reads once that it is
    // damaged, where the files it replaced and its copies are.
    void aDamagedRecordDoesNothing_data() {
        QTest::addColumn<bool>("committed");
        QTest::newRow("not committed") << false;
        QTest::newRow("committed") << true;
    }
    void aDamagedRecordDoesNothing() {
        QFETCH(bool, committed);
        Home h;
        const QByteArray whole = realRecord(h, committed ? Cut::Renamed : Cut::Copied);
        if (whole.isEmpty()) QSKIP("no process may trace its child here");
        const QMap<QString, QByteArray> before = snapshot(h.program);
        const QString name = h.relative(h.record).section(u'/', 1);
        QMap<QString, QByteArray> expected = before;
        expected.remove(name);
        const DamageRun run = tryDamaged(whole, [&](const QByteArray& bytes) {
            TeamFixture::writeFile(h.record, bytes);
            const QStringList told = TeamChanges::settleAll(h.program, SystemFileOps::instance());
            QMap<QString, QByteArray> after = snapshot(h.program);
            const bool setAside = after.value(name + SetAside) == bytes && !after.contains(name);
            after.remove(name + SetAside);
            QFile::remove(h.record + SetAside);
            if (!setAside || after != expected || told.size() != 1 ||
                !told[0].startsWith(
                    "Restoring Eagles from a backup had not been finished, but its record in " + h.backup +
                    " is damaged, so what the restore had done cannot be told from it. The "
                    "record was set aside, and the team's files were left as they are. Eagles "
                    "may hold some of the backup's files and some of its own: restore it again "
                    "to be sure.") ||
                !told[0].contains(" The copies it had made of the backup are left in " + h.backup +
                                  "/staging-" + Stamp +
                                  "; once the team is restored again they are not needed."))
                return differences(expected, after) + told.join(u'|');
            return QString();
        });
        QVERIFY2(run.failure.isEmpty(), qPrintable(run.failure));
        qInfo("%d damaged records", run.tried());
    }

    // A record that cannot be read names the team it was restoring when the run's folders
    // (named by the record's own name) hold that one team, else the folder it is in; it
    // says where the files a restore replaces are kept and names the copies it left.
    void aDamagedRecordSaysWhatItCan_data() {
        QTest::addColumn<QString>("name"); // the record's name in BACKUP
        QTest::addColumn<QStringList>("made");
        QTest::addColumn<QString>("told");
        const QString opening =
            "@TEAM@ from a backup had not been finished, but its record in @P@/BACKUP is "
            "damaged, so what the restore had done cannot be told from it. The record was "
            "set aside, and the team's files were left as they are. ";
        const QString eagles = QString(opening).replace("@TEAM@", "Restoring Eagles") +
                               "Eagles may hold some of the backup's files and some of its own: restore it "
                               "again to be sure.";
        const QString unknown =
            QString(opening).replace("@TEAM@", "A restore") +
            "The team it was restoring may hold some of the backup's files and some of its "
            "own: restore it again to be sure.";
        const QString kept = " The files it replaced are kept in @P@/BACKUP/restore-@S@/Eagles.";
        const QString keptSomewhere =
            " The files a restore replaces are kept in @P@/BACKUP, in a folder named "
            "after the restore's date and time.";
        const QString copies =
            " The copies it had made of the backup are left in @P@/BACKUP/staging-@S@; once "
            "the team is restored again they are not needed.";
        const QString record = ".restore-" + Stamp + "-1.journal";
        QTest::newRow("files kept and copies made")
            << record
            << QStringList{"file @P@/BACKUP/restore-@S@/Eagles/stats.dah > old",
                           "file @P@/BACKUP/staging-@S@/Eagles/stats.dah > new"}
            << eagles + kept + copies;
        QTest::newRow("copies made, nothing kept yet")
            << record << QStringList{"file @P@/BACKUP/staging-@S@/Eagles/stats.dah > new"}
            << eagles + keptSomewhere + copies;
        QTest::newRow("no folder of its run") << record << QStringList() << unknown + keptSomewhere;
        QTest::newRow("two teams in its run's folders")
            << record
            << QStringList{"file @P@/BACKUP/staging-@S@/Eagles/stats.dah > new",
                           "file @P@/BACKUP/staging-@S@/Hawks/stats.dah > new"}
            << unknown + keptSomewhere + copies;
        QTest::newRow("a name Puckbook does not give")
            << ".restore-by-hand.journal" << QStringList{"file @P@/BACKUP/staging-@S@/Eagles/stats.dah > new"}
            << unknown + keptSomewhere;
    }
    void aDamagedRecordSaysWhatItCan() {
        QFETCH(QString, name);
        QFETCH(QStringList, made);
        QFETCH(QString, told);
        Home h;
        QVERIFY(h.make(made));
        TeamFixture::writeFile(h.backup + u'/' + name, "{\"format\":");
        QMap<QString, QByteArray> expected = snapshot(h.home);
        const QString record = h.relative(h.backup + u'/' + name);
        moveIn(expected, record, record + SetAside);
        QCOMPARE(TeamChanges::settleAll(h.program, SystemFileOps::instance()), QStringList{h.resolve(told)});
        QCOMPARE(snapshot(h.home), expected);
    }

    // Nothing of a volume takes part in a record: a program folder copied elsewhere while a
    // restore waited (another disk, a new home folder) finishes there.
    void aCopiedProgramFolderFinishes() {
        Home h;
        if (realRecord(h, Cut::Renamed).isEmpty()) QSKIP("no process may trace its child here");
        QTemporaryDir elsewhere;
        const QString copy = elsewhere.filePath("program");
        QCOMPARE(QProcess::execute("cp", {"-r", h.program, copy}), 0);
        const QStringList told = TeamChanges::settleAll(copy, SystemFileOps::instance());
        QCOMPARE(told,
                 QStringList{"Restoring Eagles from a backup has now been finished. The files it replaced "
                             "are kept in " +
                             copy + "/BACKUP/restore-" + Stamp + "/Eagles."});
        for (const QString& f : SixFiles)
            QCOMPARE(TeamFixture::readFile(copy + "/Eagles/" + f), "saved " + f.toLatin1());
        QCOMPARE(TeamFixture::readFile(copy + "/Eagles/notes.txt"), QByteArray("program notes"));
        QCOMPARE(QDir(copy + "/BACKUP").entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList{"restore-" + Stamp});
    }

    // A committed record whose file cannot take its name now waits, every file old or
    // new, and refuses another restore of the team; the next start finishes it.
    void aRecordThatCannotBeFinishedNowWaits() {
        Home h;
        if (realRecord(h, Cut::Commit).isEmpty()) QSKIP("no process may trace its child here");
        FailingFileOps ops;
        ops.failMove(2);
        const QStringList told = TeamChanges::settleAll(h.program, ops);
        QCOMPARE(told.size(), 1);
        QVERIFY2(told[0].startsWith("Restoring Eagles from a backup could not be finished now: ") &&
                     told[0].endsWith(
                         ". Close any program that may be using the team's files and make sure the disk "
                         "is not full: Puckbook tries again when the team is next opened, backed up or "
                         "restored, and at the next start."),
                 qPrintable(told[0]));
        QVERIFY(QFileInfo::exists(h.record));
        RestoreCopy::Outcome o;
        {
            FailingFileOps still;
            still.failMove(1);
            RestoreCopy again(still, h.program, h.backups, Started.addSecs(60));
            o = again.restoreTeam("Eagles");
        }
        QCOMPARE(o.kind, RestoreCopy::Outcome::NotRestored);
        QVERIFY2(o.reason.startsWith(
                     ExpectedTexts::refusedForWaiting("Restoring Eagles from a backup could not be "
                                                      "finished now: ")),
                 qPrintable(o.reason));
        QCOMPARE(TeamChanges::settleAll(h.program, SystemFileOps::instance()),
                 QStringList{
                     "Restoring Eagles from a backup has now been finished. The files it replaced are kept "
                     "in " +
                     h.backup + "/restore-" + Stamp + "/Eagles."});
        for (const QString& f : SixFiles)
            QCOMPARE(TeamFixture::readFile(h.program + "/Eagles/" + f), "saved " + f.toLatin1());
    }

    // A committed restore of Eagles whose backup holds all but admin.dah as the team does,
    // found where a kill left it: before anything was kept, with every file kept and none
    // replaced, or with the files the backup holds as they are replaced too. The start
    // keeps every file the restore replaces, byte for byte, under names of their own (a
    // later save of the team leaves them as they are), and the team holds the backup's.
    void aFileTheBackupHoldsAsItIsIsKeptToo_data() {
        QTest::addColumn<bool>("kept");
        QTest::addColumn<bool>("sameReplaced");
        QTest::newRow("nothing kept yet") << false << false;
        QTest::newRow("every file kept") << true << false;
        QTest::newRow("every file kept, the same ones replaced") << true << true;
    }
    void aFileTheBackupHoldsAsItIsIsKeptToo() {
        QFETCH(bool, kept);
        QFETCH(bool, sameReplaced);
        Home h;
        const QString team = h.program + "/Eagles/";
        const QString staged = h.backup + "/staging-" + Stamp + "/Eagles/";
        const QString safety = h.backup + "/restore-" + Stamp + "/Eagles";
        const auto old = snapshot(h.program + "/Eagles");
        QVERIFY(QDir().mkpath(staged));
        ChangeRecord record = recordOf(h, "Eagles", true, {});
        QMap<QString, QByteArray> restored = old;
        for (const QString& f : SixFiles) {
            const QByteArray bytes = f == "admin.dah" ? "saved admin.dah" : TeamFixture::readFile(team + f);
            TeamFixture::writeFile(staged + f, bytes);
            record.files.append({f, Digest::ofFile(team + f).value(), Digest::of(bytes)});
            restored.insert(f, bytes);
        }
        if (kept) {
            QVERIFY(QDir().mkpath(safety));
            for (const QString& f : SixFiles)
                QCOMPARE(::link(QFile::encodeName(team + f).constData(),
                                QFile::encodeName(safety + u'/' + f).constData()),
                         0);
        }
        if (sameReplaced)
            for (const QString& f : SixFiles)
                if (f != "admin.dah")
                    QCOMPARE(std::rename(QFile::encodeName(staged + f).constData(),
                                         QFile::encodeName(team + f).constData()),
                             0);
        QVERIFY(record.write(h.record));

        QCOMPARE(TeamChanges::settleAll(h.program, SystemFileOps::instance()),
                 QStringList{"Restoring Eagles from a backup has now been finished. The files it replaced "
                             "are kept in " +
                             safety + "."});
        QCOMPARE(snapshot(h.program + "/Eagles"), restored);
        auto replaced = old;
        replaced.remove("notes.txt");
        QCOMPARE(snapshot(safety), replaced);
        for (const QString& f : SixFiles)
            TeamFixture::writeFile(team + f, "saved later");
        QCOMPARE(snapshot(safety), replaced);
        QCOMPARE(QDir(h.backup).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList{"restore-" + Stamp});
    }

    // Teams > Delete of Eagles takes the restores of it that wait with their copies; the
    // files they replaced stay.
    void deletingATeamTakesItsRestores() {
        Home h;
        if (realRecord(h, Cut::Renamed).isEmpty()) QSKIP("no process may trace its child here");
        const auto kept = snapshot(h.backup + "/restore-" + Stamp);
        QVERIFY(QDir(h.program + "/Eagles").removeRecursively());
        TeamChanges::dropTeam(h.program, h.program + "/Eagles", SystemFileOps::instance());
        QCOMPARE(QDir(h.backup).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList{"restore-" + Stamp});
        QCOMPARE(snapshot(h.backup + "/restore-" + Stamp), kept);
        QVERIFY(TeamChanges::settleAll(h.program, SystemFileOps::instance()).isEmpty());
    }

    // The record's name gives its run's folders, strictly.
    void theRecordNameGivesTheStamp_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("stamp"); // empty: none
        QTest::newRow("the first of a run") << ".restore-20260315-103005-1.journal"
                                            << "20260315-103005";
        QTest::newRow("a later run of the same second") << ".restore-20260315-103005-2-12.journal"
                                                        << "20260315-103005-2";
        QTest::newRow("no number") << ".restore-20260315-103005.journal"
                                   << "";
        QTest::newRow("a short date") << ".restore-2026315-103005-1.journal"
                                      << "";
        QTest::newRow("a number from 0") << ".restore-20260315-103005-01.journal"
                                         << "";
        QTest::newRow("a climb") << ".restore-../../x-1.journal"
                                 << "";
        QTest::newRow("set aside") << ".restore-20260315-103005-1.journal.set-aside"
                                   << "";
        QTest::newRow("the earlier shape") << ".restore-1-1.journal"
                                           << "";
    }
    void theRecordNameGivesTheStamp() {
        QFETCH(QString, name);
        QFETCH(QString, stamp);
        const std::optional<QString> found = RestoreChange::stampOf(name);
        QCOMPARE(found.value_or(QString()), stamp);
        QCOMPARE(found.has_value(), !stamp.isEmpty());
        if (found)
            QCOMPARE(RestoreChange::recordName(*found, name.section(u'-', -1).section(u'.', 0, 0).toInt()),
                     name);
    }
};

QTEST_GUILESS_MAIN(TestRestoreChange)
#include "tst_restorechange.moc"
