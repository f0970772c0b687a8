// Copying a team folder to a backup folder: where it goes, what is copied, and that a
// failure leaves the earlier backup and the team as they were.
#include "BackupFixture.h"
#include "CoarseTimesVolume.h"
#include "CutOffSave.h"
#include "FailingFileOps.h"
#include "FolderSnapshot.h"
#include "TeamFixture.h"
#include "backup/BackupCopy.h"
#include "backup/TeamList.h"
#include "common/files/KnownDigests.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <optional>
#include <tuple>

#include <ctime>

#include <sys/stat.h>

namespace {

using BackupFixture::EaglesCopied;

QString makeEagles(const QString& folder) {
    return BackupFixture::writeEagles(folder).chopped(1);
}

// The team Eagles in program/Eagles and its backup folder Backups/Eagles, backed up with
// its record in the program's BACKUP folder, as the program does it.
struct EaglesBackup {
    QTemporaryDir dir;
    QString program = dir.filePath("program");
    QString source = makeEagles(program + "/Eagles");
    QString target = dir.filePath("Backups/Eagles");
    QString recordFolder = program + u'/' + TeamList::BackupFolder;

    // An earlier backup in the target, holding these files.
    void earlier(const QList<std::pair<QString, QByteArray>>& files) const {
        QDir().mkpath(target);
        for (const auto& [name, bytes] : files)
            TeamFixture::writeFile(target + u'/' + name, bytes);
    }
    BackupCopy::Result run(FileOps& ops) const {
        return BackupCopy::copyTeam(ops, source, target, recordFolder);
    }
    // A copy's file and modification time, which a copy written anew changes.
    using CopyState = std::tuple<ino_t, time_t, long>;
    CopyState copyState(const QString& name) const {
        struct stat st {};
        ::lstat(QFile::encodeName(target + u'/' + name).constData(), &st);
        return std::tuple(st.st_ino, st.st_mtim.tv_sec, st.st_mtim.tv_nsec);
    }
    QMap<QString, CopyState> copyStates() const {
        QMap<QString, CopyState> states;
        for (const QString& f : EaglesCopied)
            states[f] = copyState(f);
        return states;
    }
    // The copies written anew since `before`.
    QStringList rewrittenSince(const QMap<QString, CopyState>& before) const {
        QStringList rewritten;
        for (const QString& f : EaglesCopied)
            if (copyState(f) != before[f]) rewritten << f;
        return rewritten;
    }
};

} // namespace

class TestBackupCopy : public QObject {
    Q_OBJECT

private slots:
    void baseFolder_data() {
        QTest::addColumn<QString>("destination");
        QTest::addColumn<QString>("root");
        QTest::addColumn<QString>("base");
        const QString home = "/home/coach";
        QTest::newRow("plain folder") << "/home/coach/Backups" << home << "/home/coach/Backups";
        QTest::newRow("a listed team's name") << "/home/coach/Backups/Hawks" << home << "/home/coach/Backups";
        QTest::newRow("a team's real name with blanks")
            << "/home/coach/Backups/ Owls" << home << "/home/coach/Backups";
        QTest::newRow("name merely contains a team")
            << "/home/coach/Backups/Eagles-old" << home << "/home/coach/Backups/Eagles-old";
        QTest::newRow("other letter case")
            << "/home/coach/Backups/hawks" << home << "/home/coach/Backups/hawks";
        QTest::newRow("trimmed name is not the folder")
            << "/home/coach/Backups/Owls" << home << "/home/coach/Backups/Owls";
        QTest::newRow("team directly under a stick") << "/media/coach/STICK/Eagles"
                                                     << "/media/coach/STICK"
                                                     << "/media/coach/STICK";
        QTest::newRow("a stick mounted under a team's name") << "/media/coach/Eagles"
                                                             << "/media/coach/Eagles"
                                                             << "/media/coach/Eagles";
        QTest::newRow("the home folder itself") << "/home/Hawks"
                                                << "/home/Hawks"
                                                << "/home/Hawks";
        QTest::newRow("trailing slash") << "/home/coach/Backups/" << home << "/home/coach/Backups";
    }
    void baseFolder() {
        QFETCH(QString, destination);
        QFETCH(QString, root);
        QFETCH(QString, base);
        QCOMPARE(BackupCopy::baseFolder(destination, root, {"Eagles", "Hawks", " Owls"}), base);
    }

