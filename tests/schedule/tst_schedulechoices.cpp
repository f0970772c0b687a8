#include "CpuClock.h"
#include "TeamFixture.h"
#include "schedule/ScheduleChoices.h"

#include <QTest>

namespace {

ScheduleRecord entry(qint16 id, const QString& opponent, const QString& time, const QString& location) {
    ScheduleRecord r = TeamFixture::game(id, QDate(2003, 3, 1).addDays(id), opponent);
    r.GameTime.set(time);
    r.Location.set(location);
    return r;
}

} // namespace

class TestScheduleChoices : public QObject {
    Q_OBJECT
private slots:
    // Each value once, without the blanks around it, none empty, in alphabetical order
    // whatever the letter case.
    void eachValueOnceInOrder() {
        const ScheduleChoices c = ScheduleChoices::of(
            {entry(1, QStringLiteral(" Lions"), QStringLiteral("7:00 PM"), QStringLiteral("Arena 1")),
             entry(2, QStringLiteral("bears"), QString(), QStringLiteral("   ")),
             entry(3, QStringLiteral("Lions  "), QStringLiteral(" 7:00 PM"), QStringLiteral("arena 2")),
             entry(4, QString(), QStringLiteral("10:15 AM"), QStringLiteral("Arena 1")),
             entry(5, QStringLiteral("Apes"), QStringLiteral("7:00 PM"), QStringLiteral("Rink"))});
        QCOMPARE(c.opponents, (QStringList{"Apes", "bears", "Lions"}));
        QCOMPARE(c.times, (QStringList{"10:15 AM", "7:00 PM"}));
        QCOMPARE(c.locations, (QStringList{"Arena 1", "arena 2", "Rink"}));
        QCOMPARE(ScheduleChoices::of({}).opponents, QStringList());
    }

    // On the largest team whose every entry has an opponent and a location of its own the
    // lists take time in step with the entries.
    void valuesOfTheLargestTeamGrowWithIt() {
        QList<ScheduleRecord> entries;
        for (int i = 0; i < 32767; ++i)
            entries.append(entry(qint16(i + 1), QStringLiteral("Opponent %1").arg(i),
                                 QStringLiteral("7:00 PM"), QStringLiteral("Rink %1").arg(i)));
        const qint64 start = threadCpuMs();
        const ScheduleChoices c = ScheduleChoices::of(entries);
        const qint64 spentMs = threadCpuMs() - start;
        QCOMPARE(c.opponents.size(), 32767);
        QCOMPARE(c.locations.size(), 32767);
        QCOMPARE(c.times, QStringList{"7:00 PM"});
        QVERIFY2(spentMs < LargestTeamPassMs, qPrintable(QStringLiteral("%1 ms of CPU").arg(spentMs)));
    }
};

QTEST_GUILESS_MAIN(TestScheduleChoices)
#include "tst_schedulechoices.moc"
