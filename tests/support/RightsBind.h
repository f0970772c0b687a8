#pragma once

#include <QString>

// For as long as it lives, the rights of files and folders bind this thread as they bind
// any user, root included: root's override of them (the capabilities CAP_DAC_OVERRIDE
// and CAP_DAC_READ_SEARCH) leaves the thread's effective set and comes back at the end.
// So a read-only folder or a file without read rights refuses the tests as they refuse a
// coach, when CI runs them as root. For a user without the override it changes nothing.
// Capabilities are a thread's own: make it and end it on the thread that does the work.
class RightsBind {
public:
    RightsBind();
    ~RightsBind();
    RightsBind(const RightsBind&) = delete;
    RightsBind& operator=(const RightsBind&) = delete;

    // Empty when the rights can be made to bind this process; else why not.
    static QString unavailable();

private:
    bool m_dropped = false;
    unsigned m_effective = 0; // the first word of the effective set before
};
