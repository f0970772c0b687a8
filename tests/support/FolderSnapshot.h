#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>

// Everything below a folder: each file with its bytes, each folder (ending in '/'), each
// link (its target after "->") and each pipe or device ("<not a plain file>"), hidden
// ones included, by relative path. Two equal snapshots are byte-identical trees.
QMap<QString, QByteArray> snapshot(const QString& root);
// The relative paths of the snapshot.
QStringList treeOf(const QString& root);
// Moves a path of a snapshot, and everything below it, to another name.
void moveIn(QMap<QString, QByteArray>& tree, const QString& from, const QString& to);
// The differences between two snapshots, by path, for a failure's message.
QString differences(const QMap<QString, QByteArray>& expected, const QMap<QString, QByteArray>& found);
// True when the two names are one file (a hard link): a change through one shows through
// the other.
bool sameFile(const QString& a, const QString& b);
