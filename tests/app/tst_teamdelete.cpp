// Teams > Delete as one change: cut off at any call, the next start finds the team whole
// or gone and says which once; a record of it that cannot be used, or one made by hand,
// deletes nothing but the files of the team folder it is in.
#include "DamagedBytes.h"
#include "DeleteFixture.h"
#include "ExpectedTexts.h"
#include "FailingFileOps.h"
#include "FileSizeLimit.h"
#include "FolderSnapshot.h"
#include "RefusingRemoves.h"
#include "ScriptedPrompter.h"
#include "SplashStart.h"
#include "StandInForm.h"
#include "TeamFixture.h"
#include "TeamsDialog.h"
#include "TracedCalls.h"
#include "WidgetTest.h"
#include "app/Filefrm.h"
#include "app/MDIForm1.h"
#include "app/ProgramContext.h"
#include "common/files/IniFile.h"
#include "common/files/SealedText.h"
#include "common/files/TeamFiles.h"
#include "common/recovery/ChangeRecord.h"
#include "common/recovery/TeamChanges.h"
#include "common/recovery/TeamDeleteChange.h"
#include "common/team/StartupLoader.h"
#include "shell/WindowHelpers.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>

#include <sys/stat.h>

namespace {

const QString Record = TeamDeleteChange::RecordName;
const QString StartHeader = ExpectedTexts::Unfinished;

// Where the files a start removed from the team `team` are kept (`kept`, in the program
// folder's BACKUP), and how the coach puts them back: into the team's folder beside BACKUP.
QString keptTold(const QString& team, const QString& kept) {
    const QString program = QFileInfo(QFileInfo(QFileInfo(kept).path()).path()).path();
    return QStringLiteral("are kept in %1; to put them back, copy them into %2.")
        .arg(kept, QDir::toNativeSeparators(program + u'/' + team));
}

// What a start says of a delete it finished; `kept`: where it kept the files it removed.
QString finished(const QString& team, const QString& kept = QString()) {
    return QStringLiteral("Deleting the team %1 has now been finished.").arg(team) +
           (kept.isEmpty() ? QString() : QStringLiteral(" The files it deleted now ") + keptTold(team, kept));
}

// What a start says of a delete's record whose files hold other bytes now, or that meets
// files it does not name: no delete of the coach's leaves that, so none is told; those
// files stay, and what it removed is kept and can be put back.
QString leftWith(const QString& team, const QString& kept, const QString& folder, const QStringList& left) {
    const QString found = QStringLiteral("A record of deleting the team %1 was found in %2")
                              .arg(team, QDir::toNativeSeparators(QDir::cleanPath(folder)));
    const QString stay =
        QStringLiteral(" These files of the team there were left as they are, as the record did "
                       "not name them or they hold other bytes than it names: %1.")
            .arg(left.join(QStringLiteral(", ")));
    return kept.isEmpty()
               ? found +
                     QStringLiteral(", but no file there held what it names, so nothing was "
                                    "deleted.") +
                     stay + QStringLiteral(" The team %1 stays as it is.").arg(team)
               : found + QStringLiteral(". The files there that held what it names were deleted, and ") +
                     keptTold(team, kept) + stay +
                     QStringLiteral(" Check the team %1 before you go on with it.").arg(team);
}

// What the start says of a record that cannot be used (`why`: "it is damaged"), set aside.
QString unusable(const QString& team, const QString& folder, const QString& why) {
    return ExpectedTexts::teamDeleteRecordUnusable(folder, team, why);
}

using TeamsDialog::activeTeamValue;
using TeamsDialog::listed;

// The snapshot with every path under `from` (a file or a folder, relative) under `to`.
QMap<QString, QByteArray> moved(QMap<QString, QByteArray> tree, const QString& from, const QString& to) {
    QMap<QString, QByteArray> out;
    for (auto it = tree.cbegin(); it != tree.cend(); ++it) {
        const QString& key = it.key();
        const bool under = key == from || key.startsWith(from + u'/');
        out.insert(under ? to + key.mid(from.size()) : key, it.value());
    }
    return out;
}

// A team delete's record as a hand would make it, naming `files`.
QByteArray recordNaming(const QString& team, bool committed = true,
                        const QList<ChangeRecord::File>& files = {}) {
    ChangeRecord r;
    r.kind = ChangeRecord::Kind::TeamDelete;
    r.team = team;
    r.committed = committed;
    r.files = files;
    return r.bytes();
}

// Each *.dah file of `folder` with the bytes read through its name (a link followed), as
// a delete's record names what it removes.
QList<ChangeRecord::File> filesOf(const QString& folder) {
    QList<ChangeRecord::File> files;
    for (const QString& name : QDir(folder).entryList({QStringLiteral("*.dah")}, QDir::Files, QDir::Name))
        files.append({name, Digest::of(TeamFixture::readFile(folder + u'/' + name)), Digest::none()});
    return files;
}

// The record of the delete of the team in `folder` as a hand would make it: its own files.
QByteArray recordOfTeam(const QString& folder) {
    return recordNaming(QFileInfo(QDir::cleanPath(folder)).fileName(), true, filesOf(folder));
}

// The *.dah files of `team` in a snapshot, by name.
QMap<QString, QByteArray> teamFilesIn(const QMap<QString, QByteArray>& tree, const QString& team) {
    QMap<QString, QByteArray> files;
    for (auto it = tree.cbegin(); it != tree.cend(); ++it)
        if (const QString name = it.key().mid(team.size() + 1);
            it.key().startsWith(team + u'/') && !name.contains(u'/') && TeamFiles::isData(name))
            files.insert(it.key().mid(team.size() + 1), it.value());
    return files;
}

using KeptFolders = QMap<QString, QMap<QString, QByteArray>>;

// The kept folder of `now` that was not among those `before`; empty when none.
QString keptSince(const KeptFolders& before, const KeptFolders& now) {
    for (auto it = now.cbegin(); it != now.cend(); ++it)
        if (!before.contains(it.key())) return it.key();
    return QString();
}

// What starts kept of the deletes they finished, taken out of `tree`: each folder
// "BACKUP/delete-<stamp>/<team>" with its files by name.
KeptFolders takeKept(QMap<QString, QByteArray>& tree) {
    KeptFolders kept;
    const QString prefix = QStringLiteral("BACKUP/") + TeamDeleteChange::keptName(QString());
    for (auto it = tree.begin(); it != tree.end();) {
        if (!it.key().startsWith(prefix)) {
            ++it;
            continue;
        }
        if (!it.key().endsWith(u'/')) {
            const qsizetype slash = it.key().lastIndexOf(u'/');
            kept[it.key().left(slash)].insert(it.key().mid(slash + 1), it.value());
        }
        it = tree.erase(it);
    }
    return kept;
}

// The test's program over a program folder holding the active team Eagles (DeleteFixture's
// season: nine files, two of them lineups) and the team Hawks.
struct Program : ProgramHarness {
    QString program = fx.paths().programFolder;
    QString eagles = fx.paths().teamFolder(QStringLiteral("Eagles"));
    QString hawks = fx.paths().teamFolder(QStringLiteral("Hawks"));

