// A restore from a backup folder that a backup cut off: the folder is read as it will be
// when that backup is finished, by the digests its record keeps, so a copy of the folder
// (a stick copied to a laptop) restores as the folder itself does; nothing is ever written
// in the folder restored from (a stick may be read-only); a folder that cannot be read so
// refuses the team, saying what to do; what a record left set aside never blocks.
#include "DamagedBytes.h"
#include "ExpectedTexts.h"
#include "FolderSnapshot.h"
#include "TeamFixture.h"
#include "backup/BackupFolderSet.h"
#include "backup/RestoreCopy.h"
#include "common/files/RecordFile.h"
#include "common/files/SealedText.h"
#include "common/recovery/BackupChange.h"
#include "common/recovery/ChangeRecord.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>

namespace {

const QDateTime Started(QDate(2026, 3, 15), QTime(10, 30, 5));
// What a backup of Eagles copies, in name order; " 2.dah" is new since the earlier backup.
const QStringList Names = {" 2.dah", "admin.dah", "notes.txt", "schedule.dah", "stats.dah"};
const QString NewOnly = QStringLiteral(" 2.dah");

QByteArray earlier(const QString& name) {
    return "earlier " + name.toLatin1();
}
QByteArray fresh(const QString& name) {
    return "new bytes of " + name.toLatin1();
}

// How far the backup in the folder got when it was cut off.
enum class Cut {
    Copying,  // its record not committed, `k` new copies written (the last one cut short)
    Renaming, // committed, every new copy written, the first `k` renamed over their names
};

// A home folder with a backup folder of Eagles cut off, and an empty program folder.
struct Home {
    QTemporaryDir dir;
    QString backups = dir.filePath("Backups");
    QString folder = backups + "/Eagles";
    QString record = BackupChange::recordIn(folder);
    QString program = dir.filePath("program");

    Home() {
        QDir().mkpath(folder);
        QDir().mkpath(program);
        for (const QString& n : Names)
            if (n != NewOnly) TeamFixture::writeFile(folder + u'/' + n, earlier(n));
    }
    QString part(const QString& name) const { return folder + "/." + name + ".part"; }

    ChangeRecord recordOf(bool committed) const {
        ChangeRecord r;
        r.kind = ChangeRecord::Kind::Backup;
        r.team = "Eagles";
        r.committed = committed;
        for (const QString& n : Names)
            r.files.append({n, n == NewOnly ? Digest::none() : Digest::of(earlier(n)), Digest::of(fresh(n))});
        return r;
    }

    // The folder as the backup left it.
    void cutOff(Cut cut, int k) const {
        QVERIFY(recordOf(cut == Cut::Renaming).write(record));
        for (int i = 0; i < Names.size(); ++i) {
            const QString& n = Names[i];
            if (cut == Cut::Copying && i < k)
                TeamFixture::writeFile(part(n), i == k - 1 ? fresh(n).left(5) : fresh(n));
            if (cut == Cut::Renaming) {
                TeamFixture::writeFile(part(n), fresh(n));
                // Over the earlier file, as the backup renames.
                if (i < k)
                    QCOMPARE(std::rename(QFile::encodeName(part(n)).constData(),
                                         QFile::encodeName(folder + u'/' + n).constData()),
                             0);
            }
        }
    }

    RestoreCopy::Outcome restore(const QString& from) const {
        RestoreCopy run(SystemFileOps::instance(), program, from, Started);
        return run.restoreTeam("Eagles");
    }

    // The team's files as imported: the ".dah" files, earlier or new.
    QMap<QString, QByteArray> team(bool isNew) const {
        QMap<QString, QByteArray> out;
        for (const QString& n : Names)
            if (n.endsWith(".dah") && (isNew || n != NewOnly)) out.insert(n, isNew ? fresh(n) : earlier(n));
        return out;
    }
};

QString shown(const QString& path) {
    return QDir::toNativeSeparators(path);
}

} // namespace

