#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QCryptographicHash>
#include <QString>
#include <QStringView>

#include <optional>

// What a file's name holds, told by its bytes alone: their count and their BLAKE2b-256
// digest, or nothing at all. A change over several files keeps one for each file it puts in
// place, of the bytes it puts there and of the bytes it replaces, so that whatever is found
// later under that name can be told as still old, already new, or neither. Nothing of the
// volume (an inode, a time) takes part: a copy of the folder on another computer, a stick
// read on another system, holds the same digests.
struct Digest {
    bool present = false; // false: nothing has the name (a file removed, or not there before)
    qint64 size = 0;
    QByteArray hash; // 32 bytes

    static Digest none() { return {}; }
    static Digest of(QByteArrayView bytes);

    // What `path` holds now: none when nothing has the name; nothing at all (and `why`)
    // when it is not a plain file (a folder, a link, a pipe) or cannot be read whole. A
    // link is never followed and a pipe never waited on.
    static std::optional<Digest> ofFile(const QString& path, QString* why = nullptr);
    // True when `path` holds exactly this: the same bytes, or nothing for none().
    bool isAt(const QString& path) const;

    // As a record keeps it: "none", or "<size>:<64 hex digits>".
    QString text() const;
    static std::optional<Digest> fromText(QStringView text);

    bool operator==(const Digest&) const = default;
};

// A digest taken while the bytes go by, as a copy writes them: no second read.
class DigestBuilder {
public:
    void add(QByteArrayView bytes) {
        m_hash.addData(bytes);
        m_size += bytes.size();
    }
    Digest result() const { return {true, m_size, m_hash.result()}; }

private:
    QCryptographicHash m_hash{QCryptographicHash::Blake2b_256};
    qint64 m_size = 0;
};
