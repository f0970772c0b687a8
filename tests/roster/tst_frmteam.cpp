/*
 * Drives the Team Manager window, FrmTeam, through its controls and checks the three team files
 * after each step. Harness writes admin.dah, teammem.dah and playercnt.dah into a team folder.
 * open() loads them into the shared TeamState through TeamLoader and shows the form through the
 * window registry, after which the tests type, tick and click by object name. Every message box a
 * step raises is queued beforehand on the ScriptedPrompter, which answers it and counts beeps.
 * Expected file bytes come from fixture records passed through asSaved and adminAsSaved. Failing
 * writes are staged with a folder in a file's place or with withFileSizeLimit.
 */
#include "FileSizeLimit.h"
#include "FolderSnapshot.h"
#include "ScriptedPrompter.h"
#include "TeamFixture.h"
#include "WidgetTest.h"
#include "app/HelpWindow.h"
#include "app/MDIForm1.h"
#include "app/ProgramContext.h"
#include "app/TeamApply.h"
#include "common/files/RecordFile.h"
#include "common/team/TeamLoader.h"
#include "roster/FrmTeam.h"
#include "shell/Help.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextBrowser>

#include <memory>

namespace {

// The form's texts are compared whole, so every character counts, the doubled blank in the second
// one included.
const QString kSaveQuestion = QStringLiteral("Changes have been made...Do you want to save Changes?");
const QString kAddAnother = QStringLiteral("Would you like  to add another player?");
const QString kDeleteQuestion = QStringLiteral("Are you sure you want to Delete this player?");

// The Team Manager's boxes, whole: text, icon and buttons, title, and the beep before.
using Box = ScriptedPrompter::Box;
// A Yes/No box with the question icon. Fields not named take Box's defaults, and designated
// initialisers must keep Box's field order: text, part, style, title, answer, beep.
Box saveQuestion(int answer) {
    return {.text = kSaveQuestion,
            .style = Prompter::YesNo | Prompter::Question,
            .title = QStringLiteral("Puckbook....Save Warning"),
            .answer = answer};
}
// Unlike the save question, this box is expected with a beep before it.
Box addAnother(int answer) {
    return {.text = kAddAnother,
            .style = Prompter::YesNo | Prompter::Question,
            .title = QStringLiteral("Puckbook...Add Another"),
            .answer = answer,
            .beep = true};
}
// An OK/Cancel box, so its answer is Prompter::Ok or Prompter::Cancel rather than Yes or No. No
// beep is expected.
Box deleteQuestion(int answer) {
    return {.text = kDeleteQuestion,
            .style = Prompter::OkCancel | Prompter::Question,
            .title = QStringLiteral("Puckbook...Delete a Player"),
            .answer = answer,
            .beep = false};
}
// A save or removal that failed: what was not done, then the reason.
Box failure(const QString& what) {
    // part is set because the text shown goes on past `what` with the reason;
    // failedWriteIsReported finds teammem.dah in that rest. The box is Critical, under the Team
    // Manager title.
    return {.text = what, .part = true, .style = Prompter::Critical, .title = QStringLiteral("Team Manager")};
}
// part is set here too, so a fragment such as "greater then 0" in minutesBox's rows stands for the
// whole message.
Box minutesMessage(const QString& text) {
    return {.text = text,
            .part = true,
            .style = Prompter::OkOnly,
            .title = QStringLiteral("Minutes/Game"),
            .beep = true};
}

// A record as a save writes it from the screen: every field that has a box is written,
// trimmed and padded, so fields read as zero bytes come back as blanks.
PlayerRecord asSaved(PlayerRecord p) {
    // A generic lambda, so one helper serves every text field type. trimBlanks drops the blanks
    // and set writes the field back.
    const auto again = [](auto& f) { f.set(RecordText::trimBlanks(f.text())); };
    again(p.FirstName), again(p.LastName), again(p.SweaterNumber), again(p.ContactName), again(p.Phone1);
    again(p.Address), again(p.PostalCode), again(p.City), again(p.BirthDate), again(p.Age);
    again(p.AltContact), again(p.Phone2), again(p.Notes), again(p.Email);
    // A tick is -1. Any other stored value, 1 and 5 alike, reads back as 0 after a save, so
    // expected records must be built the same way.
    for (qint16* flag : {&p.SweaterIssued, &p.PantsIssued, &p.SocksIssued, &p.HelmetIssued, &p.PadsIssued,
                         &p.BallsIssued, &p.GlovesIssued})
        *flag = *flag == -1 ? -1 : 0;
    // Fields with no box, the reserved ones among them, come back unchanged. coachSession relies
    // on this for the reserved values it stores.
    return p;
}

// A new player typed on the screen.
PlayerRecord typed(const QString& first, const QString& last, qint16 id) {
    // The fixture player as cmdsavenew writes it when only the names were typed.
    return asSaved(TeamFixture::player(first, last, id));
}

// Trims the team's text fields as a save does. GameMinutes takes the given value because the
// opening save may replace the stored one, 0 becoming 45. AllowFloat and the reserved fields pass
// through as they were.
TeamInfoRecord adminAsSaved(TeamInfoRecord r, qint16 minutes) {
    const auto again = [](auto& f) { f.set(RecordText::trimBlanks(f.text())); };
    again(r.TeamName), again(r.HomeTown), again(r.HomeIce), again(r.League), again(r.HeadCoach);
    again(r.HeadCoachPhone), again(r.HeadCoachEmail), again(r.AssistantCoach1), again(r.AssistantCoach1Phone);
    again(r.AssistantCoach1Email), again(r.AssistantCoach2), again(r.AssistantCoach2Phone);
    again(r.AssistantCoach2Email);
    r.GameMinutes = minutes;
    return r;
}

// The single record of playercnt.dah. `last` is the last id handed out, and `reserved` must
// survive every save, which coachSession checks with 77.
QByteArray counterBytes(qint16 last, qint16 reserved) {
    PlayerCounterRecord c;
    c.LastPlayerId = last;
    c.Reserved = reserved;
    return encodeRecord(c);
}

// A team folder, the program's context on it, and the Team Manager once opened.
struct Harness : ProgramHarness {
    // Null until open(). Every helper below reaches the controls through it.
    FrmTeam* form = nullptr;

    // An empty counter, the default, writes an empty playercnt.dah. All three files are written
    // before open(), so the load sees them.
    Harness(TestProgram& p, const QByteArray& admin, const QList<PlayerRecord>& players,
            const QByteArray& counter = {})
        : ProgramHarness(p) {
        // The harness clock is fixed before any file is read, so every load sees the same time.
        clock.set(QDateTime(QDate(2026, 12, 14), QTime(10, 0)));
        p.write("admin.dah", admin);
        p.write("teammem.dah", TeamFixture::bytesOf(players));
        p.write("playercnt.dah", counter);
    }
    // The data folder is set before the load, and the load fills TeamState before the form is
    // shown and reads it.
    void open() {
        ctx->state.dataFolder = folder;
        TeamLoader::readTeamFiles(ctx->state, clock);
        // qobject_cast leaves form null if the registry's window is not an FrmTeam.
        form = qobject_cast<FrmTeam*>(ctx->registry.show(WindowName::frmTeam));
    }
    // Aborts the run with the control's name rather than hand back null.
    template <class W> W* w(const char* name) const {
        W* found = form->findChild<W*>(QString::fromLatin1(name));
        if (!found) qFatal("no control %s", name);
        return found;
    }
    // The text boxes are QLineEdits found by object name, as the design names them.
    QLineEdit* box(const char* name) const { return w<QLineEdit>(name); }
    QListWidget* list() const { return w<QListWidget>("lstTeam"); }
    // A real mouse click, so the button's click handler runs as it would for the coach.
    void click(const char* button) { QTest::mouseClick(w<QPushButton>(button), Qt::LeftButton); }
    void type(const char* name, const QString& text) {
        QLineEdit* e = box(name);
        // Selects everything first, so the typed text replaces the box's content instead of adding
        // to it.
        e->selectAll();
        const bool ascii = std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; });
        // Empty text: one Backspace deletes the selection, so the box's handlers see an erase and
        // not a silent set.
        if (text.isEmpty())
            QTest::keyClick(e, Qt::Key_Backspace);
        else if (ascii)
            QTest::keyClicks(e, text);
        else
            e->insert(text); // what typing does; the test keyboard knows only ASCII keys
    }
    // A real click, so the check box's handler marks the screen changed as it would for the coach.
    void tick(const char* name) { QTest::mouseClick(w<QCheckBox>(name), Qt::LeftButton); }
    void clickRow(int row) {
        QListWidget* l = list();
        // Clicks the middle of the row's rectangle inside the viewport, where the list takes mouse
        // input.
        QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, l->visualItemRect(l->item(row)).center());
        QCoreApplication::processEvents(); // the list's handler runs once the click is done
    }
    // The list rows as shown, top to bottom.
    QStringList lines() const {
        QStringList out;
        for (int i = 0; i < list()->count(); ++i)
            out.append(list()->item(i)->text());
        return out;
    }
    // Reads the file from disk on each call, so comparisons see what was written and not what
    // TeamState holds.
    QByteArray file(const char* name) const { return TeamFixture::readFile(folder + QLatin1String(name)); }
    // isHidden reports the widget's own hidden flag, so this is true for a control not hidden on
    // purpose even while the form itself is off screen.
    bool shownAndVisible(const char* name) const { return !w<QWidget>(name)->isHidden(); }
};

} // namespace

class TestFrmTeam : public WidgetTest {
    Q_OBJECT
private slots:
    // Keeps the application running when a test closes its last window, as the Exit rows of
    // failedSaveOnCloseKeepsTheWindow do.
    void initTestCase() { QApplication::setQuitOnLastWindowClosed(false); }

