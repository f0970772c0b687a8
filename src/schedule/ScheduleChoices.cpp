#include "schedule/ScheduleChoices.h"

#include "common/records/RecordFields.h"

#include <QSet>

ScheduleChoices ScheduleChoices::of(const QList<ScheduleRecord>& entries) {
    ScheduleChoices out;
    // The values seen are looked up in a set, so that a schedule of many different names
    // takes no longer per entry than one of a few.
    QSet<QString> opponents, times, locations;
    const auto addOnce = [](QStringList& list, QSet<QString>& seen, const QString& value) {
        const QString v = RecordText::trimBlanks(value);
        if (v.isEmpty()) return;
        const qsizetype before = seen.size();
        seen.insert(v);
        if (seen.size() != before) list.append(v);
    };
    for (const ScheduleRecord& r : entries) {
        addOnce(out.opponents, opponents, r.Opponent.text());
        addOnce(out.times, times, r.GameTime.text());
        addOnce(out.locations, locations, r.Location.text());
    }
    for (QStringList* list : {&out.opponents, &out.times, &out.locations})
        list->sort(Qt::CaseInsensitive);
    return out;
}
