#include "lineup/LineupFile.h"

#include "common/recovery/TeamChanges.h"
#include "common/text/LineupCaption.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <filesystem>

namespace {

// The refusal of a write of the lineup file at `path` while the schedule delete of its game
// waits; every other game's lineup is written meanwhile.
FileResult waitingDeleteOf(const QString& path) {
    const QFileInfo file(path);
    const QByteArray name = QFile::encodeName(file.fileName());
    const std::optional<qint16> game =
        LineupFileName::gameIdOf(std::string_view(name.constData(), name.size()));
    return TeamChanges::waitingDeleteOf(file.path(), game.value_or(0));
}

} // namespace

namespace LineupFile {

bool exists(const QString& path) {
    return QFileInfo(path).isFile();
}

QSet<qint16> gamesWithFile(const QString& dataFolder) {
    QSet<qint16> games;
    // The standard library's listing takes each entry's kind from the listing itself and
    // looks further only at links, which count by what they lead to, as in exists().
    std::error_code error;
    std::filesystem::directory_iterator entry(QFile::encodeName(dataFolder).toStdString(), error);
    for (; !error && entry != std::filesystem::directory_iterator(); entry.increment(error)) {
        const std::optional<qint16> id = LineupFileName::gameIdOf(entry->path().filename().native());
        if (id && entry->is_regular_file(error)) games.insert(*id);
        error.clear(); // an entry gone meanwhile is no lineup file; the listing goes on
    }
    return games;
}

ReadResult read(const QString& path) {
    ReadResult out;
    const QFileInfo info(path);
    if (!info.exists()) return out;
    if (!info.isFile()) {
        out.file = FileResult::failure(path, QStringLiteral("is not a file"));
        return out;
    }
    if (info.size() == 0) {
        // An empty file is no lineup: it is removed as it is found.
        out.file = RecordFile::remove(path);
        return out;
    }
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        out.file = FileResult::failure(path, f.errorString());
        return out;
    }
    const QByteArray data = f.readAll();
    if (data.size() % LineRecord::Length != 0) out.damaged = DamagedCopy::keep(path);
    for (qsizetype at = 0; at + LineRecord::Length <= data.size(); at += LineRecord::Length)
        out.records.append(decodeRecord<LineRecord>(data.mid(at, LineRecord::Length)));
    return out;
}

QString damageMessage(const QString& path, const DamagedCopy::Copy& copy, const QDate& gameDate) {
    const auto shown = [](const QString& p) { return QDir::toNativeSeparators(QDir::cleanPath(p)); };
    // The file's name starts with a blank: quoted, it is seen.
    const QString damaged = QStringLiteral("The %1 is damaged: its file \"%2\" ends inside a record.")
                                .arg(lineupOf(gameDate), shown(path));
    if (!copy.path.isEmpty())
        return damaged +
               QStringLiteral(" It was copied to \"%1\" as it is; what could be read of it is kept.")
                   .arg(shown(copy.path));
    return damaged +
           QStringLiteral(" It could not be copied aside (%1); what could be read of it is kept, and "
                          "its damaged end stays in the file. A save, delete or copy that would drop "
                          "that end copies the file aside first, and is refused while the copy "
                          "cannot be made.")
               .arg(copy.error);
}

FileResult write(const QString& path, const QList<LineRecord>& records) {
    if (FileResult waiting = waitingDeleteOf(path); !waiting) return waiting;
    return RecordFile::saveInPlace(path, records);
}

CopyResult copy(const QString& sourcePath, const QString& targetPath) {
    if (!exists(sourcePath)) return {CopyResult::Outcome::SourceMissing, {}};
    for (const QString& path : {sourcePath, targetPath})
        if (FileResult waiting = waitingDeleteOf(path); !waiting)
            return {CopyResult::Outcome::Failed, waiting};
    QFile source(sourcePath);
    if (!source.open(QIODevice::ReadOnly))
        return {CopyResult::Outcome::Failed, FileResult::failure(sourcePath, source.errorString())};
    const QByteArray bytes = source.readAll();
    if (source.error() != QFileDevice::NoError || bytes.size() != source.size())
        return {CopyResult::Outcome::Failed, FileResult::failure(sourcePath, source.errorString())};
    if (FileResult kept = RecordFile::keepTornEnd(targetPath, LineRecord::Length); !kept)
        return {CopyResult::Outcome::Failed, kept};
    if (FileResult written = RecordFile::writeWhole(targetPath, bytes); !written)
        return {CopyResult::Outcome::Failed, written};
    return {};
}

} // namespace LineupFile
