#pragma once

#include "common/files/RecordFile.h"

#include <QtGlobal>

// A benchmark whose files could not be written would time nothing: it stops, saying why.
inline void mustSucceed(const FileResult& result) {
    if (!result) qFatal("%s", qPrintable(result.error));
}
