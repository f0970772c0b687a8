#pragma once

#include "common/files/DamagedCopy.h"
#include "common/files/LineupFileName.h"
#include "common/files/RecordFile.h"
#include "common/records/LineRecord.h"

#include <QDate>
#include <QList>
#include <QSet>
#include <QString>

#include <optional>

// A game's lineup file (its name: common/files/LineupFileName.h), read and written whole.
namespace LineupFile {

// An ordinary file of that name exists (not a folder); any failure to look counts as no.
bool exists(const QString& path);
// The games whose lineup file exists in the team folder, as exists() counts one, from one
// listing of the folder rather than a look per game.
QSet<qint16> gamesWithFile(const QString& dataFolder);

struct ReadResult {
    QList<LineRecord> records; // whole records in file order
    FileResult file;           // set when an existing file could not be read or removed
    // Set for a file whose length is not a whole number of records (torn, or with bytes
    // past its last record): where its copy is, or why it could not be made.
    std::optional<DamagedCopy::Copy> damaged;
};

// Reads every whole record; a torn tail is not a record. A missing file gives no lines
// and is not created; a file of 0 bytes gives no lines and is removed. A file whose length
// is not a whole number of records is copied aside first, as a team file is
// (" 7.dah.damaged", never over an earlier copy: DamagedCopy), since a save writes over
// its tail or, the copy being kept, leaves it out.
ReadResult read(const QString& path);

// What the coach is told of a damaged lineup file: the lineup by its game's date, then
// the file and its copy, or why the copy could not be made and what that holds back.
QString damageMessage(const QString& path, const DamagedCopy::Copy& copy, const QDate& gameDate);

// Writes the records as records 1..n over the file (created when missing); bytes beyond
// them stay, but for a torn tail whose damaged copy is kept (RecordFile::rewriteInPlace).
// Records that would be written over a torn tail are written once its copy is kept.
// Atomic: a failure leaves the old file. Refused while the schedule delete of its game waits
// (TeamChanges::waitingDeleteOf), as a copy from or to that game's file is.
FileResult write(const QString& path, const QList<LineRecord>& records);

struct CopyResult {
    enum class Outcome { Copied, SourceMissing, Failed };
    Outcome outcome = Outcome::Copied;
    FileResult file; // why it failed
};

// Replaces the target file by an exact copy of the source file. The source is read whole
// and written over the target in one atomic write, so a source that cannot be read or a
// target that cannot be written leaves the target as it was; the target is never
// deleted first. A target that ends inside a record is copied aside first
// (RecordFile::keepTornEnd), and left as it is when it cannot be. A source that is no
// ordinary file any more copies nothing.
CopyResult copy(const QString& sourcePath, const QString& targetPath);

} // namespace LineupFile
