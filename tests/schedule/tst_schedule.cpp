#include "GameIds.h"
#include "TeamFixture.h"
#include "schedule/Schedule.h"

#include <QRandomGenerator>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <limits>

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

// Entries numbered 1, 2, ... in table order with these dates as stored.
QList<ScheduleRecord> tableOf(const QList<double>& dates) {
    QList<ScheduleRecord> table;
    for (qsizetype i = 0; i < dates.size(); ++i) {
        ScheduleRecord r = TeamFixture::game(qint16(i + 1), QDate(2003, 3, 1));
        r.GameDate.value = dates[i];
        table.append(r);
    }
    return table;
}

QString datesOf(const QList<ScheduleRecord>& table) {
    QStringList out;
    for (const ScheduleRecord& r : table)
        out.append(std::signbit(r.GameDate.value) && r.GameDate.value == 0
                       ? QStringLiteral("-0")
                       : QString::number(r.GameDate.value));
    return out.join(u' ');
}

// The order the exchange sort gives the table beside sortChanged's, with the dates as a
// failure message.
bool sortedAlike(const QList<ScheduleRecord>& table, QString& why) {
    QList<ScheduleRecord> expected = table;
    Schedule::SortSchedule(expected);
    QList<ScheduleRecord> sorted = table;
    Schedule::sortChanged(sorted);
    why =
        QStringLiteral("dates %1: %2 instead of %3").arg(datesOf(table), datesOf(sorted), datesOf(expected));
    // Compared by game number: a NaN date is never equal to itself.
    return gameIdsOf(sorted) == gameIdsOf(expected);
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
        list = entries(before);
        Schedule::sortChanged(list);
        QCOMPARE(names(list), after);
    }

    // The saves' sort leaves exactly the exchange sort's order, entries of one date
    // included, on many tables of few dates: as a save finds them (in the sort's order,
    // one entry then appended or changed) and in any order, with dates that compare with
    // nothing (NaN), zero and minus zero (one date), and the values of unreadable fields.
    void sortChangedGivesTheSortsOrder() {
        const QList<double> odd = {std::nan(""),
                                   -0.0,
                                   0.0,
                                   std::numeric_limits<double>::infinity(),
                                   -std::numeric_limits<double>::infinity(),
                                   std::numeric_limits<double>::denorm_min(),
                                   -1e300,
                                   37000.5};
        QRandomGenerator random(20030301);
        for (int round = 0; round < 6000; ++round) {
            const int days = 1 + int(random.bounded(6));
            const auto date = [&] {
                return random.bounded(5) == 0 ? odd[random.bounded(int(odd.size()))]
                                              : double(random.bounded(days));
            };
            QList<double> dates(random.bounded(40));
            for (double& d : dates)
                d = date();
            QList<ScheduleRecord> table = tableOf(dates);
            const int shape = round % 3; // as it is; appended to; one entry changed
            if (shape > 0) Schedule::SortSchedule(table);
            if (shape == 1) {
                table.append(TeamFixture::game(qint16(table.size() + 1), QDate(2003, 3, 1)));
                table.last().GameDate.value = date();
            }
            if (shape == 2 && !table.isEmpty())
                table[random.bounded(int(table.size()))].GameDate.value = date();
            QString why;
            QVERIFY2(sortedAlike(table, why), qPrintable(QStringLiteral("round %1, %2").arg(round).arg(why)));
        }
    }

    // A long season of days with one to four entries: every tenth entry changed to each of
    // the dates a save may give it, and a new entry of each of them appended.
    void sortChangedOnASeason() {
        QList<double> season;
        for (int i = 0; i < 600; ++i)
            season.append(double(i / 3 + (i % 7 == 0 ? 1 : 0)));
        std::sort(season.begin(), season.end());
        QList<ScheduleRecord> table = tableOf(season);
        Schedule::SortSchedule(table);
        const QList<double> moves = {-5, 0, 0.5, 77, 100, 100.5, 199, 200, 250, std::nan("")};
        QString why;
        for (const double to : moves) {
            for (qsizetype k = 0; k < table.size(); k += 10) {
                QList<ScheduleRecord> changed = table;
                changed[k].GameDate.value = to;
                QVERIFY2(sortedAlike(changed, why),
                         qPrintable(QStringLiteral("entry %1: %2").arg(k).arg(why)));
            }
            QList<ScheduleRecord> added = table;
            added.append(TeamFixture::game(qint16(added.size() + 1), QDate(2003, 3, 1)));
            added.last().GameDate.value = to;
            QVERIFY2(sortedAlike(added, why), qPrintable(why));
        }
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
        const QList<ScheduleRecord> table = tableOf(dates);
        for (qsizetype index = 0; index < table.size(); ++index) {
            QList<ScheduleRecord> expected = table;
            expected[index] = expected.last();
            expected.removeLast();
            Schedule::SortSchedule(expected);
            QList<ScheduleRecord> removed = table;
            Schedule::removeEntry(removed, index);
            QCOMPARE(gameIdsOf(removed), gameIdsOf(expected));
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
    }
};

QTEST_GUILESS_MAIN(TestSchedule)
#include "tst_schedule.moc"
