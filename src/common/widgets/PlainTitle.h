#pragma once

#include <QString>

// A window title shown exactly as given: Qt takes "[*]" for the modified marker and
// drops it, while "[*][*]" shows one "[*]".
inline QString plainWindowTitle(QString title) {
    return title.replace(QStringLiteral("[*]"), QStringLiteral("[*][*]"));
}
