#pragma once

#include <QString>

// A reason that ends a message (the system's, or one a file gave), ended as a sentence is.
inline QString asSentence(const QString& reason) {
    return reason.isEmpty() || reason.endsWith(u'.') ? reason : reason + u'.';
}
