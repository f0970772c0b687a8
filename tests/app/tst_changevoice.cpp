// Every box that tells the coach of a change over several files that had not been finished
// speaks in one voice, wherever it is met: the start, a team's load (Teams > Select), and
// Teams > Add, Backup and Restore before they act. A schedule delete stopped at its last
// rename is finished there under one header; where it still cannot be finished, each of
// the three commands refuses the team in one form, with what waits and what to do. No such
// box calls the record a note, gives a reason of its own in parentheses, speaks of an
// earlier message, or fails to end a sentence.

#include "BackupProgram.h"
#include "DeleteFixture.h"
#include "ExpectedTexts.h"
#include "RightsBind.h"
#include "SentenceCheck.h"
#include "SplashStart.h"
#include "TeamsDialog.h"
#include "WidgetTest.h"
#include "app/Filefrm.h"
#include "backup/Copydat.h"
#include "backup/FolderList.h"
#include "backup/Restore.h"
#include "common/recovery/BackupChange.h"
#include "common/recovery/RestoreChange.h"
#include "common/recovery/TeamChanges.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <memory>

using namespace BackupDialogs;

namespace {

const QString Deleting =
    QStringLiteral("Deleting the game of Jan. 01, 2003 against Lions from the schedule of Eagles");
// What FailingFileOps gives as the reason of a move it refuses.
const QString IoError = QStringLiteral("(Input/output error)");

// Words no box of such a change may hold: the record called a note, an earlier message
// referred to, a change said to be cut off when it may have failed in a run that went on,
// and the reasons of the program's own checks.
const QStringList Unsaid = {QStringLiteral(" note"),
                            QStringLiteral("noted"),
                            QStringLiteral("you were told"),
                            QStringLiteral("cut off"),
                            QStringLiteral("cut short"),
                            QStringLiteral("not a step of"),
                            QStringLiteral("its mark"),
                            QStringLiteral("does not describe"),
                            QStringLiteral("another kind of change"),
                            QStringLiteral("settled first"),
                            QStringLiteral("ended before")};

// What is wrong with a box that tells of such a change; empty when nothing.
QString faultOf(const QString& text) {
    for (const QString& word : Unsaid)
        if (text.contains(word, Qt::CaseInsensitive)) return QStringLiteral("says \"%1\"").arg(word);
    // The system's own reason for a failed move is the only thing in parentheses.
    if (QString(text).remove(IoError).contains(u'(')) return QStringLiteral("gives a reason in parentheses");
    return sentenceFault(text);
}

} // namespace

class TestChangeVoice : public WidgetTest {
    Q_OBJECT
private slots:
    void initTestCase() { QApplication::setQuitOnLastWindowClosed(false); }

    void oneVoiceEverywhere_data() {
        QTest::addColumn<QString>("where");
        QTest::addColumn<bool>("waits");   // the delete still cannot be finished there
        QTest::addColumn<QString>("told"); // what the box holds of it
        const QString finished =
            ExpectedTexts::Unfinished + Deleting + QStringLiteral(" has now been finished.");
        // The team's folder, known once the test runs, stands as @EAGLES@.
        const QString refused = ExpectedTexts::refusedForWaiting(
            ExpectedTexts::waitingDelete(Deleting, QStringLiteral("@EAGLES@"), QStringLiteral("schedule.dah"),
                                         QStringLiteral("replaced"), IoError.mid(1).chopped(1)));
        QTest::newRow("the start") << "start" << false << finished;
        QTest::newRow("Teams > Select") << "load" << false << finished;
        QTest::newRow("Teams > Add, finished") << "add" << false << finished;
        QTest::newRow("Teams > Add of the open team, refused")
            << "add" << true << QStringLiteral("The team Eagles was not opened. ") + refused;
        QTest::newRow("Backup, finished") << "backup" << false << finished;
        QTest::newRow("Backup, refused") << "backup" << true << QStringLiteral("\nEagles: ") + refused;
        QTest::newRow("Restore, finished") << "restore" << false << finished;
        QTest::newRow("Restore, refused")
            << "restore" << true << QStringLiteral("These teams were not restored:\nEagles: ") + refused;
    }
    void oneVoiceEverywhere() {
        QFETCH(QString, where);
        QFETCH(bool, waits);
        QFETCH(QString, told);
        TestProgram& test = program();
        Program p(test);
        const QString eagles = p.fx.makeTeam(QStringLiteral("Eagles"));
        told.replace(QStringLiteral("@EAGLES@"), QDir::toNativeSeparators(QDir::cleanPath(eagles)));
        DeleteFixture::writeSeason(eagles, 'e');
        DeleteFixture::writeSeason(p.backups + QStringLiteral("/Eagles"), 'b');
        p.fx.activate(QStringLiteral("Eagles"));
        QCOMPARE(DeleteFixture::leaveGameOneWaiting(eagles).done, ScheduleEdit::DeleteResult::Done::Part);
        p.ctx.setFileOps(&p.ops);
        if (waits) p.ops.failMove(1); // schedule.dah, which finishes the delete

        if (where == u"start") {
            QVERIFY(splashShowsABox(p.ctx, p.prompter));
        } else if (where == u"load" || where == u"add") {
            p.ctx.state.teamFormMode = qint16(where == u"load" ? 1 : 2);
            auto* dialog = qobject_cast<Filefrm*>(p.ctx.registry.show(WindowName::filefrm));
            QVERIFY(dialog);
            if (where == u"load") {
                TeamsDialog::select(dialog, QStringLiteral("Eagles"));
                QTest::mouseClick(dialog->Command4, Qt::LeftButton);
            } else {
                dialog->Text1->setText(QStringLiteral("Eagles"));
                QTest::mouseClick(dialog->Command1, Qt::LeftButton);
            }
        } else if (where == u"backup") {
            Copydat* dialog = p.openBackup();
            QVERIFY(dialog);
            QVERIFY(clickFolder(dialog->Dir2, p.backups));
            QTest::mouseClick(dialog->Command4, Qt::LeftButton);
            QTest::mouseClick(dialog->Command1, Qt::LeftButton);
        } else {
            p.setLastFolder(p.backups);
            Restore* dialog = p.openRestore();
            QVERIFY(dialog);
            QTest::mouseClick(dialog->Command4, Qt::LeftButton);
            p.prompter.expect(QStringLiteral("Are you sure you want to restore from"), Prompter::Yes);
            QTest::mouseClick(dialog->Command2, Qt::LeftButton);
        }
        QTest::qWait(0);

        // The boxes that tell of the change: one, holding what is expected, in one voice.
        QStringList telling;
        for (const ScriptedPrompter::Shown& box : std::as_const(p.prompter.shown))
            if (box.text.contains(QStringLiteral("finished"))) telling.append(box.text);
        QVERIFY2(telling.size() == 1, qPrintable(telling.join(QStringLiteral("\n----\n"))));
        QVERIFY2(telling[0].contains(told), qPrintable(telling[0]));
        QVERIFY2(telling[0].contains(ExpectedTexts::Unfinished) != waits, qPrintable(telling[0]));
        const QString fault = faultOf(telling[0]);
        QVERIFY2(fault.isEmpty(), qPrintable(fault + u'\n' + telling[0]));
        p.ctx.setFileOps(nullptr);
    }

