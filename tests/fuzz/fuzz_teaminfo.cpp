// admin.dah: the team information, torn or whole, and the team name taken from it.
#include "RecordRoundTrip.h"
#include "common/files/TeamFolder.h"
#include "common/records/TeamInfoRecord.h"

void fuzzOne(const QByteArray& input) {
    for (const TeamInfoRecord& info : RecordRoundTrip::check<TeamInfoRecord>(input)) {
        // The old single-team layout's move makes a folder of this name when it is a valid one.
        const QString name = RecordText::trimBlanks(info.TeamName.text());
        if (TeamFolder::isValidName(name)) FUZZ_CHECK(!name.contains(u'/') && name != QLatin1String(".."));
    }
}
