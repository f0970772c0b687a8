#pragma once

#include "common/files/Digest.h"

#include <QString>

#include <utility>

#include <sys/stat.h>

// The outcome of one file operation; `reason` is the system's own text.
struct [[nodiscard]] FileOpResult {
    bool ok = true;
    bool diskFull = false;
    QString reason;
    bool unsupported = false; // the volume cannot do it at all (a hard link on FAT)
    int error = 0;            // the system's error number, when the system gave one

    explicit operator bool() const { return ok; }
    static FileOpResult failure(const QString& reason, bool diskFull = false) {
        return {false, diskFull, reason};
    }
};

// What a copy over an earlier copy came to (FileOps::copyIfChanged), each outcome by its
// own name.
struct [[nodiscard]] ChangedCopy {
    enum class Is {
        Failed,    // `failure` says why; `to` may hold part of the bytes: the caller removes it
        Written,   // `to` holds the bytes of `from`, which differ from the earlier copy's
        Unchanged, // `from` holds the earlier copy's bytes: no copy is left at `to` (a file of
                   // up to 1 MiB is read whole first and nothing written; a larger one is
                   // written and its copy removed again)
    };
    Is is = Is::Failed;
    FileOpResult failure;
    Digest source;         // the bytes `from` held, taken as they were read
    qint64 sizeAtEnd = -1; // the size of `from` once its end was read, asked of the open file

    static ChangedCopy failed(FileOpResult why) { return {Is::Failed, std::move(why), {}, -1}; }
};

// The file operations that backup, restore and the record of a change over several files
// (src/common/recovery) make, one call per file or folder, so that a test can make any one of them
// fail the way a full disk or a pulled stick does.
class FileOps {
public:
    virtual ~FileOps() = default;
    // Writes the bytes of `from` to `to`, replacing `to`, and gives in `copied` (when asked)
    // the digest of the bytes written, taken as they go by, and in `sizeAtEnd` (when asked)
    // the size of `from` once its end was read, asked of the open file (-1 when the system
    // did not tell). After a failure `to` may hold part of the bytes; the caller removes it.
    virtual FileOpResult copy(const QString& from, const QString& to, Digest* copied = nullptr,
                              qint64* sizeAtEnd = nullptr) = 0;
    // A copy of `from` to `to` unless `from` holds the bytes `earlier` names (those of the
    // copy it would replace); `status` is the status of `from` asked just before.
    virtual ChangedCopy copyIfChanged(const QString& from, const QString& to, const struct stat& status,
                                      const Digest& earlier) = 0;
    // Renames within one file system, replacing `to` (a link is moved, not followed).
    virtual FileOpResult move(const QString& from, const QString& to) = 0;
    // Gives the file `from` the second name `to` (which must not exist) without copying it: a
    // hard link; on a volume without them, or when `to` is on another volume than `from`, a
    // copy written whole and synced before it takes the name (a symbolic link a link to the
    // same place). `from` stays as it is.
    virtual FileOpResult keep(const QString& from, const QString& to) = 0;
    // The hard link alone: fails with `unsupported` on a volume that has none (FAT).
    virtual FileOpResult link(const QString& from, const QString& to) = 0;
    // Makes one folder; fails when it exists.
    virtual FileOpResult makeFolder(const QString& path) = 0;
    // Removes a file or link; the system's reason when it could not.
    virtual FileOpResult removeFile(const QString& path) = 0;
    // removeFile() where the reason is not told.
    bool remove(const QString& path) { return removeFile(path).ok; }
    // Removes an empty folder; false when it could not.
    virtual bool removeFolder(const QString& path) = 0;
    // Writes what the system still holds in memory for the volume of `folder` to the
    // medium, so that a stick can be pulled once a copy is reported done. Some volumes
    // (a share, a full disk with delayed allocation) only report a failed write here.
    virtual FileOpResult flush(const QString& folder) = 0;
    // Makes the names in `folder` durable (files renamed into or out of it, folders made
    // in it), as a file's bytes are by its own sync: the folder alone, not its volume.
    virtual FileOpResult syncFolder(const QString& folder) = 0;
};

// True when a file, a folder or a link has this name; a link is not followed, so one that
// points nowhere still takes the name.
bool isThere(const QString& path);

class SystemFileOps : public FileOps {
public:
    FileOpResult copy(const QString& from, const QString& to, Digest* copied = nullptr,
                      qint64* sizeAtEnd = nullptr) override;
    ChangedCopy copyIfChanged(const QString& from, const QString& to, const struct stat& status,
                              const Digest& earlier) override;
    FileOpResult move(const QString& from, const QString& to) override;
    FileOpResult keep(const QString& from, const QString& to) override;
    FileOpResult link(const QString& from, const QString& to) override;
    FileOpResult makeFolder(const QString& path) override;
    FileOpResult removeFile(const QString& path) override;
    bool removeFolder(const QString& path) override;
    FileOpResult flush(const QString& folder) override;
    FileOpResult syncFolder(const QString& folder) override;

    static SystemFileOps& instance();
};

// Why a folder cannot be listed (missing, not a folder, no permission), in the system's
// words; empty when it can.
QString folderProblem(const QString& path);