    void teamTarget_data() {
        QTest::addColumn<QString>("base");
        QTest::addColumn<QString>("team");
        QTest::addColumn<QString>("target");
        QTest::newRow("folder") << "/home/coach/Backups"
                                << "Hawks"
                                << "/home/coach/Backups/Hawks";
        QTest::newRow("the root") << "/"
                                  << "Hawks"
                                  << "/Hawks";
        QTest::newRow("real name kept") << "/b"
                                        << " Hawks"
                                        << "/b/ Hawks";
    }
    void teamTarget() {
        QFETCH(QString, base);
        QFETCH(QString, team);
        QFETCH(QString, target);
        QCOMPARE(BackupCopy::teamTarget(base, team), target);
    }

    void sameFolderFollowsLinks() {
        QTemporaryDir dir;
        QDir().mkpath(dir.filePath("a/team"));
        QFile::link(dir.filePath("a"), dir.filePath("link"));
        QVERIFY(BackupCopy::sameFolder(dir.filePath("a/team"), dir.filePath("a/team")));
        QVERIFY(BackupCopy::sameFolder(dir.filePath("link/team"), dir.filePath("a/team")));
        QVERIFY(BackupCopy::sameFolder(dir.filePath("a/team/"), dir.filePath("a/./team")));
        QVERIFY(!BackupCopy::sameFolder(dir.filePath("a"), dir.filePath("a/team")));
        QVERIFY(!BackupCopy::sameFolder(dir.filePath("missing"), dir.filePath("missing")));
    }

    void copiesTheOrdinaryFilesOnly() {
        const EaglesBackup b;
        const auto before = snapshot(b.source);
        SystemFileOps ops;
        const BackupCopy::Result r = b.run(ops);
        QVERIFY(!r.ok); // the base folder must exist
        QVERIFY(!QFileInfo::exists(b.dir.filePath("Backups")));

        QDir().mkpath(b.dir.filePath("Backups"));
        QVERIFY(b.run(ops).ok);
        QStringList expected = EaglesCopied;
        QCOMPARE(treeOf(b.target), expected);
        for (const QString& f : expected)
            QCOMPARE(TeamFixture::readFile(b.target + u'/' + f), TeamFixture::readFile(b.source + u'/' + f));
        QCOMPARE(snapshot(b.source), before);
    }

    // What a save killed halfway left beside a team file is no file of the team.
    void aCutOffSaveIsNotBackedUp() {
        const EaglesBackup b;
        const QByteArray schedule = TeamFixture::readFile(b.source + "/schedule.dah");
        const CutOff cut = cutOffSave(b.source + "/schedule.dah", QByteArray(2 * 393, 'n'));
        if (cut == CutOff::Unavailable) QSKIP("no process may trace its child here");
        QCOMPARE(cut, CutOff::Done);
        QCOMPARE(TeamFixture::readFile(b.source + "/schedule.dah"), schedule);
        QDir().mkpath(b.dir.filePath("Backups"));
        SystemFileOps ops;
        QVERIFY(b.run(ops).ok);
        QCOMPARE(treeOf(b.target), EaglesCopied);
    }

    // A second backup replaces files of the same name and leaves others there.
    void againReplacesAndKeepsOthers() {
        const EaglesBackup b;
        b.earlier({{"teammem.dah", "an older roster, longer than the new one ............"},
                   {"extra.txt", "keep me"}});
        SystemFileOps ops;
        QVERIFY(b.run(ops).ok);
        QCOMPARE(TeamFixture::readFile(b.target + "/teammem.dah"),
                 TeamFixture::readFile(b.source + "/teammem.dah"));
        QCOMPARE(TeamFixture::readFile(b.target + "/extra.txt"), QByteArray("keep me"));
        QStringList expected = EaglesCopied + QStringList{"extra.txt"};
        expected.sort();
        QCOMPARE(treeOf(b.target), expected);
    }

