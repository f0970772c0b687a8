// Compiled, not run: a file operation's result must not be dropped without a word.
// With DROP_FILE_RESULT or DROP_FILE_OP_RESULT the compiler must refuse this file;
// without either it must accept it, so a refusal comes from the drop alone.
#include "common/files/FileOps.h"
#include "common/files/RecordFile.h"

FileResult writeSomething() {
    return FileResult::failure(QStringLiteral("x.dah"), QStringLiteral("the disk is full"));
}

FileOpResult copySomething() {
    return FileOpResult::failure(QStringLiteral("no space left"), true);
}

bool useBoth() {
#if defined(DROP_FILE_RESULT)
    writeSomething();
#elif defined(DROP_FILE_OP_RESULT)
    copySomething();
#endif
    // A drop said in so many words is allowed.
    (void)writeSomething();
    return writeSomething().ok() && copySomething().ok;
}
