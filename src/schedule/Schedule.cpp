#include "schedule/Schedule.h"

#include <algorithm>

void Schedule::SortSchedule(QList<ScheduleRecord>& entries) {
    const int n = int(entries.size());
    for (int i = 0; i < n; ++i)
        for (int j = 0; j <= i; ++j)
            if (entries[i].GameDate.value < entries[j].GameDate.value) std::swap(entries[i], entries[j]);
}

void Schedule::sortChanged(QList<ScheduleRecord>& entries) {
    // The places of the entries that the sort may exchange: those whose date compares.
    QList<qsizetype> at;
    at.reserve(entries.size());
    for (qsizetype i = 0; i < entries.size(); ++i)
        if (const double d = entries.at(i).GameDate.value; d == d) at.append(i);
    ScheduleRecord* const e = entries.data();
    const auto date = [&](qsizetype k) { return e[at[k]].GameDate.value; };
    for (qsizetype i = 1; i < at.size(); ++i) {
        const double own = date(i);
        if (!(own < date(i - 1))) continue; // the pass exchanges nothing
        // The first entry of a date later than the pass's own, then the sort's steps from
        // there: the pass's entry takes its place, the first entry of each later date takes
        // the place of the first of the next, and the last one ends at i.
        qsizetype j = i - 1;
        while (j > 0 && own < date(j - 1))
            --j;
        for (; j < i; ++j)
            if (date(i) < date(j)) std::swap(e[at[i]], e[at[j]]);
    }
}

void Schedule::removeEntry(QList<ScheduleRecord>& entries, qsizetype index) {
    const qsizetype n = entries.size();
    if (index < 0 || index >= n) return;
    const auto key = [&entries](qsizetype i) { return entries.at(i).GameDate.value; };
    // In order: no date earlier than the one before it, and none that compares with
    // nothing (a NaN read from a damaged file), so that "earlier" orders them all.
    bool ordered = true;
    for (qsizetype i = 0; i < n && ordered; ++i)
        ordered = key(i) == key(i) && (i == 0 || !(key(i) < key(i - 1)));
    if (!ordered) {
        entries[index] = entries.last();
        entries.removeLast();
        sortChanged(entries);
        return;
    }
    // The last entry, L, has the latest date. The sort leaves the entries before `index`
    // where they are and L after them; each later entry of an earlier date than L's is
    // exchanged with L and so goes before it; those of L's date follow it.
    const ScheduleRecord last = entries.takeLast();
    if (index == n - 1) return;
    entries.remove(index);
    qsizetype at = index;
    while (at < entries.size() && key(at) < last.GameDate.value)
        ++at;
    entries.insert(at, last);
}

FileResult Schedule::WriteScheduleFile(const TeamState& state) {
    return RecordFile::saveInPlace(state.dataFile(QStringLiteral("schedule.dah")), state.scheduleRecords);
}

std::optional<qint16> Schedule::nextGameId(const TeamState& state) {
    if (state.lastGameId >= 32767) return std::nullopt;
    return qint16(state.lastGameId + 1);
}

int Schedule::positionOfGame(const QList<ScheduleRecord>& entries, qint16 gameId) {
    int found = -1;
    for (int i = 0; i < entries.size(); ++i)
        if (entries[i].GameId == gameId) found = i;
    return found;
}
