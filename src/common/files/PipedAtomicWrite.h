#pragma once

#include "common/files/RecordFile.h"

#include <QString>

#include <memory>
#include <thread>

class AtomicWrite;

// An atomic write (AtomicWrite) of a file by a writer that opens a file by its name and
// does not tell when a write fails (QPrinter writing a PDF). The writer opens
// writerPath(), one end of a pipe; a thread of ours reads the other end into the
// AtomicWrite, which sees every write that fails and keeps the old file then. After a
// failure the thread goes on reading, so the writer never waits.
class PipedAtomicWrite {
public:
    explicit PipedAtomicWrite(const QString& path);
    // A write not finished leaves the file as it was and removes what it wrote. The writer
    // must have closed writerPath() by then.
    ~PipedAtomicWrite();
    PipedAtomicWrite(const PipedAtomicWrite&) = delete;
    PipedAtomicWrite& operator=(const PipedAtomicWrite&) = delete;

    // False when the file cannot be written at all (its name is a folder's, its folder is
    // missing or refuses a new file): there is nothing to open, and finish() says why.
    bool ready() const { return m_reader.joinable(); }
    // The name the writer opens for writing, once.
    QString writerPath() const;
    // Once the writer has closed writerPath(): the last bytes, then AtomicWrite::finish
    // (synced, renamed over the file, the folder synced), or the first failure.
    FileResult finish();

private:
    void read();
    void stopReading();

    QString m_path;
    std::unique_ptr<AtomicWrite> m_write;
    FileResult m_result;
    int m_readEnd = -1;
    int m_writeEnd = -1;
    int m_readError = 0;
    std::thread m_reader;
};
