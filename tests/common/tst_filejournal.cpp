// A change over several files through a journal: its steps run again without harm, a
// step that may fail is named, and the journal reads back as it was written.
#include "FailingFileOps.h"
#include "FolderSnapshot.h"
#include "TeamFixture.h"
#include "common/FileJournal.h"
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

// The team folder as the change leaves it.
QMap<QString, QByteArray> teamAfter() {
    return {{QStringLiteral("admin.dah"), "new admin"},
            {QStringLiteral("stats.dah"), "new stats"},
            {QStringLiteral("fields.dah"), "new fields"},
            {QStringLiteral("schedule.dah"), "untouched"}};
}

// The change up to its commit: begun, its new files written, committed.
bool beginAndCommit(FileJournal& j, const Folders& f) {
    if (!j.begin()) return false;
    writeNew(f);
    addSteps(j, f);
    return bool(j.commit());
}

// A delete's journal in a team folder: the new statistics over stats.dah, then the lineup
// file removed (a step that may fail).
FileJournal deleteJournal(const QString& team) {
    FileJournal j(
        FileJournal::Kind::Delete, team + u'/' + FileJournal::DeleteName,
        QStringLiteral("Deleting the game of Jan. 01, 2003 against Lions from the schedule of Eagles"));
    j.temporaries = {team + QStringLiteral("/statso.dap")};
    j.steps = {{Op::Rename, team + QStringLiteral("/statso.dap"), team + QStringLiteral("/stats.dah"), false,
                idOf(team + QStringLiteral("/statso.dap")), idOf(team + QStringLiteral("/stats.dah"))},
               {Op::Remove,
                QString(),
                team + QStringLiteral("/ 7.dah"),
                true,
                {},
                idOf(team + QStringLiteral("/ 7.dah"))}};
    return j;
}

} // namespace

class TestFileJournal : public QObject {
    Q_OBJECT

private slots:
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

    // A step that may fail (a delete's lineup file that is a folder) is passed over and
    // named, quoted where its name has a blank at an end; the others run.
    void aStepThatMayFailIsNamed() {
        Folders f;
        TeamFixture::writeFile(f.inTeam(QStringLiteral("stats.dah")), "old stats");
        TeamFixture::writeFile(f.inTeam(QStringLiteral("statso.dap")), "new stats");
        QDir().mkdir(f.inTeam(QStringLiteral(" 7.dah")));
        FileJournal j = deleteJournal(f.team);
        QVERIFY(j.commit());
        const QString told = TeamJournals::settleDelete(f.team, SystemFileOps::instance()).told;
        QCOMPARE(told,
                 QStringLiteral("Deleting the game of Jan. 01, 2003 against Lions from the schedule of "
                                "Eagles was cut off; it has now been finished. Left as it was: \" 7.dah\" "
                                "is a folder."));
        QVERIFY(QFileInfo(f.inTeam(QStringLiteral(" 7.dah"))).isDir());
        QCOMPARE(TeamFixture::readFile(f.inTeam(QStringLiteral("stats.dah"))), QByteArray("new stats"));
        QVERIFY(!isThere(j.path()));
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
};

QTEST_GUILESS_MAIN(TestFileJournal)
#include "tst_filejournal.moc"
