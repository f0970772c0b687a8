#pragma once

#include <QString>

// For as long as it lives, the rights of files and folders bind this thread as they bind
// any user, root included: root's override of them (the capabilities CAP_DAC_OVERRIDE
// and CAP_DAC_READ_SEARCH) leaves the thread's effective set and comes back at the end.
// So a read-only folder or a file without read rights refuses the tests as they refuse a
// coach, when CI runs them as root. For a user without the override it changes nothing.
// Capabilities are a thread's own: make it and end it on the thread that does the work.
// With Processes, another user's processes are closed to the thread as well (root's
// CAP_SYS_PTRACE leaves too): the program such a process runs cannot be read.
class RightsBind {
public:
    enum Scope { Files, FilesAndProcesses };
    explicit RightsBind(Scope scope = Files);
    ~RightsBind();
    RightsBind(const RightsBind&) = delete;
    RightsBind& operator=(const RightsBind&) = delete;

    // Empty when the rights can be made to bind this process; else why not.
    static QString unavailable();

private:
    bool m_dropped = false;
    unsigned m_effective = 0; // the first word of the effective set before
    unsigned m_bits = 0;      // the capabilities it gave up
};