    // The coach's whole session: open, add three players (two Smiths), edit one, remove
    // one, switch players with unsaved edits (Yes and No), close with unsaved edits. After
    // each step the team folder holds exactly the expected tables.
    void coachSession() {
        // This player has values in reserved fields that have no box. They must survive the edit
        // below, which builds zimmer from asSaved(brown).
        PlayerRecord brown = TeamFixture::player(QStringLiteral("Ann"), QStringLiteral("Brown"), 1);
        brown.SweaterNumber.set(QStringLiteral("7"));
        brown.City.set(QStringLiteral("Calgary"));
        brown.BirthDate.set(QStringLiteral("March 15, 2012"));
        brown.Age.set(QStringLiteral("14"));
        // HelmetIssued -1 is the tick the form shows as Chcap.
        brown.HelmetIssued = -1;
        brown.ReservedText1.set(QStringLiteral("old data"));
        brown.ReservedInt2 = 321;
        brown.ReservedLongs.bytes.fill('\x05');
        // Carl's Phone1 is what the screen must show after the Yes switch below.
        PlayerRecord carl = TeamFixture::player(QStringLiteral("Carl"), QStringLiteral("Smith"), 2);
        carl.Phone1.set(QStringLiteral("555-0001"));
        carl.ReservedText3.set(QStringLiteral("legacy"));
        // ReservedInt7 must survive the save made at closing.
        PlayerRecord young = TeamFixture::player(QStringLiteral("Dave"), QStringLiteral("Young"), 4);
        young.ReservedInt7 = -9;

        // Stored minutes 0, a head coach, a reserved text and AllowFloat 1. The opening save must
        // keep all of these but the minutes.
        TeamInfoRecord info = TeamFixture::teamInfo(QStringLiteral("Eagles"), 0);
        info.HeadCoach.set(QStringLiteral("Pat Quinn"));
        info.ReservedText3.set(QStringLiteral("keep me"));
        info.AllowFloat = 1;
        // A second team record after the first. Every save must leave it byte for byte.
        const QByteArray secondAdmin = encodeRecord(TeamFixture::teamInfo(QStringLiteral("second"), 7));

        // The counter says 5 while the highest player id is 4, so new players take ids from the
        // counter: 6, 7 and 8.
        Harness h(program(), encodeRecord(info) + secondAdmin, {brown, carl, young}, counterBytes(5, 77));
        h.open();
        QVERIFY(h.form);

        // The roster in file order, kept in step with every step below.
        QList<PlayerRecord> expected = {brown, carl, young};
        QByteArray expectedAdmin = encodeRecord(adminAsSaved(info, 45)) + secondAdmin;
        QByteArray expectedCounter = counterBytes(5, 77);
        // Compares all three files and the prompter, naming the step in any failure.
        const auto checkFiles = [&](const char* step) {
            QVERIFY2(h.file("teammem.dah") == TeamFixture::bytesOf(expected), step);
            QVERIFY2(h.file("playercnt.dah") == expectedCounter, step);
            QVERIFY2(h.file("admin.dah") == expectedAdmin, step);
            QVERIFY2(h.prompter.clean(), qPrintable(QLatin1String(step) + u'\n' + h.prompter.report()));
        };
// QVERIFY2 inside the lambda returns only from the lambda. The macro therefore checks
// currentTestFailed and leaves the test at the first failing step.
#define filesHold(step)                                                                                      \
    do {                                                                                                     \
        checkFiles(step);                                                                                    \
        if (QTest::currentTestFailed()) return;                                                              \
    } while (0)

        // Opening: the team information is stored again at once, 45 for the stored 0.
        filesHold("open");
        // Txtinnings is the Minutes/Game box.
        QCOMPARE(h.box("Txtinnings")->text(), QStringLiteral("45"));
        QCOMPARE(h.ctx->state.minutesPerGame, qint16(45));
        QCOMPARE(h.box("Textheadcoach")->text(), QStringLiteral("Pat Quinn"));
        // A row is the sweater number, two blanks, the first name, two blanks and the last name.
        // With no number the row starts with two blanks.
        QCOMPARE(h.lines(), (QStringList{"7  Ann  Brown", "  Carl  Smith", "  Dave  Young"}));
        QCOMPARE(h.box("Textnamelast")->text(), QStringLiteral("Brown"));
        QCOMPARE(h.w<QLabel>("Lblbirth")->text(), QStringLiteral("March 15, 2012"));
        QVERIFY(h.w<QCheckBox>("Chcap")->isChecked());
        QCOMPARE(h.w<QLabel>("Lplayers")->text(), QStringLiteral("3"));
        QCOMPARE(h.w<QLabel>("lblStatus")->text(), QStringLiteral("Click Player to view information"));
        QCOMPARE(h.ctx->state.changesMade, false);
        // 410 is the Team Manager's help context, the same value Command7 restores in
        // printAndDialogButtons.
        QCOMPARE(h.ctx->state.helpContext, qint16(410));

        // Three new players; the city of the player shown is kept for the next one.
        h.click("Command2");
        QVERIFY(h.shownAndVisible("cmdsavenew"));
        QVERIFY(!h.w<QPushButton>("Command4")->isEnabled());
        QVERIFY(!h.list()->isEnabled());
        QCOMPARE(h.box("Textnamelast")->text(), QString());
        QCOMPARE(h.box("Textcity")->text(), QStringLiteral("Calgary"));
        h.type("Textnamefirst", QStringLiteral("Eve"));
        h.type("Textnamelast", QStringLiteral("Adams"));
        // The blanks around the number are trimmed by the save, which stores 9.
        h.type("Textjerseynum", QStringLiteral(" 9 "));
        // Chjersey is stored as SweaterIssued -1.
        h.tick("Chjersey");
        // Birth date and age are captions set through the form, not boxes the coach types in.
        h.form->setBirthDateCaption(QStringLiteral("May 02, 2013"));
        h.form->setAgeCaption(QStringLiteral("13"));
        h.prompter.expect(addAnother(Prompter::Yes));
        h.click("cmdsavenew");
        // Id 6, one past the counter's 5.
        PlayerRecord adams = typed(QStringLiteral("Eve"), QStringLiteral("Adams"), 6);
        adams.SweaterNumber.set(QStringLiteral("9"));
        adams.City.set(QStringLiteral("Calgary"));
        adams.BirthDate.set(QStringLiteral("May 02, 2013"));
        adams.Age.set(QStringLiteral("13"));
        adams.SweaterIssued = -1;
        // The file is kept sorted by last name, so Adams comes first.
        expected = {adams, brown, carl, young};
        expectedCounter = counterBytes(6, 77);
        filesHold("first new player");
        // "Yes" to another player: new-player entry again, boxes cleared but the city.
        QVERIFY(h.shownAndVisible("cmdsavenew"));
        QCOMPARE(h.box("Textnamefirst")->text(), QString());
        QVERIFY(!h.w<QCheckBox>("Chjersey")->isChecked());
        // Each new-player save clears the changes flag.
        QCOMPARE(h.ctx->state.changesMade, false);

        h.type("Textnamefirst", QStringLiteral("Frank"));
        h.type("Textnamelast", QStringLiteral("Smith"));
        h.prompter.expect(addAnother(Prompter::Yes));
        h.click("cmdsavenew");
        // Id 7. The city is carried over from the entry before.
        PlayerRecord frank = typed(QStringLiteral("Frank"), QStringLiteral("Smith"), 7);
        frank.City.set(QStringLiteral("Calgary"));
        expected = {adams, brown, carl, frank, young};
        expectedCounter = counterBytes(7, 77);
        filesHold("second Smith");

        h.type("Textnamefirst", QStringLiteral("Gina"));
        h.type("Textnamelast", QStringLiteral("Lee"));
        h.type("Textcity", QStringLiteral("Banff"));
        // The notes box is a QPlainTextEdit. Return adds a line break, which the save stores as CR
        // LF.
        QTest::keyClicks(h.w<QPlainTextEdit>("Textplayernotes"), QStringLiteral("Left shot"));
        QTest::keyClick(h.w<QPlainTextEdit>("Textplayernotes"), Qt::Key_Return);
        QTest::keyClicks(h.w<QPlainTextEdit>("Textplayernotes"), QStringLiteral("Skates fast"));
        // No ends new-player entry with the last saved player selected.
        h.prompter.expect(addAnother(Prompter::No));
        h.click("cmdsavenew");
        PlayerRecord lee = typed(QStringLiteral("Gina"), QStringLiteral("Lee"), 8);
        lee.City.set(QStringLiteral("Banff"));
        lee.Notes.set(QStringLiteral("Left shot\r\nSkates fast"));
        // Lee moves in front of the two Smiths, who change places on the way.
        expected = {adams, brown, lee, frank, carl, young};
        expectedCounter = counterBytes(8, 77);
        filesHold("third new player");
        QCOMPARE(h.box("Textnamelast")->text(), QStringLiteral("Lee"));
        // Row 2 is where Lee stands in the expected order.
        QCOMPARE(h.list()->currentRow(), 2);
        QVERIFY(h.shownAndVisible("Command6") && h.w<QPushButton>("Command6")->isEnabled());
        QVERIFY(!h.shownAndVisible("cmdsavenew"));
        QVERIFY(h.list()->isEnabled() && h.w<QPushButton>("Command2")->isEnabled());
        QCOMPARE(h.w<QLabel>("Lplayers")->text(), QStringLiteral("6"));

        // Edit Brown: a new last name sends her to the end, and she stays selected.
        h.clickRow(1);
        QCOMPARE(h.box("Textnamefirst")->text(), QStringLiteral("Ann"));
        h.type("Textnamelast", QStringLiteral("Zimmer"));
        h.type("Textphone1", QStringLiteral("555-9999"));
        // Chglove is stored as GlovesIssued.
        h.tick("Chglove");
        h.click("Command6");
        // asSaved(brown) zeroes the flags other than -1 and keeps the reserved fields, so only the
        // edited fields differ from the stored record.
        PlayerRecord zimmer = asSaved(brown);
        zimmer.LastName.set(QStringLiteral("Zimmer"));
        zimmer.Phone1.set(QStringLiteral("555-9999"));
        zimmer.GlovesIssued = -1;
        expected = {adams, lee, frank, carl, young, zimmer};
        filesHold("edit");
        // The edited player keeps the selection at her new row, the last one.
        QCOMPARE(h.list()->currentRow(), 5);
        QCOMPARE(h.box("Textnamelast")->text(), QStringLiteral("Zimmer"));
        QCOMPARE(h.ctx->state.changesMade, false);

        // Remove Lee: the last player fills the gap and the roster is sorted again.
        h.clickRow(1);
        // Prompter::Ok confirms the removal.
        h.prompter.expect(deleteQuestion(Prompter::Ok));
        h.click("Command4");
        expected = {adams, frank, carl, young, zimmer};
        filesHold("remove");
        QCOMPARE(h.list()->count(), 5);
        // After a removal the first row is selected and shown.
        QCOMPARE(h.list()->currentRow(), 0);
        QCOMPARE(h.box("Textnamelast")->text(), QStringLiteral("Adams"));
        // Trimmed because after a removal the team boxes show the stored fields padded to their
        // widths, as removeWithNoPlayerClearsTheScreen checks.
        QCOMPARE(h.box("Textteamname")->text().trimmed(), QStringLiteral("Eagles"));

        // Unsaved edit of Adams, then a click on Carl Smith: Yes saves Adams, who moves; the
        // player shown is still Carl, not whoever now stands where he stood.
        h.type("Textnamelast", QStringLiteral("Xavier"));
        // The click on row 2, Carl Smith in the order before the save, raises the save question.
        // Yes saves first, and the edited player moves.
        h.prompter.expect(saveQuestion(Prompter::Yes));
        h.clickRow(2);
        PlayerRecord xavier = adams;
        xavier.LastName.set(QStringLiteral("Xavier"));
        // Adams became Xavier and moved to third place, so Carl Smith now stands at row 1.
        expected = {frank, carl, xavier, young, zimmer};
        filesHold("switch, Yes");
        QCOMPARE(h.box("Textnamefirst")->text(), QStringLiteral("Carl"));
        QCOMPARE(h.list()->currentRow(), 1);
        // Only row 1 is selected, not also the row that was clicked.
        QCOMPARE(h.list()->selectedItems(), QList<QListWidgetItem*>{h.list()->item(1)});
        QCOMPARE(h.box("Textphone1")->text(), QStringLiteral("555-0001"));

        // Unsaved edits of Carl and of the league, then a click on Young answered No.
        h.type("Textphone2", QStringLiteral("555-7777"));
        h.type("Textleague", QStringLiteral("Metro"));
        // No throws away both the player edit and the team edit, and the files do not change.
        h.prompter.expect(saveQuestion(Prompter::No));
        h.clickRow(3);
        filesHold("switch, No");
        QCOMPARE(h.box("Textnamefirst")->text(), QStringLiteral("Dave"));
        // The league box shows the stored league again, which is empty.
        QCOMPARE(h.box("Textleague")->text(), QString());
        QCOMPARE(h.ctx->state.changesMade, false);

        // Closing with an unsaved edit: a beep, the question, and Yes saves.
        h.type("textemail", QStringLiteral("dave@example.com"));
        h.prompter.expect(saveQuestion(Prompter::Yes));
        // The close question is expected to come with one beep.
        const int beeps = h.prompter.beeps;
        // true means the window did close.
        QVERIFY(h.ctx->registry.close(WindowName::frmTeam));
        QCOMPARE(h.prompter.beeps, beeps + 1);
        // asSaved(young) keeps ReservedInt7 through the save.
        PlayerRecord dave = asSaved(young);
        dave.Email.set(QStringLiteral("dave@example.com"));
        expected = {frank, carl, xavier, dave, zimmer};
        filesHold("close");
        QCOMPARE(h.ctx->state.changesMade, false);
        QVERIFY(!h.ctx->registry.find(WindowName::frmTeam));

        // A restart reads back exactly what was saved.
        TeamState again;
        again.dataFolder = h.folder;
        TeamLoader::readTeamFiles(again, h.clock);
        QCOMPARE(again.playerRecords, expected);
        // The counter holds 8, the last id handed out.
        QCOMPARE(again.lastPlayerId, qint16(8));
#undef filesHold
    }