    // A copy asked for no copy when the source holds given bytes: it leaves none then (a
    // small source is held whole and nothing is written; a large one is written and removed
    // again), and otherwise the target holds the source's bytes, whole; the digest is of the
    // source either way.
    void aCopyOfBytesAlreadyThereWritesNothing_data() {
        QTest::addColumn<QByteArray>("source");
        QTest::addColumn<QByteArray>("there");
        const QByteArray small(20682, 'a'), large(3 << 20, 'b');
        QTest::newRow("small, the same bytes") << small << small;
        QTest::newRow("small, other bytes of its size") << small << QByteArray(small.size(), 'c');
        QTest::newRow("small, shorter") << small << small.chopped(1);
        QTest::newRow("small, longer") << small << small + 'a';
        QTest::newRow("large, the same bytes") << large << large;
        QTest::newRow("large, other bytes of its size") << large << QByteArray(large.size(), 'd');
        QTest::newRow("empty, the same") << QByteArray() << QByteArray();
        QTest::newRow("empty, other") << QByteArray() << QByteArray("x");
    }
    void aCopyOfBytesAlreadyThereWritesNothing() {
        QFETCH(QByteArray, source);
        QFETCH(QByteArray, there);
        QTemporaryDir dir;
        const QString from = dir.filePath("admin.dah"), to = dir.filePath(".admin.dah.part");
        TeamFixture::writeFile(from, source);
        TeamFixture::writeFile(to, "what the target held");
        struct stat status {};
        QVERIFY(::lstat(QFile::encodeName(from).constData(), &status) == 0);
        const ChangedCopy copied = SystemFileOps().copyIfChanged(from, to, status, Digest::of(there));
        QVERIFY(copied.is != ChangedCopy::Is::Failed);
        QCOMPARE(copied.is == ChangedCopy::Is::Unchanged, source == there);
        QCOMPARE(copied.source, Digest::of(source));
        if (source != there)
            QCOMPARE(TeamFixture::readFile(to), source);
        else if (source.size() <= (1 << 20))
            QCOMPARE(TeamFixture::readFile(to), QByteArray("what the target held"));
        else
            QVERIFY(!QFileInfo::exists(to));
    }

    // A backup again over a backup of the team: an earlier copy that already holds its
    // file's bytes stays as it is (the same file, its time unchanged, no hidden name beside
    // it), whether this run read the team's files before or not; every other copy is written
    // anew, a copy changed by hand on the stick too.
    void anEarlierCopyOfTheSameBytesStaysAsItIs_data() {
        QTest::addColumn<bool>("firstInRun");
        QTest::addColumn<bool>("teamChanged");
        QTest::addColumn<bool>("copyChangedByHand");
        QTest::newRow("later in the run, nothing changed") << false << false << false;
        QTest::newRow("later in the run") << false << true << false;
        QTest::newRow("first in a run") << true << true << false;
        QTest::newRow("later in the run, a copy changed by hand") << false << true << true;
        QTest::newRow("first in a run, a copy changed by hand") << true << false << true;
    }
    void anEarlierCopyOfTheSameBytesStaysAsItIs() {
        QFETCH(bool, firstInRun);
        QFETCH(bool, teamChanged);
        QFETCH(bool, copyChangedByHand);
        KnownDigests::forgetAll();
        const EaglesBackup b;
        QDir().mkpath(b.dir.filePath("Backups"));
        SystemFileOps plain;
        QVERIFY(b.run(plain).ok);
        QMap<QString, EaglesBackup::CopyState> before = b.copyStates();
        QStringList rewritten;
        if (teamChanged) {
            QByteArray admin = TeamFixture::readFile(b.source + "/admin.dah");
            admin.fill('\x02');
            TeamFixture::writeFile(b.source + "/admin.dah", admin);
            rewritten << "admin.dah";
        }
        // Bytes of the same count: only what they are tells them apart.
        if (copyChangedByHand) {
            QByteArray other = TeamFixture::readFile(b.target + "/fields.dah");
            other.fill('\x01');
            TeamFixture::writeFile(b.target + "/fields.dah", other);
            before["fields.dah"] = b.copyState("fields.dah");
            rewritten << "fields.dah";
        }
        if (firstInRun) KnownDigests::forgetAll();

        FailingFileOps ops;
        QVERIFY(b.run(ops).ok);
        QStringList changed;
        for (const QString& f : EaglesCopied) {
            QCOMPARE(TeamFixture::readFile(b.target + u'/' + f), TeamFixture::readFile(b.source + u'/' + f));
            if (b.copyState(f) != before[f]) changed << f;
        }
        QCOMPARE(changed, rewritten);
        QCOMPARE(treeOf(b.target), EaglesCopied);
        QCOMPARE(ops.moves, rewritten.size());
        QCOMPARE(ops.links, rewritten.size());
        // Later in the run the team's files are known unchanged since the backup before read them.
        QCOMPARE(ops.copies, firstInRun ? EaglesCopied.size() : rewritten.size());
        QVERIFY(QDir(b.recordFolder).entryList(QDir::Files | QDir::Hidden).isEmpty());
    }

