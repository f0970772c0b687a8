// teammem.dah: players as the team's load reads them, ages recomputed as it does.
#include "RecordRoundTrip.h"
#include "common/records/PlayerRecord.h"
#include "common/team/TeamLoader.h"

void fuzzOne(const QByteArray& input) {
    QList<PlayerRecord> players = RecordRoundTrip::check<PlayerRecord>(input);
    const QList<PlayerRecord> read = players;
    // The load recomputes every age from the birth date; nothing else may change.
    TeamLoader::recomputeAges(players, QDate(2026, 3, 15));
    const PlayerRecord layout;
    const int age = RecordRoundTrip::offsetOf(layout, layout.Age);
    FUZZ_CHECK(age == 238);
    for (qsizetype i = 0; i < players.size(); ++i) {
        QByteArray before = encodeRecord(read[i]), after = encodeRecord(players[i]);
        before.replace(age, 2, "??");
        after.replace(age, 2, "??");
        FUZZ_CHECK(before == after);
    }
}
