// The Lineup Manager driven as a coach uses it: choosing games, dragging players from the
// bench onto the ice, switching lines, saving and deleting, with every box answered by
// the scripted prompter and every lineup file compared byte for byte.
#include "FileSizeLimit.h"
#include "LineupHarness.h"
#include "LineupPlayers.h"
#include "RightsBind.h"
#include "ScriptedPrompter.h"
#include "StandInForm.h"
#include "TeamFixture.h"
#include "app/HelpWindow.h"
#include "app/MDIForm1.h"
#include "common/team/TeamLoader.h"
#include "lineup/FrmLineup.h"
#include "lineup/LineupFile.h"
#include "shell/AppContext.h"
#include "shell/Help.h"

#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QtEndian>

#include <memory>

namespace {

using namespace LineupPlayers;
using namespace LineupTesting;

// A record of game 7 as the worked example expects it, built byte by byte.
QByteArray exampleRecord(int line, const QStringList& ice, const QStringList& marks) {
    // Builds one whole record from zeros at LineRecord::Length bytes, the same length the tests
    // use when they slice a lineup file into 3447-byte records. Each text goes into a 25-byte
    // field, padded with blanks on the right. For example, the sixth ice text starts at 25 × 5 =
    // 125, and bench slot 3's mark starts at 1825 + 75 = 1900.
    QByteArray b(LineRecord::Length, '\0');
    // Writes exactly 25 bytes at the offset, so a text longer than 25 characters is cut short by
    // leftJustified rather than spilling into the next field. An empty QString becomes 25 blanks,
    // not zeros.
    const auto put = [&b](int offset, const QString& text) {
        b.replace(offset, 25, text.toLatin1().leftJustified(25, ' '));
    };
    // The six ice fields fill bytes 0 to 149, in the same order as the board: Center, Right Wing,
    // Left Wing, Right Defence, Left Defence, Goalie.
    for (int p = 0; p < 6; ++p)
        put(25 * p, ice[p]);
    // Slot 0 of each four-slot block is left blank, so bench rows are counted from 1. These texts
    // are the three players as the bench shows them.
    const QStringList benchTexts = {"", "7   Ann  Lee", "12  Bob  Moss", "Cy  Nash"};
    for (int j = 0; j < 4; ++j) {
        put(275 + 25 * j, benchTexts[j]);
        // The block at 1050 is written as blanks in every slot. A record saved from the screen is
        // expected to carry blanks there too, or the byte comparison fails.
        put(1050 + 25 * j, QString());
        // Marks go by slot. With marks {"", "Ce", "", "Go"}, h.column() reads back "Ce,,Go": slots
        // 1 to 3 joined by commas, with slot 0 left out.
        put(1825 + 25 * j, marks[j]);
    }
    qToLittleEndian<qint16>(7, b.data() + 2600);
    qToLittleEndian<qint16>(qint16(line), b.data() + 2602);
    // The ids per slot match the {3, 1, 2} that sixLines puts in PlayerIds[1..3], with slot 0 kept
    // at zero. This way a record written by sixLines and one saved from the screen agree on these
    // bytes.
    const qint16 ids[4] = {0, 3, 1, 2};
    for (int j = 0; j < 4; ++j)
        qToLittleEndian<qint16>(ids[j], b.data() + 3385 + 2 * j);
    return b;
}

// Gives six records of one game, numbered 1 to 6, in file order. marksPerLine[n - 1] holds line
// n's (slot, mark) pairs. Lines past the end of that list get no marks, so passing {} leaves all
// six lines blank.
QList<LineRecord> sixLines(qint16 gameId, const QList<QList<std::pair<int, QString>>>& marksPerLine,
                           const QList<qint16>& ids) {
    // Every record gets the same ids, with ids[0] going to PlayerIds[1]; index 0 is never set
    // here.
    QList<LineRecord> out;
    for (int n = 1; n <= 6; ++n) {
        // Each record starts from LineRecord's defaults, so only the game, the line number, the
        // ids and the listed marks differ from an untouched record.
        LineRecord r;
        r.GameId = gameId;
        r.LineNumber = qint16(n);
        for (int j = 0; j < ids.size(); ++j)
            r.PlayerIds[j + 1] = ids[j];
        if (n <= marksPerLine.size())
            for (const auto& [slot, mark] : marksPerLine[n - 1])
                r.BenchPos[slot].set(mark);
        out.append(r);
    }
    return out;
}

// The box that names a torn lineup by its game's date, then its file and the copy kept
// of it, quoted so that their leading blanks show.
ScriptedPrompter::Box tornFileBox(const QString& path,
                                  const QString& date = QStringLiteral("Jan. 10, 2026")) {
    // The date defaults to game 7's date, Jan. 10, 2026, because most tests tear game 7's file.
    // The path is put in twice: once for the file and once for its ".damaged" copy.
    return {.text =
                QStringLiteral("The lineup of %1 is damaged: its file \"%2\" ends inside a record. It was "
                               "copied to \"%2.damaged\" as it is; what could be read of it is kept.")
                    .arg(date, path),
            .style = Prompter::Exclamation};
}

// The same box when the copy could not be made (the test's full disk).
ScriptedPrompter::Box uncopiedFileBox(const QString& path, const QString& date) {
    // Here %3 is only the file's name, taken from QFileInfo, while %2 is the full path. The copy
    // is named by its bare name because the size limit stopped its writing. The title is given as
    // an empty QString, which sets it explicitly.
    return {.text =
                QStringLiteral("The lineup of %1 is damaged: its file \"%2\" ends inside a record. It could "
                               "not be copied aside (\"%3.damaged\": File too large); what could be read "
                               "of it is kept, and its damaged end stays in the file. A save, delete or "
                               "copy that would drop that end copies the file aside first, and is refused "
                               "while the copy cannot be made.")
                    .arg(date, path, QFileInfo(path).fileName()),
            .style = Prompter::Exclamation,
            .title = QString()};
}

// Why a change that would drop the torn end of that file was refused.
QString refusedTornEnd(const QString& file) {
    // The message names the file by its bare name, such as " 7.dah", in both places. The tests put
    // one line naming the refused action in front of it.
    return QStringLiteral("\"%1\": it is damaged (it ends inside a record) and could not be copied aside "
                          "(\"%1.damaged\": File too large), so it was not changed.")
        .arg(file);
}

} // namespace

// Each slot builds its own Harness with a roster and a schedule. Boxes are answered in the order
// they were queued with expect(). Most slots end with h.clean() and print the prompter's report if
// a queued box never came or an unexpected one did.
class TestFrmLineup : public WidgetTest {
    Q_OBJECT
private slots:

    // The story: Ann to Center, Cy in goal, Save Line; then Bob onto Right Defence
    // of the power play line.
    void firstLinesOfAGame() {
        // Two games are scheduled, and index 1 of the selector is game 7. This shows that the
        // selector keeps the schedule's order and that choosing sets state.selectedGame to the
        // game's id.
        Harness h(program(), threePlayers(),
                  {game(3, QDate(2026, 1, 3), "Bears"), game(7, QDate(2026, 1, 10), "Hawks")});
        QVERIFY(h.open());
        h.choose(1);
        QCOMPARE(h.ctx->state.selectedGame, qint16(7));
        QCOMPARE(h.label("txtdate")->text(), QStringLiteral("Jan. 10, 2026"));
        QCOMPARE(h.label("txttime")->text(), QStringLiteral("7:30 PM"));

        // dragPlayer(row, position) drops bench row 1 on position 0, Center. Row 3 then goes to
        // position 5, Goalie.
        h.dragPlayer(1, 0);
        QCOMPARE(h.prompter.beeps, 1); // a press on the bench beeps
        h.dragPlayer(3, 5);
        QCOMPARE(h.board(), Ann + "|Right Wing|Left Wing|Right Defence|Left Defence|" + Cy);
        // A position holding a player is drawn at 8 points, while one showing its own name stays
        // at 12.
        QCOMPARE(h.position(0)->font().pointSize(), 8);
        QCOMPARE(h.position(1)->font().pointSize(), 12);
        QCOMPARE(h.ctx->state.changesMade, true);
        // A drag only marks the lineup as changed. Until Save Line (Command2), no file exists for
        // game 7.
        QVERIFY(!QFile::exists(h.lineupPath(7)));

        h.click("Command2");
        QCOMPARE(h.ctx->state.changesMade, false);
        const QByteArray file = h.lineup(7);
        // 6 × 3447 = 20682: the first Save Line on a game with no file writes all six lines at
        // once.
        QCOMPARE(file.size(), 20682);
        const QStringList ice = {"7   Ann  Lee",  "Right Wing",   "Left Wing",
                                 "Right Defence", "Left Defence", "Cy  Nash"};
        for (int n = 1; n <= 6; ++n)
            QCOMPARE(file.mid((n - 1) * 3447, 3447),
                     exampleRecord(n, ice, {"", n == 1 ? "Ce" : "", "", "Go"}));
        QCOMPARE(h.column(1), QStringLiteral("Ce,,Go"));
        for (int n = 2; n <= 6; ++n)
            QCOMPARE(h.column(n), QStringLiteral(",,Go"));
        // After a save, the column of the line on show is painted yellow.
        QCOMPARE(h.columnColor(1), Yellow);

        h.lineButton(4); // PP
        QCOMPARE(h.label("lopk")->text(), QStringLiteral("Power Play Line"));
        QCOMPARE(h.board(),
                 QStringLiteral("Center|Right Wing|Left Wing|Right Defence|Left Defence|Cy  Nash"));
        QCOMPARE(h.columnColor(5), Yellow);
        QCOMPARE(h.columnColor(1), Cyan);
        h.dragPlayer(2, 3);
        QCOMPARE(h.column(5), QStringLiteral(",RD,Go"));
        h.click("Command2");
        const QByteArray after = h.lineup(7);
        QCOMPARE(after.size(), 20682);
        for (int n = 1; n <= 6; ++n) {
            QByteArray expected = file.mid((n - 1) * 3447, 3447);
            if (n == 5)
                expected = exampleRecord(
                    5, {"Center", "Right Wing", "Left Wing", "12  Bob  Moss", "Left Defence", "Cy  Nash"},
                    {"", "", "RD", "Go"});
            QCOMPARE(after.mid((n - 1) * 3447, 3447), expected);
        }
        QVERIFY2(h.clean(), qPrintable(h.prompter.report()));
    }

