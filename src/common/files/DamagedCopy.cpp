#include "common/files/DamagedCopy.h"

#include "common/files/RecordFile.h"

#include <QFile>
#include <QFileInfo>

#include <cstring>

namespace {

constexpr qint64 BlockBytes = 1 << 18;

// Whether two files hold the same bytes, read a block at a time side by side.
bool sameBytes(const QString& a, const QString& b) {
    QFile fa(a), fb(b);
    if (!fa.open(QIODevice::ReadOnly) || !fb.open(QIODevice::ReadOnly) || fa.size() != fb.size())
        return false;
    QByteArray ba(BlockBytes, Qt::Uninitialized), bb(BlockBytes, Qt::Uninitialized);
    for (;;) {
        const qint64 na = fa.read(ba.data(), BlockBytes);
        const qint64 nb = fb.read(bb.data(), BlockBytes);
        if (na != nb || na < 0) return false;
        if (na == 0) return true;
        if (std::memcmp(ba.constData(), bb.constData(), size_t(na)) != 0) return false;
    }
}

struct Found {
    QString path;      // the copy holding the file as it is, else the first free name
    bool held = false; // whether `path` holds it
};

// The file's copies in the order of their names, up to the first free name.
Found find(const QString& path) {
    const qint64 size = QFileInfo(path).size();
    QString copy = path + QStringLiteral(".damaged");
    for (int n = 2; QFileInfo::exists(copy) || QFileInfo(copy).isSymLink(); ++n) {
        // The same damage seen at an earlier start is already kept.
        if (const QFileInfo info(copy);
            !info.isSymLink() && info.isFile() && info.size() == size && sameBytes(path, copy))
            return {copy, true};
        copy = path + QStringLiteral(".damaged.%1").arg(n);
    }
    return {copy, false};
}

} // namespace

DamagedCopy::Copy DamagedCopy::keep(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {QString(), f.errorString()};
    const Found found = find(path);
    if (found.held) return {found.path, QString()};
    if (const FileResult written = RecordFile::copyWhole(path, found.path); !written)
        return {QString(), written.error};
    return {found.path, QString()};
}

bool DamagedCopy::holdsFile(const QString& path) {
    return find(path).held;
}
