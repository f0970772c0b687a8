#pragma once

#include <QByteArray>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <functional>

// Work run in a child process whose system calls the test watches through ptrace, as a
// kill, a power cut or a failing disk would meet them: the renames and syncs it makes
// are noted in order, and the child can be killed at its first rename, or at any call
// that changes the files, or have the sync of a folder fail.
struct TraceRules {
    bool killAtRename = false; // killed the moment it asks for a rename
    // Killed the moment it asks for the n-th call (from 1) that changes names or makes
    // bytes durable: a file created, a rename, a link, a removal, a folder made or
    // removed, a sync. 0: none.
    int killAtChange = 0;
    int failFolderSync = 0; // a sync of a folder answers this error number (0: none)
    // Killed the moment it asks for the first call that changes the files (as above) and
    // names paths whose text (TracedRun::killedAt) this matches: "^link .* > .*/kept/"
    // meets the first link made in a folder "kept". None when not valid.
    QRegularExpression killAtCall;
};

struct TracedRun {
    enum class Outcome {
        Ended,       // the work ran to its end
        Killed,      // killed at its first rename (killAtRename) or at killAtChange
        Unavailable, // the system lets no process trace its child (a locked-down container)
    };
    Outcome outcome = Outcome::Unavailable;
    // "fsync <path>" (a file or folder, as the system names what the descriptor opens)
    // and "rename <from> > <to>" (as the work named them), in order.
    QStringList calls;
    int changes = 0;   // the calls that killAtChange counts, up to the kill
    QByteArray output; // what the work returned, when it ended
    // The call it was killed at by killAtCall: "mkdir <path>", "link <from> > <to>",
    // "open <path>" (a file made), "unlink <path>", "rename <from> > <to>" ...
    QString killedAt;
};

TracedRun traceRun(const std::function<QByteArray()>& work, const TraceRules& rules = {});