    void theScreenAsItOpens() {
        // A practice entry and an entry with GameType 0 test which schedule rows reach the
        // selector. Only the practice is left out.
        ScheduleRecord practice = game(2, QDate(2026, 1, 2), "Nobody");
        practice.GameType = ScheduleRecord::Practice;
        ScheduleRecord untyped = game(4, QDate(2026, 1, 4), "Lynx");
        untyped.GameType = 0;
        Harness h(program(), threePlayers(),
                  {game(1, QDate(2026, 1, 1), "Hawks", true), practice, untyped,
                   game(5, QDate(2026, 1, 5), "Wolves")});
        // The file is made empty before the form opens, so it already counts when the copy list is
        // filled.
        TeamFixture::writeFile(h.lineupPath(5), QByteArray()); // an empty file counts as a lineup
        QVERIFY(h.open());
        TeamState& s = h.ctx->state;
        QCOMPARE(h.form->windowTitle(), QStringLiteral("Lineup Manager"));
        // The help context and active-manager state are set as soon as the form opens, before any
        // game is chosen.
        QCOMPARE(s.helpContext, qint16(420));
        QCOMPARE(s.activeManager, qint16(TeamState::LineupManager));
        QCOMPARE(s.changesMade, false);

        // The six positions over the rink, at their fractions of the picture.
        const int places[6][4] = {{1722, 1944, 2145, 405}, {3180, 2322, 1848, 708}, {210, 2322, 1695, 825},
                                  {3180, 4482, 1812, 504}, {210, 4482, 1812, 504},  {1938, 5292, 1644, 252}};
        // Each position label is checked against the px() conversion of its four numbers, as
        // strings, so a mismatch prints both rectangles. Positions stay disabled until a game is
        // chosen.
        for (int p = 0; p < 6; ++p) {
            const QRect r = h.position(p)->geometry();
            QCOMPARE(QStringList({QString::number(r.x()), QString::number(r.y()), QString::number(r.width()),
                                  QString::number(r.height())}),
                     QStringList({px(places[p][0]), px(places[p][1]), px(places[p][2]), px(places[p][3])}));
            QCOMPARE(h.position(p)->text(), PositionNames[p]);
            QVERIFY(!h.position(p)->isEnabled());
        }

        // One bench row per player, 270 twips apart; the row numbers 10 twips higher.
        const QList<QString> texts = {Ann, Bob, Cy};
        // Worked for k = 1: the bench label sits at px(210) and its row number at px(330 + 270 −
        // 10) = px(590). The grid's cell in column 6 lines up with the bench row's y.
        for (int k = 1; k <= 3; ++k) {
            QCOMPARE(h.bench(k)->text(), texts[k - 1]);
            QCOMPARE(QString::number(h.bench(k)->y()), px(-60 + 270 * k));
            QCOMPARE(QString::number(h.label(QStringLiteral("lb(%1)").arg(k))->y()), px(330 + 270 * k - 10));
            QCOMPARE(h.label(QStringLiteral("lb(%1)").arg(k))->text(), QString::number(k));
            QCOMPARE(h.cell(6, k)->y(), h.bench(k)->y());
            QVERIFY(!h.bench(k)->isEnabled());
            QVERIFY(h.bench(k)->font().bold());
        }
        // With three players there is no fourth bench row, and the frame ends below row 3 at
        // px(1130).
        QVERIFY(!h.form->findChild<QLabel*>(QStringLiteral("l1(4)")));
        QCOMPARE(QString::number(h.w("Frame1")->height()), px(330 + 270 * 3 - 10));
        QCOMPARE(h.w("f1")->height(), h.w("Frame1")->height());

        // Every entry but the practice, in the schedule's order; the copy list holds the
        // games that have a lineup file.
        const auto shortDate = [](int day) {
            return QLocale::system().toString(QDate(2026, 1, day), QLocale::ShortFormat);
        };
        QComboBox* games = h.combo();
        QCOMPARE(games->count(), 3);
        // The game built with the extra true argument lists the opponent first. The others list
        // the team first, and items are followed by two blanks and the date.
        QCOMPARE(games->itemText(0), "Hawks at Eagles  " + shortDate(1));
        QCOMPARE(games->itemText(1), "Eagles at Lynx  " + shortDate(4));
        QCOMPARE(games->itemText(2), "Eagles at Wolves  " + shortDate(5));
        QCOMPARE(games->currentIndex(), -1);
        auto* sources = h.w<QComboBox>(QStringLiteral("Combo2"));
        QCOMPARE(sources->count(), 1);
        // The copy list holds only game 5, whose empty file exists, and it separates the date with
        // four blanks instead of two. The list is filled while the panel is hidden.
        QCOMPARE(sources->itemText(0), "Eagles at Wolves    " + shortDate(5));
        QVERIFY(sources->isHidden());

        // Greyed until a game, the hint over the selector, the instruction hidden.
        for (const char* name : {"Command4", "Command3", "Command2", "cmdcopy", "cmdPrint", "Command1"})
            QVERIFY2(!h.w(name)->isEnabled(), name);
        for (int i = 0; i < 6; ++i)
            QVERIFY(h.w(QStringLiteral("Command6(%1)").arg(i))->isEnabled());
        QVERIFY(!h.w("tclick")->isHidden());
        QCOMPARE(h.w<QLineEdit>("tclick")->text(), QStringLiteral("     Click Arrow to select game ---->"));
        QVERIFY(h.w("Label38")->isHidden());
        QCOMPARE(h.label("lopk")->text(), QStringLiteral("1st Line"));
        QCOMPARE(h.label("txtdate")->text(), QString());
        QCOMPARE(h.column(1), QStringLiteral(",,"));

        // Choosing a game: everything usable, the hint gone, the instruction shown, and
        // no lineup file left behind.
        h.choose(2);
        for (const char* name : {"Command4", "Command3", "Command2", "cmdcopy", "cmdPrint", "Command1",
                                 "lbl1(0)", "l1(1)", "lb(1)"})
            QVERIFY2(h.w(name)->isEnabled(), name);
        QVERIFY(h.w("tclick")->isHidden());
        QVERIFY(!h.w("Label38")->isHidden());
        QVERIFY(!QFile::exists(h.lineupPath(5))); // the empty file is removed
        // Because the empty file gave no records, the state holds none after the choice.
        QCOMPARE(s.lineRecordCount(), 0);
        // Choosing game 1 creates no file either: reading a game's lineup never writes one.
        h.choose(0);
        QCOMPARE(s.selectedGame, qint16(1));
        QVERIFY(!QFile::exists(h.lineupPath(1)));
        QVERIFY2(h.clean(), qPrintable(h.prompter.report()));
    }

