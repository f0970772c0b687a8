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