    explicit Program(TestProgram& p) : ProgramHarness(p) {
        p.withoutTeamFolder();
        StandInForm::registerAs(*ctx, ManagerForms, &log);
        ctx->state.noTeam = true;
    }

    // The program folder as the test begins, `note` a file of the coach's in Eagles' folder,
    // `strays` files of other names beside the team's.
    void makeTeams(bool note = false, bool strays = false) {
        for (const QString& f : {eagles, hawks, program + QStringLiteral("/BACKUP")})
            QDir(f).removeRecursively();
        DeleteFixture::writeSeason(eagles, 'e');
        if (note) TeamFixture::writeFile(eagles + QStringLiteral("notes.txt"), "bring pucks");
        if (strays) {
            // Names that are no team file: a Mac's, and one no record can hold.
            TeamFixture::writeFile(eagles + QStringLiteral("._admin.dah"), "mac");
            TeamFixture::writeFile(eagles + QStringLiteral("tab\t.dah"), "tab");
        }
        DeleteFixture::writeSeason(hawks, 'h');
        TeamFixture::writeFile(hawks + QStringLiteral("notes.txt"), "hawks' own");
        fx.activate(QStringLiteral("Eagles"));
        QDir().mkpath(program + QStringLiteral("/BACKUP"));
    }

    Filefrm* open(int mode) {
        ctx->registry.closeAllExcept(WindowName::MDIForm1);
        ctx->mainWindow()->show();
        ctx->state.teamFormMode = qint16(mode);
        return qobject_cast<Filefrm*>(ctx->registry.show(WindowName::filefrm));
    }
    void select(Filefrm* dialog, const QString& name) { TeamsDialog::select(dialog, name); }
    // Teams > Delete of `name`, answered Ok; what the dialog says after, and the
    // prompter's report when a box differed.
    QString deleteTeam(const QString& name, const QString& after = QString()) {
        Filefrm* dialog = open(3);
        select(dialog, name);
        prompter.expect({.text = "Are you sure you want to delete  " + name,
                         .title = QStringLiteral("Delete Team"),
                         .answer = Prompter::Ok});
        if (!after.isEmpty())
            prompter.expect(
                {.text = after, .style = Prompter::Exclamation, .title = QStringLiteral("Delete Team")});
        QTest::mouseClick(dialog->Command3, Qt::LeftButton);
        return prompter.clean() ? QString() : prompter.report();
    }
    // Teams > Delete of Eagles in a child process killed at its n-th call that changes the
    // files (0: run to its end).
    TracedRun deleteKilledAt(int n) {
        return traceRun([this] { return deleteTeam(QStringLiteral("Eagles")).toUtf8(); },
                        TraceRules{.killAtChange = n});
    }
    StartupLoader::Result start() {
        TeamState state;
        return StartupLoader::run(state, fx.paths(), clock);
    }
    // A path of the program folder as the coach reads it.
    QString shown(const QString& relative) const {
        return QDir::toNativeSeparators(QDir::cleanPath(program + u'/' + relative));
    }
};

} // namespace

class TestTeamDelete : public WidgetTest {
    Q_OBJECT

private slots:
    void initTestCase() { QApplication::setQuitOnLastWindowClosed(false); }

    // Teams > Delete of the active team killed at each call that changes the files, then
    // a start, then another. At the first start the whole program folder is as it was
    // before the delete, byte for byte, and Eagles opens; or it is as a whole delete
    // leaves it: Eagles' files gone (its folder too, unless a file of the coach's keeps
    // it, or names beside them that are no team file), Teams.ini naming no team, Hawks
    // untouched. The start says "finished" exactly
    // when it found the record in place, and the files it removed then are in BACKUP byte
    // for byte; the second start says nothing and changes nothing.
    void cutOffAtEveryCall_data() {
        QTest::addColumn<bool>("note");
        QTest::newRow("the folder goes") << false;
        QTest::newRow("a file of the coach's keeps the folder") << true;
    }
    void cutOffAtEveryCall() {
        QFETCH(bool, note);
        Program p(program());
        p.makeTeams(note, note);
        const QMap<QString, QByteArray> whole = snapshot(p.program);
        const TracedRun all = p.deleteKilledAt(0);
        if (all.outcome == TracedRun::Outcome::Unavailable) QSKIP("no process may trace its child here");
        QCOMPARE(all.output, QByteArray());
        const QMap<QString, QByteArray> gone = snapshot(p.program);
        QCOMPARE(gone.contains(QStringLiteral("Eagles/")), note);
        QVERIFY(!gone.contains(QStringLiteral("Eagles/admin.dah")));
        QCOMPARE(activeTeamValue(p.fx.paths()), QString());

        int cuts = 0, told = 0;
        for (int n = 1;; ++n) {
            p.makeTeams(note, note);
            const TracedRun run = p.deleteKilledAt(n);
            if (run.outcome == TracedRun::Outcome::Ended) {
                QCOMPARE(run.output, QByteArray());
                QCOMPARE(snapshot(p.program), gone);
                break;
            }
            QCOMPARE(run.outcome, TracedRun::Outcome::Killed);
            ++cuts;
            const QString at = QStringLiteral("killed at call %1").arg(n);
            const bool recorded = QFileInfo(p.eagles + Record).isFile();
            // What the kill left of the team: the start keeps what it removes of it.
            const QMap<QString, QByteArray> left = teamFilesIn(snapshot(p.program), QStringLiteral("Eagles"));
            const StartupLoader::Result first = p.start();
            const QMap<QString, QByteArray> afterAll = snapshot(p.program);
            QMap<QString, QByteArray> after = afterAll;
            const auto kept = takeKept(after);
            // Killed between the record's removal and the folder's, the empty folder goes too.
            QVERIFY2(after == whole || after == gone, qPrintable(at + ": " + treeOf(p.program).join(u' ')));
            QCOMPARE(first.teamLoaded, after == whole);
            QCOMPARE(kept.size(), recorded && !left.isEmpty() ? 1 : 0);
            if (!kept.isEmpty()) QCOMPARE(kept.first(), left);
            const QString keptIn = kept.isEmpty() ? QString() : p.shown(kept.firstKey());
            QVERIFY2(first.problems ==
                         (recorded ? StartHeader + finished(QStringLiteral("Eagles"), keptIn) : QString()),
                     qPrintable(at + ": " + first.problems));
            // Told at most once.
            const StartupLoader::Result second = p.start();
            QVERIFY2(second.problems.isEmpty(), qPrintable(at + ": " + second.problems));
            QCOMPARE(second.teamLoaded, first.teamLoaded);
            QVERIFY2(snapshot(p.program) == afterAll, qPrintable(at));
            told += recorded;
        }
        qInfo("%d kill points, %d of them finished by the start", cuts, told);
        QVERIFY(cuts > 15);
        QVERIFY(told > 10);
    }