    void switchingLinesWithEdits() {
        Harness h(program(), threePlayers(), {game(7, QDate(2026, 1, 10), "Hawks")});
        // Line 1: Ann at Center; line 3: Bob at Left Wing; everybody in every line file.
        TeamFixture::writeFile(h.lineupPath(7),
                               TeamFixture::bytesOf(sixLines(7, {{{1, "Ce"}}, {}, {{2, "LW"}}}, {3, 1, 2})));
        // stored is kept so the records left alone can later be compared byte for byte.
        const QByteArray stored = h.lineup(7);
        QVERIFY(h.open());
        h.choose(0);
        QCOMPARE(h.board(),
                 QStringLiteral("7   Ann  Lee|Right Wing|Left Wing|Right Defence|Left Defence|Goalie"));
        QCOMPARE(h.column(3), QStringLiteral(",LW,"));

        // Yes: the line left is saved as it stood, the chosen one shown, one question only.
        h.dragPlayer(3, 5);
        h.prompter.expect(saveQuestion(Prompter::Yes));
        // The beep count is taken after the drag, so the comparison shows that the switch and its
        // question add no beep.
        const int beeps = h.prompter.beeps;
        h.lineButton(2);
        QVERIFY2(h.clean(), qPrintable(h.prompter.report()));
        QCOMPARE(h.prompter.beeps, beeps);
        // Sinning() is the line on show, counted from 1, so lineButton(2) leads to 3.
        QCOMPARE(h.form->Sinning(), 3);
        QCOMPARE(h.label("lopk")->text(), QStringLiteral("3rd Line"));
        QCOMPARE(h.board(),
                 QStringLiteral("Center|Right Wing|12  Bob  Moss|Right Defence|Left Defence|Goalie"));
        QCOMPARE(h.ctx->state.changesMade, false);
        QCOMPARE(h.column(1), QStringLiteral("Ce,,Go"));
        const QByteArray saved = h.lineup(7);
        // The Yes save keeps the file's size, changes nothing from byte 3447 to the end, and puts
        // "Go" in slot 3 of the first record.
        QCOMPARE(saved.size(), stored.size());
        QCOMPARE(saved.mid(3447, 5 * 3447), stored.mid(3447, 5 * 3447));
        QCOMPARE(decodeRecord<LineRecord>(saved.left(3447)).BenchPos[3].text(), QStringLiteral("Go"));

        // No: the edit on line 3 is gone from the board, the grid and the file.
        h.dragPlayer(1, 1);
        QCOMPARE(h.column(3), QStringLiteral("RW,LW,"));
        h.prompter.expect(saveQuestion(Prompter::No));
        h.lineButton(0);
        QCOMPARE(h.form->Sinning(), 1);
        QCOMPARE(h.board(),
                 Ann + QStringLiteral("|Right Wing|Left Wing|Right Defence|Left Defence|Cy  Nash"));
        QCOMPARE(h.column(3), QStringLiteral(",LW,"));
        QCOMPARE(h.lineup(7), saved);
        QCOMPARE(h.ctx->state.changesMade, false);

        // The line shown already: nothing asked or reloaded, the highlight painted again.
        h.dragPlayer(2, 4);
        h.lineButton(0);
        QCOMPARE(h.ctx->state.changesMade, true);
        QCOMPARE(h.columnColor(1), Yellow);
        QCOMPARE(h.columnColor(3), Cyan);

        // Another game chosen with edits pending: the question, and Yes saves line 1.
        h.prompter.expect(saveQuestion(Prompter::Yes));
        h.choose(0);
        QCOMPARE(decodeRecord<LineRecord>(h.lineup(7).left(3447)).BenchPos[2].text(), QStringLiteral("LD"));
        QVERIFY2(h.clean(), qPrintable(h.prompter.report()));
    }

    void lineButtonsOnAGameWithoutLines() {
        Harness h(program(), threePlayers(), {game(7, QDate(2026, 1, 10), "Hawks")});
        QVERIFY(h.open());
        h.choose(0);
        // This box is OkOnly with an Exclamation and its own title. It comes up when a line other
        // than 1 is asked for while the game has no lines.
        const ScriptedPrompter::Box firstLine =
            box(QStringLiteral("You must enter the 1st line first........"),
                Prompter::OkOnly | Prompter::Exclamation, QStringLiteral("First Line"));
        h.prompter.expect(firstLine);
        h.lineButton(1);
        QCOMPARE(h.form->Sinning(), 1);

        // Somebody on line 1 and No: the board is emptied, nothing saved.
        h.dragPlayer(1, 0);
        h.prompter.expect(saveQuestion(Prompter::No));
        // With No, a game without lines loses its board entirely: every position shows its name
        // again, the column empties, and no file is made.
        h.lineButton(3);
        QCOMPARE(h.form->Sinning(), 1);
        QCOMPARE(h.board(), PositionNames.join(u'|'));
        QCOMPARE(h.column(1), QStringLiteral(",,"));
        QVERIFY(!QFile::exists(h.lineupPath(7)));
        QCOMPARE(h.ctx->state.changesMade, false);

        // Yes: the six lines are created and the button's line is shown.
        h.dragPlayer(1, 0);
        h.dragPlayer(2, 5);
        h.prompter.expect(saveQuestion(Prompter::Yes));
        h.lineButton(4);
        QCOMPARE(h.lineup(7).size(), 6 * 3447);
        QCOMPARE(h.form->Sinning(), 5);
        QCOMPARE(h.label("lopk")->text(), QStringLiteral("Power Play Line"));
        QCOMPARE(h.board(),
                 QStringLiteral("Center|Right Wing|Left Wing|Right Defence|Left Defence|12  Bob  Moss"));
        QCOMPARE(h.columnColor(5), Yellow);
        QCOMPARE(h.column(1), QStringLiteral("Ce,Go,"));

        // Even without edits a game without lines asks before it makes them.
        TestProgram second;
        Harness g(second, threePlayers(), {game(8, QDate(2026, 1, 10), "Hawks")});
        QVERIFY(g.open());
        g.choose(0);
        g.dragPlayer(1, 0);
        // Saving first clears changesMade, so the question that follows cannot come from a pending
        // edit.
        g.click("Command2");
        g.prompter.expect(saveQuestion(Prompter::Yes));
        // Removing the file and clearing the records leaves the board filled while the state holds
        // no lines. The line button then has to create lines and asks first; Yes writes six
        // records again.
        QVERIFY(QFile::remove(g.lineupPath(8)));
        g.ctx->state.lineRecords.clear(); // as a game chosen with the lines on the board
        g.lineButton(1);
        QCOMPARE(g.lineup(8).size(), 6 * 3447);
        QVERIFY2(h.clean(), qPrintable(h.prompter.report()));
        QVERIFY2(g.clean(), qPrintable(g.prompter.report()));
    }

    void movingAndTakingOffPlayers() {
        Harness h(program(), threePlayers(), {game(7, QDate(2026, 1, 10), "Hawks")});
        QVERIFY(h.open());
        h.choose(0);
        h.dragPlayer(1, 0);
        h.dragPlayer(2, 5);
        // Dragging a player who is already on the ice moves them: Center goes back to its name,
        // and Right Defence gets the player.
        h.dragPlayer(1, 3); // Ann moves from Center to Right Defence
        QCOMPARE(h.board(), "Center|Right Wing|Left Wing|" + Ann + "|Left Defence|" + Bob);
        h.dragPlayer(3, 3); // Cy takes her place; she goes back to the bench
        QCOMPARE(h.board(), "Center|Right Wing|Left Wing|" + Cy + "|Left Defence|" + Bob);
        QCOMPARE(h.column(1), QStringLiteral(",Go,RD"));
        // A double click on a filled position sends its player back to the bench, clears the
        // slot's mark and brings the 12-point name back.
        h.doubleClick(5);
        QCOMPARE(h.board(), "Center|Right Wing|Left Wing|" + Cy + "|Left Defence|Goalie");
        QCOMPARE(h.column(1), QStringLiteral(",,RD"));
        QCOMPARE(h.position(5)->font().pointSize(), 12);

        // A drop beside the positions, or of a heading, changes nothing.
        h.ctx->state.changesMade = false;
        // Dropping a bench row on the rink picture, or dragging a heading label onto a position,
        // is not a move.
        h.drag(h.bench(1), h.w("Image1"));
        h.drag(h.label("Label3"), h.position(0));
        h.doubleClick(0); // shows its name already
        QCOMPARE(h.board(), "Center|Right Wing|Left Wing|" + Cy + "|Left Defence|Goalie");
        QCOMPARE(h.ctx->state.changesMade, false);
        // After each drag ends, the drag outline is hidden again.
        QVERIFY(h.w("dragOutline")->isHidden());
        QVERIFY2(h.clean(), qPrintable(h.prompter.report()));
    }

    void theOutlineFollowsThePointer() {
        Harness h(program(), threePlayers(), {game(7, QDate(2026, 1, 10), "Hawks")});
        QVERIFY(h.open());
        h.choose(0);
        QLabel* source = h.bench(2);
        QWidget* outline = h.w("dragOutline");
        // The press at (10, 5) shows the outline over the whole source label, at the label's
        // top-left corner in form coordinates.
        QTest::mousePress(source, Qt::LeftButton, {}, QPoint(10, 5));
        QVERIFY(!outline->isHidden());
        QCOMPARE(outline->geometry(), QRect(source->mapTo(h.form, QPoint(0, 0)), source->size()));
        QTest::mouseMove(source, QPoint(-100, 40));
        // The outline keeps the grab offset. A move to (−100, 40) places it at (−100 − 10, 40 − 5)
        // = (−110, 35) relative to the source.
        QCOMPARE(outline->pos(), source->mapTo(h.form, QPoint(-110, 35)));
        QTest::mouseRelease(source, Qt::LeftButton, {}, QPoint(-100, 40));
        QVERIFY(outline->isHidden());
    }