    // A copy changed in place (the same size, the same file) just after a backup wrote it,
    // within its volume's time step, so that its status may not change at all: the next
    // backup in the run writes it again, and every copy holds its team file's bytes. With
    // nothing changed, every copy stays as it is, on either volume.
    void aCopyChangedJustAfterABackupIsWrittenAgain_data() {
        QTest::addColumn<bool>("coarse"); // the backup folder on a volume of 2-second times
        QTest::addColumn<bool>("copyChanged");
        QTest::newRow("the temporary folder's volume, a copy changed") << false << true;
        QTest::newRow("the temporary folder's volume, nothing changed") << false << false;
        QTest::newRow("2-second times, a copy changed") << true << true;
        QTest::newRow("2-second times, nothing changed") << true << false;
    }
    void aCopyChangedJustAfterABackupIsWrittenAgain() {
        QFETCH(bool, coarse);
        QFETCH(bool, copyChanged);
        KnownDigests::forgetAll();
        const EaglesBackup b;
        std::optional<CoarseTimesVolume> volume;
        if (coarse) {
            QVERIFY(QDir().mkpath(b.dir.filePath("stick")));
            volume.emplace(b.dir.filePath("stick"), b.dir.filePath("Backups"));
            if (!volume->unavailable().isEmpty()) QSKIP(qPrintable(volume->unavailable()));
            // At the start of a step, so that the backup and the change fall within it.
            for (timespec now{}; clock_gettime(CLOCK_REALTIME, &now) == 0 &&
                                 (now.tv_sec % 2 != 0 || now.tv_nsec > 200000000);)
                QThread::msleep(5);
        } else {
            QVERIFY(QDir().mkpath(b.dir.filePath("Backups")));
        }
        SystemFileOps plain;
        QVERIFY(b.run(plain).ok);
        QMap<QString, EaglesBackup::CopyState> before = b.copyStates();
        if (copyChanged) {
            QFile copy(b.target + "/fields.dah");
            QVERIFY(copy.open(QIODevice::ReadWrite));
            const QByteArray other(int(copy.size()), '\x01');
            QCOMPARE(copy.write(other), other.size());
            copy.close();
            before["fields.dah"] = b.copyState("fields.dah");
        }

        FailingFileOps ops;
        QVERIFY(b.run(ops).ok);
        for (const QString& f : EaglesCopied)
            QCOMPARE(TeamFixture::readFile(b.target + u'/' + f), TeamFixture::readFile(b.source + u'/' + f));
        const QStringList rewritten = b.rewrittenSince(before);
        QCOMPARE(rewritten, copyChanged ? QStringList{"fields.dah"} : QStringList());
        QCOMPARE(ops.moves, rewritten.size());
        QCOMPARE(treeOf(b.target), EaglesCopied);
    }