class TestRestoreFromBackup : public QObject {
    Q_OBJECT

private slots:
    // Every state a backup passes through, from the folder itself and from a copy of it
    // made as a coach copies a stick (new files, new inode numbers, new times): the team
    // comes in as the earlier set while the backup had not committed, as the new set once
    // it had, and the folder is left exactly as it was.
    void aCutOffBackupIsReadAsFinished_data() {
        QTest::addColumn<int>("cut");
        QTest::addColumn<int>("k");
        QTest::addColumn<bool>("copied");
        for (const bool copied : {false, true})
            for (const Cut cut : {Cut::Copying, Cut::Renaming})
                for (int k = 0; k <= Names.size(); ++k)
                    QTest::addRow("%s, %d %s%s", cut == Cut::Copying ? "copying" : "renaming", k,
                                  cut == Cut::Copying ? "copies written" : "renamed",
                                  copied ? ", from a copy of the stick" : "")
                        << int(cut) << k << copied;
    }
    void aCutOffBackupIsReadAsFinished() {
        QFETCH(int, cut);
        QFETCH(int, k);
        QFETCH(bool, copied);
        Home h;
        h.cutOff(Cut(cut), k);
        QString from = h.backups;
        if (copied) {
            from = h.dir.filePath("laptop");
            QDir().mkpath(from);
            QCOMPARE(QProcess::execute("cp", {"-r", h.folder, from + "/Eagles"}), 0);
        }
        const QMap<QString, QByteArray> stick = snapshot(from);
        const RestoreCopy::Outcome o = h.restore(from);
        QVERIFY2(o.kind == RestoreCopy::Outcome::Imported, qPrintable(o.reason));
        const bool isNew = Cut(cut) == Cut::Renaming;
        QCOMPARE(snapshot(h.program + "/Eagles"), h.team(isNew));
        QCOMPARE(snapshot(from), stick);
        QCOMPARE(o.told, ExpectedTexts::takenFromCutOffBackup("Eagles", "imported", from + "/Eagles", isNew));
        QCOMPARE(o.settled, QStringList());
    }

