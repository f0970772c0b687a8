/*
 * Captures a folder tree as a map from relative path to content, sorted by path, so a test can
 * compare the tree before and after a run. moveIn renames part of an expected map to match a
 * rename on disk. differences words any mismatch for a failure message. sameFile tells whether two
 * names reach one file.
 */
#include "FolderSnapshot.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <filesystem>

QMap<QString, QByteArray> snapshot(const QString& root) {
    QMap<QString, QByteArray> out;
    const QDir base(root);
    // Hidden and System let dot files, pipes and broken links be listed; links are not followed,
    // so a link to a folder is never entered.
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo f(it.next());
        const QString rel = base.relativeFilePath(f.filePath());
        // The link test comes first because isDir and isFile answer for the link's target.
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

// Moves a path of a snapshot, and everything below it, to another name.
void moveIn(QMap<QString, QByteArray>& tree, const QString& from, const QString& to) {
    QMap<QString, QByteArray> moved;
    for (auto it = tree.begin(); it != tree.end();) {
        // The added '/' keeps siblings apart: from "a/b" moves "a/b", "a/b/" and "a/b/c" but not
        // "a/bc", and "a/b/c" becomes to + "/c".
        if (it.key() == from || it.key().startsWith(from + u'/')) {
            moved.insert(to + it.key().mid(from.size()), it.value());
            it = tree.erase(it);
        } else {
            ++it;
        }
    }
    tree.insert(moved);
}

// The differences between two snapshots, by path, for a failure's message.
QString differences(const QMap<QString, QByteArray>& expected, const QMap<QString, QByteArray>& found) {
    QStringList out;
    // Paths only in expected or changed come first, then new ones; equal maps give an empty
    // string.
    for (auto it = expected.cbegin(); it != expected.cend(); ++it)
        if (!found.contains(it.key()))
            out << QStringLiteral("gone: ") + it.key();
        else if (found.value(it.key()) != it.value())
            out << QStringLiteral("changed: ") + it.key();
    for (auto it = found.cbegin(); it != found.cend(); ++it)
        if (!expected.contains(it.key())) out << QStringLiteral("new: ") + it.key();
    return out.join(QStringLiteral("; "));
}

bool sameFile(const QString& a, const QString& b) {
    // Any error, such as a name that does not exist, gives false instead of throwing.
    std::error_code error;
    return std::filesystem::equivalent(QFile::encodeName(a).toStdString(), QFile::encodeName(b).toStdString(),
                                       error);
}
