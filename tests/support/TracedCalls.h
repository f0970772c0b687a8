#pragma once

#include <QByteArray>
#include <QStringList>

#include <functional>

// Work run in a child process whose system calls the test watches through ptrace, as a
// kill, a power cut or a failing disk would meet them: the renames and syncs it makes
// are noted in order, and the child can be killed at its first rename or have the sync
// of a folder fail.
struct TraceRules {
    bool killAtRename = false; // killed the moment it asks for a rename
    int failFolderSync = 0;    // a sync of a folder answers this error number (0: none)
};

struct TracedRun {
    enum class Outcome {
        Ended,       // the work ran to its end
        Killed,      // killed at its first rename (killAtRename)
        Unavailable, // the system lets no process trace its child (a locked-down container)
    };
    Outcome outcome = Outcome::Unavailable;
    // "fsync <path>" (a file or folder, as the system names what the descriptor opens)
    // and "rename <from> > <to>" (as the work named them), in order.
    QStringList calls;
    QByteArray output; // what the work returned, when it ended
};

TracedRun traceRun(const std::function<QByteArray()>& work, const TraceRules& rules = {});
