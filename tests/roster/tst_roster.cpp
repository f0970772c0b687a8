/*
 * Qt data-driven tests for the roster code and the age helpers. Each `_data` slot builds rows, and
 * its matching slot fetches those rows with QFETCH. The tested areas are the roster sort order and
 * its 25-byte keys, the choice of the next free player id, the bytes written for the roster and
 * counter files, and reading birth dates into a two-character age field. The rows serve as worked
 * examples of the expected results.
 */
#include "TeamFixture.h"
#include "common/team/Ages.h"
#include "roster/Roster.h"

#include <QTest>

namespace {

// "Last/First" pairs -> players with ids 1.. in that order.
QList<PlayerRecord> roster(const QStringList& names) {
    // A name with no slash gives an empty first name, because `parts.value(1)` returns an empty
    // string when the index is missing; "Adams" is one such case.
    QList<PlayerRecord> out;
    qint16 id = 1;
    for (const QString& n : names) {
        const QStringList parts = n.split(u'/');
        out.append(TeamFixture::player(parts.value(1), parts.value(0), id++));
    }
    return out;
}

// Turns players back into the "Last/First" form that `roster` takes, leaving out the slash when
// the first name is empty, so the expected lists can be written the same way as the input.
QStringList order(const QList<PlayerRecord>& players) {
    QStringList out;
    for (const PlayerRecord& p : players)
        out.append(p.LastName.text() +
                   (p.FirstName.text().isEmpty() ? QString() : u'/' + p.FirstName.text()));
    return out;
}

} // namespace

class TestRoster : public QObject {
    Q_OBJECT
private slots:
    // The rows compare only the sorted last names, and equal keys do not keep their order:
    // "Brown/Ann, Brown/Bob, Adams" is expected to become "Adams, Brown/Bob, Brown/Ann".
    void sortRoster_data() {
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QStringList>("after");
        QTest::newRow("equal names change places when one moves in front")
            << QStringList{"Brown/Ann", "Brown/Bob", "Adams"}
            << QStringList{"Adams", "Brown/Bob", "Brown/Ann"};
        QTest::newRow("case does not matter")
            << QStringList{"smith/a", "Smith/b"} << QStringList{"smith/a", "Smith/b"};
        QTest::newRow("padding decides prefixes")
            << QStringList{"Lee", "LEE", "Leeds"} << QStringList{"Lee", "LEE", "Leeds"};
        // Keys are padded with blanks to 25 bytes, so "LEE" plus a blank sorts below "LEEDS",
        // because a blank is below 'D'.
        QTest::newRow("prefix after longer name")
            << QStringList{"Leeds", "Lee"} << QStringList{"Lee", "Leeds"};
        // The blank name is expected to read back as an empty last name and to sort before "Zed".
        QTest::newRow("blank name first") << QStringList{"Zed", " "} << QStringList{"", "Zed"};
        // Under Windows-1252, É is 0xC9, which is above 'Z', so "Émile" is expected after "Zed".
        QTest::newRow("accented after Z")
            << QStringList{"Émile", "Zed", "Adams"} << QStringList{"Adams", "Zed", "Émile"};
        QTest::newRow("already sorted")
            << QStringList{"Adams", "Brown", "Cole"} << QStringList{"Adams", "Brown", "Cole"};
        // Upper case letter by letter: ß has no capital of its own and keeps its code.
        QTest::newRow("sharp s sorts as itself") << QStringList{"Stra\u00dfe", "Strasz", "Strasse"}
                                                 << QStringList{"Strasse", "Strasz", "Stra\u00dfe"};
        // The codes are those of the team files: the capitals of š and ÿ lie below À.
        QTest::newRow("Windows-1252 codes") << QStringList{"\u00c0bel", "\u00ffsabel", "\u0161imon"}
                                            << QStringList{"\u0161imon", "\u00ffsabel", "\u00c0bel"};
        // µ is expected to keep a code above 'M' when upper-cased, so "Muller" comes first.
        QTest::newRow("capitals the code page lacks")
            << QStringList{"\u00b5ller", "Muller"} << QStringList{"Muller", "\u00b5ller"};
        // All three "Kane" keys are equal, yet "Kane/1" is expected to end up last.
        QTest::newRow("three equal, one moves in front") << QStringList{"Kane/1", "Kane/2", "Kane/3", "Abel"}
                                                         << QStringList{"Abel", "Kane/2", "Kane/3", "Kane/1"};
    }
    void sortRoster() {
        QFETCH(QStringList, before);
        QFETCH(QStringList, after);
        QList<PlayerRecord> players = roster(before);
        Roster::SortRoster(players);
        QCOMPARE(order(players), after);
    }

    // The expected key is the upper-cased last name in Windows-1252 bytes, padded to 25 with
    // blanks. In the "full field" row, 25 ß characters give exactly 25 bytes of 0xDF, with no
    // padding added.
    void sortKeyKeepsTheFieldLength_data() {
        QTest::addColumn<QString>("last");
        QTest::addColumn<QByteArray>("key");
        QTest::newRow("plain") << "Lee" << QByteArray("LEE").leftJustified(25, ' ');
        // The literal is split after `\xdf` so that the following 'E' is not read as another hex
        // digit of the escape.
        QTest::newRow("sharp s") << "Stra\u00dfe"
                                 << QByteArray("STRA\xdf"
                                               "E")
                                        .leftJustified(25, ' ');
        // é becomes É (0xC9) and œ becomes Œ (0x8C); the blank between the two words is kept.
        QTest::newRow("accents") << "\u00e9mile \u0153uvre"
                                 << QByteArray("\xc9MILE \x8cUVRE").leftJustified(25, ' ');
        QTest::newRow("full field") << QString(25, u'\u00df') << QByteArray(25, '\xdf');
    }
    void sortKeyKeepsTheFieldLength() {
        QFETCH(QString, last);
        QFETCH(QByteArray, key);
        // The player takes "a" as its first name, so the key is built only from the last name
        // under test.
        QCOMPARE(Roster::sortKey(TeamFixture::player(QStringLiteral("a"), last, 1)), key);
    }