    // The real record with each byte changed and cut to each length: the start deletes
    // nothing, sets it aside, and says so once; the team opens as it is.
    void aDamagedRecordChangesNothing() {
        Program p(program());
        p.makeTeams();
        // The record as Teams > Delete writes it: killed at the call after it took its name.
        QByteArray real;
        for (int n = 1; real.isEmpty() && n < 20; ++n) {
            p.makeTeams();
            const TracedRun run = p.deleteKilledAt(n);
            if (run.outcome == TracedRun::Outcome::Unavailable) QSKIP("no process may trace its child here");
            real = TeamFixture::readFile(p.eagles + Record);
        }
        QVERIFY(!real.isEmpty());
        const DamageRun run = tryDamaged(real, [&p](const QByteArray& damaged) -> QString {
            p.makeTeams();
            TeamFixture::writeFile(p.eagles + Record, damaged);
            const QMap<QString, QByteArray> before = snapshot(p.program);
            const StartupLoader::Result first = p.start();
            ChangeRecord::Unusable why;
            (void)ChangeRecord::parse(damaged, ChangeRecord::Kind::TeamDelete, &why);
            if (first.problems != StartHeader + unusable(QStringLiteral("Eagles"), p.eagles,
                                                         QStringLiteral("it ") + why.state()))
                return QStringLiteral("told: ") + first.problems;
            if (!first.teamLoaded) return QStringLiteral("Eagles was not opened");
            if (snapshot(p.program) != moved(before, "Eagles/" + Record, "Eagles/" + Record + ".set-aside"))
                return QStringLiteral("changed: ") + treeOf(p.program).join(u' ');
            if (const QString again = p.start().problems; !again.isEmpty())
                return QStringLiteral("told again: ") + again;
            return QString();
        });
        QVERIFY2(run.failure.isEmpty(), qPrintable(run.failure));
        QCOMPARE(run.cut, real.size());
        qInfo("%d damaged records", run.tried());
    }

    // Whatever stands in the record's place and is not a record of this team's delete:
    // set aside as it is (what a link names stays untouched), nothing deleted, told once.
    void anUnusableRecordChangesNothing_data() {
        QTest::addColumn<QString>("shape");
        QTest::addColumn<QString>("why");
        QTest::newRow("empty") << "empty"
                               << "it is empty";
        QTest::newRow("a folder") << "folder"
                                  << "it is a folder";
        QTest::newRow("a link to a whole record") << "link"
                                                  << "it is a link";
        QTest::newRow("a pipe") << "pipe"
                                << "it is not a plain file";
        QTest::newRow("an earlier version's") << "earlier"
                                              << "it was written by an earlier version of Puckbook";
        QTest::newRow("another team's") << "Hawks"
                                        << "it belongs to the folder of another team";
        QTest::newRow("not committed") << "uncommitted"
                                       << "it is damaged";
        QTest::newRow("naming the team alone") << "alone"
                                               << "it was written by an earlier version of Puckbook";
        QTest::newRow("naming a file that is not the team's") << "notes"
                                                              << "it is damaged";
        QTest::newRow("naming a file it would put in place") << "puts"
                                                             << "it is damaged";
        QTest::newRow("a schedule delete's") << "game"
                                             << "it is not a record Puckbook keeps there";
    }
    void anUnusableRecordChangesNothing() {
        QFETCH(QString, shape);
        QFETCH(QString, why);
        Program p(program());
        p.makeTeams();
        QTemporaryDir outside;
        const QString path = p.eagles + Record;
        const QByteArray whole = recordOfTeam(p.eagles);
        TeamFixture::writeFile(outside.filePath(Record), whole);
        if (shape == u"empty") TeamFixture::writeFile(path, {});
        if (shape == u"folder") {
            QVERIFY(QDir().mkpath(path));
            TeamFixture::writeFile(path + u'/' + Record, whole);
        }
        if (shape == u"link") QVERIFY(QFile::link(outside.filePath(Record), path));
        if (shape == u"pipe") QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        if (shape == u"earlier")
            TeamFixture::writeFile(path,
                                   SealedText::seal(R"({"format":"puckbook-journal-2","kind":"delete"})"));
        if (shape == u"Hawks")
            TeamFixture::writeFile(path, recordNaming(QStringLiteral("Hawks"), true, filesOf(p.eagles)));
        if (shape == u"uncommitted")
            TeamFixture::writeFile(path, recordNaming(QStringLiteral("Eagles"), false, filesOf(p.eagles)));
        if (shape == u"alone") TeamFixture::writeFile(path, recordNaming(QStringLiteral("Eagles")));
        QList<ChangeRecord::File> files = filesOf(p.eagles);
        if (shape == u"notes") {
            TeamFixture::writeFile(p.eagles + QStringLiteral("notes.txt"), "bring pucks");
            files.append({QStringLiteral("notes.txt"), Digest::of("bring pucks"), Digest::none()});
            TeamFixture::writeFile(path, recordNaming(QStringLiteral("Eagles"), true, files));
        }
        if (shape == u"puts") {
            files.first().after = Digest::of("x");
            TeamFixture::writeFile(path, recordNaming(QStringLiteral("Eagles"), true, files));
        }
        if (shape == u"game") {
            ChangeRecord r;
            r.team = QStringLiteral("Eagles");
            r.game = 1;
            TeamFixture::writeFile(path, r.bytes());
        }
        const QMap<QString, QByteArray> before = snapshot(p.program);
        const QMap<QString, QByteArray> elsewhere = snapshot(outside.path());

        const StartupLoader::Result first = p.start();
        QCOMPARE(first.problems, StartHeader + unusable(QStringLiteral("Eagles"), p.eagles, why));
        QVERIFY(first.teamLoaded);
        QCOMPARE(snapshot(p.program), moved(before, "Eagles/" + Record, "Eagles/" + Record + ".set-aside"));
        QCOMPARE(snapshot(outside.path()), elsewhere);
        QCOMPARE(p.start().problems, QString());

        // Teams > Delete then deletes the team whole, and what was set aside with it.
        // A folder set aside is not the team's to remove: it keeps the folder.
        QCOMPARE(p.deleteTeam(QStringLiteral("Eagles")), QString());
        const QStringList left = shape == u"folder"
                                     ? QStringList{Record + ".set-aside/", Record + ".set-aside/" + Record}
                                 : shape == u"notes" ? QStringList{"notes.txt"}
                                                     : QStringList();
        QCOMPARE(treeOf(p.eagles), left);
        QCOMPARE(snapshot(outside.path()), elsewhere);
    }

