#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

#include <optional>

// Which file a name holds, so that a change over several files (FileJournal) can tell the
// file it wrote, or the one it replaces, from anything put under that name since. On a
// volume whose inode numbers last (ext4, btrfs, xfs ...) a file is its inode number, its
// size and its modification time; on one that makes its numbers up at each mount (FAT,
// exFAT, a share, FUSE) it is its size and a digest of its bytes. A link is never
// followed: it is a link of its own.
struct FileIdentity {
    enum class Kind : quint8 {
        Unchecked, // whatever the name holds (not recorded)
        Missing,   // nothing has the name
        File,
        Folder,
        Link,
        Other, // a device, a pipe, a socket
    };
    Kind kind = Kind::Unchecked;
    quint64 inode = 0;     // 0 where it is not compared
    qint64 size = 0;       // files and links
    qint64 modifiedNs = 0; // files told by their inode
    QByteArray digest;     // files told by their bytes: BLAKE2b-256

    static FileIdentity missing() { return {Kind::Missing}; }
    // What `path` holds now: a file by its bytes when `byContent`, else by its inode.
    // A file that cannot be read by its bytes is Other.
    static FileIdentity of(const QString& path, bool byContent);
    // True when `path` holds this file now (always for Unchecked).
    bool isAt(const QString& path) const;
    bool byContent() const { return !digest.isEmpty(); }

    // As a journal keeps it: "missing", "file:<inode>:<size>:<ns>", "bytes:<size>:<hex>",
    // "folder:<inode>", "link:<inode>:<size>", "other:<inode>", "unchecked".
    QString text() const;
    static std::optional<FileIdentity> fromText(QStringView text);

    bool operator==(const FileIdentity&) const = default;
};
