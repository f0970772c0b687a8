#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <memory>
#include <optional>

#include <xxhash.h>

// Why a file could not be read whole, as a value: its words are said here alone.
struct FileFault {
    enum class Is {
        Link,         // a link has the name: never followed
        Folder,       // a folder has the name
        NotPlainFile, // a pipe, a device, a socket: never waited on
        TooLarge,     // larger than the reader takes
        System,       // the system refused: `system` says why
    };
    Is is = Is::System;
    QString system;

    // "it is a link", "it is a folder", "it is not a plain file", "it is too large", or the
    // system's reason.
    QString said() const;
    // The same after a file's name: "is a folder", or "cannot be read: <the system's reason>".
    QString state() const;
};

// What a file's name holds, told by its bytes alone: their count and their XXH3-128 hash,
// or nothing at all. A change over several files keeps one for each file it puts in
// place, of the bytes it puts there and of the bytes it replaces, so that whatever is found
// later under that name can be told as still old, already new, or neither. Nothing of the
// volume (an inode, a time) takes part: a copy of the folder on another computer, a stick
// read on another system, holds the same digests.
// The digest tells what a name holds from what a change found or made there; it is no
// seal against a forger, who could as well compute any public hash of the files. So it is
// the fastest 128-bit hash at hand, a small part of the cost of the copy it rides along
// with (BLAKE2b here costs as much CPU as the copy itself).
struct Digest {
    bool present = false; // false: nothing has the name (a file removed, or not there before)
    qint64 size = 0;
    QByteArray hash; // 16 bytes, the canonical (big-endian) form

    static Digest none() { return {}; }
    static Digest of(QByteArrayView bytes);

    // What `path` holds now: none when nothing has the name; nothing at all (and `why`)
    // when it is not a plain file (a folder, a link, a pipe) or cannot be read whole. A
    // link is never followed and a pipe never waited on.
    static std::optional<Digest> ofFile(const QString& path, FileFault* why = nullptr);
    // True when `path` holds exactly this: the same bytes, or nothing for none().
    bool isAt(const QString& path) const;

    // As a record keeps it: "none", or "<size>:<32 hex digits>".
    QString text() const;
    static std::optional<Digest> fromText(QStringView text);

    bool operator==(const Digest&) const = default;
};

// A digest taken while the bytes go by, as a copy writes them: no second read.
class DigestBuilder {
public:
    DigestBuilder();
    void add(QByteArrayView bytes);
    Digest result() const;

private:
    struct FreeState {
        void operator()(XXH3_state_t* state) const { XXH3_freeState(state); }
    };
    std::unique_ptr<XXH3_state_t, FreeState> m_state;
    qint64 m_size = 0;
};