    // Three starting points: minutes 0 stored, no team file at all, and minutes 90.
    void openingStoresTheTeamInformation_data() {
        QTest::addColumn<QByteArray>("admin");
        QTest::addColumn<QString>("picked");
        QTest::addColumn<QString>("shownName");
        QTest::addColumn<QByteArray>("stored");
        // The leading blanks of the stored name are not shown. The reserved field, filled with a
        // non-blank byte, must be written back unchanged.
        TeamInfoRecord zero = TeamFixture::teamInfo(QStringLiteral("  Eagles"), 0);
        zero.ReservedText5.bytes.fill('\x11');
        const QByteArray two = encodeRecord(TeamFixture::teamInfo(QStringLiteral("second"), 0));
        // The picked name Other is ignored while admin.dah holds a record.
        QTest::newRow("stored 0 shows and stores 45, record 2 kept")
            << encodeRecord(zero) + two << "Other"
            << "Eagles" << encodeRecord(adminAsSaved(zero, 45)) + two;
        // With admin.dah empty, the picked name becomes the team name and the opening save writes
        // a whole new record with 45 minutes.
        TeamInfoRecord fresh;
        fresh.TeamName.set(QStringLiteral("Hawks"));
        QTest::newRow("new team takes the picked name") << QByteArray() << "Hawks"
                                                        << "Hawks" << encodeRecord(adminAsSaved(fresh, 45));
        TeamInfoRecord ninety = TeamFixture::teamInfo(QStringLiteral("Owls"), 90);
        // 90 minutes are kept as stored.
        QTest::newRow("stored minutes kept") << encodeRecord(ninety) << ""
                                             << "Owls" << encodeRecord(adminAsSaved(ninety, 90));
    }
    void openingStoresTheTeamInformation() {
        QFETCH(QByteArray, admin);
        QFETCH(QString, picked);
        QFETCH(QString, shownName);
        QFETCH(QByteArray, stored);
        Harness h(program(), admin, {});
        // Set before open(), because an empty admin.dah takes it as the team name.
        h.ctx->state.selectedTeamName = picked;
        h.open();
        QCOMPARE(h.file("admin.dah"), stored);
        QCOMPARE(h.box("Textteamname")->text(), shownName);
        // The box and TeamState both show the minutes that were stored.
        QCOMPARE(h.box("Txtinnings")->text(),
                 QString::number(decodeRecord<TeamInfoRecord>(stored).GameMinutes));
        QCOMPARE(h.ctx->state.minutesPerGame, decodeRecord<TeamInfoRecord>(stored).GameMinutes);
        // An empty roster opens in new-player entry.
        QVERIFY(h.shownAndVisible("cmdsavenew"));
        QVERIFY(!h.shownAndVisible("Command2"));
        QVERIFY(!h.w<QPushButton>("Command1")->isEnabled());
        // The count label stays blank rather than showing 0.
        QCOMPARE(h.w<QLabel>("Lplayers")->text(), QString());
        // The empty roster file gets nothing written into it.
        QCOMPARE(h.file("teammem.dah"), QByteArray());
        QVERIFY2(h.prompter.clean(), qPrintable(h.prompter.report()));
    }

    void playerLimit_data() {
        QTest::addColumn<int>("players");
        QTest::addColumn<bool>("refused");
        // 24 players leave room for one more; 25 do not.
        QTest::newRow("24 players: one more") << 24 << false;
        QTest::newRow("25 players: refused") << 25 << true;
    }
    void playerLimit() {
        QFETCH(int, players);
        QFETCH(bool, refused);
        QList<PlayerRecord> roster;
        // Last names L00, L01 and so on sort in index order, so row 0 holds P0.
        for (int i = 0; i < players; ++i)
            roster.append(TeamFixture::player(QStringLiteral("P%1").arg(i),
                                              QStringLiteral("L%1").arg(i, 2, 10, QChar(u'0')),
                                              qint16(i + 1)));
        Harness h(program(), encodeRecord(TeamFixture::teamInfo(QStringLiteral("Eagles"))), roster);
        h.open();
        // The limit box: a beep, an OK button and the Player Limit title.
        const Box limit = {.text = QStringLiteral("Only 25 players allowed."),
                           .style = Prompter::OkOnly,
                           .title = QStringLiteral("Player Limit"),
                           .beep = true};
        // Only at 25 does Add Player raise it. The form then stays on the player shown.
        if (refused) h.prompter.expect(limit);
        const int beeps = h.prompter.beeps;
        h.click("Command2");
        QVERIFY2(h.prompter.clean(), qPrintable(h.prompter.report()));
        QCOMPARE(h.shownAndVisible("cmdsavenew"), !refused);
        if (refused) {
            QCOMPARE(h.prompter.shown.last().title, QStringLiteral("Player Limit"));
            QCOMPARE(h.prompter.shown.last().style, int(Prompter::OkOnly));
            // One beep, before the box.
            QCOMPARE(h.prompter.beeps, beeps + 1);
            QCOMPARE(h.box("Textnamefirst")->text(), QStringLiteral("P0"));
        } else {
            h.type("Textnamefirst", QStringLiteral("Last"));
            h.type("Textnamelast", QStringLiteral("One"));
            // The 25th player saves. Yes to another player runs straight into the limit, so
            // new-player entry ends.
            h.prompter.expect(addAnother(Prompter::Yes)).expect(limit);
            h.click("cmdsavenew");
            QVERIFY2(h.prompter.clean(), qPrintable(h.prompter.report()));
            QCOMPARE(h.ctx->state.playerCount(), 25);
            // The file holds exactly 25 whole records.
            QCOMPARE(h.file("teammem.dah").size(), 25 * PlayerRecord::Length);
            QVERIFY(!h.shownAndVisible("cmdsavenew"));
        }
    }