    // A record made by hand, handed over with a program folder: it acts only where Teams >
    // Delete would have written it, on the files of that folder's own team, and nothing
    // else of the program folder or beyond changes by a byte.
    void aHandMadeRecordDeletesOnlyItsOwnFolder_data() {
        QTest::addColumn<QString>("where");    // the record's folder, in the program folder
        QTest::addColumn<QString>("team");     // the team it names
        QTest::addColumn<QStringList>("gone"); // what goes, relative to the program folder
        QTest::addColumn<QString>("told");     // what the start says
        const QStringList hawksFiles{"Hawks/ 1.dah",       "Hawks/ 2.dah",     "Hawks/.team-delete.journal",
                                     "Hawks/admin.dah",    "Hawks/fields.dah", "Hawks/playercnt.dah",
                                     "Hawks/schedule.dah", "Hawks/stats.dah",  "Hawks/teammem.dah"};
        // Among Hawks' files, lineup.dah is a link to Eagles' admin.dah, named with the bytes
        // it leads to: no file of the team's, it stays, and what it names too.
        QTest::newRow("Hawks' own") << "Hawks"
                                    << "Hawks" << hawksFiles << "left";
        QTest::newRow("naming Eagles in Hawks' folder") << "Hawks"
                                                        << "Eagles" << QStringList() << "set aside";
        QTest::newRow("in BACKUP") << "BACKUP"
                                   << "Eagles" << QStringList() << QString();
        QTest::newRow("in the program folder") << "."
                                               << "Eagles" << QStringList() << QString();
        QTest::newRow("in a hidden folder") << ".Hawks"
                                            << ".Hawks" << QStringList() << QString();
        QTest::newRow("in a folder of a team folder") << "Eagles/old"
                                                      << "old" << QStringList() << QString();
        QTest::newRow("in a folder reached through a link") << "Linked"
                                                            << "Linked" << QStringList() << QString();
    }
    void aHandMadeRecordDeletesOnlyItsOwnFolder() {
        QFETCH(QString, where);
        QFETCH(QString, team);
        QFETCH(QStringList, gone);
        QFETCH(QString, told);
        Program p(program());
        p.makeTeams();
        QTemporaryDir outside;
        DeleteFixture::writeSeason(outside.filePath("team"), 'o');
        DeleteFixture::writeSeason(p.program + "/.Hawks", 'x');
        DeleteFixture::writeSeason(p.eagles + "old", 'x');
        QVERIFY(QFile::link(outside.filePath("team"), p.program + "/Linked"));
        QVERIFY(QFile::link(p.eagles + "admin.dah", p.hawks + "lineup.dah"));
        const QString folder = where == u"Linked" ? outside.filePath("team") : p.program + u'/' + where;
        TeamFixture::writeFile(folder + u'/' + Record, recordNaming(team, true, filesOf(folder)));
        QMap<QString, QByteArray> expected = snapshot(p.program);
        const QMap<QString, QByteArray> elsewhere = snapshot(outside.path());
        QMap<QString, QByteArray> removed;
        for (const QString& path : gone) {
            if (path.endsWith(QStringLiteral(".dah")))
                removed.insert(path.mid(where.size() + 1), expected[path]);
            QVERIFY2(expected.remove(path) == 1, qPrintable(path));
        }

        const StartupLoader::Result first = p.start();
        QMap<QString, QByteArray> found = snapshot(p.program);
        const auto kept = takeKept(found);
        QCOMPARE(kept.size(), removed.isEmpty() ? 0 : 1);
        if (!removed.isEmpty()) QCOMPARE(kept.first(), removed);
        QString said;
        if (told == u"left")
            said = StartHeader + leftWith(team, p.shown(kept.firstKey()), folder, {"lineup.dah"});
        if (told == u"set aside") {
            expected = moved(expected, where + u'/' + Record, where + u'/' + Record + ".set-aside");
            said = StartHeader +
                   unusable(where, folder, QStringLiteral("it belongs to the folder of another team"));
        }
        QCOMPARE(first.problems, said);
        QVERIFY(first.teamLoaded);
        QCOMPARE(found, expected);
        QCOMPARE(snapshot(outside.path()), elsewhere);
        QCOMPARE(p.start().problems, QString());
        found = snapshot(p.program);
        takeKept(found);
        QCOMPARE(found, expected);
    }

    // Before any start, Teams > Add of a team of the same name finishes the delete first,
    // says so, and makes the team anew; the file of the coach's stays.
    void addOfTheSameNameFinishesTheDelete() {
        Program p(program());
        int tried = 0;
        for (int n = 1;; ++n) {
            p.makeTeams(true);
            const TracedRun run = p.deleteKilledAt(n);
            if (run.outcome == TracedRun::Outcome::Unavailable) QSKIP("no process may trace its child here");
            if (run.outcome == TracedRun::Outcome::Ended) break;
            if (!QFileInfo(p.eagles + Record).isFile()) continue;
            ++tried;
            const QMap<QString, QByteArray> left = teamFilesIn(snapshot(p.program), QStringLiteral("Eagles"));
            Filefrm* dialog = p.open(2);
            dialog->Text1->setText(QStringLiteral("Eagles"));
            p.prompter.expect({.text = ExpectedTexts::Unfinished + finished(QStringLiteral("Eagles")),
                               .part = true,
                               .style = Prompter::Exclamation,
                               .title = QStringLiteral("Add Team")});
            QTest::mouseClick(dialog->Command1, Qt::LeftButton);
            QVERIFY2(p.prompter.clean(),
                     qPrintable(QStringLiteral("killed at %1: %2").arg(n).arg(p.prompter.report())));
            QMap<QString, QByteArray> found = snapshot(p.program);
            const auto kept = takeKept(found);
            QCOMPARE(kept.size(), left.isEmpty() ? 0 : 1);
            if (!left.isEmpty()) QCOMPARE(kept.first(), left);
            QCOMPARE(p.prompter.shown.last().text,
                     ExpectedTexts::Unfinished +
                         finished(QStringLiteral("Eagles"),
                                  left.isEmpty() ? QString() : p.shown(kept.firstKey())));
            QCOMPARE(p.ctx->state.dataFolder, p.eagles);
            QCOMPARE(p.ctx->state.scheduleCount(), 0);
            QCOMPARE(QDir(p.eagles).entryList(QDir::Files | QDir::Hidden),
                     (QStringList{"admin.dah", "fields.dah", "notes.txt", "playercnt.dah", "schedule.dah",
                                  "stats.dah", "teammem.dah"}));
            QCOMPARE(activeTeamValue(p.fx.paths()), QStringLiteral("\\Eagles\\"));
            p.ctx->leaveNoTeam();
        }
        QVERIFY(tried > 10);
    }