    // A Backup cut off, in every state the start can find its folder in, is told in the same
    // voice, naming no hidden file.
    void aCutOffBackupIsToldInOneVoice_data() {
        QTest::addColumn<QString>("state");
        for (const char* state : {"finished", "copies removed", "none of its copies", "not found",
                                  "a copy changed", "a folder in the record's place", "read-only"})
            QTest::newRow(state) << QString::fromLatin1(state);
    }
    void aCutOffBackupIsToldInOneVoice() {
        QFETCH(QString, state);
        if (const QString why = RightsBind::unavailable(); state == u"read-only" && !why.isEmpty())
            QSKIP(qPrintable(why));
        TeamFixture fx;
        const QString program = fx.paths().programFolder;
        const QString team = fx.makeTeam(QStringLiteral("Eagles"));
        const QString folder = QFileInfo(program).path() + QStringLiteral("/Stick/Eagles");
        QVERIFY(QDir().mkpath(folder));
        const QStringList files = QDir(team).entryList(QDir::Files, QDir::Name);
        ChangeRecord backup;
        backup.kind = ChangeRecord::Kind::Backup;
        backup.team = QStringLiteral("Eagles");
        backup.committed = true;
        for (const QString& f : files) {
            const QByteArray bytes = TeamFixture::readFile(team + u'/' + f);
            TeamFixture::writeFile(folder + u'/' + f, "earlier " + bytes);
            backup.files.append({f, Digest::of("earlier " + bytes), Digest::of(bytes)});
            if (state != u"none of its copies")
                TeamFixture::writeFile(BackupChange::partIn(folder, f),
                                       state == u"copies removed" ? bytes.left(1) : bytes);
        }
        if (state == u"a copy changed")
            TeamFixture::writeFile(BackupChange::partIn(folder, files[0]), "other");
        if (state == u"a folder in the record's place")
            QVERIFY(QDir().mkpath(BackupChange::recordIn(folder)));
        else if (state != u"copies removed" && state != u"none of its copies")
            QVERIFY(backup.write(BackupChange::recordIn(folder)));
        if (state == u"not found") QVERIFY(QDir().rename(folder, folder + QStringLiteral(" away")));
        ChangeRecord run;
        run.kind = ChangeRecord::Kind::BackupRun;
        run.run = {{QStringLiteral("Eagles"), folder, ChangeRecord::RunTeam::State::Begun}};
        QVERIFY(QDir().mkpath(program + QStringLiteral("/BACKUP")));
        QVERIFY(run.write(program + QStringLiteral("/BACKUP/.backup-1.journal")));

        std::unique_ptr<RightsBind> rights;
        if (state == u"read-only") {
            QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
            rights = std::make_unique<RightsBind>();
        }
        const QStringList told = TeamChanges::settleAll(program, SystemFileOps::instance());
        rights.reset();
        QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner) ||
                state == u"not found");
        QCOMPARE(told.size(), 1);
        const QString fault = faultOf(told[0]);
        QVERIFY2(fault.isEmpty(), qPrintable(fault + u'\n' + told[0]));
        QVERIFY2(!told[0].contains(QStringLiteral("/.")) && !told[0].contains(QStringLiteral(".part")) &&
                     !told[0].contains(QStringLiteral(".journal")),
                 qPrintable(told[0]));
    }

    // A restore that waits, met by the start: its box names the file that could not be
    // replaced in the team's folder, quoted, with the system's reason, as the delete that
    // waits does, in one voice.
    void aWaitingRestoreNamesItsFileInItsFolder() {
        if (const QString why = RightsBind::unavailable(); !why.isEmpty()) QSKIP(qPrintable(why));
        TeamFixture fx;
        const QString program = fx.paths().programFolder;
        const QString team = QDir::cleanPath(fx.makeTeam(QStringLiteral("Eagles")));
        TeamFixture::writeFile(team + QStringLiteral("/schedule.dah"), "the team's schedule");
        const QString stamp = QStringLiteral("20260315-103005");
        const QString staged = program + QStringLiteral("/BACKUP/") + RestoreChange::stagingName(stamp) +
                               QStringLiteral("/Eagles");
        QVERIFY(QDir().mkpath(staged));
        ChangeRecord restore;
        restore.kind = ChangeRecord::Kind::Restore;
        restore.team = QStringLiteral("Eagles");
        restore.committed = true;
        for (const QString& f : {QStringLiteral("admin.dah"), QStringLiteral("schedule.dah")}) {
            const QByteArray saved = "saved " + f.toLatin1();
            TeamFixture::writeFile(staged + u'/' + f, saved);
            restore.files.append({f, *Digest::ofFile(team + u'/' + f), Digest::of(saved)});
        }
        QVERIFY(restore.write(program + QStringLiteral("/BACKUP/") + RestoreChange::recordName(stamp, 1)));
        const QString told =
            ExpectedTexts::Unfinished +
            QStringLiteral(
                "Restoring Eagles from a backup could not be finished now: \"admin.dah\" in %1 could "
                "not be replaced (Permission denied). Close any program that may be using the team's "
                "files and make sure the disk is not full: Puckbook tries again when the team is next "
                "opened, backed up or restored, and at the next start.")
                .arg(QDir::toNativeSeparators(team));

        const QByteArray admin = TeamFixture::readFile(team + QStringLiteral("/admin.dah"));
        ScriptedPrompter prompter;
        FixedClock clock(QDateTime(QDate(2026, 3, 16), QTime(9, 0)));
        ProgramContext ctx(fx.paths(), clock, prompter);
        prompter.expect({.text = told, .style = Prompter::Exclamation, .title = QString()});
        QVERIFY(QFile::setPermissions(team, QFile::ReadOwner | QFile::ExeOwner));
        auto rights = std::make_unique<RightsBind>();
        const bool shown = splashShowsABox(ctx, prompter);
        rights.reset();
        QVERIFY(QFile::setPermissions(team, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        QVERIFY(shown);
        QVERIFY2(prompter.clean(), qPrintable(prompter.report()));
        const QString fault = faultOf(QString(told).remove(QStringLiteral("(Permission denied)")));
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
        // It waits: the team's files are as they were, its record is there for the next try.
        QCOMPARE(TeamFixture::readFile(team + QStringLiteral("/admin.dah")), admin);
        QVERIFY(
            QFileInfo(program + QStringLiteral("/BACKUP/") + RestoreChange::recordName(stamp, 1)).isFile());
    }

    // The check itself: each fault it looks for is found.
    void theFaultsAreFound_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("faulty");
        QTest::newRow("one voice") << ExpectedTexts::Unfinished + Deleting + " has now been finished."
                                   << false;
        QTest::newRow("a reason of the system")
            << "schedule.dah could not be replaced " + IoError + '.' << false;
        QTest::newRow("the record as a note") << "The change could not be noted as finished." << true;
        QTest::newRow("an internal reason")
            << "It could not be used (one of its steps is not a step of a delete)." << true;
        QTest::newRow("an earlier message") << "The record was set aside; you were told why." << true;
        QTest::newRow("cut off") << Deleting + " was cut off; it has now been finished." << true;
        QTest::newRow("no full stop") << "An earlier change of the team has not been finished" << true;
        QTest::newRow("a full stop in the system's words")
            << "xdg-open said: \"no method available.\"" << true;
        QTest::newRow("the system's words quoted, then a sentence")
            << "xdg-open said: \"no method available\"\nxdg-open ended with status 3." << false;
    }
    void theFaultsAreFound() {
        QFETCH(QString, text);
        QFETCH(bool, faulty);
        QCOMPARE(!faultOf(text).isEmpty(), faulty);
    }
};

QTEST_MAIN(TestChangeVoice)
#include "tst_changevoice.moc"