    // Minutes/Game takes any number from 1, typed or pasted; the save rounds it.
    void minutesBox_data() {
        // Columns: the keys typed into an emptied box, the message fragment expected (empty for
        // none), what the box then holds, and what Save stores.
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("left");
        QTest::addColumn<int>("stored");
        QTest::newRow("60") << "60"
                            << ""
                            << "60" << 60;
        // 0 is refused and cleared. With the box empty, Save stores 45.
        QTest::newRow("zero") << "0"
                              << "greater then 0"
                              << "" << 45;
        // The lone point is refused and cleared, so only the 5 is left.
        QTest::newRow("a point first") << ".5"
                                       << "greater then 0"
                                       << "5" << 5;
        // Halves go to the even number: 2.5 stores 2, while 3.5 below stores 4.
        QTest::newRow("a fraction") << "2.5"
                                    << ""
                                    << "2.5" << 2;
        QTest::newRow("another fraction") << "3.5"
                                          << ""
                                          << "3.5" << 4;
        // The text is kept, and the number it starts with is stored.
        QTest::newRow("letters after the number") << "4x"
                                                  << ""
                                                  << "4x" << 4;
        // 1e5 reads as 100000, past 999, so the box is cleared and 45 stored.
        QTest::newRow("an exponent past the field") << "1e5"
                                                    << "from 1 to 999"
                                                    << "" << 45;
        // The box takes three characters, so the 4 never arrives.
        QTest::newRow("fourth character not taken") << "1234"
                                                    << ""
                                                    << "123" << 123;
    }
    void minutesBox() {
        QFETCH(QString, keys);
        QFETCH(QString, message);
        QFETCH(QString, left);
        QFETCH(int, stored);
        // 45 is stored, so the box starts as "45".
        Harness h(program(), encodeRecord(TeamFixture::teamInfo(QStringLiteral("Eagles"), 45)),
                  {TeamFixture::player(QStringLiteral("Ann"), QStringLiteral("Brown"), 1)});
        h.open();
        QLineEdit* minutes = h.box("Txtinnings");
        // Erasing the last character brings the message.
        h.prompter.expect(minutesMessage(QStringLiteral("Minutes/Game must be greater then 0.")));
        // The cursor goes to the end of "45". Two Backspaces empty the box, and the second one
        // brings the message.
        minutes->setCursorPosition(2);
        QTest::keyClick(minutes, Qt::Key_Backspace);
        QTest::keyClick(minutes, Qt::Key_Backspace);
        QCOMPARE(h.prompter.shown.last().title, QStringLiteral("Minutes/Game"));
        // Only rows with a message queue a second box.
        if (!message.isEmpty()) h.prompter.expect(minutesMessage(message));
        QTest::keyClicks(minutes, keys);
        QVERIFY2(h.prompter.clean(), qPrintable(h.prompter.report()));
        QCOMPARE(minutes->text(), left);
        // Every row, refused or not, leaves the screen marked as changed.
        QCOMPARE(h.ctx->state.changesMade, true);
        // What is left is stored, rounded.
        h.click("Command6");
        QVERIFY2(h.prompter.clean(), qPrintable(h.prompter.report()));
        // The file and TeamState agree on the stored number.
        QCOMPARE(int(decodeRecord<TeamInfoRecord>(h.file("admin.dah")).GameMinutes), stored);
        QCOMPARE(int(h.ctx->state.minutesPerGame), stored);

        // The same check for a paste.
        QApplication::clipboard()->setText(QStringLiteral("0.3"));
        minutes->selectAll();
        h.prompter.expect(minutesMessage(QStringLiteral("greater then 0")));
        minutes->paste();
        QVERIFY2(h.prompter.clean(), qPrintable(h.prompter.report()));
        QCOMPARE(minutes->text(), QString());
    }

    // A new player refused for a missing name stays marked as changed, so closing asks.
    void refusedNameIsNotLostSilently() {
        // The counter is 1, matching the one player, so a save that went through would have raised
        // it.
        Harness h(program(), encodeRecord(TeamFixture::teamInfo(QStringLiteral("Eagles"))),
                  {TeamFixture::player(QStringLiteral("Ann"), QStringLiteral("Brown"), 1)},
                  counterBytes(1, 0));
        h.open();
        const QByteArray roster = h.file("teammem.dah");
        h.click("Command2");
        h.type("Textnamefirst", QStringLiteral("Eve"));
        // The question icon with no Yes/No buttons, and a beep.
        h.prompter.expect(
            {.text = QStringLiteral("You must enter both a first and last name to save a player."),
             .style = Prompter::Question,
             .title = QStringLiteral("Puckbook....Save Warning"),
             .beep = true});
        h.click("cmdsavenew");
        QCOMPARE(h.prompter.shown.last().title, QStringLiteral("Puckbook....Save Warning"));
        // The refusal keeps the changed mark and the typed name, and writes neither file.
        QCOMPARE(h.ctx->state.changesMade, true);
        QCOMPARE(h.box("Textnamefirst")->text(), QStringLiteral("Eve"));
        QCOMPARE(h.file("teammem.dah"), roster);
        // No id was handed out.
        QCOMPARE(h.file("playercnt.dah"), counterBytes(1, 0));
        // Because the mark stayed, closing asks. No leaves the roster as it was.
        h.prompter.expect(saveQuestion(Prompter::No));
        QVERIFY(h.ctx->registry.close(WindowName::frmTeam));
        QVERIFY2(h.prompter.clean(), qPrintable(h.prompter.report()));
        QCOMPARE(h.file("teammem.dah"), roster);
    }

    // The edit save refuses a player whose name boxes were emptied, as the new-player
    // save does: the Save button, the question when another player is clicked and the
    // question at closing all keep the player as stored and the edits on the screen.
    void editSaveNeedsBothNames_data() {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("last");
        QTest::addColumn<bool>("refused");
        // Names typed over the first player, who is shown on opening.
        QTest::newRow("both emptied") << ""
                                      << "" << true;
        QTest::newRow("first emptied") << ""
                                       << "Brown" << true;
        QTest::newRow("last emptied") << "Ann"
                                      << "" << true;
        // Three blanks count as a name for the check. The save then trims them away and stores an
        // empty last name.
        QTest::newRow("blanks pass") << "Ann"
                                     << "   " << false;
    }
    void editSaveNeedsBothNames() {
        QFETCH(QString, first);
        QFETCH(QString, last);
        QFETCH(bool, refused);
        const PlayerRecord ann = TeamFixture::player(QStringLiteral("Ann"), QStringLiteral("Brown"), 1);
        const PlayerRecord bob = TeamFixture::player(QStringLiteral("Bob"), QStringLiteral("Cole"), 2);
        Harness h(program(), encodeRecord(TeamFixture::teamInfo(QStringLiteral("Eagles"))), {ann, bob});
        h.open();
        const QByteArray roster = h.file("teammem.dah");
        const Box needsNames{
            .text = QStringLiteral("You must enter both a first and last name to save a player."),
            .style = Prompter::Question,
            .title = QStringLiteral("Puckbook....Save Warning"),
            .beep = true};
        h.type("Textnamefirst", first);
        h.type("Textnamelast", last);
        // A second edit that must survive every refusal.
        h.type("Textphone1", QStringLiteral("555-4321"));
        if (!refused) {
            h.click("Command6");
            QVERIFY2(h.prompter.clean(), qPrintable(h.prompter.report()));
            // Record 0 is the edited player, now with an empty last name.
            QCOMPARE(h.ctx->state.playerRecords[0].LastName.text(), QString());
            QCOMPARE(h.ctx->state.playerRecords[0].Phone1.text(), QStringLiteral("555-4321"));
            return;
        }
        // What each refusal must leave: the file, the three boxes, the selection on row 0 and the
        // changes mark.
        const auto unchanged = [&] {
            QCOMPARE(h.file("teammem.dah"), roster);
            QCOMPARE(h.box("Textnamefirst")->text(), first);
            QCOMPARE(h.box("Textnamelast")->text(), last);
            QCOMPARE(h.box("Textphone1")->text(), QStringLiteral("555-4321"));
            QCOMPARE(h.list()->currentRow(), 0);
            QCOMPARE(h.ctx->state.changesMade, true);
        };
        h.prompter.expect(needsNames);
        h.click("Command6");
        QVERIFY2(h.prompter.clean(), qPrintable(h.prompter.report()));
        unchanged();
        // Yes to the question raised by switching runs the same name check. The refusal keeps row
        // 0 selected.
        h.prompter.expect(saveQuestion(Prompter::Yes)).expect(needsNames);
        h.clickRow(1);
        QVERIFY2(h.prompter.clean(), qPrintable(h.prompter.report()));
        unchanged();
        h.prompter.expect(saveQuestion(Prompter::Yes)).expect(needsNames);
        // The refused save keeps the window, so close returns false.
        QVERIFY(!h.ctx->registry.close(WindowName::frmTeam));
        QVERIFY2(h.prompter.clean(), qPrintable(h.prompter.report()));
        unchanged();
        // Typed again, the same edit saves.
        h.type("Textnamefirst", QStringLiteral("Ann"));
        h.type("Textnamelast", QStringLiteral("Brown"));
        // With both names typed back, the pending phone edit saves and the mark clears.
        h.click("Command6");
        QVERIFY2(h.prompter.clean(), qPrintable(h.prompter.report()));
        QCOMPARE(h.ctx->state.playerRecords[0].Phone1.text(), QStringLiteral("555-4321"));
        QCOMPARE(h.ctx->state.changesMade, false);
    }

