#include "backup/TeamList.h"

#include "common/records/RecordFields.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <optional>

namespace {

const QString TeamInfoFile = QStringLiteral("admin.dah");

// Why a team information is not read: a link is not the team's own, and only a plain
// file holds records. Empty for a plain file.
QString notReadBecause(const QFileInfo& info) {
    if (info.isSymLink()) return QStringLiteral("its %1 is a link, which is not read").arg(info.fileName());
    if (info.isDir()) return QStringLiteral("its %1 is a folder, not a file").arg(info.fileName());
    if (!info.isFile()) return QStringLiteral("its %1 is not a plain file").arg(info.fileName());
    return QString();
}

// What the folder's team information says of it: nothing when it has none (no team),
// empty when it is a team, else the reason its team is left out.
std::optional<QString> teamInfoProblem(const QString& folder, bool anyCase) {
    QFileInfoList found;
    if (!anyCase) {
        const QFileInfo info(folder + u'/' + TeamInfoFile);
        if (info.exists() || info.isSymLink()) found.append(info);
    } else {
        // Name filters compare without regard to case; System lists a link to nothing.
        found = QDir(folder).entryInfoList({TeamInfoFile}, QDir::AllEntries | QDir::Hidden | QDir::System,
                                           QDir::Name);
    }
    if (found.isEmpty()) return std::nullopt;
    for (const QFileInfo& info : std::as_const(found))
        if (notReadBecause(info).isEmpty()) return QString();
    return notReadBecause(found.front());
}

} // namespace

TeamList::Listing TeamList::read(const QString& folder, Source source) {
    const bool anyCase = source == Source::Backup;
    Listing out;
    const QDir dir(folder);
    for (const QString& name :
         dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase)) {
        const QString shown = RecordText::trimBlanks(name);
        if (shown == BackupFolder || shown == u"Long") continue;
        const QString path = dir.filePath(name);
        const std::optional<QString> problem = teamInfoProblem(path, anyCase);
        if (!problem) continue;
        if (source == Source::Backup && QFileInfo(path).isSymLink())
            out.leftOut.append({name, LinkedFolderReason});
        else if (problem->isEmpty())
            out.teams.append({name, shown});
        else
            out.leftOut.append({name, *problem});
    }
    std::stable_sort(out.teams.begin(), out.teams.end(), [](const Entry& a, const Entry& b) {
        const int c = a.shown.compare(b.shown, Qt::CaseInsensitive);
        return c != 0 ? c < 0 : a.folder < b.folder;
    });
    return out;
}
