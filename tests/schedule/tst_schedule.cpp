#include "TeamFixture.h"
#include "schedule/Schedule.h"

#include <QTest>

#include <algorithm>
#include <cmath>

namespace {

// "A:5" = entry A on the 5th of March 2003.
QList<ScheduleRecord> entries(const QStringList& list) {
    QList<ScheduleRecord> out;
    for (const QString& s : list) {
        const QStringList p = s.split(u':');
        out.append(TeamFixture::game(qint16(out.size() + 1), QDate(2003, 3, p[1].toInt()), p[0]));
    }
    return out;
}

QStringList names(const QList<ScheduleRecord>& list) {
    QStringList out;
    for (const ScheduleRecord& r : list)
        out.append(r.Opponent.text());
    return out;
}

// The game numbers in table order (a NaN date is never equal to itself).
QList<qint16> ids(const QList<ScheduleRecord>& list) {
    QList<qint16> out;
    for (const ScheduleRecord& r : list)
        out.append(r.GameId);
    return out;
}

} // namespace

class TestSchedule : public QObject {
    Q_OBJECT
private slots:
    void sortSchedule_data() {
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QStringList>("after");
        QTest::newRow("same day entries change places")
            << QStringList{"A:5", "B:3", "C:3", "D:1"} << QStringList{"D", "C", "B", "A"};
        QTest::newRow("appended entry moves a same-day pair")
            << QStringList{"1:1", "3:3", "3':3", "5:5", "2:2"} << QStringList{"1", "2", "3'", "3", "5"};
        QTest::newRow("already sorted")
            << QStringList{"a:1", "b:2", "c:2", "d:9"} << QStringList{"a", "b", "c", "d"};
    }
    void sortSchedule() {
        QFETCH(QStringList, before);
        QFETCH(QStringList, after);
        QList<ScheduleRecord> list = entries(before);
        Schedule::SortSchedule(list);
        QCOMPARE(names(list), after);
    }

    // The delete's change of the table leaves exactly the order that copying the last
    // entry over the deleted one and sorting leaves, ties included, for every entry of
    // tables in date order (found in one pass) and of others (sorted).
    void removeEntryLeavesTheSortsOrder_data() {
        QTest::addColumn<QList<double>>("dates");
        QTest::newRow("in order, the last date shared") << QList<double>{1, 3, 3, 5, 5, 5, 7, 9, 9, 9};
        QTest::newRow("in order, one date") << QList<double>{4, 4, 4, 4, 4};
        QTest::newRow("in order, each date once") << QList<double>{1, 2, 3, 4, 5, 6};
        QTest::newRow("zero and minus zero are one date") << QList<double>{-0.0, 0.0, -0.0, 1, 1};
        QTest::newRow("out of order") << QList<double>{5, 3, 3, 1, 9, 2, 9, 4};
        QTest::newRow("a date that compares with nothing") << QList<double>{1, 2, std::nan(""), 4, 5, 5};
        QList<double> many; // a long season with days of several entries
        for (int i = 0; i < 300; ++i)
            many.append(double(i / 3 + (i % 7 == 0 ? 1 : 0)));
        std::sort(many.begin(), many.end());
        QTest::newRow("a season in order") << many;
    }
    void removeEntryLeavesTheSortsOrder() {
        QFETCH(QList<double>, dates);
        QList<ScheduleRecord> table;
        for (qsizetype i = 0; i < dates.size(); ++i) {
            ScheduleRecord r = TeamFixture::game(qint16(i + 1), QDate(2003, 3, 1));
            r.GameDate.value = dates[i];
            table.append(r);
        }
        for (qsizetype index = 0; index < table.size(); ++index) {
            QList<ScheduleRecord> expected = table;
            expected[index] = expected.last();
            expected.removeLast();
            Schedule::SortSchedule(expected);
            QList<ScheduleRecord> removed = table;
            Schedule::removeEntry(removed, index);
            QCOMPARE(ids(removed), ids(expected));
        }
    }

    // Only a practice is not a game: the standings and the lineups count every other type.
    void gamesAndPractices_data() {
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("game");
        QTest::newRow("no type") << 0 << true;
        QTest::newRow("practice") << 1 << false;
        QTest::newRow("game") << 2 << true;
        QTest::newRow("playoff") << 3 << true;
        QTest::newRow("tournament") << 4 << true;
        QTest::newRow("unknown type") << 5 << true;
        QTest::newRow("negative type") << -1 << true;
    }
    void gamesAndPractices() {
        QFETCH(int, type);
        QFETCH(bool, game);
        ScheduleRecord r;
        r.GameType = qint16(type);
        QCOMPARE(r.isGame(), game);
        QCOMPARE(r.isPractice(), !game);
    }

    void gameNumbers() {
        TeamState state;
        state.lastGameId = 9;
        QCOMPARE(*Schedule::nextGameId(state), qint16(10));
        state.lastGameId = 32767;
        QVERIFY(!Schedule::nextGameId(state));

        const QList<ScheduleRecord> list = entries({"a:1", "b:2", "c:3"});
        QCOMPARE(Schedule::positionOfGame(list, 2), 1);
        QCOMPARE(Schedule::positionOfGame(list, 42), -1);
    }

    void writesKeepTheFileWhole() {
        TeamFixture fx;
        TeamState state;
        state.dataFolder = fx.makeTeam(QStringLiteral("Sched"));
        state.scheduleRecords = entries({"a:1", "b:2", "c:3"});
        QVERIFY(Schedule::WriteScheduleFile(state).ok());
        // A rewrite of fewer entries leaves the file's length as it was.
        state.scheduleRecords.removeLast();
        QVERIFY(Schedule::WriteScheduleFile(state).ok());
        QCOMPARE(TeamFixture::readFile(state.dataFile("schedule.dah")).size(), 3 * 393);
        // The rebuild holds exactly the table.
        QVERIFY(Schedule::RebuildScheduleFile(state).ok());
        QCOMPARE(TeamFixture::readFile(state.dataFile("schedule.dah")),
                 TeamFixture::bytesOf(state.scheduleRecords));
    }
};

QTEST_GUILESS_MAIN(TestSchedule)
#include "tst_schedule.moc"
