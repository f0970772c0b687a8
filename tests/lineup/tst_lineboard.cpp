// The board's rules: showing a stored line on today's bench, the per-line grid, dropping
// and taking off players, and storing the board in the game's records.
#include "LineupPlayers.h"
#include "TeamFixture.h"
#include "lineup/LineBoard.h"
#include "lineup/LineupEdit.h"
#include "lineup/LineupFile.h"

#include <QTemporaryDir>
#include <QTest>

namespace {

using namespace LineupPlayers;

// A stored line: (slot, player number, mark).
struct Slot {
    // Index into the record's PlayerIds and BenchPos arrays; the tests show bench rows going into
    // slots 1 to 30 and leaving slot 0 to the board.
    int slot;
    qint16 playerId;
    const char* mark;
};
// Sets only the listed slots and the line number, so every other slot keeps what a default
// LineRecord holds.
LineRecord storedLine(int line, std::initializer_list<Slot> entries) {
    LineRecord r;
    r.LineNumber = qint16(line);
    for (const Slot& s : entries) {
        r.PlayerIds[s.slot] = s.playerId;
        r.BenchPos[s.slot].set(QString::fromLatin1(s.mark));
    }
    return r;
}

// Joins the positions with '|' so one string compares the whole board; an empty position shows its
// own name, for example "Center" or "Goalie".
QString positions(const LineBoard& b) {
    QStringList out;
    for (int p = 0; p < Lineup::PositionCount; ++p)
        out.append(b.position(p));
    return out.join(u'|');
}

// One field per bench row, so three rows with no marks give ",,".
QString marks(const LineBoard& b) {
    QStringList out;
    for (const BenchRow& r : b.rows())
        out.append(r.mark);
    return out.join(u',');
}

QString column(const LineBoard& b, int line) {
    QStringList out;
    for (const BenchRow& r : b.rows())
        out.append(r.cells[line - 1]);
    return out.join(u',');
}

} // namespace

class TestLineBoard : public QObject {
    Q_OBJECT
private slots:
    // Brown (id 2) is not on the roster, so his LW mark drops out and Cole's row gets Dunn's old
    // row; the returned 0 is the index of the record shown.
    void aStoredLineFindsItsPlayersByNumber() {
        // Adams, Brown, Cole, Dunn saved the line with Dunn in goal (slot 4); Brown left.
        // Dunn still stands in goal although he is now the third row, and Save Line keeps
        // the stored slot above the bench as it was.
        const LineRecord saved = storedLine(1, {{1, 1, "Ce"}, {2, 2, "LW"}, {3, 3, ""}, {4, 4, "Go"}});
        LineBoard board;
        board.setRoster({numbered("1", "Al", "Adams", 1), numbered("3", "Cal", "Cole", 3),
                         numbered("4", "Dee", "Dunn", 4)});
        QCOMPARE(board.showLine({saved}, 1, false), 0);
        QCOMPARE(marks(board), QStringLiteral("Ce,,Go"));
        QCOMPARE(positions(board),
                 QStringLiteral("1   Al  Adams|Right Wing|Left Wing|Right Defence|Left Defence|"
                                "4   Dee  Dunn"));
        board.refreshGrid({saved});
        QCOMPARE(column(board, 1), QStringLiteral("Ce,,Go"));

        LineRecord again = saved;
        // Row n is stored into slot n, so Dunn, on row 3, lands in slot 3; slot 4 lies past the
        // three rows and is not written.
        board.storeInto(again, false);
        QCOMPARE(again.PlayerIds[3], qint16(4));
        QCOMPARE(again.BenchPos[3].text(), QStringLiteral("Go"));
        QCOMPARE(again.PlayerIds[4], qint16(4)); // above the bench: as read
        QCOMPARE(again.BenchPos[4].text(), QStringLiteral("Go"));
        // Dunn taken out of goal: his first slot says so, the stale one no longer counts.
        QVERIFY(board.takeOff(5, 1));
        board.storeInto(again, false);
        board.showLine({again}, 1, false);
        QCOMPARE(marks(board), QStringLiteral("Ce,,"));
        board.refreshGrid({again});
        QCOMPARE(column(board, 1), QStringLiteral("Ce,,"));
    }