    // Remove Player asks before typed team information goes.
    void removeAsksAboutTeamEdits_data() {
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("league");
        // Yes writes the typed league along with the removal. No writes the stored team
        // information back.
        QTest::newRow("Yes keeps the league") << int(Prompter::Yes) << "Metro";
        QTest::newRow("No drops it") << int(Prompter::No) << "";
    }
    void removeAsksAboutTeamEdits() {
        QFETCH(int, answer);
        QFETCH(QString, league);
        const PlayerRecord ann = TeamFixture::player(QStringLiteral("Ann"), QStringLiteral("Brown"), 1);
        const PlayerRecord bob = TeamFixture::player(QStringLiteral("Bob"), QStringLiteral("Cole"), 2);
        const TeamInfoRecord info = TeamFixture::teamInfo(QStringLiteral("Eagles"));
        Harness h(program(), encodeRecord(info), {ann, bob});
        h.open();
        h.type("Textleague", QStringLiteral("Metro"));
        // The delete question comes first. Only after OK is the save question about the team edit
        // asked.
        h.prompter.expect(deleteQuestion(Prompter::Ok)).expect(saveQuestion(answer));
        h.click("Command4");
        QVERIFY2(h.prompter.clean(), qPrintable(h.prompter.report()));
        // The opening save's record, with the league that the answer decided.
        TeamInfoRecord stored = adminAsSaved(info, 45);
        stored.League.set(league);
        QCOMPARE(h.file("admin.dah"), encodeRecord(stored));
        // Only the second player is left in the roster.
        QCOMPARE(h.file("teammem.dah"), TeamFixture::bytesOf(QList<PlayerRecord>{bob}));
        // Trimmed because the box shows the stored field padded.
        QCOMPARE(h.box("Textleague")->text().trimmed(), league);

        // Without team edits only the delete question comes; Cancel changes nothing.
        h.prompter.expect(deleteQuestion(Prompter::Cancel));
        // Cancel removes nobody and asks nothing more.
        h.click("Command4");
        QCOMPARE(h.file("teammem.dah"), TeamFixture::bytesOf(QList<PlayerRecord>{bob}));
        // The last player removed: new-player entry for an empty roster.
        h.prompter.expect(deleteQuestion(Prompter::Ok));
        // Removing the only player left empties teammem.dah and returns the form to new-player
        // entry.
        h.click("Command4");
        QCOMPARE(h.file("teammem.dah"), QByteArray());
        QVERIFY(h.shownAndVisible("cmdsavenew") && !h.shownAndVisible("Command2"));
        QVERIFY2(h.prompter.clean(), qPrintable(h.prompter.report()));
    }

    // With no player to remove, Remove Player still asks; OK clears what was typed and
    // shows the stored team information again, and no file is touched. Cancel keeps it.
    void removeWithNoPlayerClearsTheScreen() {
        // A stored league, shown again after OK.
        TeamInfoRecord info = TeamFixture::teamInfo(QStringLiteral("Eagles"));
        info.League.set(QStringLiteral("Metro"));
        Harness h(program(), encodeRecord(info), {});
        h.open();
        QVERIFY(h.shownAndVisible("cmdsavenew"));
        // Remove Player stays enabled with an empty roster.
        QVERIFY(h.w<QPushButton>("Command4")->isEnabled());
        const QByteArray admin = h.file("admin.dah"), roster = h.file("teammem.dah");
        // Edits made in new-player entry, which the OK below drops.
        h.type("Textnamefirst", QStringLiteral("Eve"));
        h.type("Textphone1", QStringLiteral("555-1234"));
        h.tick("Chjersey");

        h.prompter.expect(deleteQuestion(Prompter::Cancel));
        // Cancel keeps the typed values and the changes mark.
        h.click("Command4");
        QCOMPARE(h.box("Textnamefirst")->text(), QStringLiteral("Eve"));
        QCOMPARE(h.ctx->state.changesMade, true);

        h.prompter.expect(deleteQuestion(Prompter::Ok));
        h.click("Command4");
        QVERIFY2(h.prompter.clean(), qPrintable(h.prompter.report()));
        QCOMPARE(h.box("Textnamefirst")->text(), QString());
        QCOMPARE(h.box("Textphone1")->text(), QString());
        QVERIFY(!h.w<QCheckBox>("Chjersey")->isChecked());
        // The team boxes show the stored fields as stored, padded to their widths.
        QCOMPARE(h.box("Textleague")->text(), QStringLiteral("Metro").leftJustified(50));
        QCOMPARE(h.box("Txtinnings")->text(), QStringLiteral("45"));
        QVERIFY(h.shownAndVisible("cmdsavenew") && !h.shownAndVisible("Command2"));
        QCOMPARE(h.list()->count(), 0);
        QCOMPARE(h.ctx->state.changesMade, false);
        // This removal writes neither file.
        QCOMPARE(h.file("admin.dah"), admin);
        QCOMPARE(h.file("teammem.dah"), roster);
    }

    // Add Player leaves the hidden Allow Float tick alone, so a new player keeps it.
    void addPlayerKeepsAllowFloat() {
        // AllowFloat has no visible box. A new-player save writes the team information too, and
        // must write this value back as 1.
        TeamInfoRecord info = TeamFixture::teamInfo(QStringLiteral("Eagles"));
        info.AllowFloat = 1;
        Harness h(program(), encodeRecord(info),
                  {TeamFixture::player(QStringLiteral("Ann"), QStringLiteral("Brown"), 1)});
        h.open();
        h.click("Command2");
        h.type("Textnamefirst", QStringLiteral("Eve"));
        h.type("Textnamelast", QStringLiteral("Adams"));
        h.prompter.expect(addAnother(Prompter::No));
        h.click("cmdsavenew");
        QCOMPARE(decodeRecord<TeamInfoRecord>(h.file("admin.dah")).AllowFloat, qint16(1));
        QVERIFY2(h.prompter.clean(), qPrintable(h.prompter.report()));
    }

    // Only applying a team clears the no-team mark; a player save must not let the
    // managers open on tables that are no longer the active team's.
    void savingAPlayerKeepsTheNoTeamMark() {
        Harness h(program(), encodeRecord(TeamFixture::teamInfo(QStringLiteral("Eagles"))),
                  {TeamFixture::player(QStringLiteral("Ann"), QStringLiteral("Brown"), 1)});
        h.open();
        // Set after open(), so only the save below could clear it.
        h.ctx->state.noTeam = true;
        h.click("Command2");
        h.type("Textnamefirst", QStringLiteral("Eve"));
        h.type("Textnamelast", QStringLiteral("Adams"));
        h.prompter.expect(addAnother(Prompter::No));
        h.click("cmdsavenew");
        // The save went through, and the mark is still set.
        QCOMPARE(h.ctx->state.playerCount(), 2);
        QCOMPARE(h.ctx->state.noTeam, true);
        QVERIFY2(h.prompter.clean(), qPrintable(h.prompter.report()));
    }

    // A roster file that cannot be written: the coach is told, the table and the file
    // stay, and the typed edit stays on the screen.
    void failedWriteIsReported() {
        const PlayerRecord ann = TeamFixture::player(QStringLiteral("Ann"), QStringLiteral("Brown"), 1);
        const PlayerRecord bob = TeamFixture::player(QStringLiteral("Bob"), QStringLiteral("Cole"), 2);
        Harness h(program(), encodeRecord(TeamFixture::teamInfo(QStringLiteral("Eagles"))), {ann, bob});
        h.open();
        const QList<PlayerRecord> before = h.ctx->state.playerRecords;
        // A folder where teammem.dah stood makes every write of the roster fail.
        QFile::remove(h.folder + "teammem.dah");
        QDir().mkpath(h.folder + "teammem.dah");
        h.type("Textnamelast", QStringLiteral("Zimmer"));
        h.prompter.expect(failure(QStringLiteral("The player was not saved.")));
        h.click("Command6");
        // The text shown goes on with the reason, which names the file.
        QVERIFY(h.prompter.shown.last().text.contains(QStringLiteral("teammem.dah")));
        // TeamState keeps the roster as loaded, and the edit stays on the screen.
        QCOMPARE(h.ctx->state.playerRecords, before);
        QCOMPARE(h.box("Textnamelast")->text(), QStringLiteral("Zimmer"));
        QCOMPARE(h.ctx->state.changesMade, true);
        // Switching players asks; Yes fails again and the edit stays on the screen.
        h.prompter.expect(saveQuestion(Prompter::Yes))
            .expect(failure(QStringLiteral("The player was not saved.")));
        h.clickRow(1);
        // The failed save keeps the edited player selected, not the row that was clicked.
        QCOMPARE(h.list()->currentRow(), 0);
        QCOMPARE(h.list()->selectedItems(), QList<QListWidgetItem*>{h.list()->item(0)});
        QCOMPARE(h.box("Textnamelast")->text(), QStringLiteral("Zimmer"));
        // The removal needs the same file, so it fails too, with its own message.
        h.prompter.expect(deleteQuestion(Prompter::Ok))
            .expect(failure(QStringLiteral("The player was not removed.")));
        h.click("Command4");
        QCOMPARE(h.ctx->state.playerRecords, before);
        QVERIFY2(h.prompter.clean(), qPrintable(h.prompter.report()));
    }