    void deletingAGameLineup() {
        Harness h(program(), threePlayers(), {game(7, QDate(2026, 1, 10), "Hawks")});
        TeamFixture::writeFile(h.lineupPath(7), TeamFixture::bytesOf(sixLines(7, {{{1, "Ce"}}}, {3, 1, 2})));
        const QByteArray stored = h.lineup(7);
        QVERIFY(h.open());
        h.choose(0);
        // The question names the selector's current text and asks for a beep. The first time it is
        // answered with Cancel, which must leave the file and the six records untouched.
        const ScriptedPrompter::Box question{.text =
                                                 "Are you sure you want to Delete all the information for " +
                                                 h.combo()->currentText() + "?",
                                             .style = Prompter::OkCancel | Prompter::Critical,
                                             .title = "Puckbook...Delete a Game Information",
                                             .answer = Prompter::Cancel,
                                             .beep = true};
        h.prompter.expect(question);
        h.click("Command3");
        QCOMPARE(h.lineup(7), stored);
        QCOMPARE(h.ctx->state.lineRecordCount(), 6);

        // With edits pending, OK drops them: no save question, nothing written back.
        h.dragPlayer(2, 5);
        ScriptedPrompter::Box ok = question;
        ok.answer = Prompter::Ok;
        h.prompter.expect(ok);
        h.click("Command3");
        QVERIFY(!QFile::exists(h.lineupPath(7)));
        QCOMPARE(h.ctx->state.lineRecordCount(), 0);
        QCOMPARE(h.ctx->state.changesMade, false);
        QCOMPARE(h.board(), PositionNames.join(u'|'));
        QCOMPARE(h.column(1), QStringLiteral(",,"));
        QVERIFY2(h.clean(), qPrintable(h.prompter.report()));

        // The next Save Line starts the game's lines afresh.
        h.dragPlayer(3, 5);
        h.click("Command2");
        QCOMPARE(h.lineup(7).size(), 6 * 3447);
        QCOMPARE(h.column(2), QStringLiteral(",,Go"));
    }

    void aFailedSaveKeepsTheEdits() {
        Harness h(program(), threePlayers(),
                  {game(7, QDate(2026, 1, 10), "Hawks"), game(8, QDate(2026, 1, 11), "Lynx")});
        QVERIFY(h.open());
        h.choose(0);
        h.dragPlayer(1, 0);
        // The team folder goes away under the program.
        const QString away = h.folder.chopped(1) + QStringLiteral("-away");
        QVERIFY(QDir().rename(h.folder, away));
        h.prompter.expect(failedSave());
        h.click("Command2");
        QCOMPARE(h.ctx->state.changesMade, true);
        // The failed save leaves no records in the state, yet the board and changesMade keep the
        // edit.
        QCOMPARE(h.ctx->state.lineRecordCount(), 0);
        QCOMPARE(h.board(), Ann + "|Right Wing|Left Wing|Right Defence|Left Defence|Goalie");

        // Changing game with Yes and a failed save: the game and its edits stay.
        h.prompter.expect(saveQuestion(Prompter::Yes));
        h.prompter.expect(failedSave());
        // Yes on a failing save cancels the change of game. The selector goes back to index 0 and
        // game 7 stays selected.
        h.choose(1);
        QCOMPARE(h.combo()->currentIndex(), 0);
        QCOMPARE(h.ctx->state.selectedGame, qint16(7));
        QCOMPARE(h.ctx->state.changesMade, true);
        QCOMPARE(h.columnColor(1), Yellow);

        QVERIFY(QDir().rename(away, h.folder));
        h.click("Command2");
        // With the folder back, the kept edit is saved as six records.
        QCOMPARE(h.lineup(7).size(), 6 * 3447);

        // A line switch whose save fails stays on the line being left, edits and all.
        h.dragPlayer(2, 5);
        QVERIFY(QDir().rename(h.folder, away));
        h.prompter.expect(saveQuestion(Prompter::Yes));
        h.prompter.expect(failedSave());
        h.lineButton(3);
        QCOMPARE(h.form->Sinning(), 1);
        QCOMPARE(h.label("lopk")->text(), QStringLiteral("1st Line"));
        QCOMPARE(h.board(), Ann + "|Right Wing|Left Wing|Right Defence|Left Defence|" + Bob);
        QCOMPARE(h.ctx->state.changesMade, true);
        QCOMPARE(h.columnColor(1), Yellow);
        QCOMPARE(h.columnColor(4), Cyan);
        QVERIFY(QDir().rename(away, h.folder));
        h.prompter.expect(saveQuestion(Prompter::Yes));
        h.lineButton(3);
        QCOMPARE(h.form->Sinning(), 4);
        QCOMPARE(decodeRecord<LineRecord>(h.lineup(7).left(3447)).BenchPos[2].text(), QStringLiteral("Go"));
        QVERIFY2(h.clean(), qPrintable(h.prompter.report()));
    }

    // A torn file: its whole records are shown, and a line that none carries gets a record.
    void aLineNoRecordCarriesGetsItsOwn() {
        Harness h(program(), threePlayers(), {game(7, QDate(2026, 1, 10), "Hawks")});
        // Only the first two records are kept. 700 filler bytes after them, fewer than one record,
        // make the file end inside a record.
        QList<LineRecord> torn = sixLines(7, {{{1, "Ce"}}, {{2, "Go"}}}, {3, 1, 2}).mid(0, 2);
        const QByteArray tornBytes = TeamFixture::bytesOf(torn) + QByteArray(700, 'x');
        TeamFixture::writeFile(h.lineupPath(7), tornBytes);
        QVERIFY(h.open());
        // Named once, and kept aside before Save Line writes over its torn bytes.
        h.prompter.expect(tornFileBox(h.lineupPath(7)));
        h.choose(0);
        // Choosing the game copies the file aside, byte for byte and torn end included, before
        // anything is written.
        QCOMPARE(TeamFixture::readFile(h.lineupPath(7) + ".damaged"), tornBytes);
        QCOMPARE(h.column(2), QStringLiteral(",Go,"));
        h.lineButton(4);
        QCOMPARE(h.board(), PositionNames.join(u'|')); // no record of line 5
        h.dragPlayer(3, 1);
        h.click("Command2");
        const QByteArray file = h.lineup(7);
        QCOMPARE(file.size(), 3 * 3447);
        QCOMPARE(file.left(2 * 3447), TeamFixture::bytesOf(torn));
        const LineRecord added = decodeRecord<LineRecord>(file.mid(2 * 3447));
        QCOMPARE(added.LineNumber, qint16(5));
        QCOMPARE(added.BenchPos[3].text(), QStringLiteral("RW"));
        QVERIFY2(h.clean(), qPrintable(h.prompter.report()));
    }

    // A torn file is named and kept aside each time its game is chosen, until Save Line
    // writes its whole records (the tail being in the copy): chosen again in the next
    // opening, it names nothing and is copied no more.
    void aTornFileIsNamedUntilSaveLine() {
        Harness h(program(), threePlayers(), {game(7, QDate(2026, 1, 10), "Hawks")});
        const QList<LineRecord> lines = sixLines(7, {{{1, "Ce"}}, {{2, "Go"}}}, {3, 1, 2});
        // Six whole records followed by 100 filler bytes: every line is present and the file still
        // ends inside a record.
        const QByteArray tornBytes = TeamFixture::bytesOf(lines) + QByteArray(100, 'x');
        TeamFixture::writeFile(h.lineupPath(7), tornBytes);
        // The lineup file, its copy and any other file starting with " 7.dah" are listed, hidden
        // ones included. This lets the end of the test count exactly what exists.
        const auto copies = [&] {
            return QDir(h.folder).entryList({QStringLiteral(" 7.dah*")}, QDir::Files | QDir::Hidden);
        };
        QVERIFY(h.open());
        h.prompter.expect(tornFileBox(h.lineupPath(7)));
        h.choose(0);
        QVERIFY2(h.clean(), qPrintable(h.prompter.report()));
        // Closing and reopening the form and choosing again names the torn file a second time,
        // since nothing has rewritten it yet.
        QVERIFY(h.ctx->registry.close(WindowName::frmLineup));
        QVERIFY(h.open());
        h.prompter.expect(tornFileBox(h.lineupPath(7)));
        h.choose(0);
        QVERIFY2(h.clean(), qPrintable(h.prompter.report()));
        QCOMPARE(TeamFixture::readFile(h.lineupPath(7)), tornBytes); // only read: as it was

        h.dragPlayer(3, 1);
        h.click("Command2");
        const QByteArray saved = h.lineup(7);
        // Save Line rewrites the file as six whole records. Records 2 to 6 are unchanged, and the
        // first now holds "RW" in slot 3.
        QCOMPARE(saved.size(), 6 * LineRecord::Length);
        QCOMPARE(saved.mid(LineRecord::Length), TeamFixture::bytesOf(lines).mid(LineRecord::Length));
        QCOMPARE(decodeRecord<LineRecord>(saved.left(LineRecord::Length)).BenchPos[3].text(),
                 QStringLiteral("RW"));

        QVERIFY(h.ctx->registry.close(WindowName::frmLineup));
        QVERIFY(h.open());
        h.choose(0);
        // After a new opening the file reads whole: no box is queued, and clean() would report one
        // if it came.
        QCOMPARE(h.column(1), QStringLiteral("Ce,,RW"));
        QVERIFY2(h.clean(), qPrintable(h.prompter.report()));
        QCOMPARE(h.lineup(7), saved);
        // Exactly two files remain. The copy still holds the torn bytes from the first choice, so
        // the second choice did not leave another copy.
        QCOMPARE(copies(), (QStringList{" 7.dah", " 7.dah.damaged"}));
        QCOMPARE(TeamFixture::readFile(h.lineupPath(7) + ".damaged"), tornBytes);
    }