    // The start that finishes a delete, itself killed at each call that changes the files:
    // the start after it finishes what is left and says so, once; the program folder is
    // then as a whole delete leaves it.
    void aStartCutOffWhileFinishingIsFinishedByTheNext() {
        Program p(program());
        p.makeTeams();
        const TracedRun all = p.deleteKilledAt(0);
        if (all.outcome == TracedRun::Outcome::Unavailable) QSKIP("no process may trace its child here");
        const QMap<QString, QByteArray> gone = snapshot(p.program);
        int cuts = 0;
        for (int n = 1;; ++n) {
            p.makeTeams();
            const QMap<QString, QByteArray> team = teamFilesIn(snapshot(p.program), QStringLiteral("Eagles"));
            TeamFixture::writeFile(p.eagles + Record, recordOfTeam(p.eagles));
            const TracedRun run =
                traceRun([&p] { return p.start().problems.toUtf8(); }, TraceRules{.killAtChange = n});
            if (run.outcome == TracedRun::Outcome::Ended) {
                QMap<QString, QByteArray> found = snapshot(p.program);
                const auto kept = takeKept(found);
                QCOMPARE(found, gone);
                QCOMPARE(kept.size(), 1);
                QCOMPARE(kept.first(), team);
                QCOMPARE(
                    run.output,
                    (StartHeader + finished(QStringLiteral("Eagles"), p.shown(kept.firstKey()))).toUtf8());
                break;
            }
            ++cuts;
            const QString at = QStringLiteral("start killed at call %1").arg(n);
            const bool recorded = QFileInfo(p.eagles + Record).isFile();
            QMap<QString, QByteArray> before = snapshot(p.program);
            const auto keptBefore = takeKept(before);
            const StartupLoader::Result next = p.start();
            QMap<QString, QByteArray> after = snapshot(p.program);
            const auto kept = takeKept(after);
            // Killed between the record's removal and the folder's, the empty folder goes too.
            QVERIFY2(after == gone, qPrintable(at + ": " + treeOf(p.program).join(u' ')));
            // The next start keeps what it removes in a folder of its own.
            QVERIFY2(kept.size() <= keptBefore.size() + 1, qPrintable(at));
            QString keptNow = keptSince(keptBefore, kept);
            if (!keptNow.isEmpty() && !kept[keptNow].isEmpty())
                keptNow = p.shown(keptNow);
            else
                keptNow.clear();
            QVERIFY2(next.problems ==
                         (recorded ? StartHeader + finished(QStringLiteral("Eagles"), keptNow) : QString()),
                     qPrintable(at + ": " + next.problems));
            // Every file of the team is kept, byte for byte, by one start or the other.
            QMap<QString, QByteArray> all;
            for (const auto& files : kept)
                for (auto it = files.cbegin(); it != files.cend(); ++it) {
                    QVERIFY2(team.value(it.key()) == it.value(), qPrintable(at + ": " + it.key()));
                    all.insert(it.key(), it.value());
                }
            QVERIFY2(all == team, qPrintable(at));
            QCOMPARE(p.start().problems, QString());
        }
        qInfo("%d kill points", cuts);
        QVERIFY(cuts > 10);
    }

    // Teams > Apply of a team whose folder holds the record of its delete (copied in while
    // the program runs): the delete is finished and said so, and no team is open.
    void applyOfATeamBeingDeleted() {
        Program p(program());
        p.makeTeams();
        const QMap<QString, QByteArray> team = teamFilesIn(snapshot(p.program), QStringLiteral("Eagles"));
        TeamFixture::writeFile(p.eagles + Record, recordOfTeam(p.eagles));
        const QMap<QString, QByteArray> hawks = snapshot(p.hawks);
        Filefrm* dialog = p.open(1);
        p.select(dialog, QStringLiteral("Eagles"));
        p.prompter.expect({.text = ExpectedTexts::Unfinished + finished(QStringLiteral("Eagles")),
                           .part = true,
                           .style = Prompter::Exclamation,
                           .title = QStringLiteral("Teams")});
        QTest::mouseClick(dialog->Command4, Qt::LeftButton);
        QVERIFY2(p.prompter.clean(), qPrintable(p.prompter.report()));
        QMap<QString, QByteArray> found = snapshot(p.program);
        const auto kept = takeKept(found);
        QCOMPARE(kept.size(), 1);
        QCOMPARE(kept.first(), team);
        QCOMPARE(p.prompter.shown.last().text,
                 ExpectedTexts::Unfinished + finished(QStringLiteral("Eagles"), p.shown(kept.firstKey())));
        QVERIFY(!QFileInfo::exists(p.eagles));
        QCOMPARE(p.ctx->state.noTeam, true);
        QVERIFY(p.ctx->state.dataFolder.isEmpty());
        QCOMPARE(activeTeamValue(p.fx.paths()), QString());
        QCOMPARE(listed(dialog), QStringList{"Hawks"});
        QCOMPARE(snapshot(p.hawks), hawks);
    }

    // Files of the team that cannot be deleted: the coach is told which, with the system's
    // reason, Teams.ini names no team, and the delete waits in the team's folder. Teams >
    // Add of that name is refused in the same words while it still cannot be finished; the
    // next start finishes it and says so once.
    void aFileThatCannotBeDeletedLeavesTheDeleteWaiting_data() {
        QTest::addColumn<QStringList>("refused");
        QTest::newRow("one file") << QStringList{"stats.dah"};
        QTest::newRow("two files") << QStringList{"admin.dah", "stats.dah"};
    }
    void aFileThatCannotBeDeletedLeavesTheDeleteWaiting() {
        QFETCH(QStringList, refused);
        Program p(program());
        p.makeTeams();
        RefusingRemoves ops(refused);
        p.ctx->setFileOps(&ops);
        const QString waits = ExpectedTexts::teamDeleteWaits(
            QStringLiteral("Eagles"), p.eagles, refused.first(), RefusedRemoveReason, refused.mid(1));
        QCOMPARE(p.deleteTeam(QStringLiteral("Eagles"), waits), QString());
        QCOMPARE(QDir(p.eagles).entryList(QDir::Files | QDir::Hidden), QStringList{Record} + refused);
        QCOMPARE(activeTeamValue(p.fx.paths()), QString());

        Filefrm* dialog = p.open(2);
        dialog->Text1->setText(QStringLiteral("Eagles"));
        p.prompter.expect({.text = waits, .part = true, .title = QStringLiteral("Add Team")});
        QTest::mouseClick(dialog->Command1, Qt::LeftButton);
        QVERIFY2(p.prompter.clean(), qPrintable(p.prompter.report()));
        QCOMPARE(QDir(p.eagles).entryList(QDir::Files | QDir::Hidden), QStringList{Record} + refused);
        QCOMPARE(p.ctx->state.noTeam, true);
        p.ctx->setFileOps(nullptr);

        QMap<QString, QByteArray> before = snapshot(p.program);
        const QMap<QString, QByteArray> left = teamFilesIn(before, QStringLiteral("Eagles"));
        const auto keptBefore = takeKept(before);
        const QString problems = p.start().problems;
        QMap<QString, QByteArray> after = snapshot(p.program);
        const auto kept = takeKept(after);
        QCOMPARE(kept.size(), keptBefore.size() + 1);
        const QString keptNow = keptSince(keptBefore, kept);
        QCOMPARE(kept[keptNow], left);
        QCOMPARE(left.keys(), refused);
        QCOMPARE(problems, StartHeader + finished(QStringLiteral("Eagles"), p.shown(keptNow)));
        QVERIFY(!QFileInfo::exists(p.eagles));
        QCOMPARE(p.start().problems, QString());
    }