    // Remove Player rebuilds the roster file, which drops a damaged end (7 bytes past the
    // last whole record): only once the file is copied aside. While the copy cannot be
    // made (a full disk, as at the start) the player is not removed, the coach is told
    // which file and why, and the roster, its list and the files are as they were; once
    // there is room the same removal copies the file and goes through.
    void removeKeepsADamagedEndInACopy() {
        const QList<PlayerRecord> three = {
            TeamFixture::player(QStringLiteral("Ann"), QStringLiteral("Brown"), 1),
            TeamFixture::player(QStringLiteral("Bob"), QStringLiteral("Cole"), 2),
            TeamFixture::player(QStringLiteral("Cy"), QStringLiteral("Dunn"), 3)};
        Harness h(program(), encodeRecord(TeamFixture::teamInfo(QStringLiteral("Eagles"))), three);
        // Three whole records followed by 7 stray bytes.
        const QByteArray damaged = TeamFixture::bytesOf(three) + QByteArray(7, 'x');
        TeamFixture::writeFile(h.folder + "teammem.dah", damaged);
        // One byte less than the damaged file, so the copy cannot be written.
        const quint64 room = quint64(damaged.size() - 1); // the copy does not fit
        // The load runs under the same cap, so no copy is made on opening either.
        withFileSizeLimit(room, [&] { h.open(); });
        const QMap<QString, QByteArray> before = snapshot(h.folder);
        QVERIFY(!before.contains(QStringLiteral("teammem.dah.damaged")));
        const QList<PlayerRecord> roster = h.ctx->state.playerRecords;
        const QStringList lines = h.lines();

        // Row 1 is Cole.
        h.clickRow(1);
        h.prompter.expect(deleteQuestion(Prompter::Ok))
            .expect({.text = QStringLiteral(
                         "The player was not removed.\nteammem.dah: it is damaged (it ends inside a "
                         "record) and could not be copied aside (teammem.dah.damaged: File too "
                         "large), so it was not changed."),
                     .style = Prompter::Critical,
                     .title = QStringLiteral("Team Manager")});
        // Under the cap the removal is refused, naming the file and the reason.
        withFileSizeLimit(room, [&] { h.click("Command4"); });
        QVERIFY2(h.prompter.clean(), qPrintable(h.prompter.report()));
        // Every file in the folder is unchanged, and nothing new appears.
        QCOMPARE(snapshot(h.folder), before);
        QCOMPARE(h.ctx->state.playerRecords, roster);
        QCOMPARE(h.lines(), lines);

        // Without the cap the same removal copies the file aside and goes through.
        h.prompter.expect(deleteQuestion(Prompter::Ok));
        h.click("Command4");
        QVERIFY2(h.prompter.clean(), qPrintable(h.prompter.report()));
        QCOMPARE(h.file("teammem.dah.damaged"), damaged);
        // Cole went: Brown and Dunn, byte for byte as the damaged file held them.
        QCOMPARE(h.file("teammem.dah"), damaged.left(PlayerRecord::Length) +
                                            damaged.mid(2 * PlayerRecord::Length, PlayerRecord::Length));
        QCOMPARE(h.lines().size(), 2);
    }

    // A new player whose save is refused, on the team information or on the roster: the
    // coach is told which file and why, the player stays typed, and no number is handed
    // out: playercnt.dah is as it was. Once the file can be written, the same save gives
    // the number that was not handed out.
    void aRefusedNewPlayerHandsOutNoNumber_data() {
        // Columns: the file made unwritable, how, and the message expected.
        QTest::addColumn<QString>("blocked");
        QTest::addColumn<bool>("fullDisk"); // else a folder in the file's place
        QTest::addColumn<QString>("told");
        // A failed team save stops the player save, with a message of its own.
        QTest::newRow("team information, a folder")
            << "admin.dah" << false
            << "The team information was not saved, so the player was not saved either.\n"
               "admin.dah: a folder has its name.";
        QTest::newRow("roster, a folder")
            << "teammem.dah" << false << "The player was not saved.\nteammem.dah: a folder has its name.";
        QTest::newRow("roster, a full disk")
            << "teammem.dah" << true << "The player was not saved.\nteammem.dah: File too large.";
    }
    void aRefusedNewPlayerHandsOutNoNumber() {
        QFETCH(QString, blocked);
        QFETCH(bool, fullDisk);
        QFETCH(QString, told);
        const PlayerRecord ann = TeamFixture::player(QStringLiteral("Ann"), QStringLiteral("Brown"), 1);
        // The counter is 4 with 9 in its reserved field. Both must stay as they are until a save
        // succeeds.
        Harness h(program(), encodeRecord(TeamFixture::teamInfo(QStringLiteral("Eagles"))), {ann},
                  counterBytes(4, 9));
        h.open();
        // Kept so the file can be restored afterwards and the cap sized from it.
        const QByteArray stored = h.file(qPrintable(blocked));
        if (!fullDisk) {
            QFile::remove(h.folder + blocked);
            QDir().mkpath(h.folder + blocked);
        }
        h.click("Command2");
        h.type("Textnamefirst", QStringLiteral("Eve"));
        h.type("Textnamelast", QStringLiteral("Zimmer"));
        h.prompter.expect(
            {.text = told, .style = Prompter::Critical, .title = QStringLiteral("Team Manager")});
        if (fullDisk) // room for the team information and the counter, not for one more player
            withFileSizeLimit(quint64(stored.size() + PlayerRecord::Length - 1),
                              [&] { h.click("cmdsavenew"); });
        else
            h.click("cmdsavenew");
        QVERIFY2(h.prompter.clean(), qPrintable(h.prompter.report()));
        // The counter, TeamState's last id and the roster are as before, and the typed name is
        // still on the screen.
        QCOMPARE(h.file("playercnt.dah"), counterBytes(4, 9));
        QCOMPARE(h.ctx->state.lastPlayerId, qint16(4));
        QCOMPARE(h.ctx->state.playerRecords, QList<PlayerRecord>{ann});
        QCOMPARE(h.box("Textnamelast")->text(), QStringLiteral("Zimmer"));
        QCOMPARE(h.ctx->state.changesMade, true);

        // The folder is removed and the stored bytes are written back.
        if (!fullDisk) {
            QDir(h.folder + blocked).removeRecursively();
            TeamFixture::writeFile(h.folder + blocked, stored);
        }
        h.prompter.expect(addAnother(Prompter::No));
        h.click("cmdsavenew");
        QVERIFY2(h.prompter.clean(), qPrintable(h.prompter.report()));
        // The retry hands out 5, the number that was not handed out before.
        QCOMPARE(h.file("playercnt.dah"), counterBytes(5, 9));
        QCOMPARE(h.ctx->state.playerRecords.last().PlayerId, qint16(5));
    }

    // A save the close question asked for fails (a full disk, a file that cannot be
    // written): the window stays open with what was typed, still marked as changed, and
    // the program's window too; once the file can be written the same edit saves.
    void failedSaveOnCloseKeepsTheWindow_data() {
        QTest::addColumn<QString>("blocked");
        QTest::addColumn<bool>("newPlayer");
        // Closes the program's window rather than only the Team Manager.
        QTest::addColumn<bool>("exitProgram");
        QTest::addColumn<QString>("told");
        QTest::newRow("edited player, roster unwritable, Team Manager closed")
            << "teammem.dah" << false << false << "The player was not saved.";
        QTest::newRow("new player, roster unwritable, Exit")
            << "teammem.dah" << true << true << "The player was not saved.";
        QTest::newRow("edited player, team file unwritable, Exit")
            << "admin.dah" << false << true
            << "The team information was not saved, so the player was not saved either.";
        QTest::newRow("new player, team file unwritable, Team Manager closed")
            << "admin.dah" << true << false
            << "The team information was not saved, so the player was not saved either.";
    }
    void failedSaveOnCloseKeepsTheWindow() {
        QFETCH(QString, blocked);
        QFETCH(bool, newPlayer);
        QFETCH(bool, exitProgram);
        QFETCH(QString, told);
        const PlayerRecord ann = TeamFixture::player(QStringLiteral("Ann"), QStringLiteral("Brown"), 1);
        Harness h(program(), encodeRecord(TeamFixture::teamInfo(QStringLiteral("Eagles"))), {ann});
        h.open();
        MDIForm1* main = h.ctx->mainWindow();
        // Shown so that its visibility can be checked after a refused close.
        main->show();
        const QByteArray stored = h.file(qPrintable(blocked));
        QFile::remove(h.folder + blocked);
        QDir().mkpath(h.folder + blocked);
        // Either new-player entry with a first name, or an edit of the player shown.
        if (newPlayer) {
            h.click("Command2");
            h.type("Textnamefirst", QStringLiteral("Eve"));
        }
        h.type("Textnamelast", QStringLiteral("Zimmer"));

        // Yes to the save question at closing. The save fails and the close is refused.
        h.prompter.expect(saveQuestion(Prompter::Yes)).expect(failure(told));
        // The Team Manager's refusal also stops the program's window from closing.
        if (exitProgram)
            QVERIFY(!main->close());
        else
            QVERIFY(!h.ctx->registry.close(WindowName::frmTeam));
        QVERIFY2(h.prompter.clean(), qPrintable(h.prompter.report()));
        // The same form is still registered, with the typed name still in it.
        QCOMPARE(h.ctx->registry.find(WindowName::frmTeam), h.form);
        QVERIFY(main->isVisible());
        QCOMPARE(h.box("Textnamelast")->text(), QStringLiteral("Zimmer"));
        QCOMPARE(h.ctx->state.changesMade, true);

        // With the file restored, the same close asks again and saves.
        QDir(h.folder + blocked).removeRecursively();
        TeamFixture::writeFile(h.folder + blocked, stored);
        h.prompter.expect(saveQuestion(Prompter::Yes));
        QVERIFY(main->close());
        QVERIFY2(h.prompter.clean(), qPrintable(h.prompter.report()));
        QVERIFY(!h.ctx->registry.find(WindowName::frmTeam));
        // Reads whatever whole records the file holds.
        const QList<PlayerRecord> roster = RecordFile::loadToEnd<PlayerRecord>(h.folder + "teammem.dah");
        // A new player adds a record; an edit replaces the one already there.
        QCOMPARE(roster.size(), newPlayer ? 2 : 1);
        QVERIFY(std::any_of(roster.begin(), roster.end(),
                            [](const PlayerRecord& p) { return p.LastName.text() == u"Zimmer"; }));
    }