    // A torn file whose copy cannot be made (a full disk) is named with what happens to
    // it. While the copy cannot be made, a Save Line that would write over its torn end
    // does not change the file, saying which game, which file and why; once there is
    // room, Delete Game Lineup copies the file aside first.
    void aTornFileThatCannotBeCopiedIsKept() {
        Harness h(program(), threePlayers(), {game(7, QDate(2026, 1, 10), "Hawks")});
        const QList<LineRecord> torn = sixLines(7, {{{1, "Ce"}}, {{2, "Go"}}}, {3, 1, 2}).mid(0, 2);
        const QByteArray tornBytes = TeamFixture::bytesOf(torn) + QByteArray(700, 'x');
        TeamFixture::writeFile(h.lineupPath(7), tornBytes);
        const auto files = [&] {
            return QDir(h.folder).entryList({QStringLiteral(" 7.dah*")}, QDir::Files | QDir::Hidden);
        };
        QVERIFY(h.open());
        {
            // The limit is one byte smaller than the torn file, so copying it aside fails. It
            // holds only until the end of this block.
            const FileSizeLimit full(quint64(tornBytes.size() - 1));
            h.prompter.expect(uncopiedFileBox(h.lineupPath(7), "Jan. 10, 2026"));
            h.choose(0);
            // Line 5 has no record: its save would write over the torn end.
            h.lineButton(4);
            h.dragPlayer(3, 1);
            // A refusal is one Critical box with the "Lineup Manager" title. Its first line names
            // the action and the game's date, and the text from refusedTornEnd follows.
            h.prompter.expect(
                box("The line was not saved in the lineup of Jan. 10, 2026.\n" + refusedTornEnd(" 7.dah"),
                    Prompter::Critical, "Lineup Manager"));
            h.click("Command2");
            // The refused save keeps the edit pending.
            QCOMPARE(h.ctx->state.changesMade, true);
        }
        QVERIFY2(h.clean(), qPrintable(h.prompter.report()));
        // The file keeps all its torn bytes and no copy exists.
        QCOMPARE(TeamFixture::readFile(h.lineupPath(7)), tornBytes);
        QCOMPARE(files(), QStringList{" 7.dah"});

        h.prompter.expect({.text = "Are you sure you want to Delete all the information for " +
                                   h.combo()->currentText() + "?",
                           .style = Prompter::OkCancel | Prompter::Critical,
                           .title = "Puckbook...Delete a Game Information",
                           .answer = Prompter::Ok,
                           .beep = true});
        // With the limit gone, the delete first makes the copy and then removes the file.
        // Afterwards only the ".damaged" copy is left, holding the torn bytes, and changesMade is
        // false.
        h.click("Command3");
        QVERIFY2(h.clean(), qPrintable(h.prompter.report()));
        QCOMPARE(files(), QStringList{" 7.dah.damaged"});
        QCOMPARE(TeamFixture::readFile(h.lineupPath(7) + ".damaged"), tornBytes);
        QCOMPARE(h.ctx->state.changesMade, false);
    }

    // Delete Game Lineup and Copy Lineup refused over a torn file that cannot be copied
    // aside: the refusal names the game, the file and why, once; the board keeps the
    // position taken off it, unsaved, and closing still asks before it is lost.
    void aRefusedDeleteOrCopyKeepsTheEdit_data() {
        // Both rows use game 12, dated Jan. 17, 2026, as the torn target. The copy row's refusal
        // also names game 7's date, Jan. 10, 2026, as the source.
        QTest::addColumn<bool>("copy"); // else the delete
        QTest::addColumn<QString>("refusal");
        QTest::newRow("Delete Game Lineup")
            << false << "The lineup of Jan. 17, 2026 was not deleted.\n" + refusedTornEnd(" 12.dah");
        QTest::newRow("Copy Lineup") << true
                                     << "The lineup of Jan. 10, 2026 was not copied to the lineup of "
                                        "Jan. 17, 2026.\n" +
                                            refusedTornEnd(" 12.dah");
    }
    void aRefusedDeleteOrCopyKeepsTheEdit() {
        QFETCH(bool, copy);
        QFETCH(QString, refusal);
        Harness h(program(), threePlayers(),
                  {game(7, QDate(2026, 1, 10), "Hawks"), game(12, QDate(2026, 1, 17), "Lynx")});
        // Game 7's file is whole, so only the target's torn end can block a copy onto game 12.
        TeamFixture::writeFile(h.lineupPath(7), TeamFixture::bytesOf(sixLines(7, {{{2, "RW"}}}, {3, 1, 2})));
        // Game 12's two whole records put slot 1 at Center and slot 3 in goal, which is the board
        // checked after choosing it.
        const QByteArray tornBytes =
            TeamFixture::bytesOf(sixLines(12, {{{1, "Ce"}, {3, "Go"}}}, {3, 1, 2}).mid(0, 2)) +
            QByteArray(700, 'x');
        TeamFixture::writeFile(h.lineupPath(12), tornBytes);
        const QByteArray source = h.lineup(7);
        QVERIFY(h.open());
        auto* sources = h.w<QComboBox>(QStringLiteral("Combo2"));
        {
            // As above, the limit is one byte short of the torn file, so neither the copy aside
            // nor the copy onto it can be made.
            const FileSizeLimit full(quint64(tornBytes.size() - 1));
            h.prompter.expect(uncopiedFileBox(h.lineupPath(12), "Jan. 17, 2026"));
            h.choose(1);
            QCOMPARE(h.board(), Ann + "|Right Wing|Left Wing|Right Defence|Left Defence|Cy  Nash");
            // Taking the Center player off is the unsaved edit that each refusal must leave in
            // place.
            h.doubleClick(0); // Ann off the ice, not saved
            const QString edited = "Center|Right Wing|Left Wing|Right Defence|Left Defence|Cy  Nash";
            QCOMPARE(h.board(), edited);
            QCOMPARE(h.column(1), QStringLiteral(",,Go"));
            QVERIFY(h.ctx->state.changesMade);

            if (copy) {
                h.click("cmdcopy");
                sources->showPopup();
                // Clicking the centre of item 0 in the popup picks game 7, the only source listed.
                QTest::mouseClick(
                    sources->view()->viewport(), Qt::LeftButton, {},
                    sources->view()->visualRect(sources->view()->model()->index(0, 0)).center());
                // This expect() form matches the box by the start of its text and answers it.
                h.prompter.expect(QStringLiteral("Are you sure you want to copy"), Prompter::Ok);
                h.prompter.expect(box(refusal, Prompter::Critical, "Lineup Manager"));
                h.click("Cgamcopy");
                // The pick stays for the copy asked for again.
                QCOMPARE(sources->currentIndex(), 0);
                QCOMPARE(h.label("Ldate")->text(), QStringLiteral("Jan. 10, 2026"));
            } else {
                h.prompter.expect(QStringLiteral("Are you sure you want to Delete"), Prompter::Ok);
                h.prompter.expect(box(refusal, Prompter::Critical, "Lineup Manager"));
                h.click("Command3");
            }
            QVERIFY2(h.clean(), qPrintable(h.prompter.report()));
            QCOMPARE(h.board(), edited);
            QCOMPARE(h.column(1), QStringLiteral(",,Go"));
            QVERIFY(h.ctx->state.changesMade);
            QCOMPARE(h.combo()->currentIndex(), 1);
            QCOMPARE(h.ctx->state.selectedGame, qint16(12));
        }
        // Both lineup files keep their bytes. The listing shows that no ".damaged" copy and no
        // other file were left.
        QCOMPARE(h.lineup(12), tornBytes);
        QCOMPARE(h.lineup(7), source);
        QCOMPARE(QDir(h.folder).entryList({QStringLiteral(" *.dah*")}, QDir::Files | QDir::Hidden),
                 (QStringList{" 12.dah", " 7.dah"}));

        // The edit is still asked about before it is lost.
        h.prompter.expect(saveQuestion(Prompter::No));
        QVERIFY(h.ctx->registry.close(WindowName::frmLineup));
        QVERIFY2(h.clean(), qPrintable(h.prompter.report()));
        QCOMPARE(h.lineup(12), tornBytes);
    }