    // Both names are 27 characters long and are stored cut to 25, so they become equal. Sorting
    // must then leave id 1 in front.
    void onlyTheStored25CharactersSort() {
        QList<PlayerRecord> players = roster(
            {QStringLiteral("Abcdefghijklmnopqrstuvwxy-Z"), QStringLiteral("Abcdefghijklmnopqrstuvwxy-A")});
        QCOMPARE(players[0].LastName.text(), QStringLiteral("Abcdefghijklmnopqrstuvwxy"));
        Roster::SortRoster(players);
        QCOMPARE(players[0].PlayerId, qint16(1)); // equal keys: no exchange
    }

    // The rows expect one more than the larger of the counter and the highest roster id, counting
    // values below zero as zero. For example, counter 0 with ids 3, 9 and 4 gives 10, while 32767
    // (the qint16 maximum) leaves no id to give.
    void nextPlayerId_data() {
        QTest::addColumn<int>("lastPlayerId");
        QTest::addColumn<QList<int>>("ids");
        QTest::addColumn<int>("expected");
        QTest::newRow("empty team") << 0 << QList<int>{} << 1;
        QTest::newRow("counter ahead after removals") << 7 << QList<int>{1, 2} << 8;
        QTest::newRow("roster ahead of a lost counter") << 0 << QList<int>{3, 9, 4} << 10;
        QTest::newRow("last number available") << 32766 << QList<int>{} << 32767;
        QTest::newRow("numbers used up") << 32767 << QList<int>{} << -1;
        QTest::newRow("roster holds the highest") << 0 << QList<int>{32767} << -1;
        QTest::newRow("counter below zero") << -5 << QList<int>{} << 1;
        QTest::newRow("counter and roster below zero") << -5 << QList<int>{-3} << 1;
    }
    void nextPlayerId() {
        QFETCH(int, lastPlayerId);
        QFETCH(QList<int>, ids);
        QFETCH(int, expected);
        TeamState state;
        state.lastPlayerId = qint16(lastPlayerId);
        for (int id : ids)
            state.playerRecords.append(TeamFixture::player("x", "y", qint16(id)));
        const auto next = Roster::nextPlayerId(state);
        // A result with no value is mapped to -1 so the rows can be written as plain ints.
        QCOMPARE(next ? int(*next) : -1, expected);
    }

    // The counter file is expected to hold little-endian 16-bit values, so 5 and 0x1234 become the
    // bytes 05 00 34 12. After the last player is removed, rebuilding the file must leave two
    // records of 708 bytes each.
    void rosterAndCounterFiles() {
        TeamFixture fx;
        TeamState state;
        state.dataFolder = fx.makeTeam(QStringLiteral("Files"));
        // A counter with a reserved value that must survive.
        state.playerCounters[0] = {5, 0x1234};
        QVERIFY(Roster::WritePlayerCounter(state).ok());
        QCOMPARE(TeamFixture::readFile(state.dataFile("playercnt.dah")), QByteArray("\x05\x00\x34\x12", 4));

        state.playerRecords = roster({"Adams", "Brown", "Cole"});
        QVERIFY(Roster::WriteRosterFile(state).ok());
        QCOMPARE(TeamFixture::readFile(state.dataFile("teammem.dah")),
                 TeamFixture::bytesOf(state.playerRecords));
        state.playerRecords.removeLast();
        QVERIFY(Roster::RebuildRosterFile(state).ok());
        QCOMPARE(TeamFixture::readFile(state.dataFile("teammem.dah")).size(), 2 * 708);
    }

    // The rows use a fixed "today" of 2003-03-15 and expect whole years completed. A one-digit age
    // is followed by a blank, and an age of 103 is cut to its first two characters, giving "10".
    void ages_data() {
        QTest::addColumn<QString>("birth");
        QTest::addColumn<QDate>("today");
        QTest::addColumn<QString>("age");
        const QDate day(2003, 3, 15);
        QTest::newRow("birthday today") << "March 15, 1990" << day << "13";
        QTest::newRow("birthday tomorrow") << "March 16, 1990" << day << "12";
        QTest::newRow("earlier month") << "February 14, 1990" << day << "13";
        QTest::newRow("later month") << "December 01, 1990" << day << "12";
        QTest::newRow("one digit, blank after") << "March 16, 1994" << day << "8 ";
        QTest::newRow("hundred cut to two") << "January 01, 1900" << day << "10";
        QTest::newRow("short month name") << "Mar. 15, 1990" << day << "13";
    }
    void ages() {
        QFETCH(QString, birth);
        QFETCH(QDate, today);
        QFETCH(QString, age);
        const QDate b = Ages::parseBirthDate(birth);
        QVERIFY(b.isValid());
        QCOMPARE(Ages::ageField(Ages::ageOn(b, today)), age);
    }

    // Each row is text that `parseBirthDate` must reject with an invalid date.
    void unreadableBirthDates_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << "";
        QTest::newRow("words") << "sometime in spring";
        QTest::newRow("no such day") << "February 30, 1990";
        QTest::newRow("no such month") << "Smarch 3, 1990";
    }
    void unreadableBirthDates() {
        QFETCH(QString, text);
        QVERIFY(!Ages::parseBirthDate(text).isValid());
    }
};

// Runs the tests without a GUI application; the moc include is needed because the Q_OBJECT class
// is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestRoster)
#include "tst_roster.moc"
