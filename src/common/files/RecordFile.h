#pragma once

#include "common/files/Digest.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>

// Random-access files of fixed-length records. Record k starts at (k - 1) x length.
// Reads never fail loudly: a missing file is created empty (so a loaded team folder
// always holds its files), and a torn last record is not a record. Writes always produce
// the whole new file under a temporary name of our own and then rename it over the file,
// so a failed or interrupted write leaves the old file as it was.

struct [[nodiscard]] FileResult {
    QString error;  // empty when the operation succeeded
    QString reason; // failure(): the reason alone, without the file's name
    bool ok() const { return error.isEmpty(); }
    explicit operator bool() const { return ok(); }
    // "<file name>: <why>". A name with a blank at either end (a lineup file, " 7.dah") is
    // quoted, so that the blank is seen at the start of a line or after a bracket.
    static FileResult failure(const QString& path, const QString& why);
    // The file's name as messages show it: quoted when it has a blank at either end.
    static QString shownName(const QString& path);
    // A path as messages show it: in the system's separators.
    static QString shownPath(const QString& path);
};

// The reason told when a folder stands where a file should be read or written.
inline const QString kFolderHasItsName = QStringLiteral("a folder has its name");

namespace RecordFile {

// Creates the file empty when it is missing. False when it cannot be opened or created.
bool ensureExists(const QString& path);

// The whole records of a file's bytes; a trailing partial record is left out.
QList<QByteArray> splitRecords(const QByteArray& data, int length);

// Number of whole records by the file's length; a trailing partial record is left out.
QList<QByteArray> readCountFromLength(const QString& path, int length);
// Records 1, 2, 3 ... while whole records remain.
QList<QByteArray> readToEnd(const QString& path, int length);
// The same records as the two reads above, a block of them at a time, so that a file is
// never held whole beside the table it fills: `begin` is told the number of whole records
// by the file's length, then `take` gets each block's bytes and its count of records.
// Creates a missing file empty; a file that cannot be read gives no block.
void readBlocks(const QString& path, int length, const std::function<void(qsizetype records)>& begin,
                const std::function<void(const char* bytes, qsizetype records)>& take);

// Gives record k (0-based) of a write as exactly the record length of bytes at `out`.
using RecordEncoder = std::function<void(qsizetype k, char* out)>;

// A file whose length is not a whole number of records ends in a torn record. A write
// that does not carry that end over (a rebuild, records written over it, the file
// removed) drops it only once a copy of the file as it is stands aside (DamagedCopy):
// the copy is made here when none holds the file yet. When it cannot be made, the
// failure names the file and why, and the caller writes nothing. A missing file, or one
// of whole records, needs no copy.
FileResult keepTornEnd(const QString& path, int length);

// Writes `count` records as records 1..count over the file (created when missing). What
// the file holds past them stays as it was, so the file is never shortened; only a torn
// tail (the file's length is not a whole number of records) whose damaged copy is kept
// (DamagedCopy) is left out, the file then ending at its last whole record. Records
// written over a torn tail drop it, so they are written only once its copy is kept
// (keepTornEnd). The records are encoded a block at a time and written as they are
// encoded; of the old file only what lies past them is read.
FileResult rewriteInPlace(const QString& path, int length, qsizetype count, const RecordEncoder& encode);
// Replaces the file by exactly `count` records, once a torn tail's copy is kept (keepTornEnd).
FileResult rebuild(const QString& path, int length, qsizetype count, const RecordEncoder& encode);
// The new file of a rebuild for a change over several files: `count` records written
// whole as `preparedName` in the folder of the file `path` names (links followed), with
// that file's permissions, and synced; it keeps that name until the change renames it
// over the file. The caller keeps a torn tail first (keepTornEnd).
struct Prepared {
    FileResult result;
    QString file;     // the new file
    QString replaces; // the file it is to replace
    Digest written;   // the bytes written, taken as they went to the file
};
Prepared prepareRebuilt(const QString& path, const QString& preparedName, int length, qsizetype count,
                        const RecordEncoder& encode);
// Where prepareRebuilt writes, before it writes.
QString preparedPath(const QString& path, const QString& preparedName);
// Removes the file; a missing file is no error.
FileResult remove(const QString& path);
// Removes a file of records of `length` bytes, once a torn tail's copy is kept (keepTornEnd).
FileResult removeRecords(const QString& path, int length);

// Writes bytes to path atomically (AtomicWrite): the new file is written whole,
// unbuffered and synced under temporaryName(path), then renamed over path. A link is
// followed: the file it names is replaced. A leftover of an earlier write of the same
// file is removed.
FileResult writeWhole(const QString& path, const QByteArray& bytes);
// Writes the bytes of the file `from` to `to` the same way, a block at a time.
FileResult copyWhole(const QString& from, const QString& to);

// The name a write of `path` uses until it is done: hidden, beside the file, so that a
// backup (which copies no hidden file) never takes it: ".schedule.dah.puckbook-save".
QString temporaryName(const QString& path);
// True for a file name that temporaryName gives.
bool isTemporaryName(const QString& fileName);
// Removes what writes cut off (a kill, a power cut) left in a folder.
void removeLeftovers(const QString& folder);
// Removes what a cut-off write of the one file `path` left beside it, for a folder that
// holds other things than the program's files.
void removeLeftoverOf(const QString& path);

} // namespace RecordFile

// Typed helpers over the record codecs of RecordFields.h.
#include "common/records/RecordFields.h"

namespace RecordFile {

template <class R> QList<R> decodeAll(const QList<QByteArray>& raw) {
    QList<R> out;
    out.reserve(raw.size());
    for (const QByteArray& b : raw)
        out.append(decodeRecord<R>(b));
    return out;
}

template <class R> QList<QByteArray> encodeAll(const QList<R>& records) {
    QList<QByteArray> out;
    out.reserve(records.size());
    for (const R& r : records)
        out.append(encodeRecord(r));
    return out;
}

// Decoded straight from the file's blocks into the table.
template <class R> QList<R> loadCountFromLength(const QString& path) {
    QList<R> out;
    readBlocks(
        path, R::Length, [&out](qsizetype records) { out.reserve(records); },
        [&out](const char* bytes, qsizetype records) {
            for (qsizetype k = 0; k < records; ++k)
                decodeInto(out.emplaceBack(), bytes + k * R::Length, R::Length);
        });
    return out;
}
// For files of whole records both reads agree (see readToEnd).
template <class R> QList<R> loadToEnd(const QString& path) {
    return loadCountFromLength<R>(path);
}

template <class R> RecordEncoder encoderOf(const QList<R>& records) {
    return [&records](qsizetype k, char* out) { encodeInto(records.at(k), out); };
}

// Rewrites records 1..n in place.
template <class R> FileResult saveInPlace(const QString& path, const QList<R>& records) {
    return rewriteInPlace(path, R::Length, records.size(), encoderOf(records));
}
template <class R> FileResult saveRebuilt(const QString& path, const QList<R>& records) {
    return rebuild(path, R::Length, records.size(), encoderOf(records));
}
template <class R>
Prepared prepareRebuilt(const QString& path, const QString& preparedName, const QList<R>& records) {
    return prepareRebuilt(path, preparedName, R::Length, records.size(), encoderOf(records));
}

} // namespace RecordFile
