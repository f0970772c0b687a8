#pragma once

#include "common/files/RecordFile.h"
#include "common/seams/Prompter.h"
#include "common/text/Sentence.h"

// The one box for a file operation that failed (a save, a removal, a copy, a read): what
// was not done, the reason on the next line, ended with a full stop as a sentence is, the
// critical icon, and the title of the screen or dialog it happened in.
inline void reportFileFailure(Prompter& prompter, const QString& what, const FileResult& result,
                              const QString& title) {
    prompter.message(what + u'\n' + asSentence(result.error), Prompter::Critical, title);
}