    // A colleague's Teams > Delete of Eagles killed with two of its files left; that folder
    // copied over the coach's own Eagles (cp -a FOLDER/. over it). The next start removes
    // only the files that still hold what the colleague's record names, keeps them in
    // BACKUP byte for byte, and names every file it left; the coach's team stays active.
    // The same season under the record goes whole, and is kept whole.
    void aCopiedCutOffDeleteRemovesOnlyItsOwnBytes_data() {
        QTest::addColumn<bool>("own"); // the coach's Eagles holds other bytes than the colleague's
        QTest::newRow("over the coach's own team") << true;
        QTest::newRow("over the same season") << false;
    }
    void aCopiedCutOffDeleteRemovesOnlyItsOwnBytes() {
        QFETCH(bool, own);
        Program p(program());
        p.makeTeams();
        const QMap<QString, QByteArray> colleagues =
            teamFilesIn(snapshot(p.program), QStringLiteral("Eagles"));
        // The colleague's folder as the kill left it: the record and two of the team's files.
        QTemporaryDir carried;
        for (int n = 1;; ++n) {
            p.makeTeams();
            const TracedRun run = p.deleteKilledAt(n);
            if (run.outcome == TracedRun::Outcome::Unavailable) QSKIP("no process may trace its child here");
            QVERIFY(run.outcome == TracedRun::Outcome::Killed);
            if (QFileInfo(p.eagles + Record).isFile() &&
                teamFilesIn(snapshot(p.program), QStringLiteral("Eagles")).size() == 2)
                break;
        }
        QCOMPARE(QProcess::execute("cp", {"-a", p.eagles + u'.', carried.path()}), 0);

        p.makeTeams();
        if (own) {
            QDir(p.eagles).removeRecursively();
            DeleteFixture::writeSeason(p.eagles, 'k');
            TeamFixture::writeFile(
                p.eagles + QStringLiteral("admin.dah"),
                TeamFixture::bytesOf(QList{TeamFixture::teamInfo(QStringLiteral("Eagles"))}));
            TeamFixture::writeFile(p.eagles + QStringLiteral("teammem.dah"),
                                   TeamFixture::bytesOf(QList{TeamFixture::player("Ann", "Lee", 1)}));
            TeamFixture::writeFile(p.eagles + QStringLiteral(" 7.dah"), TeamFixture::lineupFile(7));
        }
        QCOMPARE(QProcess::execute("cp", {"-a", carried.path() + QStringLiteral("/."), p.eagles}), 0);
        const QMap<QString, QByteArray> met = snapshot(p.program);
        const QMap<QString, QByteArray> files = teamFilesIn(met, QStringLiteral("Eagles"));
        QMap<QString, QByteArray> removed;
        QStringList left;
        for (auto it = files.cbegin(); it != files.cend(); ++it)
            if (colleagues.contains(it.key()) && colleagues[it.key()] == it.value())
                removed.insert(it.key(), it.value());
            else
                left.append(it.key());
        QVERIFY(!removed.isEmpty());
        QCOMPARE(left.isEmpty(), !own);

        const StartupLoader::Result first = p.start();
        QMap<QString, QByteArray> found = snapshot(p.program);
        const auto kept = takeKept(found);
        QCOMPARE(kept.size(), 1);
        QCOMPARE(kept.first(), removed);
        QMap<QString, QByteArray> expected = met;
        expected.remove("Eagles/" + Record);
        // The team stays active, and its load makes the files it misses anew, empty.
        for (const QString& name : removed.keys())
            if (own)
                expected.insert("Eagles/" + name, {});
            else
                expected.remove("Eagles/" + name);
        if (!own) {
            expected.remove(QStringLiteral("Eagles/"));
            QVERIFY(expected.remove(QStringLiteral("Teams.ini")) == 1);
            QVERIFY(found.remove(QStringLiteral("Teams.ini")) == 1);
            QCOMPARE(activeTeamValue(p.fx.paths()), QString());
        }
        QVERIFY2(found == expected, qPrintable(differences(expected, found)));
        const QString keptIn = p.shown(kept.firstKey());
        QCOMPARE(first.problems,
                 StartHeader + (own ? leftWith(QStringLiteral("Eagles"), keptIn, p.eagles, left)
                                    : finished(QStringLiteral("Eagles"), keptIn)));
        QCOMPARE(first.teamLoaded, own);
        QCOMPARE(p.start().problems, QString());
    }

    // Records made by hand, sealed and whole, naming the team's files with bytes they do not
    // hold, or files that are not there: nothing is removed, and the start names every file
    // it left; the team stays the active one.
    void aRecordOfOtherBytesRemovesNothing_data() {
        QTest::addColumn<QString>("names");
        QTest::newRow("each file with other bytes") << "other";
        QTest::newRow("each file with its size and other bytes") << "size";
        QTest::newRow("files that are not there") << "absent";
    }
    void aRecordOfOtherBytesRemovesNothing() {
        QFETCH(QString, names);
        Program p(program());
        p.makeTeams();
        QList<ChangeRecord::File> files = filesOf(p.eagles);
        for (ChangeRecord::File& f : files) {
            const QByteArray bytes = TeamFixture::readFile(p.eagles + f.name);
            if (names == u"other") f.before = Digest::of(bytes + 'x');
            if (names == u"size") f.before = Digest::of(QByteArray(bytes.size(), 'z') + bytes.left(0));
            if (names == u"absent") f.name = u'x' + f.name;
        }
        // Empty files hold no other bytes of their size.
        if (names == u"size")
            files.erase(
                std::remove_if(files.begin(), files.end(), [](const auto& f) { return f.before.size == 0; }),
                files.end());
        const QMap<QString, QByteArray> before = snapshot(p.program);
        const QByteArray record = recordNaming(QStringLiteral("Eagles"), true, files);
        TeamFixture::writeFile(p.eagles + Record, record);

        const StartupLoader::Result first = p.start();
        QCOMPARE(first.problems,
                 StartHeader + leftWith(QStringLiteral("Eagles"), QString(), p.eagles,
                                        teamFilesIn(before, QStringLiteral("Eagles")).keys()));
        QVERIFY(first.teamLoaded);
        QCOMPARE(snapshot(p.program), before);
        QCOMPARE(p.start().problems, QString());
    }

    // Teams > Delete killed while its folder, holding nothing but the record, goes: the
    // team's name is free at once, and Teams > Add makes the team anew; the start before
    // it removes what is left without a word, and never leaves an empty team folder.
    void aDeleteKilledAsItsFolderGoesLeavesTheNameFree_data() {
        QTest::addColumn<bool>("started"); // a start comes before Teams > Add
        QTest::newRow("Teams > Add at once") << false;
        QTest::newRow("after a start") << true;
    }
    void aDeleteKilledAsItsFolderGoesLeavesTheNameFree() {
        QFETCH(bool, started);
        Program p(program());
        p.makeTeams();
        const TracedRun all = p.deleteKilledAt(0);
        if (all.outcome == TracedRun::Outcome::Unavailable) QSKIP("no process may trace its child here");
        const QMap<QString, QByteArray> gone = snapshot(p.program);
        const QString hidden = TeamDeleteChange::GoneName + u'1';
        int met = 0;
        for (int n = 1;; ++n) {
            p.makeTeams();
            const TracedRun run = p.deleteKilledAt(n);
            if (run.outcome == TracedRun::Outcome::Ended) break;
            if (!QFileInfo(p.program + u'/' + hidden).isDir()) continue;
            ++met;
            QVERIFY(!isThere(p.eagles));
            if (started) {
                const StartupLoader::Result first = p.start();
                QCOMPARE(first.problems, QString());
                QCOMPARE(snapshot(p.program), gone);
            }
            Filefrm* dialog = p.open(2);
            dialog->Text1->setText(QStringLiteral("Eagles"));
            QTest::mouseClick(dialog->Command1, Qt::LeftButton);
            QVERIFY2(p.prompter.clean(), qPrintable(p.prompter.report()));
            QCOMPARE(p.ctx->state.dataFolder, p.eagles);
            QCOMPARE(listed(dialog), (QStringList{"Eagles", "Hawks"}));
            QCOMPARE(activeTeamValue(p.fx.paths()), QStringLiteral("\\Eagles\\"));
            p.ctx->leaveNoTeam();
            QCOMPARE(p.start().problems, QString());
            QVERIFY(!isThere(p.program + u'/' + hidden));
        }
        QVERIFY(met >= 2);
    }