    void aPlayerWhoLeftDoesNotTakeOthersAlong() {
        // Saved with Adams, Brown, Cole and Dunn (in goal); Brown has left since.
        Harness h(program(),
                  {numbered("1", "Al", "Adams", 1), numbered("3", "Cal", "Cole", 3),
                   numbered("4", "Dee", "Dunn", 4)},
                  {game(7, QDate(2026, 1, 10), "Hawks")});
        QList<LineRecord> lines = sixLines(7, {{{1, "Ce"}, {4, "Go"}}, {{4, "Go"}}}, {1, 2, 3, 4});
        TeamFixture::writeFile(h.lineupPath(7), TeamFixture::bytesOf(lines));
        QVERIFY(h.open());
        h.choose(0);
        QCOMPARE(
            h.board(),
            QStringLiteral("1   Al  Adams|Right Wing|Left Wing|Right Defence|Left Defence|4   Dee  Dunn"));
        // Worked example: three bench rows, for ids 1, 3 and 4, read "Ce,,Go". The goalie mark
        // stored in slot 4 shows in the third row, so marks follow player ids, not slot numbers.
        QCOMPARE(h.column(1), QStringLiteral("Ce,,Go"));
        QCOMPARE(h.column(2), QStringLiteral(",,Go"));
        // Bench row 2, id 3, goes to Left Wing. It is saved and read back by choosing the game
        // again, which must show only the three players who stayed.
        h.dragPlayer(2, 2);
        h.click("Command2");
        h.choose(0);
        QCOMPARE(h.board(),
                 QStringLiteral(
                     "1   Al  Adams|Right Wing|3   Cal  Cole|Right Defence|Left Defence|4   Dee  Dunn"));
        QVERIFY2(h.clean(), qPrintable(h.prompter.report()));
    }

    void anEarlierVisitLeavesNothingBehind() {
        Harness h(program(), threePlayers(), {game(7, QDate(2026, 1, 10), "Hawks")});
        TeamFixture::writeFile(h.lineupPath(7), TeamFixture::bytesOf(sixLines(7, {{{1, "Ce"}}}, {3, 1, 2})));
        QVERIFY(h.open());
        h.choose(0);
        // A closed form leaves six records in the state, and the next opening must start with
        // none.
        QCOMPARE(h.ctx->state.lineRecordCount(), 6);
        QVERIFY(h.ctx->registry.close(WindowName::frmLineup));
        QVERIFY(h.open());
        QCOMPARE(h.ctx->state.lineRecordCount(), 0);
        h.prompter.expect("You must enter the 1st line first");
        h.lineButton(2);
        QCOMPARE(h.board(), PositionNames.join(u'|'));
        // The focus reload has no game to reload.
        h.ctx->state.reloadLineup = true;
        h.form->Form_GotFocus();
        QCOMPARE(h.ctx->state.reloadLineup, false);
        QVERIFY(!QFile::exists(h.lineupPath(0)));
        QCOMPARE(h.combo()->currentIndex(), -1);
        QVERIFY2(h.clean(), qPrintable(h.prompter.report()));
    }

    void theFocusReloadShowsTheSameLine() {
        Harness h(program(), threePlayers(), {game(7, QDate(2026, 1, 10), "Hawks")});
        TeamFixture::writeFile(h.lineupPath(7), TeamFixture::bytesOf(sixLines(7, {}, {3, 1, 2})));
        QVERIFY(h.open());
        h.choose(0);
        h.lineButton(2);
        h.form->Form_GotFocus(); // not asked for: nothing happens
        QCOMPARE(h.board(), PositionNames.join(u'|'));
        // The file changed meanwhile; the reload shows it on the same line.
        TeamFixture::writeFile(
            h.lineupPath(7), TeamFixture::bytesOf(sixLines(7, {{}, {}, {{1, "RW"}, {3, "Go"}}}, {3, 1, 2})));
        h.ctx->state.reloadLineup = true;
        h.form->Form_GotFocus();
        QCOMPARE(h.ctx->state.reloadLineup, false);
        QCOMPARE(h.form->Sinning(), 3);
        QCOMPARE(h.board(), "Center|" + QStringLiteral("7   Ann  Lee") +
                                "|Left Wing|Right Defence|Left Defence|Cy  Nash");
        QCOMPARE(h.column(3), QStringLiteral("RW,,Go"));
        QVERIFY2(h.clean(), qPrintable(h.prompter.report()));
    }

    void aLongRosterFillsTheBenchAndSaysSo() {
        QList<PlayerRecord> roster;
        // 32 players, numbered 1 to 32 with two-digit surnames, more than the bench shows.
        for (int i = 1; i <= 32; ++i)
            roster.append(numbered(QString::number(i), "P", QStringLiteral("N%1").arg(i, 2, 10, QChar('0')),
                                   qint16(i)));
        Harness h(program(), roster, {game(7, QDate(2026, 1, 10), "Hawks")});
        QVERIFY(h.open());
        // The bench stops at row 30: l1(30) exists and l1(31) does not. A note saying 30 is shown
        // inside the form's height.
        QVERIFY(h.form->findChild<QLabel*>(QStringLiteral("l1(30)")));
        QVERIFY(!h.form->findChild<QLabel*>(QStringLiteral("l1(31)")));
        QLabel* note = h.label("benchNote");
        QVERIFY(!note->isHidden());
        QVERIFY(note->text().contains(QStringLiteral("30")));
        QVERIFY(note->geometry().bottom() <= h.form->height());
        h.choose(0);
        h.dragPlayer(30, 5);
        h.click("Command2");
        QCOMPARE(decodeRecord<LineRecord>(h.lineup(7).left(3447)).PlayerIds[30], qint16(30));
    }

    void namesAreShownAsText() {
        // The names contain markup, which must appear as typed on both the bench and the
        // positions.
        Harness h(program(), {numbered("1", "<b>Bo</b>", "<i>Ek", 1)},
                  {game(7, QDate(2026, 1, 10), "Hawks")});
        QVERIFY(h.open());
        h.choose(0);
        QCOMPARE(h.bench(1)->textFormat(), Qt::PlainText);
        h.dragPlayer(1, 0);
        QCOMPARE(h.position(0)->text(), QStringLiteral("1   <b>Bo</b>  <i>Ek"));
        QCOMPARE(h.position(0)->textFormat(), Qt::PlainText);
    }

    void closingAsksAboutEdits() {
        Harness h(program(), threePlayers(), {game(7, QDate(2026, 1, 10), "Hawks")});
        StandInForm::registerAs(*h.ctx, {WindowName::frmTeam});
        MDIForm1* main = h.ctx->mainWindow();
        h.ctx->registry.setMdiArea(main->findChild<QMdiArea*>());
        // Opening from the menu puts the form in an MDI subwindow, checks the menu item and hides
        // the mnuhtm menu.
        main->mnuLineup->trigger();
        h.form = qobject_cast<FrmLineup*>(h.ctx->registry.find(WindowName::frmLineup));
        QVERIFY(h.form);
        QVERIFY(qobject_cast<QMdiSubWindow*>(h.form->parentWidget()));
        QVERIFY(main->mnuLineup->isChecked());
        QVERIFY(!main->mnuhtm->menuAction()->isVisible());
        h.choose(0);

        // No: the file stays as it was (there is none).
        h.dragPlayer(1, 0);
        h.prompter.expect(saveQuestion(Prompter::No));
        const int beeps = h.prompter.beeps;
        // close() with No returns true, adds no beep, writes no file, clears changesMade and
        // unchecks the menu item.
        QVERIFY(h.ctx->registry.close(WindowName::frmLineup));
        QCOMPARE(h.prompter.beeps, beeps);
        QVERIFY(!QFile::exists(h.lineupPath(7)));
        QVERIFY(!main->mnuLineup->isChecked());
        QCOMPARE(h.ctx->state.changesMade, false);

        // Yes saves the line.
        main->mnuLineup->trigger();
        h.form = qobject_cast<FrmLineup*>(h.ctx->registry.find(WindowName::frmLineup));
        h.choose(0);
        h.dragPlayer(1, 0);
        // Yes at closing saves the edit, and the new game's file then holds six records.
        h.prompter.expect(saveQuestion(Prompter::Yes));
        QVERIFY(h.ctx->registry.close(WindowName::frmLineup));
        QCOMPARE(h.lineup(7).size(), 6 * 3447);

        // Without edits nothing is asked.
        main->mnuLineup->trigger();
        QVERIFY(h.ctx->registry.close(WindowName::frmLineup));
        QVERIFY(!main->mnuLineup->isChecked());
        QVERIFY2(h.clean(), qPrintable(h.prompter.report()));
    }

