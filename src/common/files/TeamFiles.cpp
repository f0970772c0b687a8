/*
 * Picks a team folder's own files by name: a name counts when it is non-empty, does not start with
 * a dot, and is one plain line.
 */
#include "common/files/TeamFiles.h"

#include "common/text/PlainLine.h"

#include <QDir>

bool TeamFiles::isListed(const QString& fileName) {
    return !fileName.isEmpty() && !fileName.startsWith(u'.') && isPlainLine(fileName);
}

bool TeamFiles::isData(const QString& fileName) {
    return isListed(fileName) && fileName.endsWith(QStringLiteral(".dah"), Qt::CaseInsensitive);
}

QFileInfoList TeamFiles::listed(const QString& folder) {
    QFileInfoList files =
        QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks, QDir::Name);
    // Hidden entries are listed first and then dropped only by the dot rule, so a file hidden in
    // another way but not named with a dot is kept.
    files.removeIf([](const QFileInfo& f) { return !f.isFile() || !isListed(f.fileName()); });
    return files;
}