    // Apply reads the team as the start does: what the load found about the team's files
    // is told before the Team Manager opens on it, and the opening save of the team
    // information names no file the load named: a folder in admin.dah's place is told
    // once; on a full disk with the roster damaged, "The team information was not saved"
    // follows the message that explains the damage.
    void applyTellsTheLoadBeforeTheTeamManagerSaves_data() {
        QTest::addColumn<QString>("file");
        // A nonzero room caps file sizes during the apply, and the roster is written damaged.
        QTest::addColumn<quint64>("room"); // 0: no limit, and a folder in the file's place
        QTest::addColumn<QStringList>("boxes");
        QTest::newRow("a folder in admin.dah's place")
            << "admin.dah" << quint64(0)
            << QStringList{"The team file %1admin.dah cannot be opened: a folder has its name."};
        // One byte short of a team record, so neither admin.dah nor the copy of the roster fits.
        QTest::newRow("the roster damaged on a full disk")
            << "teammem.dah" << quint64(TeamInfoRecord::Length - 1)
            << QStringList{"The team file %1teammem.dah is damaged: it ends inside a record. It could not be "
                           "copied aside (teammem.dah.damaged: File too large); what could be read of it is "
                           "kept, and its damaged end stays in the file. A change that would drop that end "
                           "copies the file aside first, and is refused while the copy cannot be made.",
                           "The team information was not saved.\nadmin.dah: File too large."};
    }
    void applyTellsTheLoadBeforeTheTeamManagerSaves() {
        QFETCH(QString, file);
        QFETCH(quint64, room);
        QFETCH(QStringList, boxes);
        const QList<PlayerRecord> two = {
            TeamFixture::player(QStringLiteral("Ann"), QStringLiteral("Brown"), 1),
            TeamFixture::player(QStringLiteral("Bob"), QStringLiteral("Cole"), 2)};
        Harness h(program(), encodeRecord(TeamFixture::teamInfo(QStringLiteral("Eagles"))), two);
        // Opened first on good files, which are spoiled afterwards so that only the apply reads
        // them.
        h.open();
        h.ctx->mainWindow()->show();
        QFile::remove(h.folder + file);
        if (room == 0)
            QVERIFY(QDir().mkpath(h.folder + file));
        else
            TeamFixture::writeFile(h.folder + file, TeamFixture::bytesOf(two) + QByteArray(100, 'x'));
        // Load messages use the exclamation icon and no title. The failed team save is Critical,
        // under the Team Manager title. %1 takes the folder path.
        for (const QString& box : std::as_const(boxes)) {
            const bool saveFailed = box.startsWith(QLatin1String("The team information"));
            h.prompter.expect({.text = box.arg(h.folder),
                               .style = saveFailed ? int(Prompter::Critical) : int(Prompter::Exclamation),
                               .title = saveFailed ? QStringLiteral("Team Manager") : QString()});
        }
        // h.folder runs straight into file names, as the %1admin.dah texts show. cleanPath gives
        // apply the folder without that trailing separator.
        const QString teamFolder = QDir::cleanPath(h.folder);
        bool applied = false;
        if (room > 0)
            withFileSizeLimit(
                room, [&] { applied = TeamApply::apply(*h.ctx, QStringLiteral("Eagles"), teamFolder); });
        else
            applied = TeamApply::apply(*h.ctx, QStringLiteral("Eagles"), teamFolder);
        // The apply succeeds in spite of the messages and leaves the Team Manager open.
        QVERIFY(applied);
        QVERIFY2(h.prompter.clean(), qPrintable(h.prompter.report()));
        QVERIFY(h.ctx->registry.find(WindowName::frmTeam));

        // Opened again later, the Team Manager tells its own failure: the coach has not
        // just read about the file.
        QVERIFY(h.ctx->registry.close(WindowName::frmTeam));
        // With the folder still in admin.dah's place, the reopened form's opening save reports its
        // own failure. Without the cap, the full-disk row reopens with no box.
        if (room == 0)
            h.prompter.expect(
                {.text = QStringLiteral("The team information was not saved.\nadmin.dah: a folder has "
                                        "its name."),
                 .style = Prompter::Critical,
                 .title = QStringLiteral("Team Manager")});
        QVERIFY(h.ctx->registry.show(WindowName::frmTeam));
        QVERIFY2(h.prompter.clean(), qPrintable(h.prompter.report()));
    }

    // A torn team file keeps its readable fields through the opening save, and the
    // damaged file is kept beside it.
    void tornTeamFileKeepsItsFieldsThroughTheOpeningSave() {
        // 60 minutes, a home town and a head coach, in a record cut short below.
        TeamInfoRecord info = TeamFixture::teamInfo(QStringLiteral("Eagles"), 60);
        info.HomeTown.set(QStringLiteral("Calgary"));
        info.HeadCoach.set(QStringLiteral("Pat Quinn"));
        // The first 406 bytes of the record: less than a whole record, yet holding every field
        // checked below.
        const QByteArray torn = encodeRecord(info).left(406);
        Harness h(program(), torn, {});
        h.open();
        // The torn bytes are kept beside it as admin.dah.damaged.
        QCOMPARE(h.file("admin.dah.damaged"), torn);
        const TeamInfoRecord stored = decodeRecord<TeamInfoRecord>(h.file("admin.dah"));
        // The opening save writes a whole record again.
        QCOMPARE(h.file("admin.dah").size(), TeamInfoRecord::Length);
        QCOMPARE(stored.TeamName.text(), QStringLiteral("Eagles"));
        QCOMPARE(stored.HomeTown.text(), QStringLiteral("Calgary"));
        QCOMPARE(stored.HeadCoach.text(), QStringLiteral("Pat Quinn"));
        QCOMPARE(stored.GameMinutes, qint16(60));
        // The box shows the field that was read from the torn record.
        QCOMPARE(h.box("Texthometown")->text(), QStringLiteral("Calgary"));
        QVERIFY2(h.prompter.clean(), qPrintable(h.prompter.report()));
    }

    // No box takes more characters than its field holds (the design's limit where it is
    // smaller), so what the box shows is what is stored.
    void boxesTakeNoMoreThanTheirFields_data() {
        // Columns: the box name and the most characters it takes.
        QTest::addColumn<QString>("box");
        QTest::addColumn<int>("limit");
        QTest::newRow("team name") << "Textteamname" << 50;
        QTest::newRow("home town") << "Texthometown" << 50;
        QTest::newRow("league") << "Textleague" << 50;
        QTest::newRow("head coach's phone") << "Textheadphone" << 14;
        QTest::newRow("head coach's e-mail") << "Textheademail" << 50;
        QTest::newRow("second assistant's phone") << "Textass2phone" << 14;
        QTest::newRow("first name") << "Textnamefirst" << 12;
        QTest::newRow("last name") << "Textnamelast" << 12;
        QTest::newRow("sweater number") << "Textjerseynum" << 4;
        QTest::newRow("address") << "Textaddress" << 50;
        QTest::newRow("phone") << "Textphone1" << 14;
        QTest::newRow("city") << "Textcity" << 20;
        QTest::newRow("postal code") << "Textzip" << 20;
        QTest::newRow("contact") << "Textconfirst" << 25;
        QTest::newRow("e-mail") << "textemail" << 50;
        QTest::newRow("alternate contact") << "Textaltcon" << 50;
        QTest::newRow("alternate phone") << "Textphone2" << 14;
    }
    void boxesTakeNoMoreThanTheirFields() {
        QFETCH(QString, box);
        QFETCH(int, limit);
        const PlayerRecord ann = TeamFixture::player(QStringLiteral("Ann"), QStringLiteral("Brown"), 1);
        Harness h(program(), encodeRecord(TeamFixture::teamInfo(QStringLiteral("Eagles"))), {ann});
        h.open();
        // Sixty digits, more than any of these fields holds.
        const QString typed = QStringLiteral("1234567890").repeated(6);
        h.type(qPrintable(box), typed);
        // The box cuts the text at its limit while it is being typed.
        QCOMPARE(h.box(qPrintable(box))->text(), typed.left(limit));
        h.click("Command6");
        QVERIFY2(h.prompter.clean(), qPrintable(h.prompter.report()));
        // Read back, the box shows exactly what was typed into it.
        h.form->close();
        h.open();
        QCOMPARE(h.box(qPrintable(box))->text(), typed.left(limit));
    }

    // The notes take no more than their 200 characters, a line break counting two.
    void notesTakeNoMoreThanTheirField() {
        const PlayerRecord ann = TeamFixture::player(QStringLiteral("Ann"), QStringLiteral("Brown"), 1);
        Harness h(program(), encodeRecord(TeamFixture::teamInfo(QStringLiteral("Eagles"))), {ann});
        h.open();
        auto* notes = h.w<QPlainTextEdit>("Textplayernotes");
        // 150 characters, and a line break that counts two, leave room for 48 more: 150 + 2 + 48 =
        // 200.
        QTest::keyClicks(notes, QString(150, u'a'));
        QTest::keyClick(notes, Qt::Key_Return);
        const int beeps = h.prompter.beeps;
        // Of the 60 characters typed, the last 12 are refused with a beep.
        QTest::keyClicks(notes, QString(60, u'b'));
        QCOMPARE(notes->toPlainText(), QString(150, u'a') + u'\n' + QString(48, u'b'));
        QVERIFY(h.prompter.beeps > beeps);
        h.click("Command6");
        // The break is stored as CR LF, the two characters it was counted as.
        QCOMPARE(h.ctx->state.playerRecords[0].Notes.text(),
                 QString(150, u'a') + QStringLiteral("\r\n") + QString(48, u'b'));
        QVERIFY2(h.prompter.clean(), qPrintable(h.prompter.report()));
    }