    void aJoinedPlayerHasNoPositionsAndTheOthersKeepTheirs() {
        const LineRecord saved = storedLine(1, {{1, 3, "Ce"}, {2, 1, "RD"}, {3, 2, "Go"}});
        QList<PlayerRecord> roster = threePlayers();
        // Ames carries id 4, which no slot names, so his row has no mark and each stored player is
        // found by id on his shifted row.
        roster.prepend(numbered("30", "Abe", "Ames", 4)); // sorts first, the rows move down
        LineBoard board;
        board.setRoster(roster);
        board.showLine({saved}, 1, false);
        QCOMPARE(marks(board), QStringLiteral(",Ce,RD,Go"));
        QCOMPARE(positions(board),
                 QStringLiteral("7   Ann  Lee|Right Wing|Left Wing|12  Bob  Moss|Left Defence|"
                                "Cy  Nash"));
    }

    void theFirstSlotOfAPlayerCounts() {
        // Two slots carry Ann (#3): the first one is hers, on the board and in the grid.
        const LineRecord saved = storedLine(1, {{1, 3, "LW"}, {2, 1, "Ce"}, {3, 3, "RW"}});
        LineBoard board;
        board.setRoster(threePlayers());
        board.showLine({saved}, 1, false);
        QCOMPARE(marks(board), QStringLiteral("LW,Ce,"));
        board.refreshGrid({saved});
        QCOMPARE(column(board, 1), QStringLiteral("LW,Ce,"));
    }

    void showingALineFromTheRecordsCarryingIt() {
        LineBoard board;
        board.setRoster(threePlayers());
        const QList<LineRecord> records = {storedLine(2, {{1, 3, "Ce"}}), storedLine(1, {{2, 1, "Go"}}),
                                           storedLine(2, {{2, 1, "RW"}})};
        // Every record of line 2 in turn; the last one shown is the line's record.
        QCOMPARE(board.showLine(records, 2, false), 2);
        QCOMPARE(marks(board), QStringLiteral("Ce,RW,"));
        // Passing true stops at the first matching record, index 0, so Bob's RW is not applied.
        QCOMPARE(board.showLine(records, 2, true), 0);
        QCOMPARE(marks(board), QStringLiteral("Ce,,"));
        // No record of line 4: an empty board.
        QCOMPARE(board.showLine(records, 4, false), -1);
        QCOMPARE(positions(board),
                 QStringLiteral("Center|Right Wing|Left Wing|Right Defence|Left Defence|Goalie"));
        QCOMPARE(marks(board), QStringLiteral(",,"));
        // The grid takes records by their place in the file, six at most.
        board.refreshGrid(records);
        // Column n reads records[n-1] whatever its LineNumber, so column 2 shows the line-1
        // record's Go.
        QCOMPARE(column(board, 1), QStringLiteral("Ce,,"));
        QCOMPARE(column(board, 2), QStringLiteral(",Go,"));
        QCOMPARE(column(board, 3), QStringLiteral(",RW,"));
        QCOMPARE(column(board, 4), QStringLiteral(",,"));
    }

