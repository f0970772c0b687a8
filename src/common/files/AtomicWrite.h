#pragma once

#include "common/files/Digest.h"
#include "common/files/RecordFile.h"

#include <QByteArray>
#include <QString>

#include <sys/types.h>

// One atomic write of a file: the new file is written unbuffered under
// RecordFile::temporaryName beside the file (so that a short write, a full disk, is seen
// at once), in one or more appends, then synced and renamed over the file, and the
// folder synced so that the new name lasts. A failure or a cut-off leaves the old file
// as it was. A link is followed: the file it names is replaced. A leftover of an earlier
// write of the same file is removed first. A folder in the file's place refuses the
// write before anything is written.
// A change over several files (src/common/recovery) writes its new files under names of its own
// (`prepared`, beside the file the link names) and stops at prepare(): the change renames
// them over the files once all of them are written.
class AtomicWrite {
public:
    explicit AtomicWrite(const QString& path);
    // The new file is written as `preparedName` in the folder of the file that `path`
    // names (preparedPath()); a file of that name is written over.
    AtomicWrite(const QString& path, const QString& preparedName);
    // A write that was not finished removes its temporary file.
    ~AtomicWrite();
    AtomicWrite(const AtomicWrite&) = delete;
    AtomicWrite& operator=(const AtomicWrite&) = delete;

    // False once anything failed; the appends after it write nothing.
    bool append(const char* data, qsizetype size);
    // True once anything failed, from the start when the file cannot be made at all.
    bool failed() const { return m_error != 0; }
    // Takes the old file's permissions, syncs, renames and syncs the folder: the new file
    // is in place for good, or the first failure of the whole write and the old file
    // kept. A folder that cannot be synced after the rename is a failure too, naming the
    // folder and the system's reason; the new file then has the name, but may lose it at
    // a power cut.
    FileResult finish();
    // Takes the old file's permissions and syncs the new file, which keeps its prepared
    // name: whole on the disk, or the first failure and no new file.
    FileResult prepare();

    // The digest of the bytes appended, taken as they went to the file.
    Digest written() const { return m_written.result(); }

    // Where the new file is written, and the file it is to replace (links followed).
    QString preparedPath() const;
    QString replacedPath() const;
    // Where a write of `path` under `preparedName` puts its new file, before it is made.
    static QString preparedPath(const QString& path, const QString& preparedName);

private:
    // Permissions, sync and close of the new file; the first failure kept.
    void closeWritten();
    // The first failure, told: a folder in the file's place as such, else the system's reason.
    FileResult failure() const;

    QString m_path;   // as the caller named it, for the message
    QString m_folder; // the folder the new file is renamed in
    QByteArray m_target;
    QByteArray m_temp;
    int m_fd = -1;
    int m_error = 0;
    bool m_replacing = false;
    bool m_targetIsFolder = false;
    mode_t m_mode = 0;
    DigestBuilder m_written;
};