    // Letters the team files cannot hold are refused as on every screen: what was not
    // saved, each box to change with its letters, under the screen's title; nothing is
    // stored and the typed values stay.
    void charactersTheFilesCannotHoldAreRefused_data() {
        // Columns: the box names, the text typed into each, and the whole message.
        QTest::addColumn<QStringList>("boxes");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QString>("message");
        const QString cannotHold = QStringLiteral("\nThe team files cannot hold these characters:\n");
        const QString inThatBox = QStringLiteral("\nChange them in that box and save again.");
        // Each refused character is listed after the box's caption.
        QTest::newRow("player's name")
            << QStringList{"Textnamefirst"} << QStringList{"\u0141ukasz"}
            << "The player was not saved." + cannotHold + "First Name: \u0141" + inThatBox;
        // A repeated character is listed once, in the order of first appearance. The one character
        // the message leaves out is taken by the files.
        QTest::newRow("player's city")
            << QStringList{"Textcity"} << QStringList{"\u0141\u00f3d\u017a \u0141"}
            << "The player was not saved." + cannotHold + "City: \u0141 \u017a" + inThatBox;
        // Typed in the other order, the boxes are still listed in the screen's order, last name
        // first, with the plural wording.
        QTest::newRow("player's name and alternate phone")
            << QStringList{"Textphone2", "Textnamelast"} << QStringList{"\u260e 555", "Kowalsk\u0105"}
            << "The player was not saved." + cannotHold + "Last Name: \u0105\nAlternate Phone: \u260e" +
                   "\nChange them in those boxes and save again.";
        // A team box fails the team save, which stops the player save, so the message starts with
        // the team information.
        QTest::newRow("team's league")
            << QStringList{"Textleague"} << QStringList{"Liga \u0141\u00f3dzka"}
            << "The team information was not saved, so the player was not saved either." + cannotHold +
                   "League: \u0141" + inThatBox;
        QTest::newRow("an assistant coach's phone")
            << QStringList{"Textass1phone"} << QStringList{"555\u2011 1234"}
            << "The team information was not saved, so the player was not saved either." + cannotHold +
                   "Assist. Coach1's Phone: \u2011" + inThatBox;
    }
    void charactersTheFilesCannotHoldAreRefused() {
        QFETCH(QStringList, boxes);
        QFETCH(QStringList, texts);
        QFETCH(QString, message);
        const PlayerRecord ann = TeamFixture::player(QStringLiteral("Ann"), QStringLiteral("Brown"), 1);
        Harness h(program(), encodeRecord(TeamFixture::teamInfo(QStringLiteral("Eagles"))), {ann});
        h.open();
        const QByteArray roster = h.file("teammem.dah"), admin = h.file("admin.dah");
        for (int i = 0; i < boxes.size(); ++i)
            h.type(qPrintable(boxes[i]), texts[i]);
        // An exclamation box with a beep, under the Team Manager title.
        h.prompter.expect({.text = message,
                           .style = Prompter::Exclamation,
                           .title = QStringLiteral("Team Manager"),
                           .beep = true});
        h.click("Command6");
        QVERIFY2(h.prompter.clean(), qPrintable(h.prompter.report()));
        // Neither file changes. Every box keeps its text, and the mark stays.
        QCOMPARE(h.file("teammem.dah"), roster);
        QCOMPARE(h.file("admin.dah"), admin);
        for (int i = 0; i < boxes.size(); ++i)
            QCOMPARE(h.box(qPrintable(boxes[i]))->text(), texts[i]);
        QCOMPARE(h.ctx->state.changesMade, true);
    }

    // A long name stored by other means widens the name boxes while it is shown; Add
    // Player brings back the design's limit, so a new player gets no more.
    void addPlayerRestoresTheNameLimits() {
        // Twenty-one characters, more than the design's 12.
        const QString longFirst = QStringLiteral("Maximilianus Antonius");
        const PlayerRecord max = TeamFixture::player(longFirst, QStringLiteral("Brown"), 1);
        Harness h(program(), encodeRecord(TeamFixture::teamInfo(QStringLiteral("Eagles"))), {max});
        h.open();
        // Shown whole while that player is on the screen.
        QCOMPARE(h.box("Textnamefirst")->text(), longFirst);
        h.click("Command2");
        h.type("Textnamefirst", longFirst);
        // After Add Player the box takes 12 again.
        QCOMPARE(h.box("Textnamefirst")->text(), longFirst.left(12));
        h.type("Textnamelast", QStringLiteral("Featherstonehaugh"));
        // The last-name box is cut at 12 as well.
        QCOMPARE(h.box("Textnamelast")->text(), QStringLiteral("Featherstone"));
    }

    // Typed text that looks like markup is shown as text everywhere.
    void markupShowsAsText() {
        // Markup in the names, the birth date, the age and the team name.
        PlayerRecord p = TeamFixture::player(QStringLiteral("<b>Bo</b>"), QStringLiteral("<i>Lee</i>"), 1);
        p.BirthDate.set(QStringLiteral("<u>May</u>"));
        p.Age.set(QStringLiteral("<s"));
        Harness h(program(), encodeRecord(TeamFixture::teamInfo(QStringLiteral("<h1>Big</h1>"))), {p});
        h.open();
        // Every label on the form, not only those filled from the files.
        for (QLabel* label : h.form->findChildren<QLabel*>())
            QVERIFY2(label->textFormat() == Qt::PlainText, qPrintable(label->text()));
        QCOMPARE(h.w<QLabel>("Lblbirth")->text(), QStringLiteral("<u>May</u>"));
        // No sweater number, so the row starts with two blanks and shows the tags as typed.
        QCOMPARE(h.lines(), QStringList{QStringLiteral("  <b>Bo</b>  <i>Lee</i>")});
    }

    // Print asks about pending edits first (No keeps them on the screen); the e-mail,
    // calendar and help buttons set what the dialogs they open rely on.
    void printAndDialogButtons() {
        const PlayerRecord ann = TeamFixture::player(QStringLiteral("Ann"), QStringLiteral("Brown"), 1);
        Harness h(program(), encodeRecord(TeamFixture::teamInfo(QStringLiteral("Eagles"))), {ann});
        h.open();
        const QByteArray roster = h.file("teammem.dah");
        h.type("Textphone1", QStringLiteral("555-4242"));
        h.prompter.expect(saveQuestion(Prompter::No));
        const int beeps = h.prompter.beeps;
        // With an edit pending, Print beeps and asks first. No writes nothing and keeps the edit.
        h.click("Command3");
        QCOMPARE(h.prompter.beeps, beeps + 1);
        QCOMPARE(h.file("teammem.dah"), roster);
        QCOMPARE(h.box("Textphone1")->text(), QStringLiteral("555-4242"));
        QCOMPARE(h.ctx->state.changesMade, true);
        // Yes saves the edit.
        h.prompter.expect(saveQuestion(Prompter::Yes));
        h.click("Command3");
        PlayerRecord saved = asSaved(ann);
        saved.Phone1.set(QStringLiteral("555-4242"));
        QCOMPARE(h.file("teammem.dah"), TeamFixture::bytesOf(QList<PlayerRecord>{saved}));
        QCOMPARE(h.ctx->state.changesMade, false);

        // Command8 sets the active manager back to the Team Manager.
        h.ctx->state.activeManager = TeamState::StatsManager;
        h.click("Command8");
        QCOMPARE(h.ctx->state.activeManager, qint16(TeamState::TeamManager));
        h.ctx->state.screenMode = 3;
        // cmdcal sets the screen mode to 1.
        h.click("cmdcal");
        QCOMPARE(h.ctx->state.screenMode, qint16(1));
        h.ctx->state.helpContext = 405;
        // Command7 restores context 410 and opens the help window on the team page.
        h.click("Command7");
        QCOMPARE(h.ctx->state.helpContext, qint16(410));
        HelpWindow* help = findHelpWindow();
        QVERIFY(help && help->isVisible());
        QCOMPARE(help->helpBrowser->source(), QUrl(QStringLiteral("qrc:/help/team.html")));
        QVERIFY(help->helpBrowser->toPlainText().startsWith(QStringLiteral("Team Manager")));
        help->close();
        QVERIFY2(h.prompter.clean(), qPrintable(h.prompter.report()));
    }

    // Tab goes through the team band row by row, then the list, then the player as the
    // eye reads the screen, then the buttons.
    void tabOrderIsNatural() {
        Harness h(program(), encodeRecord(TeamFixture::teamInfo(QStringLiteral("Eagles"))),
                  {TeamFixture::player(QStringLiteral("Ann"), QStringLiteral("Brown"), 1)});
        h.open();
        QStringList order;
        // Starts at the team name box and follows nextInFocusChain until the walk comes round to
        // it again.
        QWidget* w = h.box("Textteamname");
        do {
            // Only widgets Tab can reach count: visible within the form, enabled, and taking tab
            // focus.
            if (w->isVisibleTo(h.form) && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus))
                order.append(w->objectName());
            w = w->nextInFocusChain();
        } while (w != h.box("Textteamname"));
        const QStringList expected = {
            "Textteamname",  "Texthometown",  "Txtinnings",      "Texthomefield", "Textleague",
            "Textheadcoach", "Textheadphone", "Textheademail",   "Textass1",      "Textass1phone",
            "Textass1email", "Textass2",      "Textass2phone",   "Textass2email", "lstTeam",
            "Textnamefirst", "Textnamelast",  "Textjerseynum",   "Textaddress",   "Textphone1",
            "Textcity",      "Textzip",       "cmdcal",          "Textconfirst",  "textemail",
            "Textaltcon",    "Textphone2",    "Textplayernotes", "Chjersey",      "Chpants",
            "Chcap",         "Chsocks",       "Chbat",           "Chglove",       "Command6",
            "Command2",      "Command4",      "Command8",        "Command3",      "Command7"};
        QCOMPARE(order, expected);
    }

    // Half a second after opening, every other form closes; the Team Manager stays.
    void timerClosesTheOtherForms() {
        Harness h(program(), encodeRecord(TeamFixture::teamInfo(QStringLiteral("Eagles"))), {});
        // A plain QWidget registered as Velmora and shown as a top-level window before the Team
        // Manager opens.
        h.ctx->registry.registerForm(
            WindowName::Velmora, [] { return new QWidget; }, WindowRegistry::Placement::TopLevel);
        h.ctx->registry.show(WindowName::Velmora);
        h.open();
        QVERIFY(h.ctx->registry.find(WindowName::Velmora));
        // Waits up to 3 seconds for the half-second timer to close it.
        QTRY_VERIFY_WITH_TIMEOUT(!h.ctx->registry.find(WindowName::Velmora), 3000);
        QVERIFY(h.ctx->registry.find(WindowName::frmTeam));
    }
};

// QTEST_MAIN builds the application object and runs every private slot in turn.
QTEST_MAIN(TestFrmTeam)
#include "tst_frmteam.moc"