    void orderSlotsAndBoldEntries() {
        // Order slots keep only texts that match a roster row, each once, packed from the first
        // row down: Bob's text moves to rows[0] although Bob is row 1.
        LineRecord r = storedLine(1, {});
        r.OrderText[1].set(QStringLiteral("12  Bob  Moss"));
        r.OrderText[2].set(QStringLiteral("Nobody Here"));
        r.OrderText[3].set(QStringLiteral("12  Bob  Moss")); // a repeat: dropped
        LineBoard board;
        board.setRoster(threePlayers());
        board.showLine({r}, 1, false);
        QCOMPARE(board.rows()[0].order, QStringLiteral("12  Bob  Moss"));
        QCOMPARE(board.rows()[1].order, QString());
        QCOMPARE(board.rows()[2].order, QString());
        QVERIFY(board.rows()[0].bold);
        QVERIFY(!board.rows()[1].bold); // named by an order slot
        QVERIFY(board.rows()[2].bold);
        LineRecord saved;
        board.storeInto(saved, false);
        QCOMPARE(saved.OrderText[1].text(), QStringLiteral("12  Bob  Moss"));
        // Unused order slots are written as 25 blanks, the fixed field width.
        QCOMPARE(saved.OrderText[3].raw(), QString(25, u' '));
    }

    // Ann on Center and Bob in goal on line 1; then one drop or double-click.
    void editing_data() {
        // "drop" places the text on the position; "off" is the double-click that clears it.
        QTest::addColumn<QString>("action"); // "drop" or "off"
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("changed");
        QTest::addColumn<QString>("positions");
        QTest::addColumn<QString>("marks");
        const QString start =
            QStringLiteral("7   Ann  Lee|Right Wing|Left Wing|Right Defence|Left Defence|12  Bob  Moss");
        // A dropped bench row shows its full text, leading blanks included, and gets the mark of
        // its new position.
        QTest::newRow("onto an empty position")
            << "drop" << 2 << Cy << true
            << "7   Ann  Lee|Right Wing|  Cy  Nash|Right Defence|Left Defence|12  Bob  Moss"
            << "Ce,Go,LW";
        QTest::newRow("where he stands already") << "drop" << 0 << Ann << false << start << "Ce,Go,";
        QTest::newRow("moves to another position")
            << "drop" << 3 << Ann << true
            << "Center|Right Wing|Left Wing|7   Ann  Lee|Left Defence|12  Bob  Moss"
            << "RD,Go,";
        // Cy takes the goalie spot and Bob, pushed out, loses his Go mark.
        QTest::newRow("displaces the one standing there")
            << "drop" << 5 << Cy << true
            << "7   Ann  Lee|Right Wing|Left Wing|Right Defence|Left Defence|  Cy  Nash"
            << "Ce,,Go";
        // Bob leaves goal for Center, so Ann loses her mark and the goalie position falls back to
        // its name.
        QTest::newRow("one player swaps into the other's place")
            << "drop" << 0 << Bob << true
            << "12  Bob  Moss|Right Wing|Left Wing|Right Defence|Left Defence|Goalie"
            << ",Ce,";
        QTest::newRow("a heading is no player") << "drop" << 1 << "Lines" << false << start << "Ce,Go,";
        QTest::newRow("nor a date caption") << "drop" << 1 << "Date:" << false << start << "Ce,Go,";
        // The text matches Cy's row once blanks are ignored, and the position shows the text as
        // dropped, not the row's padded text.
        QTest::newRow("text matched without its blanks")
            << "drop" << 4 << "Cy  Nash" << true
            << "7   Ann  Lee|Right Wing|Left Wing|Right Defence|Cy  Nash|12  Bob  Moss"
            << "Ce,Go,LD";
        QTest::newRow("taken off") << "off" << 5 << "" << true
                                   << "7   Ann  Lee|Right Wing|Left Wing|Right Defence|Left Defence|Goalie"
                                   << "Ce,,";
        QTest::newRow("off an empty position") << "off" << 1 << "" << false << start << "Ce,Go,";
    }
    void editing() {
        QFETCH(QString, action);
        QFETCH(int, position);
        QFETCH(QString, text);
        QFETCH(bool, changed);
        QFETCH(QString, positions);
        QFETCH(QString, marks);
        LineBoard board;
        board.setRoster(threePlayers());
        // Both set-up drops must succeed, or every row below starts from the wrong board.
        QVERIFY(board.drop(0, Ann, 1));
        QVERIFY(board.drop(5, Bob, 1));
        QCOMPARE(action == "drop" ? board.drop(position, text, 1) : board.takeOff(position, 1), changed);
        QCOMPARE(::positions(board), positions);
        QCOMPARE(::marks(board), marks);
        // The line's grid column follows the marks; the other lines are left alone.
        QCOMPARE(column(board, 1), marks);
        QCOMPARE(column(board, 2), QStringLiteral(",,"));
    }

