#include "FolderSnapshot.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

QMap<QString, QByteArray> snapshot(const QString& root) {
    QMap<QString, QByteArray> out;
    const QDir base(root);
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo f(it.next());
        const QString rel = base.relativeFilePath(f.filePath());
        if (f.isSymLink()) {
            out.insert(rel, "->" + QFile::encodeName(f.symLinkTarget()));
        } else if (f.isDir()) {
            out.insert(rel + u'/', {});
        } else if (!f.isFile()) {
            out.insert(rel, "<not a plain file>"); // a pipe would block the read
        } else {
            QFile file(f.filePath());
            out.insert(rel, file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>"));
        }
    }
    return out;
}

QStringList treeOf(const QString& root) {
    return snapshot(root).keys();
}