    // Any failure leaves the earlier backup exactly as it was, or no folder when there
    // was none, and never a ".part" file.
    void failureLeavesTheTargetAsItWas_data() {
        QTest::addColumn<bool>("earlier");
        QTest::addColumn<int>("copy");
        QTest::addColumn<int>("move");
        QTest::addColumn<int>("flush");
        QTest::addColumn<int>("how");
        QTest::addColumn<bool>("diskFull");
        QTest::addColumn<QString>("file");
        // Files go in name order: " 2.dah", admin.dah, fields.dah, notes.txt, ...
        for (bool earlier : {false, true}) {
            const char* e = earlier ? "over a backup" : "new folder";
            QTest::addRow("%s: full disk at the first copy", e)
                << earlier << 1 << 0 << 0 << int(FailingFileOps::DiskFull) << true << " 2.dah";
            QTest::addRow("%s: full disk at the fourth copy", e)
                << earlier << 4 << 0 << 0 << int(FailingFileOps::DiskFull) << true << "notes.txt";
            QTest::addRow("%s: read error at the last copy", e)
                << earlier << 8 << 0 << 0 << int(FailingFileOps::IoError) << false << "teammem.dah";
            QTest::addRow("%s: a copy comes out short", e)
                << earlier << 3 << 0 << 0 << int(FailingFileOps::ShortCopy) << false << "fields.dah";
            QTest::addRow("%s: full disk told only when flushing", e)
                << earlier << 0 << 0 << 1 << int(FailingFileOps::DiskFull) << true << "<target>";
            QTest::addRow("%s: the first rename", e)
                << earlier << 0 << 1 << 0 << int(FailingFileOps::IoError) << false << " 2.dah";
            QTest::addRow("%s: a later rename", e)
                << earlier << 0 << 5 << 0 << int(FailingFileOps::IoError) << false << "playercnt.dah";
            QTest::addRow("%s: the last rename", e)
                << earlier << 0 << 8 << 0 << int(FailingFileOps::IoError) << false << "teammem.dah";
        }
    }
    void failureLeavesTheTargetAsItWas() {
        QFETCH(bool, earlier);
        QFETCH(int, copy);
        QFETCH(int, move);
        QFETCH(int, flush);
        QFETCH(int, how);
        QFETCH(bool, diskFull);
        QFETCH(QString, file);
        const EaglesBackup b;
        QDir().mkpath(b.dir.filePath("Backups"));
        // An earlier backup holding some of the files, older, and a file of its own.
        if (earlier)
            b.earlier({{"admin.dah", "old admin"}, {"fields.dah", "old fields"}, {"readme.txt", "mine"}});
        const auto sourceBefore = snapshot(b.source);
        const auto backupsBefore = snapshot(b.dir.filePath("Backups"));
        FailingFileOps ops;
        if (copy) ops.failCopy(copy, FailingFileOps::Failure(how));
        if (move) ops.failMove(move, FailingFileOps::Failure(how));
        if (flush) ops.failFlush(flush, FailingFileOps::Failure(how));

        const BackupCopy::Result r = b.run(ops);
        QVERIFY(!r.ok);
        QCOMPARE(r.diskFull, diskFull);
        QCOMPARE(r.file, file == "<target>" ? b.target : file);
        QVERIFY(!r.reason.isEmpty());
        QCOMPARE(snapshot(b.dir.filePath("Backups")), backupsBefore);
        QCOMPARE(snapshot(b.source), sourceBefore);
    }

    // An earlier copy that cannot be given its hidden second name stops the backup before
    // anything is replaced.
    void aFailedLinkLeavesTheEarlierBackup() {
        const EaglesBackup b;
        b.earlier({{"admin.dah", "old admin"}, {"fields.dah", "old fields"}});
        const auto before = snapshot(b.target);
        FailingFileOps ops;
        ops.failLink(2);
        const BackupCopy::Result r = b.run(ops);
        QVERIFY(!r.ok);
        QCOMPARE(r.file, QStringLiteral("fields.dah"));
        QCOMPARE(r.reason, IoErrorReason);
        QCOMPARE(ops.moves, 0);
        QCOMPARE(snapshot(b.target), before);
    }

