// fields.dah: the rink names.
#include "RecordRoundTrip.h"
#include "common/records/LocationRecord.h"

void fuzzOne(const QByteArray& input) {
    RecordRoundTrip::check<LocationRecord>(input);
}
