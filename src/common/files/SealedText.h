#pragma once

#include "common/files/Digest.h"

#include <QByteArray>
#include <QString>

#include <optional>

// A text file that proves it is whole: its last line holds a digest of everything before
// it ("blake2b-256 <hex>"), so that a file cut short, damaged by a byte, or edited by hand
// is told from the one written. The program's records of changes are kept so.
namespace SealedText {

// The bytes of `body` followed by the line of its digest.
QByteArray seal(const QByteArray& body);
// The body of sealed bytes; nothing when the digest line is missing or does not match.
std::optional<QByteArray> open(const QByteArray& bytes);

// The bytes of a sealed file, seal and all, read without following a link or waiting on a
// pipe; nothing (and `why`) when it cannot be read or is too large for a record.
std::optional<QByteArray> readBytes(const QString& path, FileFault* why);

// The largest file read: a restore of 32,767 lineup files keeps about 20 MB.
inline constexpr qint64 MaxBytes = qint64(256) << 20;

} // namespace SealedText