    // When the renames cannot even be undone (a stick pulled mid-run), the reason says
    // exactly what the backup folder now holds, each file whole, and the earlier copy that
    // could not go back is kept.
    void anEarlierBackupThatCannotBePutBackIsTold() {
        const EaglesBackup b;
        const QString& source = b.source;
        const QString& target = b.target;
        b.earlier({{"admin.dah", "old admin"}, {"fields.dah", "old fields"}});
        FailingFileOps ops;
        // " 2.dah" (1), admin.dah (2), fields.dah (3), notes.txt (4) take their names,
        // playercnt.dah (5) fails; put back last first: notes.txt removed, fields.dah (6)
        // back, admin.dah (7) fails.
        ops.failMove(5);
        ops.failMove(7);
        const BackupCopy::Result r = b.run(ops);
        QVERIFY(!r.ok);
        QCOMPARE(r.file, QStringLiteral("playercnt.dah"));
        QCOMPARE(r.reason, IoErrorReason + "; the earlier backup in " + target +
                               " could not be put back as it was: it now holds this backup's copies of "
                               "admin.dah, the earlier backup's copies of fields.dah and no copy of  2.dah, "
                               "notes.txt, playercnt.dah, schedule.dah, stats.dah, teammem.dah (the earlier "
                               "copies of admin.dah are kept there as hidden files named .<name>.old)");
        QCOMPARE(TeamFixture::readFile(target + "/fields.dah"), QByteArray("old fields"));
        QCOMPARE(TeamFixture::readFile(target + "/admin.dah"), TeamFixture::readFile(source + "/admin.dah"));
        // What could not go back is not thrown away; nothing else of the run is left.
        QCOMPARE(TeamFixture::readFile(target + "/.admin.dah.old"), QByteArray("old admin"));
        QCOMPARE(treeOf(target), (QStringList{".admin.dah.old", "admin.dah", "fields.dah"}));
    }

    // A volume without hard links (a FAT stick) cannot keep the earlier copies by a second
    // name: a failed rename leaves each file old or new, the files the earlier backup
    // lacked gone again, and the reason says what the folder holds; no hidden file stays.
    void withoutHardLinksTheReasonSaysWhatTheBackupHolds() {
        const EaglesBackup b;
        const QString& source = b.source;
        const QString& target = b.target;
        b.earlier({{"admin.dah", "old admin"}, {"stats.dah", "old stats"}});
        FailingFileOps ops;
        ops.noHardLinks = true;
        ops.failMove(5); // playercnt.dah
        const BackupCopy::Result r = b.run(ops);
        QVERIFY(!r.ok);
        QCOMPARE(r.file, QStringLiteral("playercnt.dah"));
        QCOMPARE(r.reason, IoErrorReason + "; the earlier backup in " + target +
                               " could not be put back as it was: it now holds this backup's copies of "
                               "admin.dah, the earlier backup's copies of stats.dah and no copy of  2.dah, "
                               "fields.dah, notes.txt, playercnt.dah, schedule.dah, teammem.dah (its volume "
                               "has no hard links by which to keep the earlier copies)");
        QCOMPARE(treeOf(target), (QStringList{"admin.dah", "stats.dah"}));
        QCOMPARE(TeamFixture::readFile(target + "/admin.dah"), TeamFixture::readFile(source + "/admin.dah"));
        QCOMPARE(TeamFixture::readFile(target + "/stats.dah"), QByteArray("old stats"));

        // Without a failure the backup is whole there too.
        FailingFileOps fat;
        fat.noHardLinks = true;
        QVERIFY(b.run(fat).ok);
        QCOMPARE(treeOf(target), EaglesCopied);
    }

