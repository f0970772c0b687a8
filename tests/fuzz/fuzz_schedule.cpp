// schedule.dah: the games, and the Schedule Manager's list built from them.
#include "RecordRoundTrip.h"
#include "common/records/ScheduleRecord.h"
#include "schedule/ScheduleList.h"

// Built with the C locale so the list text does not depend on the machine running the fuzzer.
void fuzzOne(const QByteArray& input) {
    const QList<ScheduleRecord> games = RecordRoundTrip::check<ScheduleRecord>(input);
    const ScheduleListTables tables = ScheduleList::build(games, QLocale::c());
    // Each game gives one list line, and each line has the fixed width whatever the record's text
    // holds.
    FUZZ_CHECK(tables.count() == games.size());
    for (const QString& line : tables.listLines)
        FUZZ_CHECK(line.size() == ScheduleList::LineLength);
    FUZZ_CHECK(tables.wins >= 0 && tables.losses >= 0 && tables.ties >= 0);
    // The bound lets games count as none of win, loss or tie, so the sum may fall short of the
    // game count.
    FUZZ_CHECK(tables.wins + tables.losses + tables.ties <= games.size());
}
