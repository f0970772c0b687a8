/*
 * Tests that edits to team information and to players change the in-memory TeamState and the
 * team's files together, or change neither. Each test builds a LoadedTeam, which is a fixture
 * folder read through TeamLoader as at start-up. It then calls TeamInfoEdit or PlayerEdit and
 * compares the state and the file bytes with records encoded by hand. Failed writes are forced by
 * putting a folder where a file should be, or by a file-size limit. The player-number tests replay
 * scripted steps, including restarts that read the files again, to follow the counter kept in
 * playercnt.dah.
 */
#include "FileSizeLimit.h"
#include "TeamFixture.h"
#include "common/team/TeamLoader.h"
#include "roster/PlayerEdit.h"
#include "roster/TeamInfoEdit.h"

#include <QDir>
#include <QTest>

namespace {

// Every load gets this same clock, so nothing the loader takes from the time changes between runs.
const FixedClock kClock(QDateTime(QDate(2026, 12, 14), QTime(9, 0)));

// Boxes with only the two names filled, for tests where nothing else matters; the "remove" steps
// later search the table by this last name.
PlayerBoxes named(const QString& first, const QString& last) {
    PlayerBoxes b;
    b.first = first;
    b.last = last;
    return b;
}

// The PlayerId of each record in table order, so one comparison checks both which players remain
// and their order.
QList<qint16> ids(const QList<PlayerRecord>& players) {
    QList<qint16> out;
    for (const PlayerRecord& p : players)
        out.append(p.PlayerId);
    return out;
}

// A team folder on disk with its state loaded, as after start-up.
struct LoadedTeam {
    TeamFixture fx;
    TeamState state;
    QString folder;
    // By default the team is "Eagles" with the fixture's team information; the folder is made with
    // that record and read at once, so the state starts as the program's would after reading the
    // files.
    explicit LoadedTeam(const TeamInfoRecord& info = TeamFixture::teamInfo(QStringLiteral("Eagles"))) {
        folder = fx.makeTeam(QStringLiteral("Eagles"), &info);
        restart();
    }
    void restart() {
        // The state is emptied first so nothing from earlier edits survives and only what the
        // files hold is loaded back.
        state = TeamState{};
        state.dataFolder = folder;
        TeamLoader::readTeamFiles(state, kClock);
    }
    QByteArray file(const char* name) const { return TeamFixture::readFile(folder + QLatin1String(name)); }
    // A folder in the file's place: every write of that file fails.
    void blockFile(const char* name) {
        // The file must be removed first, because mkpath cannot make a directory where a file of
        // that name already stands.
        QFile::remove(folder + QLatin1String(name));
        QDir().mkpath(folder + QLatin1String(name));
    }
};

} // namespace

class TestRosterEdits : public QObject {
    Q_OBJECT
private slots:
    // ---- Minutes/Game

