#pragma once

#include "common/files/Digest.h"

#include <QByteArray>
#include <QString>

#include <optional>

// A text file that tells whether it is whole: its last line holds a digest of everything
// before it ("blake2b-256 <hex>"). The program's records of changes are kept so, and the
// seal is what lets a recovery trust that a record says what was written: one cut short (a
// copy or a stick pulled midway), with a byte changed on its medium, or edited by hand
// without sealing it again is told from the one written, set aside and never carried out.
// It is no guard against a record made on purpose, which anyone can seal: what a record can
// do is bounded by the recovery's own code, which takes no path and no operation from it.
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
