#include "backup/TeamList.h"

#include "common/RecordFields.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace {

const QString TeamInfoFile = QStringLiteral("admin.dah");

// A team information that is a link is not the team's own: such a folder is no team.
bool holdsTeamInfo(const QString& folder, bool anyCase) {
    if (!anyCase) {
        const QFileInfo info(folder + u'/' + TeamInfoFile);
        return info.isFile() && !info.isSymLink();
    }
    // Name filters compare without regard to case.
    return !QDir(folder).entryList({TeamInfoFile}, QDir::Files | QDir::NoSymLinks).isEmpty();
}

} // namespace

QList<TeamList::Entry> TeamList::teamsIn(const QString& folder, bool anyCase) {
    QList<Entry> out;
    const QDir dir(folder);
    for (const QString& name : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QString shown = RecordText::trimBlanks(name);
        if (shown == BackupFolder || shown == u"Long") continue;
        if (holdsTeamInfo(dir.filePath(name), anyCase)) out.append({name, shown});
    }
    std::stable_sort(out.begin(), out.end(), [](const Entry& a, const Entry& b) {
        const int c = a.shown.compare(b.shown, Qt::CaseInsensitive);
        return c != 0 ? c < 0 : a.folder < b.folder;
    });
    return out;
}