    void minutesTyped_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("check");
        using C = TeamInfoEdit::MinutesCheck;
        QTest::newRow("45") << "45" << int(C::Ok);
        QTest::newRow("1") << "1" << int(C::Ok);
        QTest::newRow("999") << "999" << int(C::Ok);
        QTest::newRow("leading zero") << "05" << int(C::Ok);
        QTest::newRow("empty") << "" << int(C::BelowOne);
        QTest::newRow("zero") << "0" << int(C::BelowOne);
        // The check goes by the leading number as written: ".5" is below one, while "1.1", "4x"
        // and "4." pass.
        QTest::newRow("fraction below one") << ".5" << int(C::BelowOne);
        QTest::newRow("negative") << "-5" << int(C::BelowOne);
        QTest::newRow("letters") << "abc" << int(C::BelowOne);
        // The leading number counts: the save rounds it.
        QTest::newRow("fraction") << "2.5" << int(C::Ok);
        QTest::newRow("fraction just above one") << "1.1" << int(C::Ok);
        QTest::newRow("trailing letters") << "4x" << int(C::Ok);
        QTest::newRow("decimal point") << "4." << int(C::Ok);
        QTest::newRow("pasted, longer") << "1000" << int(C::Ok);
        QTest::newRow("exponent that fits") << "1e4" << int(C::Ok);
        // Only what the team information cannot hold is refused.
        QTest::newRow("exponent past the field") << "1e5" << int(C::TooLarge);
        // 32767 is the largest value a qint16 holds; 32767.5 rounds half to even to 32768, which
        // it cannot hold.
        QTest::newRow("one past the field") << "32767.5" << int(C::TooLarge);
    }
    void minutesTyped() {
        QFETCH(QString, text);
        QFETCH(int, check);
        QCOMPARE(int(TeamInfoEdit::checkMinutes(text)), check);
    }

    void minutesStored_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("stored");
        QTest::newRow("45") << "45" << 45;
        // Each text refused by the check above (empty, zero, letters, past the field) stores the
        // fallback 45 instead.
        QTest::newRow("empty stores 45") << "" << 45;
        QTest::newRow("zero stores 45") << "0" << 45;
        QTest::newRow("text stores 45") << "abc" << 45;
        // Halves round to the even neighbour, so 2.5 goes down to 2 and 3.5 goes up to 4.
        QTest::newRow("halves go to even: 2.5") << "2.5" << 2;
        QTest::newRow("halves go to even: 3.5") << "3.5" << 4;
        QTest::newRow("leading number") << "12abc" << 12;
        // " 1 2" stores 12, so blanks inside the text are dropped before the number is read.
        QTest::newRow("blanks inside are skipped") << " 1 2" << 12;
        // 0.5 rounds half to even to 0, which is below one, so 45 is stored.
        QTest::newRow("at most a half rounds to 0: never stored") << "0.5" << 45;
        QTest::newRow("small exponent") << "1e2" << 100;
        QTest::newRow("past the 16-bit field") << "1e5" << 45;
        QTest::newRow("largest that fits") << "32767" << 32767;
        QTest::newRow("one past") << "32768" << 45;
    }
    void minutesStored() {
        QFETCH(QString, text);
        QFETCH(int, stored);
        QCOMPARE(int(TeamInfoEdit::storedMinutes(text)), stored);
    }

    // ---- Team information

    void teamInfoSaveKeepsWhatItDoesNotOwn() {
        TeamInfoRecord stored = TeamFixture::teamInfo(QStringLiteral("Eagles"), 0);
        // These are fields no edit box shows (reserved text, reserved bytes set to 0x7f,
        // AllowFloat); the save must write them back unchanged.
        stored.ReservedText1.set(QStringLiteral("kept one"));
        stored.ReservedText6.bytes.fill('\x7f');
        stored.AllowFloat = 1;
        TeamInfoRecord second = TeamFixture::teamInfo(QStringLiteral("second record"), 12);
        const QByteArray tail("tail");
        LoadedTeam team;
        // Two whole records plus four stray bytes. On restart the loader copies the whole file to
        // admin.dah.damaged, as checked after the save.
        TeamFixture::writeFile(team.folder + "admin.dah", encodeRecord(stored) + encodeRecord(second) + tail);
        team.restart();

        TeamInfoBoxes boxes =
            TeamInfoEdit::boxesOf(team.state.teamInfoRecords[0], false, QStringLiteral("45"));
        QCOMPARE(boxes.minutes, QStringLiteral("45"));
        QVERIFY(boxes.allowFloat);
        // These values need trimming or cutting: blanks around the name, 60 characters for a
        // 50-character coach field, and 16 for a 14-character phone.
        boxes.teamName = QStringLiteral("  Eagles East  ");
        boxes.headCoach = QString(60, u'c');
        boxes.headPhone = QStringLiteral("555-0100-0000-99");
        QVERIFY(TeamInfoEdit::save(team.state, boxes).ok());

        // The expected record is the stored one with only the box-owned fields replaced; boxes
        // never filled here are saved as empty text.
        TeamInfoRecord expected = stored;
        expected.GameMinutes = 45;
        expected.TeamName.set(QStringLiteral("Eagles East"));
        expected.HeadCoach.set(QString(50, u'c'));
        expected.HeadCoachPhone.set(QStringLiteral("555-0100-0000-")); // cut at 14
        for (auto* f : {&expected.League, &expected.HomeTown, &expected.HomeIce, &expected.AssistantCoach1,
                        &expected.AssistantCoach2, &expected.HeadCoachEmail, &expected.AssistantCoach1Email,
                        &expected.AssistantCoach2Email})
            f->set(QString());
        for (auto* f : {&expected.AssistantCoach1Phone, &expected.AssistantCoach2Phone})
            f->set(QString());
        // Record 2 stays; the torn tail went to admin.dah.damaged when the team was
        // loaded, so the save leaves it out.
        QCOMPARE(team.file("admin.dah"), encodeRecord(expected) + encodeRecord(second));
        QCOMPARE(team.file("admin.dah.damaged"), encodeRecord(stored) + encodeRecord(second) + tail);
        QCOMPARE(team.state.teamInfoRecords[0], expected);
        QCOMPARE(team.state.minutesPerGame, qint16(45));
        // differs is false after the save, because the boxes now match the stored record once
        // trimming and cutting are applied.
        QVERIFY(!TeamInfoEdit::differs(team.state.teamInfoRecords[0], boxes));
    }

    void teamInfoFailedWriteChangesNothing() {
        LoadedTeam team(TeamFixture::teamInfo(QStringLiteral("Eagles"), 30));
        // The state holds 30, so the check below shows a failed save does not move it to the 60
        // typed in the boxes.
        team.state.minutesPerGame = 30;
        const TeamInfoRecord before = team.state.teamInfoRecords[0];
        team.blockFile("admin.dah");
        TeamInfoBoxes boxes = TeamInfoEdit::boxesOf(before, false, QString());
        boxes.teamName = QStringLiteral("Hawks");
        boxes.minutes = QStringLiteral("60");
        const FileResult result = TeamInfoEdit::save(team.state, boxes);
        QVERIFY(!result.ok());
        // The error names the file whose write failed.
        QVERIFY(result.error.contains(QStringLiteral("admin.dah")));
        QCOMPARE(team.state.teamInfoRecords[0], before);
        QCOMPARE(team.state.minutesPerGame, qint16(30));
    }

    // ---- Players

    void playerBoxesToRecord() {
        PlayerRecord p = TeamFixture::player(QStringLiteral("Old"), QStringLiteral("Name"), 7);
        p.ReservedText1.set(QStringLiteral("reserved"));
        p.ReservedInt4 = 99;
        p.ReservedLongs.bytes.fill('\x01');
        p.HelmetIssued = 1; // not -1: shown unticked
        PlayerBoxes b = PlayerEdit::boxesOf(p);
        QVERIFY(!b.helmetIssued);
        b.first = QStringLiteral("  Ann ");
        // A last name of blanks only; it is stored as 25 blanks, which sort before any letter.
        b.last = QStringLiteral("   ");
        // Five characters into the four-character sweater field, so only "1234" is kept.
        b.sweater = QStringLiteral("12345");
        b.zip = QStringLiteral("  K1A 0B1");
        b.birth = QStringLiteral("March 05, 2012");
        b.age = QStringLiteral("14");
        // A bare "\n" and a trailing blank: the record gets "\r\n" and loses the trailing blank,
        // and boxesOf turns it back into "\n".
        b.notes = QStringLiteral("line one\nline two ");
        b.padsIssued = true;
        PlayerEdit::applyBoxes(p, b);

        // raw() shows the fixed-width field with its padding: "Ann", trimmed of its leading
        // blanks, filled out to 25 characters.
        QCOMPARE(p.FirstName.raw(), QStringLiteral("Ann").leftJustified(25));
        QCOMPARE(p.LastName.raw(), QString(25, u' ')); // blanks: a name that sorts first
        QCOMPARE(p.SweaterNumber.raw(), QStringLiteral("1234"));
        QCOMPARE(p.PostalCode.text(), QStringLiteral("K1A 0B1"));
        QCOMPARE(p.Notes.text(), QStringLiteral("line one\r\nline two"));
        QCOMPARE(p.PadsIssued, qint16(-1));
        QCOMPARE(p.HelmetIssued, qint16(0));
        // applyBoxes writes only what the boxes show; the id and every reserved field keep their
        // values.
        QCOMPARE(p.PlayerId, qint16(7));
        QCOMPARE(p.ReservedText1.text(), QStringLiteral("reserved"));
        QCOMPARE(p.ReservedInt4, qint16(99));
        QCOMPARE(p.ReservedLongs.bytes[23], '\x01');
        QCOMPARE(PlayerEdit::boxesOf(p).notes, QStringLiteral("line one\nline two"));
        // The list line is the sweater number, the first name and the last name, each followed by
        // two blanks; the blank last name leaves only the trailing blanks.
        QCOMPARE(PlayerEdit::listLine(p), QStringLiteral("1234  Ann  "));
        // hasBothNames accepts b although its last name is only blanks; an empty last name fails
        // it.
        QVERIFY(PlayerEdit::hasBothNames(b));
        QVERIFY(!PlayerEdit::hasBothNames(named(QStringLiteral("Ann"), QString())));
    }

    // Each step: "add Last", "remove Last", "restart" (the team read again from its files)
    // or "lose counter" (playercnt.dah deleted, then restart).
    void playerNumbers_data() {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QList<qint16>>("added");
        // The LastPlayerId expected in playercnt.dah after the last step.
        QTest::addColumn<int>("counter");
        QTest::newRow("first players")
            << QStringList{"add Cole", "add Abel", "add Birk"} << QList<qint16>{1, 2, 3} << 3;
        // Abel held 2, the highest id, yet after his removal Dunn gets 3, because the counter does
        // not go back.
        QTest::newRow("removed highest not reused")
            << QStringList{"add Cole", "add Abel", "remove Abel", "add Dunn"} << QList<qint16>{1, 2, 3} << 3;
        QTest::newRow("across a restart")
            << QStringList{"add Cole", "add Abel", "remove Abel", "restart", "add Dunn"}
            << QList<qint16>{1, 2, 3} << 3;
        // With playercnt.dah gone, Abel 2 and Birk 3 remain after Cole is removed, so the highest
        // id on the roster gives Dunn 4.
        QTest::newRow("counter lost: the roster's highest counts")
            << QStringList{"add Cole", "add Abel", "add Birk", "remove Cole", "lose counter", "add Dunn"}
            << QList<qint16>{1, 2, 3, 4} << 4;
        // No players are left, but the counter file still holds 2 after the restart, so Dunn gets
        // 3.
        QTest::newRow("everyone removed, then restart")
            << QStringList{"add Cole", "add Abel", "remove Abel", "remove Cole", "restart", "add Dunn"}
            << QList<qint16>{1, 2, 3} << 3;
    }
    void playerNumbers() {
        QFETCH(QStringList, steps);
        QFETCH(QList<qint16>, added);
        QFETCH(int, counter);
        LoadedTeam team;
        QList<qint16> handedOut;
        for (const QString& step : steps) {
            // For add and remove steps, the word after the first blank is the player's last name.
            const QString name = step.section(u' ', 1);
            if (step.startsWith(QLatin1String("add"))) {
                const auto saved = PlayerEdit::saveNew(team.state, named(QStringLiteral("A"), name));
                QVERIFY(saved.ok());
                handedOut.append(saved.playerId);
            } else if (step.startsWith(QLatin1String("remove"))) {
                // Takes the last record with that last name; if none is found, the index stays -1
                // and the test fails.
                int index = -1;
                for (int k = 0; k < team.state.playerCount(); ++k)
                    if (team.state.playerRecords[k].LastName.text() == name) index = k;
                QVERIFY(index >= 0);
                QVERIFY(PlayerEdit::remove(team.state, index).ok());
            } else if (step == QLatin1String("restart")) {
                team.restart();
            } else if (step == QLatin1String("lose counter")) {
                QFile::remove(team.folder + "playercnt.dah");
                team.restart();
            }
            // The files always hold the table.
            QCOMPARE(team.file("teammem.dah"), TeamFixture::bytesOf(team.state.playerRecords));
        }
        QCOMPARE(handedOut, added);
        PlayerCounterRecord expectedCounter;
        expectedCounter.LastPlayerId = qint16(counter);
        // Compared as bytes, so apart from LastPlayerId the counter record must match a
        // default-constructed one.
        QCOMPARE(team.file("playercnt.dah"), encodeRecord(expectedCounter));
    }

    void counterKeepsItsReservedValue() {
        LoadedTeam team;
        PlayerCounterRecord c;
        c.LastPlayerId = 5;
        // The edits do not own Reserved: the next save writes 6 and must keep -1234 beside it.
        c.Reserved = -1234;
        TeamFixture::writeFile(team.folder + "playercnt.dah", encodeRecord(c));
        team.restart();
        QCOMPARE(PlayerEdit::saveNew(team.state, named(QStringLiteral("A"), QStringLiteral("B"))).playerId,
                 qint16(6));
        c.LastPlayerId = 6;
        QCOMPARE(team.file("playercnt.dah"), encodeRecord(c));
    }

    void removeMovesLastIntoGapAndSorts() {
        LoadedTeam team;
        QList<PlayerRecord> five;
        // Ids 1 to 5 follow this order, so Aaron, last in the file, holds 5.
        for (const char* last : {"Abel", "Birk", "Cole", "Dunn", "Aaron"})
            five.append(
                TeamFixture::player(QStringLiteral("X"), QString::fromLatin1(last), qint16(five.size() + 1)));
        five[1].ReservedText2.set(QStringLiteral("kept"));
        TeamFixture::writeFile(team.folder + "teammem.dah", TeamFixture::bytesOf(five) + QByteArray("torn"));
        team.restart();
        // Removing Cole (index 2) moves Aaron into the gap, giving Abel, Birk, Aaron, Dunn.
        // Sorting by last name then gives Aaron, Abel, Birk, Dunn, whose ids are 5, 1, 2, 4.
        QVERIFY(PlayerEdit::remove(team.state, 2).ok()); // Cole
        QCOMPARE(ids(team.state.playerRecords), (QList<qint16>{5, 1, 2, 4}));
        // The rewritten file holds just these four records: the torn bytes are gone and Birk's
        // reserved text is still there.
        QCOMPARE(team.file("teammem.dah"),
                 TeamFixture::bytesOf(QList<PlayerRecord>{five[4], five[0], five[1], five[3]}));

        // Outside the roster: nothing happens.
        const QByteArray before = team.file("teammem.dah");
        // Index -1, index 4 (one past the last) and an edit at -1 all report success yet change
        // neither the table nor the file.
        QVERIFY(PlayerEdit::remove(team.state, -1).ok());
        QVERIFY(PlayerEdit::remove(team.state, 4).ok());
        QVERIFY(PlayerEdit::saveEdited(team.state, -1, named("Z", "Z")).ok());
        QCOMPARE(team.state.playerCount(), 4);
        QCOMPARE(team.file("teammem.dah"), before);
    }

    // A box holding letters the team files cannot hold: the save is refused before any
    // file, counter or table changes, and the letters are named.
    void unstorableTextIsRefused_data() {
        QTest::addColumn<QString>("operation");
        QTest::newRow("new player") << "new";
        QTest::newRow("edited player") << "edit";
        QTest::newRow("team information") << "team";
    }
    void unstorableTextIsRefused() {
        QFETCH(QString, operation);
        LoadedTeam team;
        // One saved player, so an edit at index 0 has a record to change.
        QVERIFY(PlayerEdit::saveNew(team.state, named("A", "Cole")).ok());
        const TeamState before = team.state;
        const QStringList files = {"admin.dah", "teammem.dah", "playercnt.dah"};
        QList<QByteArray> bytes;
        for (const QString& f : files)
            bytes.append(team.file(qPrintable(f)));

        FileResult result;
        // The first name and the notes hold Ł, ó and ź; the error is expected to contain "Ł ź",
        // naming Ł and ź.
        PlayerBoxes player = named(QStringLiteral("\u0141ukasz"), "Nowak");
        player.notes = QStringLiteral("Lives in \u0141\u00f3d\u017a");
        TeamInfoBoxes info;
        info.teamName = QStringLiteral("Eagles");
        // The league box holds the same letters; for the team save the error only has to contain
        // Ł.
        info.league = QStringLiteral("\u0141\u00f3d\u017a league");
        if (operation == QLatin1String("new"))
            result = PlayerEdit::saveNew(team.state, player).file;
        else if (operation == QLatin1String("edit"))
            result = PlayerEdit::saveEdited(team.state, 0, player).file;
        else
            result = TeamInfoEdit::save(team.state, info);
        QVERIFY(!result.ok());
        QVERIFY2(result.error.contains(operation == QLatin1String("team") ? QStringLiteral("\u0141")
                                                                          : QStringLiteral("\u0141 \u017a")),
                 qPrintable(result.error));
        QCOMPARE(team.state.playerRecords, before.playerRecords);
        QCOMPARE(team.state.lastPlayerId, before.lastPlayerId);
        QCOMPARE(team.state.teamInfoRecords, before.teamInfoRecords);
        for (int i = 0; i < files.size(); ++i)
            QCOMPARE(team.file(qPrintable(files[i])), bytes[i]);
    }

    void failedWritesLeaveTableAndFile_data() {
        QTest::addColumn<QString>("blocked");
        QTest::addColumn<QString>("operation");
        QTest::newRow("new player, roster file") << "teammem.dah"
                                                 << "new";
        QTest::newRow("new player, counter file") << "playercnt.dah"
                                                  << "new";
        QTest::newRow("edited player") << "teammem.dah"
                                       << "edit";
        QTest::newRow("removed player") << "teammem.dah"
                                        << "remove";
    }
    void failedWritesLeaveTableAndFile() {
        QFETCH(QString, blocked);
        QFETCH(QString, operation);
        LoadedTeam team;
        QVERIFY(PlayerEdit::saveNew(team.state, named("A", "Cole")).ok());
        QVERIFY(PlayerEdit::saveNew(team.state, named("B", "Abel")).ok());
        const QList<PlayerRecord> before = team.state.playerRecords;
        const QByteArray counterBefore = team.file("playercnt.dah");
        // Only the file named in the row is blocked, so in the counter row the roster file can
        // still be written.
        team.blockFile(blocked.toLatin1().constData());

        FileResult result;
        if (operation == QLatin1String("new"))
            result = PlayerEdit::saveNew(team.state, named("C", "Aaron")).file;
        else if (operation == QLatin1String("edit"))
            result = PlayerEdit::saveEdited(team.state, 1, named("C", "Aaron")).file;
        else
            result = PlayerEdit::remove(team.state, 0);
        QVERIFY(!result.ok());
        QVERIFY(result.error.contains(blocked));
        QCOMPARE(team.state.playerRecords, before);
        // With the counter file blocked, the counter stays 2 in both the state and its record, and
        // the roster file is left as before.
        if (blocked == QLatin1String("playercnt.dah")) {
            QCOMPARE(team.state.lastPlayerId, qint16(2));
            QCOMPARE(team.state.playerCounters[0].LastPlayerId, qint16(2));
            QCOMPARE(team.file("teammem.dah"), TeamFixture::bytesOf(before));
        } else if (operation == QLatin1String("new")) {
            // The player was not saved, and neither is his number: the counter is written
            // back as it was, and the next new player gets that number.
            QCOMPARE(team.state.lastPlayerId, qint16(2));
            QCOMPARE(team.state.playerCounters[0].LastPlayerId, qint16(2));
            QCOMPARE(team.file("playercnt.dah"), counterBefore);
            // Removing the folder lets the roster be written again; the next save gets 3, the
            // number the failed save did not keep.
            QDir(team.folder).rmdir(QStringLiteral("teammem.dah"));
            QCOMPARE(PlayerEdit::saveNew(team.state, named("C", "Aaron")).playerId, qint16(3));
        } else {
            // Edits and removals leave the counter file as it was.
            QCOMPARE(team.file("playercnt.dah"), counterBefore);
        }
    }

    // A new player on a full disk: the counter's four bytes fit, the roster does not. The
    // player is not saved and his number is not handed out either: the counter is as it
    // was, in the file and in the table, and the next save gives the number.
    void newPlayerOnAFullDiskHandsOutNoNumber() {
        LoadedTeam team;
        QVERIFY(PlayerEdit::saveNew(team.state, named("A", "Cole")).ok());
        QVERIFY(PlayerEdit::saveNew(team.state, named("B", "Abel")).ok());
        const QByteArray roster = team.file("teammem.dah"), counter = team.file("playercnt.dah");
        const TeamState before = team.state;
        PlayerEdit::SaveResult saved;
        // The limit equals the current roster file's size, so the four-byte counter still fits but
        // a roster one record longer does not.
        withFileSizeLimit(quint64(roster.size()),
                          [&] { saved = PlayerEdit::saveNew(team.state, named("C", "Aaron")); });
        // The error is the file name followed by the system's message for the failed write.
        QCOMPARE(saved.file.error, QStringLiteral("teammem.dah: File too large"));
        QCOMPARE(team.file("teammem.dah"), roster);
        QCOMPARE(team.file("playercnt.dah"), counter);
        QCOMPARE(team.state.playerRecords, before.playerRecords);
        QCOMPARE(team.state.lastPlayerId, before.lastPlayerId);
        QCOMPARE(team.state.playerCounters, before.playerCounters);

        // Without the limit the same save succeeds and gets 3, and the counter file now holds 3.
        saved = PlayerEdit::saveNew(team.state, named("C", "Aaron"));
        QVERIFY(saved.ok());
        QCOMPARE(saved.playerId, qint16(3));
        PlayerCounterRecord three;
        three.LastPlayerId = 3;
        QCOMPARE(team.file("playercnt.dah"), encodeRecord(three));
    }
};

// Runs the tests without a GUI application object; none of these tests opens a window.
QTEST_GUILESS_MAIN(TestRosterEdits)
#include "tst_rosteredits.moc"
