// playercnt.dah: the last player number, torn or whole.
#include "RecordRoundTrip.h"
#include "common/records/PlayerCounterRecord.h"

void fuzzOne(const QByteArray& input) {
    RecordRoundTrip::check<PlayerCounterRecord>(input);
}
