#include "common/DeleteLeftovers.h"

#include "common/GameStatsRecord.h"
#include "common/JournalShape.h"
#include "common/LineupFileName.h"
#include "common/RecordFile.h"
#include "common/ScheduleRecord.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QtEndian>

#include <optional>

namespace {

// A file that can be read without waiting: a pipe of a team file's name would hold the
// read until something writes to it.
bool isPlainFile(const QString& path) {
    return QFileInfo(path).isFile();
}

// The entries of a schedule file, or nothing when it is missing, cannot be read or ends
// inside a record.
std::optional<QList<ScheduleRecord>> entriesOf(const QString& path) {
    QFile f(path);
    if (!isPlainFile(path) || !f.open(QIODevice::ReadOnly)) return std::nullopt;
    const QByteArray bytes = f.readAll();
    if (bytes.size() % ScheduleRecord::Length != 0) return std::nullopt;
    return RecordFile::decodeAll<ScheduleRecord>(RecordFile::splitRecords(bytes, ScheduleRecord::Length));
}

// The statistics records of a game in stats.dah, read by their game numbers alone; none
// when the file is missing, nothing when it cannot be read.
std::optional<qsizetype> statsRecordsOf(const QString& path, qint16 gameId) {
    if (!isThere(path)) return 0;
    QFile f(path);
    if (!isPlainFile(path) || !f.open(QIODevice::ReadOnly)) return std::nullopt;
    qsizetype count = 0;
    QByteArray record(GameStatsRecord::Length, Qt::Uninitialized);
    while (f.read(record.data(), record.size()) == record.size())
        if (qFromLittleEndian<qint16>(record.constData()) == gameId) ++count;
    return count;
}

} // namespace

QString DeleteLeftovers::describeAndClear(const QString& teamFolder, FileOps& ops) {
    const QString folder = teamFolder.endsWith(u'/') ? teamFolder : teamFolder + u'/';
    const std::optional<QList<ScheduleRecord>> listed = entriesOf(folder + JournalShape::ScheduleFile);
    const std::optional<QList<ScheduleRecord>> after = entriesOf(folder + JournalShape::NewScheduleFile);
    QString told;
    if (listed && after && after->size() + 1 == listed->size()) {
        QSet<qint16> kept;
        for (const ScheduleRecord& r : *after)
            kept.insert(r.GameId);
        QList<const ScheduleRecord*> missing;
        for (const ScheduleRecord& r : *listed)
            if (!kept.contains(r.GameId)) missing.append(&r);
        const ScheduleRecord* gone = missing.size() == 1 ? missing.front() : nullptr;
        const std::optional<qsizetype> stats =
            gone ? statsRecordsOf(folder + JournalShape::StatsFile, gone->GameId) : std::nullopt;
        if (stats) {
            const bool lineup = isThere(LineupFileName::path(folder, gone->GameId));
            told = QStringLiteral("The schedule still lists %1; %2, and %3. Delete it again if it should go.")
                       .arg(entryDescription(*gone),
                            *stats > 0 ? QStringLiteral("its statistics are still there")
                                       : QStringLiteral("it has no statistics now"),
                            lineup ? QStringLiteral("its lineup is still there")
                                   : QStringLiteral("it has no lineup now"));
        }
    }
    if (told.isEmpty())
        told = QStringLiteral(
            "Each of the team's files is whole, but the entry being deleted may still be listed "
            "with its statistics or its lineup gone: look at the schedule, and delete the entry "
            "again if it should go.");
    for (const QString& name : {JournalShape::NewStatsFile, JournalShape::NewScheduleFile})
        ops.remove(folder + name);
    return told;
}
