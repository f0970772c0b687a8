#pragma once

#include "common/Prompter.h"
#include "common/RecordFile.h"

// The one box for a file operation that failed (a save, a removal, a copy, a read): what
// was not done, the reason on the next line, ended with a full stop as a sentence is, the
// critical icon, and the title of the screen or dialog it happened in.
inline void reportFileFailure(Prompter& prompter, const QString& what, const FileResult& result,
                              const QString& title) {
    const QString reason = result.error.endsWith(u'.') ? result.error : result.error + u'.';
    prompter.message(what + u'\n' + reason, Prompter::Critical, title);
}