    // A start that cannot keep in BACKUP what it would remove removes nothing: the delete
    // waits, with the reason, and nothing is written where a link in BACKUP's place leads.
    void aStartThatCannotKeepRemovesNothing_data() {
        QTest::addColumn<QString>("shape");
        QTest::newRow("a file in BACKUP's place") << "file";
        QTest::newRow("a link in BACKUP's place") << "link";
    }
    void aStartThatCannotKeepRemovesNothing() {
        QFETCH(QString, shape);
        Program p(program());
        p.makeTeams();
        QTemporaryDir outside;
        const QString backup = p.program + QStringLiteral("/BACKUP");
        QVERIFY(QDir(backup).removeRecursively());
        if (shape == u"file") TeamFixture::writeFile(backup, "not a folder");
        if (shape == u"link") QVERIFY(QFile::link(outside.path(), backup));
        TeamFixture::writeFile(p.eagles + Record, recordOfTeam(p.eagles));
        QMap<QString, QByteArray> before = snapshot(p.program);

        const StartupLoader::Result first = p.start();
        const QString waits =
            QStringLiteral(
                "Deleting the team Eagles could not be finished now: these of its files could not be "
                "kept in %1 before they go (%1 is not a folder): %2. Make sure Puckbook may write "
                "there and the disk is not full: Puckbook tries again when the team is next opened "
                "or added, and at the next start.")
                .arg(p.shown(QStringLiteral("BACKUP")),
                     teamFilesIn(before, QStringLiteral("Eagles")).keys().join(QStringLiteral(", ")));
        QCOMPARE(first.problems, StartHeader + waits);
        QVERIFY(!first.teamLoaded);
        // Teams.ini names the team no more: the delete goes on at the next start.
        QMap<QString, QByteArray> after = snapshot(p.program);
        QVERIFY(after.remove(QStringLiteral("Teams.ini")) == 1);
        QVERIFY(before.remove(QStringLiteral("Teams.ini")) == 1);
        QCOMPARE(after, before);
        QCOMPARE(activeTeamValue(p.fx.paths()), QString());
        QCOMPARE(treeOf(outside.path()), QStringList());
    }

    // A start that finishes a delete where BACKUP is on another volume than the team: each
    // file it removes is kept as a copy, byte for byte. One that cannot be copied whole (no
    // room for it) stays in the team with nothing of it kept, and the delete waits; the
    // next start finishes it.
    void aStartKeepsWhatItRemovesOnAnotherVolume_data() {
        QTest::addColumn<bool>("room");
        QTest::newRow("room for every file") << true;
        QTest::newRow("no room for the largest") << false;
    }
    void aStartKeepsWhatItRemovesOnAnotherVolume() {
        QFETCH(bool, room);
        Program p(program());
        p.makeTeams();
        const QMap<QString, QByteArray> team = teamFilesIn(snapshot(p.program), QStringLiteral("Eagles"));
        TeamFixture::writeFile(p.eagles + Record, recordOfTeam(p.eagles));
        qsizetype largest = 0;
        for (const QByteArray& bytes : team)
            largest = std::max(largest, bytes.size());
        QStringList stay;
        for (auto it = team.cbegin(); it != team.cend(); ++it)
            if (!room && it.value().size() == largest) stay << it.key();
        QVERIFY(stay.size() < team.size());

        FailingFileOps ops;
        ops.otherVolume = true;
        QStringList told;
        // No file may grow to the largest one's size: root is bound by it too.
        withFileSizeLimit(room ? RLIM_INFINITY : rlim_t(largest - 1),
                          [&] { told = TeamChanges::settleAll(p.program, ops); });
        QMap<QString, QByteArray> after = snapshot(p.program);
        const KeptFolders kept = takeKept(after);
        QCOMPARE(kept.size(), 1);
        QMap<QString, QByteArray> copied = team;
        for (const QString& name : stay)
            copied.remove(name);
        QCOMPARE(kept.first(), copied);
        QCOMPARE(told.size(), 1);
        if (room) {
            QCOMPARE(told[0], finished(QStringLiteral("Eagles"), p.shown(kept.firstKey())));
            QVERIFY(!QFileInfo::exists(p.eagles));
            return;
        }
        QVERIFY2(told[0].contains(QStringLiteral("File too large")) &&
                     told[0].contains(": " + stay.join(", ") + '.'),
                 qPrintable(told[0]));
        QCOMPARE(teamFilesIn(after, QStringLiteral("Eagles")).keys(), stay);
        QVERIFY(QFileInfo(p.eagles + Record).isFile());

        QMap<QString, QByteArray> before = snapshot(p.program);
        const KeptFolders keptBefore = takeKept(before);
        const QString problems = p.start().problems;
        QMap<QString, QByteArray> last = snapshot(p.program);
        const KeptFolders keptLast = takeKept(last);
        const QString keptNow = keptSince(keptBefore, keptLast);
        QCOMPARE(QStringList(keptLast[keptNow].keys()), stay);
        QCOMPARE(problems, StartHeader + finished(QStringLiteral("Eagles"), p.shown(keptNow)));
        QVERIFY(!QFileInfo::exists(p.eagles));
    }