    // Anything but a plain file at the name of a team's file in the backup folder is no
    // copy of a backup's: the team is refused before anything is written, naming the file,
    // and what is there stays, a link's target untouched.
    void anythingButAFileAtACopysNameRefusesTheTeam_data() {
        QTest::addColumn<QString>("what");
        QTest::addColumn<QString>("reason");
        QTest::newRow("a folder") << "folder"
                                  << "A folder of the backup has its name.";
        QTest::newRow("a link")
            << "link"
            << "Its name in the backup folder is taken, but not by a copy of a file: it is "
               "a link.";
        QTest::newRow("a pipe")
            << "pipe"
            << "Its name in the backup folder is taken, but not by a copy of a file: it is "
               "not a plain file.";
    }
    void anythingButAFileAtACopysNameRefusesTheTeam() {
        QFETCH(QString, what);
        QFETCH(QString, reason);
        const EaglesBackup b;
        b.earlier({{"admin.dah", "old admin"}});
        TeamFixture::writeFile(b.dir.filePath("private.txt"), "private");
        const QString at = b.target + "/stats.dah";
        if (what == u"folder") QVERIFY(QDir().mkpath(at + "/inside"));
        if (what == u"link") QVERIFY(QFile::link(b.dir.filePath("private.txt"), at));
        if (what == u"pipe") QVERIFY(::mkfifo(QFile::encodeName(at).constData(), 0600) == 0);
        const auto before = snapshot(b.dir.filePath("Backups"));
        SystemFileOps ops;
        const BackupCopy::Result r = b.run(ops);
        QVERIFY(!r.ok);
        QCOMPARE(r.file, QStringLiteral("stats.dah"));
        QCOMPARE(r.reason, reason);
        QCOMPARE(snapshot(b.dir.filePath("Backups")), before);
        QCOMPARE(TeamFixture::readFile(b.dir.filePath("private.txt")), QByteArray("private"));
    }

    // A backup whose record cannot be written (a file where the program's BACKUP folder
    // goes) is not made: the earlier backup stays as it was and the reason names the folder.
    void withoutItsRecordNothingIsBackedUp() {
        const EaglesBackup b;
        b.earlier({{"admin.dah", "old admin"}});
        TeamFixture::writeFile(b.recordFolder, "a file");
        const auto before = snapshot(b.dir.filePath("Backups"));
        SystemFileOps ops;
        const BackupCopy::Result r = b.run(ops);
        QVERIFY(!r.ok);
        QCOMPARE(r.file, b.recordFolder);
        QVERIFY(!r.reason.isEmpty());
        QCOMPARE(snapshot(b.dir.filePath("Backups")), before);
        QCOMPARE(TeamFixture::readFile(b.recordFolder), QByteArray("a file"));
    }

    // Once the copies have their names a failure can only be told: the files are there.
    void aFailureAfterTheRenamesIsTold() {
        const EaglesBackup b;
        QDir().mkpath(b.dir.filePath("Backups"));
        FailingFileOps ops;
        ops.failFlush(2, FailingFileOps::IoError);
        const BackupCopy::Result r = b.run(ops);
        QVERIFY(!r.ok);
        QCOMPARE(r.file, b.target);
        QCOMPARE(r.reason, IoErrorReason);
        QCOMPARE(ops.flushes, 2);
        QCOMPARE(treeOf(b.target), EaglesCopied);
    }

    void aMissingTeamFolderFails() {
        QTemporaryDir dir;
        QDir().mkpath(dir.filePath("Backups"));
        SystemFileOps ops;
        const BackupCopy::Result r = BackupCopy::copyTeam(
            ops, dir.filePath("program/Gone"), dir.filePath("Backups/Gone"), dir.filePath("program/BACKUP"));
        QVERIFY(!r.ok);
        QCOMPARE(r.file, dir.filePath("program/Gone"));
        QCOMPARE(r.reason, QStringLiteral("No such file or directory"));
        QCOMPARE(treeOf(dir.filePath("Backups")), QStringList());
    }

    void aFileWhereTheFolderShouldBeFails() {
        QTemporaryDir dir;
        const QString source = makeEagles(dir.filePath("program/Eagles"));
        TeamFixture::writeFile(dir.filePath("Eagles"), "a file");
        SystemFileOps ops;
        const BackupCopy::Result r =
            BackupCopy::copyTeam(ops, source, dir.filePath("Eagles"), dir.filePath("program/BACKUP"));
        QVERIFY(!r.ok);
        QCOMPARE(TeamFixture::readFile(dir.filePath("Eagles")), QByteArray("a file"));
    }