    void editingAnotherLineLeavesLineOneAlone() {
        LineBoard board;
        board.setRoster(threePlayers());
        // Loads column 1 with Ann's Ce so the test can show that a line-2 drop leaves it as it
        // was.
        board.refreshGrid({storedLine(1, {{1, 3, "Ce"}}), storedLine(2, {})});
        QVERIFY(board.drop(5, Ann, 2));
        QCOMPARE(column(board, 1), QStringLiteral("Ce,,"));
        QCOMPARE(column(board, 2), QStringLiteral("Go,,"));
    }

    void sameBenchTextActsOnTheFirstRow() {
        LineBoard board;
        // Two rows with identical bench text: drop and takeOff both act on the first.
        board.setRoster({numbered("5", "Jo", "Ray", 1), numbered("5", "Jo", "Ray", 2)});
        QVERIFY(board.drop(0, QStringLiteral("5   Jo  Ray"), 1));
        QCOMPARE(marks(board), QStringLiteral("Ce,"));
        QVERIFY(board.takeOff(0, 1));
        QCOMPARE(marks(board), QStringLiteral(","));
    }

    void theBenchHoldsThirtyRows() {
        QList<PlayerRecord> roster;
        // 32 players are offered, but only the first 30 become rows.
        for (int i = 1; i <= 32; ++i)
            roster.append(numbered(QString::number(i), QStringLiteral("P"), QString::number(i), qint16(i)));
        LineBoard board;
        board.setRoster(roster);
        QCOMPARE(board.rowCount(), 30);
        QCOMPARE(board.rows().last().playerId, qint16(30));
        LineRecord r;
        board.storeInto(r, false);
        // Row 30 goes into slot 30, the last bench slot.
        QCOMPARE(r.PlayerIds[30], qint16(30));
    }

    void storingTheBoard() {
        LineBoard board;
        board.setRoster(threePlayers());
        QVERIFY(board.drop(0, Ann, 1));
        QVERIFY(board.drop(5, Cy, 1));
        LineRecord r;
        // The board has three rows, so slot 20 is past them and storeInto leaves it alone.
        r.PlayerIds[20] = 77; // above the bench: kept
        r.BenchPos[20].set(QStringLiteral("RW"));
        // With true, only the goalie's mark is stored: Ann at Center gets a blank mark while Cy
        // gets Go.
        board.storeInto(r, true); // the goalie alone
        QCOMPARE(r.PositionText[0].raw(), Ann.leftJustified(25));
        // Cy's bench row is "  Cy  Nash"; the stored position text loses the leading blanks and is
        // padded to 25.
        QCOMPARE(r.PositionText[5].raw(), QStringLiteral("Cy  Nash").leftJustified(25)); // trimmed
        QCOMPARE(r.BenchText[0].raw(), QString(25, u' '));
        QCOMPARE(r.BenchText[3].raw(), QStringLiteral("Cy  Nash").leftJustified(25));
        QCOMPARE(r.BenchPos[1].raw(), QString(25, u' '));
        QCOMPARE(r.BenchPos[3].text(), QStringLiteral("Go"));
        QCOMPARE(r.PlayerIds[0], qint16(0));
        QCOMPARE(r.PlayerIds[1], qint16(3));
        QCOMPARE(r.PlayerIds[20], qint16(77));
        QCOMPARE(r.BenchPos[20].text(), QStringLiteral("RW"));
        // Slot 4 is past the three rows, so its text keeps the NULs of a default record.
        QCOMPARE(r.BenchText[4].raw(), QString(25, QChar(0))); // never written
        // With false, the other marks are stored as well.
        board.storeInto(r, false);
        QCOMPARE(r.BenchPos[1].text(), QStringLiteral("Ce"));
    }