    // A record of deleting Hawks brought into Hawks' folder by hand, met by the splash's
    // start: the box says where the files it removed are kept and how to put them back, and
    // tells of a delete only where the files are as a cut-off delete leaves them. Done as the
    // box says, Teams > Select lists Hawks again with every file as it was.
    void aRecordBroughtInSaysHowToPutTheFilesBack_data() {
        QTest::addColumn<bool>("all"); // the record names every file of the team as it is
        QTest::newRow("naming every file as it is") << true;
        QTest::newRow("naming all but the team information") << false;
    }
    void aRecordBroughtInSaysHowToPutTheFilesBack() {
        QFETCH(bool, all);
        Program p(program());
        p.makeTeams();
        const QMap<QString, QByteArray> before = teamFilesIn(snapshot(p.program), QStringLiteral("Hawks"));
        QList<ChangeRecord::File> files = filesOf(p.hawks);
        if (!all) files.removeIf([](const ChangeRecord::File& f) { return f.name == u"admin.dah"; });
        TeamFixture::writeFile(p.hawks + Record, recordNaming(QStringLiteral("Hawks"), true, files));
        p.prompter.expect({.text = QStringLiteral("Hawks"), .part = true, .style = Prompter::Exclamation});
        QVERIFY(splashShowsABox(*p.ctx, p.prompter));
        QVERIFY2(p.prompter.clean(), qPrintable(p.prompter.report()));
        QMap<QString, QByteArray> found = snapshot(p.program);
        const auto kept = takeKept(found);
        QCOMPARE(kept.size(), 1);
        const QString keptIn = p.shown(kept.firstKey());
        const QString told = p.prompter.shown.last().text;
        QCOMPARE(told,
                 StartHeader + (all ? finished(QStringLiteral("Hawks"), keptIn)
                                    : leftWith(QStringLiteral("Hawks"), keptIn, p.hawks, {"admin.dah"})));
        QVERIFY2(!all || !told.contains(QStringLiteral("Teams > Delete")), qPrintable(told));
        QVERIFY2(all || !told.contains(QStringLiteral("Deleting")), qPrintable(told));
        // Put back as the box says.
        const QString into = QDir::toNativeSeparators(QDir::cleanPath(p.hawks));
        QVERIFY2(told.contains(QStringLiteral("copy them into %1.").arg(into)), qPrintable(told));
        for (auto it = kept.first().cbegin(); it != kept.first().cend(); ++it)
            QVERIFY(
                QFile::copy(p.program + u'/' + kept.firstKey() + u'/' + it.key(), into + u'/' + it.key()));
        QCOMPARE(teamFilesIn(snapshot(p.program), QStringLiteral("Hawks")), before);
        p.ctx->leaveNoTeam();
        QCOMPARE(listed(p.open(1)), (QStringList{"Eagles", "Hawks"}));
    }

    // While a Teams > Delete waits, Teams > Select lists the team whichever file it waits on,
    // as the box promised that opening it tries again; Apply then finishes the delete, says
    // so, and the team is listed no more.
    void aTeamWhoseDeleteWaitsIsListedUntilItIsDone_data() {
        QTest::addColumn<QString>("wait");
        QTest::addColumn<bool>("keep"); // the wait is a file that could not be kept (a full disk)
        QTest::newRow("a file Teams > Delete could not remove") << "delete" << false;
        QTest::newRow("a file a start could not remove") << "start" << false;
        QTest::newRow("files a start could not keep") << "start" << true;
    }
    void aTeamWhoseDeleteWaitsIsListedUntilItIsDone() {
        QFETCH(QString, wait);
        QFETCH(bool, keep);
        Program p(program());
        p.makeTeams();
        RefusingRemoves refusing(QStringLiteral("stats.dah"));
        // A full disk: the folder that keeps the removed files cannot be made.
        struct FullDisk : SystemFileOps {
            FileOpResult makeFolder(const QString&) override {
                FileOpResult full = FileOpResult::failure(QStringLiteral("No space left on device"), true);
                full.error = ENOSPC;
                return full;
            }
        } full;
        if (wait == u"start") {
            // A record the start finishes, met by Teams > Add of the team's name.
            TeamFixture::writeFile(p.eagles + Record, recordOfTeam(p.eagles));
            if (keep)
                p.ctx->setFileOps(&full);
            else
                p.ctx->setFileOps(&refusing);
            Filefrm* dialog = p.open(2);
            dialog->Text1->setText(QStringLiteral("Eagles"));
            // What waits, and where the files removed meanwhile are kept.
            const QString told =
                keep ? QStringLiteral("could not be kept in")
                     : ExpectedTexts::teamDeleteWaits(QStringLiteral("Eagles"), p.eagles,
                                                      QStringLiteral("stats.dah"), RefusedRemoveReason) +
                           QStringLiteral(" The files it deleted now are kept in ") +
                           p.shown(QStringLiteral("BACKUP/") + TeamDeleteChange::keptName(QString()));
            p.prompter.expect({.text = told,
                               .part = true,
                               .style = Prompter::Exclamation,
                               .title = QStringLiteral("Add Team")});
            QTest::mouseClick(dialog->Command1, Qt::LeftButton);
            QVERIFY2(p.prompter.clean(), qPrintable(p.prompter.report()));
        } else {
            p.ctx->setFileOps(&refusing);
            QCOMPARE(p.deleteTeam(QStringLiteral("Eagles"),
                                  ExpectedTexts::teamDeleteWaits(QStringLiteral("Eagles"), p.eagles,
                                                                 QStringLiteral("stats.dah"),
                                                                 RefusedRemoveReason)),
                     QString());
        }
        QVERIFY(QFileInfo(p.eagles + Record).isFile());
        QCOMPARE(QFileInfo(p.eagles + QStringLiteral("admin.dah")).isFile(), keep);
        p.ctx->setFileOps(nullptr);
        Filefrm* dialog = p.open(1);
        QCOMPARE(listed(dialog), (QStringList{"Eagles", "Hawks"}));
        p.select(dialog, QStringLiteral("Eagles"));
        p.prompter.expect({.text = ExpectedTexts::Unfinished + finished(QStringLiteral("Eagles")),
                           .part = true,
                           .style = Prompter::Exclamation,
                           .title = QStringLiteral("Teams")});
        QTest::mouseClick(dialog->Command4, Qt::LeftButton);
        QVERIFY2(p.prompter.clean(), qPrintable(p.prompter.report()));
        QVERIFY(!isThere(p.eagles));
        QCOMPARE(p.ctx->state.noTeam, true);
        QCOMPARE(listed(dialog), QStringList{"Hawks"});
    }

    // A delete that cannot write its record deletes nothing, and says why.
    void aDeleteWithoutItsRecordDeletesNothing_data() {
        QTest::addColumn<QString>("team");
        QTest::addColumn<QString>("told");
        QTest::newRow("a folder in the record's place")
            << "Eagles"
            << "The team Eagles was not deleted: the record of the change could not be written in %1: ";
        QTest::newRow("a name the record cannot keep")
            << "Ωmega"
            << "The team Ωmega was not deleted: Puckbook cannot keep the name of its folder %1 in the record "
               "that finishes the delete when Puckbook is stopped midway. Rename the folder and try again.";
    }
    void aDeleteWithoutItsRecordDeletesNothing() {
        QFETCH(QString, team);
        QFETCH(QString, told);
        Program p(program());
        p.makeTeams();
        const QString folder = p.fx.paths().teamFolder(team);
        DeleteFixture::writeSeason(folder, 'o');
        if (team == u"Eagles") QVERIFY(QDir().mkpath(folder + Record));
        const QMap<QString, QByteArray> before = snapshot(p.program);
        Filefrm* dialog = p.open(3);
        p.select(dialog, team);
        p.prompter.expect("Are you sure you want to delete  " + team, Prompter::Ok);
        p.prompter.expect({.text = told.arg(QDir::toNativeSeparators(QDir::cleanPath(folder))),
                           .part = true,
                           .style = Prompter::Exclamation,
                           .title = QStringLiteral("Delete Team")});
        QTest::mouseClick(dialog->Command3, Qt::LeftButton);
        QVERIFY2(p.prompter.clean(), qPrintable(p.prompter.report()));
        QCOMPARE(snapshot(p.program), before);
        QVERIFY(p.prompter.shown.last().text.endsWith(u'.'));
    }
};

QTEST_MAIN(TestTeamDelete)
#include "tst_teamdelete.moc"