    // The real copy tells a full disk from other failures.
    void aFullDiskIsToldApart() {
        QTemporaryDir dir;
        TeamFixture::writeFile(dir.filePath("a.dah"), QByteArray(100000, 'x'));
        SystemFileOps ops;
        if (QFileInfo("/dev/full").exists()) {
            // Writing to /dev/full always meets a full disk; the copy never removes it.
            const FileOpResult full = ops.copy(dir.filePath("a.dah"), "/dev/full");
            QVERIFY(!full.ok);
            QVERIFY(full.diskFull);
        }
        const FileOpResult missing = ops.copy(dir.filePath("none.dah"), dir.filePath("b.dah"));
        QVERIFY(!missing.ok);
        QVERIFY(!missing.diskFull);
        QVERIFY(ops.copy(dir.filePath("a.dah"), dir.filePath("b.dah")).ok);
        QCOMPARE(TeamFixture::readFile(dir.filePath("b.dah")), TeamFixture::readFile(dir.filePath("a.dah")));
    }

    void teamList_data() {
        QTest::addColumn<TeamList::Source>("source");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QStringList>("folders");
        QTest::addColumn<QStringList>("leftOut");
        QTest::newRow("program folder: exact name, a linked team folder is a team")
            << TeamList::Source::ProgramFolder << QStringList{"Eagles", "Hawks", "Kites", "long", "Owls"}
            << QStringList{"Eagles", " Hawks", "Kites", "long", "Owls "}
            << QStringList{"Jays: its admin.dah is a link, which is not read",
                           "Terns: its admin.dah is a folder, not a file"};
        QTest::newRow("backup: any letter case, a linked team folder is not read")
            << TeamList::Source::Backup << QStringList{"Eagles", "Falcons", "Hawks", "long", "Owls"}
            << QStringList{"Eagles", "Falcons", " Hawks", "long", "Owls "}
            << QStringList{"Jays: its admin.dah is a link, which is not read",
                           "Kites: its folder is a link, which is not read",
                           "Loons: its ADMIN.DAH is a link, which is not read",
                           "Terns: its admin.dah is a folder, not a file"};
    }
    void teamList() {
        QFETCH(TeamList::Source, source);
        QFETCH(QStringList, shown);
        QFETCH(QStringList, folders);
        QFETCH(QStringList, leftOut);
        QTemporaryDir dir;
        const auto team = [&](const QString& name, const QString& info = "admin.dah") {
            QDir().mkpath(dir.filePath(name));
            TeamFixture::writeFile(dir.filePath(name + u'/' + info), "");
        };
        team("Owls ");
        team(" Hawks");
        team("Eagles");
        team("long");
        team("Long");
        team("BACKUP");
        team(" BACKUP");
        team(".hidden");
        team("Falcons", "ADMIN.DAH");
        // A team information that is a link makes no team, in any letter case.
        QDir().mkpath(dir.filePath("Jays"));
        QFile::link(dir.filePath("Eagles/admin.dah"), dir.filePath("Jays/admin.dah"));
        QDir().mkpath(dir.filePath("Loons"));
        QFile::link(dir.filePath("Eagles/admin.dah"), dir.filePath("Loons/ADMIN.DAH"));
        QDir().mkpath(dir.filePath("Terns/admin.dah"));
        QDir().mkpath(dir.filePath("NoInfo"));
        TeamFixture::writeFile(dir.filePath("NoInfo/teammem.dah"), "");
        TeamFixture::writeFile(dir.filePath("admin.dah"), "");
        // A team folder that is a link, and a link to a folder that holds no team.
        QVERIFY(QFile::link(dir.filePath("Eagles"), dir.filePath("Kites")));
        QVERIFY(QFile::link(dir.filePath("NoInfo"), dir.filePath("Links")));
        // A link in place of the team information of a folder that is not listed anyway.
        QFile::link(dir.filePath("Eagles/admin.dah"), dir.filePath("BACKUP/ADMIN.DAH"));
        QStringList gotShown, gotFolders, gotLeftOut;
        const TeamList::Listing listing = TeamList::read(dir.path(), source);
        for (const TeamList::Entry& e : listing.teams) {
            gotShown.append(e.shown);
            gotFolders.append(e.folder);
        }
        for (const TeamList::LeftOut& l : listing.leftOut)
            gotLeftOut.append(l.folder + QStringLiteral(": ") + l.reason);
        QCOMPARE(gotShown, shown);
        QCOMPARE(gotFolders, folders);
        QCOMPARE(gotLeftOut, leftOut);
    }
};

QTEST_GUILESS_MAIN(TestBackupCopy)
#include "tst_backupcopy.moc"