    // Yes at closing and a save that fails: the window stays with the edits, so does the
    // program; No still closes without saving.
    void aFailedSaveAtClosingKeepsTheWindow_data() {
        QTest::addColumn<bool>("readOnly"); // else the folder goes away under the program
        QTest::newRow("read-only team folder") << true;
        QTest::newRow("team folder gone") << false;
    }
    void aFailedSaveAtClosingKeepsTheWindow() {
        QFETCH(bool, readOnly);
        // The read-only row runs only when RightsBind can work on this machine; otherwise it is
        // skipped with the reason it gives.
        if (const QString why = RightsBind::unavailable(); readOnly && !why.isEmpty()) QSKIP(qPrintable(why));
        Harness h(program(), threePlayers(), {game(7, QDate(2026, 1, 10), "Hawks")});
        StandInForm::registerAs(*h.ctx, {WindowName::frmTeam});
        MDIForm1* main = h.ctx->mainWindow();
        QVERIFY(h.openInMainWindow());
        h.choose(0);
        h.dragPlayer(1, 0);

        const QString away = h.folder.chopped(1) + QStringLiteral("-away");
        std::unique_ptr<RightsBind> rights; // while the folder is read-only, root too
        const auto lock = [&] {
            if (!readOnly) return QDir().rename(h.folder, away);
            rights = std::make_unique<RightsBind>();
            // Owner read and execute without write. The check on the next line proves that the
            // lineup file really cannot be opened for writing.
            return QFile::setPermissions(h.folder, QFile::ReadOwner | QFile::ExeOwner);
        };
        const auto unlock = [&] {
            if (!readOnly) return QDir().rename(away, h.folder);
            rights.reset();
            return QFile::setPermissions(h.folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        };
        QVERIFY(lock());
        QVERIFY(!QFile(h.lineupPath(7)).open(QIODevice::WriteOnly));

        h.prompter.expect(saveQuestion(Prompter::Yes));
        h.prompter.expect(failedSave());
        // Yes followed by a failed save makes close() return false. The same form stays registered
        // with its board, its pending edit and the menu item checked.
        QVERIFY(!h.ctx->registry.close(WindowName::frmLineup));
        QCOMPARE(h.ctx->registry.find(WindowName::frmLineup), h.form);
        QCOMPARE(h.board(), Ann + "|Right Wing|Left Wing|Right Defence|Left Defence|Goalie");
        QCOMPARE(h.ctx->state.changesMade, true);
        QVERIFY(main->mnuLineup->isChecked());

        // The main window's Exit asks the same and stays too.
        h.prompter.expect(saveQuestion(Prompter::Yes));
        h.prompter.expect(failedSave());
        // The main window's own close goes through the same question and is refused in the same
        // way.
        QVERIFY(!main->close());
        QCOMPARE(h.ctx->registry.find(WindowName::frmLineup), h.form);
        QCOMPARE(h.ctx->state.changesMade, true);

        // Once the folder can be written again, Yes saves what stayed on the board.
        QVERIFY(unlock());
        h.prompter.expect(saveQuestion(Prompter::Yes));
        QVERIFY(h.ctx->registry.close(WindowName::frmLineup));
        // Once writing works again, Yes saves the board as it stood, with the first player in the
        // first record's PositionText[0].
        QCOMPARE(decodeRecord<LineRecord>(h.lineup(7).left(3447)).PositionText[0].text(), Ann);
        QVERIFY(!main->mnuLineup->isChecked());

        // No closes without saving, the folder unwritable or not.
        h.form = h.openInMainWindow();
        h.choose(0);
        h.dragPlayer(2, 1);
        // saved holds the bytes from the earlier successful save, so the No close below can be
        // shown to leave them unchanged.
        const QByteArray saved = h.lineup(7);
        QVERIFY(lock());
        h.prompter.expect(saveQuestion(Prompter::No));
        QVERIFY(h.ctx->registry.close(WindowName::frmLineup));
        QVERIFY(!h.ctx->registry.find(WindowName::frmLineup));
        QCOMPARE(h.ctx->state.changesMade, false);
        QVERIFY(!main->mnuLineup->isChecked());
        QVERIFY(unlock());
        QCOMPARE(h.lineup(7), saved);
        QVERIFY2(h.clean(), qPrintable(h.prompter.report()));
    }

    void theTimerClosesTheOtherForms() {
        Harness h(program(), threePlayers(), {game(7, QDate(2026, 1, 10), "Hawks")});
        StandInForm::registerAs(*h.ctx, {WindowName::frmBatStats});
        h.ctx->registry.show(WindowName::frmBatStats);
        QVERIFY(h.open());
        QVERIFY(h.ctx->registry.find(WindowName::frmBatStats));
        // QTRY_VERIFY polls for up to 2000 ms. The other form must be gone by then, while the
        // Lineup Manager stays.
        QTRY_VERIFY_WITH_TIMEOUT(!h.ctx->registry.find(WindowName::frmBatStats), 2000);
        QVERIFY(h.ctx->registry.find(WindowName::frmLineup));
    }

    void helpOpensTheScreensPage() {
        Harness h(program(), threePlayers(), {game(7, QDate(2026, 1, 10), "Hawks")});
        QVERIFY(h.open());
        h.choose(0);
        h.click("Command1");
        QVERIFY(findHelpWindow());
        // The help button opens the help window and sets the help context to the Lineup Manager's
        // page.
        QCOMPARE(h.ctx->state.helpContext, qint16(HelpContext::LineupManager));
        findHelpWindow()->close();
    }

    // Copying game 7's lineup onto game 12: the panel, the pick, the question, the bytes.
    void copyingALineupFromAnotherGame() {
        Harness h(program(), threePlayers(),
                  {game(7, QDate(2026, 1, 10), "Hawks", true), game(12, QDate(2026, 1, 17), "Lynx"),
                   game(13, QDate(2026, 1, 24), "Wolves")});
        TeamFixture::writeFile(h.lineupPath(7),
                               TeamFixture::bytesOf(sixLines(7, {{{1, "Ce"}, {3, "Go"}}}, {3, 1, 2})));
        const QByteArray source = h.lineup(7);
        QVERIFY(h.open());
        auto* sources = h.w<QComboBox>(QStringLiteral("Combo2"));
        // While the copy panel is open, these four widgets show and the three buttons are hidden;
        // panelOpen and panelClosed check both sides.
        const QStringList panel = {"Combo2", "Label4", "Ldate", "Cgamcopy"};
        const QStringList buttons = {"cmdcopy", "cmdPrint", "Command1"};
        const auto panelOpen = [&] {
            for (const QString& name : panel)
                if (h.w(name)->isHidden()) return false;
            for (const QString& name : buttons)
                if (!h.w(name)->isHidden()) return false;
            return true;
        };
        const auto panelClosed = [&] {
            for (const QString& name : panel)
                if (!h.w(name)->isHidden()) return false;
            for (const QString& name : buttons)
                if (h.w(name)->isHidden()) return false;
            return true;
        };
        const auto pick = [&](int item) {
            sources->showPopup();
            QAbstractItemView* view = sources->view();
            QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                              view->visualRect(view->model()->index(item, 0)).center());
        };
        const auto shortDate = [](int day) {
            return QLocale::system().toString(QDate(2026, 1, day), QLocale::ShortFormat);
        };
        // The question names the picked source, then the game chosen in the selector, as the
        // copy's target.
        const auto question = [&](int answer) {
            return box("Are you sure you want to copy all the game data from " + sources->currentText() +
                           " to " + h.combo()->currentText() + "?",
                       Prompter::OkCancel | Prompter::Question, QStringLiteral("Puckbook...Copy a Game"),
                       answer);
        };

        h.choose(1);
        h.dragPlayer(2, 1); // an edit of game 12, not saved
        QVERIFY(panelClosed());
        h.click("cmdcopy");
        QVERIFY(panelOpen());
        // Only game 7 has a file, so the source list holds that one game with its date after four
        // blanks.
        QCOMPARE(sources->count(), 1);
        QCOMPARE(sources->itemText(0), "Hawks at Eagles    " + shortDate(10));

        // Nothing picked: the click closes the panel, and that is all.
        h.click("Cgamcopy");
        QVERIFY(panelClosed());
        QVERIFY2(h.clean(), qPrintable(h.prompter.report()));

        // Cancel keeps the edits, unsaved; the pick survives the closed panel.
        h.click("cmdcopy");
        pick(0);
        QCOMPARE(h.label("Ldate")->text(), QStringLiteral("Jan. 10, 2026"));
        // Cancel closes the panel and keeps the unsaved edit of game 12. The pick and its date are
        // still there when the panel is opened again.
        h.prompter.expect(question(Prompter::Cancel));
        h.click("Cgamcopy");
        QVERIFY(panelClosed());
        QCOMPARE(h.ctx->state.changesMade, true);
        QVERIFY(!QFile::exists(h.lineupPath(12)));
        QCOMPARE(h.board(), "Center|" + Bob + "|Left Wing|Right Defence|Left Defence|Goalie");
        h.click("cmdcopy");
        QCOMPARE(sources->currentText(), "Hawks at Eagles    " + shortDate(10));
        QCOMPARE(h.label("Ldate")->text(), QStringLiteral("Jan. 10, 2026"));

        // OK: no save question, game 7's bytes in " 12.dah", the board shows them.
        h.prompter.expect(question(Prompter::Ok));
        h.click("Cgamcopy");
        QVERIFY2(h.clean(), qPrintable(h.prompter.report()));
        QCOMPARE(h.lineup(12), source);
        QCOMPARE(h.lineup(7), source);
        QCOMPARE(h.ctx->state.changesMade, false);
        QCOMPARE(h.ctx->state.selectedGame, qint16(12));
        QCOMPARE(h.board(), Ann + "|Right Wing|Left Wing|Right Defence|Left Defence|Cy  Nash");
        QCOMPARE(h.column(1), QStringLiteral("Ce,,Go"));
        // No "Temp.fil" is left in the team folder after the copy.
        QVERIFY(!QFile::exists(h.folder + "Temp.fil"));
        // The list refilled without dates, nothing picked.
        QCOMPARE(sources->count(), 2);
        QCOMPARE(sources->itemText(0), QStringLiteral("Hawks at Eagles"));
        QCOMPARE(sources->itemText(1), QStringLiteral("Eagles at Lynx"));
        QCOMPARE(sources->currentIndex(), -1);
        QCOMPARE(h.label("Ldate")->text(), QString());

        // Onto itself: unchanged.
        h.choose(0);
        h.click("cmdcopy");
        pick(0);
        h.prompter.expect(question(Prompter::Ok));
        h.click("Cgamcopy");
        QCOMPARE(h.lineup(7), source);

        // A lineup deleted since the list was filled: said so, the target kept with the
        // board's unsaved edit, the list refilled.
        QVERIFY(QFile::remove(h.lineupPath(7)));
        h.choose(1);
        h.doubleClick(0);
        h.click("cmdcopy");
        pick(0);
        h.prompter.expect(question(Prompter::Ok));
        h.prompter.expect(
            box(QStringLiteral("The game of Jan. 10, 2026, Hawks at Eagles, has no lineup any more. Nothing "
                               "was copied."),
                Prompter::OkOnly | Prompter::Exclamation, QStringLiteral("Puckbook...Copy a Game")));
        h.click("Cgamcopy");
        QVERIFY2(h.clean(), qPrintable(h.prompter.report()));
        QCOMPARE(h.lineup(12), source);
        QCOMPARE(h.board(),
                 QStringLiteral("Center|Right Wing|Left Wing|Right Defence|Left Defence|Cy  Nash"));
        QVERIFY(h.ctx->state.changesMade);
        QCOMPARE(sources->count(), 1);
        QCOMPARE(sources->itemText(0), QStringLiteral("Eagles at Lynx"));
    }