    void savingALine() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral(" 7.dah"));
        LineBoard board;
        board.setRoster(threePlayers());
        QVERIFY(board.drop(0, Ann, 1));
        QVERIFY(board.drop(5, Cy, 1));

        // The first save creates the six lines.
        QList<LineRecord> records;
        LineupEdit::SaveResult saved = LineupEdit::saveLine(records, board, 1, 7, path);
        QVERIFY(saved.ok());
        QVERIFY(saved.created);
        QCOMPARE(records.size(), 6);
        for (int n = 1; n <= 6; ++n) {
            QCOMPARE(records[n - 1].LineNumber, qint16(n));
            QCOMPARE(records[n - 1].GameId, qint16(7));
            QCOMPARE(records[n - 1].BenchPos[1].text(), n == 1 ? QStringLiteral("Ce") : QString());
            QCOMPARE(records[n - 1].BenchPos[3].text(), QStringLiteral("Go"));
        }
        QCOMPARE(TeamFixture::readFile(path), TeamFixture::bytesOf(records));

        // Later saves go into the last record of the line.
        records.append(records[4]); // a second record of line 5
        QVERIFY(LineupFile::write(path, records).ok());
        // Position 3 is Right Defence, so Bob, on row 2, is marked RD.
        QVERIFY(board.drop(3, Bob, 5));
        saved = LineupEdit::saveLine(records, board, 5, 7, path);
        QVERIFY(saved.ok());
        QCOMPARE(saved.recordIndex, 6);
        QCOMPARE(records[6].BenchPos[2].text(), QStringLiteral("RD"));
        QCOMPARE(records[4].BenchPos[2].text(), QString());
        QCOMPARE(TeamFixture::readFile(path), TeamFixture::bytesOf(records));

        // A line no record carries gets a record of its own, written after the others.
        records = {records[0], records[1]};
        // The ten trailing bytes must be gone afterward: the file is rewritten from the table
        // alone.
        TeamFixture::writeFile(path, TeamFixture::bytesOf(records) + QByteArray(10, 'x'));
        saved = LineupEdit::saveLine(records, board, 5, 7, path);
        QVERIFY(saved.ok());
        QCOMPARE(saved.recordIndex, 2);
        QCOMPARE(records.size(), 3);
        QCOMPARE(records[2].LineNumber, qint16(5));
        QCOMPARE(records[2].GameId, qint16(7));
        QCOMPARE(records[1].BenchPos[2].text(), QString()); // line 2 untouched
        QCOMPARE(TeamFixture::readFile(path), TeamFixture::bytesOf(records));

        // A failed write leaves the table as the file is.
        const QList<LineRecord> before = records;
        QVERIFY(board.drop(1, Cy, 5));
        // The folder "gone" does not exist, so the write fails.
        saved = LineupEdit::saveLine(records, board, 5, 7, dir.filePath(QStringLiteral("gone/ 7.dah")));
        QVERIFY(!saved.ok());
        QCOMPARE(records, before);
        QList<LineRecord> none;
        // A failed first save must not leave the six new lines in the table.
        saved = LineupEdit::saveLine(none, board, 1, 7, dir.filePath(QStringLiteral("gone/ 7.dah")));
        QVERIFY(!saved.ok());
        QVERIFY(none.isEmpty());
    }
};

// Runs the tests without a GUI application, since the board is used here without widgets.
QTEST_GUILESS_MAIN(TestLineBoard)
#include "tst_lineboard.moc"