    // A folder that cannot be read as its backup finished refuses the team with what to
    // do, and the program folder and the backup folder are as they were.
    void aBackupThatCannotBeReadIsRefused_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("reason"); // after "its backup in <folder> had not been finished, and "
        // Never "make the backup again": a coach restoring a bad team would overwrite the
        // only good copy with it.
        const QString gone =
            "its backup in @F@ had not been finished, and neither admin.dah there nor the new copy the "
            "backup was making of it holds what the backup put there, and each of the folder's other files "
            "is "
            "from that backup or from the one before it. To keep them as they are, copy the folder elsewhere "
            "before "
            "any backup goes into it";
        // The three earlier .dah files; " 2.dah" is new, its copy still hidden.
        const auto unread = [](const QString& record) {
            return ExpectedTexts::cutOffBackupUnread("@F@", record, 3);
        };
        QTest::newRow("a new copy gone, its name still earlier") << "part gone" << gone;
        QTest::newRow("a new copy changed since") << "part changed" << gone;
        // Judged as the backup judges it: its copy whole is not taken over a name changed since.
        QTest::newRow("its name changed since, the new copy whole")
            << "name changed" << ExpectedTexts::cutOffBackupChanged("@F@", "admin.dah");
        QTest::newRow("a damaged record") << "damaged" << unread("is damaged");
        QTest::newRow("a record that is a link") << "link" << unread("is damaged");
        QTest::newRow("a record of an earlier version")
            << "earlier" << unread("was written by an earlier version of Puckbook");
        QTest::newRow("a record of another team") << "other team" << unread("belongs to another team");
        // Two copies renamed: the files there are of two backups.
        QTest::newRow("a folder in the record's place, beside the copies")
            << "folder" << ExpectedTexts::cutOffBackupUnread("@F@", "is not a file", 4);
    }
    void aBackupThatCannotBeReadIsRefused() {
        QFETCH(QString, how);
        QFETCH(QString, reason);
        Home h;
        h.cutOff(Cut::Renaming, how == "folder" ? 2 : 0);
        if (how == "folder") {
            QVERIFY(QFile::remove(h.record));
            QVERIFY(QDir().mkpath(h.record));
        } else if (how == "part gone") {
            QVERIFY(QFile::remove(h.part("admin.dah")));
        } else if (how == "name changed") {
            TeamFixture::writeFile(h.folder + "/admin.dah", "changed on another computer");
        } else if (how == "part changed") {
            QByteArray other = fresh("admin.dah");
            other[0] = 'N';
            TeamFixture::writeFile(h.part("admin.dah"), other);
        } else if (how == "damaged") {
            QByteArray bytes = TeamFixture::readFile(h.record);
            bytes[bytes.size() / 2] = bytes[bytes.size() / 2] ^ 1;
            TeamFixture::writeFile(h.record, bytes);
        } else if (how == "link") {
            QVERIFY(QFile::rename(h.record, h.dir.filePath("elsewhere")));
            QVERIFY(QFile::link(h.dir.filePath("elsewhere"), h.record));
        } else if (how == "folder") {
            QVERIFY(QFile::remove(h.record));
            QVERIFY(QDir().mkpath(h.record));
            TeamFixture::writeFile(h.record + "/inside", "x");
        } else if (how == "earlier") {
            TeamFixture::writeFile(h.record,
                                   SealedText::seal(R"({"format":"puckbook-journal-2","kind":"backup"})"));
        } else {
            ChangeRecord r = h.recordOf(true);
            r.team = "Hawks";
            QVERIFY(r.write(h.record));
        }
        const QMap<QString, QByteArray> before = snapshot(h.dir.path());
        const RestoreCopy::Outcome o = h.restore(h.backups);
        QCOMPARE(o.kind, RestoreCopy::Outcome::NotRestored);
        QCOMPARE(o.reason, QString(reason).replace("@F@", shown(h.folder)));
        QVERIFY(!o.reason.contains("make the backup"));
        QCOMPARE(o.settled, QStringList());
        QCOMPARE(snapshot(h.dir.path()), before);
    }

    // What a record left behind that is no record blocks nothing: the folder's files are
    // read as they are, and the coach is told nothing about a backup cut off. (A folder in
    // the record's place with no new copy beside it is no backup's.)
    void leftoversBesideTheFilesDoNotBlock_data() {
        QTest::addColumn<QString>("leftover");
        QTest::newRow("a folder in the record's place") << "folder";
        QTest::newRow("a record set aside") << "set aside";
        QTest::newRow("a record's write cut off") << "temporary";
        QTest::newRow("new copies of a backup that failed") << "parts";
    }
    void leftoversBesideTheFilesDoNotBlock() {
        QFETCH(QString, leftover);
        Home h;
        if (leftover == "set aside") {
            TeamFixture::writeFile(h.record + ".set-aside", "damaged bytes");
        } else if (leftover == "temporary") {
            TeamFixture::writeFile(RecordFile::temporaryName(h.record), "half a record");
        } else {
            for (const QString& n : Names)
                TeamFixture::writeFile(h.part(n), fresh(n));
        }
        const QMap<QString, QByteArray> stick = snapshot(h.backups);
        const RestoreCopy::Outcome o = h.restore(h.backups);
        QVERIFY2(o.kind == RestoreCopy::Outcome::Imported, qPrintable(o.reason));
        QCOMPARE(snapshot(h.program + "/Eagles"), h.team(false));
        QCOMPARE(o.settled, QStringList());
        QCOMPARE(o.told, QString());
        QCOMPARE(snapshot(h.backups), stick);
    }

    // The record in the folder cut to each shorter length, or with any one byte changed:
    // the team is refused as damaged, and nothing anywhere changes.
    void aDamagedRecordRefusesTheTeam() {
        Home h;
        h.cutOff(Cut::Renaming, 2);
        const QByteArray whole = TeamFixture::readFile(h.record);
        const QString refused = "its backup in " + shown(h.folder) +
                                " had not been finished, and the record of that backup there ";
        const DamageRun run = tryDamaged(whole, [&](const QByteArray& bytes) {
            TeamFixture::writeFile(h.record, bytes);
            const QMap<QString, QByteArray> before = snapshot(h.dir.path());
            const RestoreCopy::Outcome o = h.restore(h.backups);
            if (o.kind != RestoreCopy::Outcome::NotRestored || !o.reason.startsWith(refused) ||
                snapshot(h.dir.path()) != before)
                return o.reason;
            return QString();
        });
        QVERIFY2(run.failure.isEmpty(), qPrintable(run.failure));
        qInfo("%d damaged records", run.tried());
    }
};

QTEST_GUILESS_MAIN(TestRestoreFromBackup)
#include "tst_restorefrombackup.moc"