    void copyingAnEmptyLineup() {
        Harness h(program(), threePlayers(),
                  {game(7, QDate(2026, 1, 10), "Hawks", true), game(12, QDate(2026, 1, 17), "Lynx")});
        TeamFixture::writeFile(h.lineupPath(7), QByteArray());
        TeamFixture::writeFile(h.lineupPath(12),
                               TeamFixture::bytesOf(sixLines(12, {{{1, "Ce"}}}, {3, 1, 2})));
        QVERIFY(h.open());
        auto* sources = h.w<QComboBox>(QStringLiteral("Combo2"));
        // A 0-byte file is listed as a source just like a full one.
        QCOMPARE(sources->count(), 2); // a file of 0 bytes counts
        h.choose(1);
        h.click("cmdcopy");
        sources->showPopup();
        QTest::mouseClick(sources->view()->viewport(), Qt::LeftButton, {},
                          sources->view()->visualRect(sources->view()->model()->index(0, 0)).center());
        h.prompter.expect(QStringLiteral("Are you sure you want to copy"), Prompter::Ok);
        // The copy of an empty file leaves the target with no records, no file, an empty board and
        // an empty column. The list then holds only the game whose file remains.
        h.click("Cgamcopy");
        QVERIFY2(h.clean(), qPrintable(h.prompter.report()));
        // The target ends without a lineup: the reload removed the empty copy.
        QVERIFY(!QFile::exists(h.lineupPath(12)));
        QCOMPARE(h.ctx->state.lineRecordCount(), 0);
        QCOMPARE(h.board(), PositionNames.join(u'|'));
        QCOMPARE(h.column(1), QStringLiteral(",,"));
        QCOMPARE(sources->count(), 1);
        QCOMPARE(sources->itemText(0), QStringLiteral("Hawks at Eagles"));
    }

    // Print Line: edits saved first without a question, the screen's texts printed.
    void printingTheLine() {
        // Print is greyed before a game is chosen. The printed title joins the selector text, the
        // date and the time.
        Harness h(program(), threePlayers(), {game(7, QDate(2026, 1, 10), "Hawks", true)});
        QVERIFY(h.open());
        QVERIFY(!h.w("cmdPrint")->isEnabled()); // no game yet
        h.choose(0);
        const QString title = "Lineup for " + h.combo()->currentText() + " on Jan. 10, 2026 at 7:30 PM";

        // Nothing to save: nothing written.
        h.prompter.expectPrinter(true);
        h.click("cmdPrint");
        QVERIFY(!QFile::exists(h.lineupPath(7)));
        // The first two printed strings are skipped. The positions come out as Center, Left Wing,
        // Right Wing, Left Defence, Right Defence, Goalie, which is not the board's order.
        QCOMPARE(h.surface.strings().mid(2),
                 QStringList({title, "1st Line", "Center", "Left Wing", "Right Wing", "Left Defence",
                              "Right Defence", "Goalie"}));

        // Edits: saved before the dialog opens; Cancel then prints nothing and shows nothing.
        h.surface.clear();
        h.dragPlayer(1, 0);
        bool savedBeforeTheDialog = false;
        // whilePrinterShown runs while the print dialog is up. Here it records whether the file
        // already exists, which proves the edit was saved before the dialog.
        h.prompter.whilePrinterShown = [&] { savedBeforeTheDialog = QFile::exists(h.lineupPath(7)); };
        h.prompter.expectPrinter(false);
        h.click("cmdPrint");
        QVERIFY(savedBeforeTheDialog);
        QCOMPARE(h.lineup(7).size(), 6 * 3447);
        QCOMPARE(h.ctx->state.changesMade, false);
        // Cancelling the dialog prints no text and no page, and no override cursor is left set.
        QVERIFY(h.surface.texts.isEmpty());
        QCOMPARE(h.surface.pageCount(), 0);
        QVERIFY(!QGuiApplication::overrideCursor());
        h.prompter.whilePrinterShown = nullptr;

        // A save that fails says so; the board still prints as it stands, and stays unsaved.
        h.surface.clear();
        h.dragPlayer(3, 5);
        const QByteArray before = h.lineup(7);
        const QString away = h.folder.chopped(1) + QStringLiteral("-away");
        // The folder is moved away so the save before printing fails. The failed-save box comes
        // first, then the dialog.
        QVERIFY(QDir().rename(h.folder, away));
        h.prompter.expect(failedSave());
        h.prompter.expectPrinter(true);
        h.click("cmdPrint");
        QVERIFY(QDir().rename(away, h.folder));
        QCOMPARE(h.ctx->state.changesMade, true);
        QCOMPARE(h.lineup(7), before);
        // The failed save leaves the file as it was and changesMade true, yet the board is printed
        // as it stands.
        QCOMPARE(h.surface.strings().mid(2),
                 QStringList({title, "1st Line", "7   Ann  Lee", "Left Wing", "Right Wing", "Left Defence",
                              "Right Defence", "Cy  Nash"}));
        QVERIFY2(h.clean(), qPrintable(h.prompter.report()));
    }
};

// QTEST_MAIN builds the application object and runs every private slot of TestFrmLineup in order.
// Each _data slot feeds the rows of the test of the same name.
QTEST_MAIN(TestFrmLineup)
#include "tst_frmlineup.moc"
