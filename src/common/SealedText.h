#pragma once

#include "common/RecordFile.h"

#include <QByteArray>
#include <QString>

#include <optional>

// A text file that proves it is whole: its last line holds a digest of everything before
// it ("blake2b-256 <hex>"), so that a file cut short, damaged by a byte, or edited by hand
// is told from the one written. The program's journals are kept so.
namespace SealedText {

// The bytes of `body` followed by the line of its digest.
QByteArray seal(const QByteArray& body);
// The body of sealed bytes; nothing (and `why`) when the digest line is missing or does
// not match.
std::optional<QByteArray> open(const QByteArray& bytes, QString* why);

// Writes `body` sealed, whole (RecordFile::writeWhole). A link in the file's place is
// refused: it would be written through.
FileResult write(const QString& path, const QByteArray& body);
// Reads a sealed file without following a link; nothing (and `why`) when it cannot be
// read, is too large for a journal, or is not whole.
std::optional<QByteArray> read(const QString& path, QString* why);
// The bytes of such a file, seal and all, read as `read` reads them; nothing (and `why`)
// when it cannot be read or is too large for a journal.
std::optional<QByteArray> readBytes(const QString& path, QString* why);

// The largest file read: a restore of 32,767 lineup files keeps about 20 MB.
inline constexpr qint64 MaxBytes = qint64(256) << 20;

} // namespace SealedText
