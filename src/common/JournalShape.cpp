/*
 * Checks that a journal read back names only the files and steps its own kind of change can make,
 * inside that change's own folders. problem dispatches on the journal's kind to deleteProblem,
 * restoreProblem or backupProblem. Each returns a reason the coach can read, or empty when every
 * temporary, step and extra key fits. linkOnTheWay separately reports any folder a restore reaches
 * that is a symbolic link. Every allowed path is built from the journal's own path and compared as
 * a string, split at the last '/' by parentOf and entryOf.
 */
#include "common/JournalShape.h"

#include "common/LineupFileName.h"
#include "common/RecordFields.h"
#include "common/TeamFolder.h"
#include "common/recovery/GameDeleteChange.h"

#include <QFile>
#include <QFileInfo>

namespace {

using Kind = FileIdentity::Kind;
using Op = FileJournal::Op;

// Everything before the last '/': "/a/b/c.dah" gives "/a/b".
QString parentOf(const QString& path) {
    return path.left(path.lastIndexOf(u'/'));
}

QString entryOf(const QString& path) {
    // Everything after the last '/': "/a/b/c.dah" gives "c.dah"; a path with no '/' comes back
    // whole.
    return path.mid(path.lastIndexOf(u'/') + 1);
}

// True when `path` is an entry of `folder` whose name passes `test`.
template <class Test> bool inFolder(const QString& path, const QString& folder, Test test) {
    // The parent must equal `folder` exactly, so a file one level deeper, in a subfolder of
    // `folder`, does not pass.
    return parentOf(path) == folder && JournalShape::isPlainName(entryOf(path)) && test(entryOf(path));
}

bool isDataName(const QString& name) {
    return name.endsWith(QStringLiteral(".dah"), Qt::CaseInsensitive);
}

bool anyName(const QString&) {
    return true;
}

bool recorded(const FileIdentity& id) {
    return id.kind != Kind::Unchecked;
}

bool isFile(const FileIdentity& id) {
    return id.kind == Kind::File;
}

// The backup's hidden names of a file: ".<name>.part", ".<name>.old"; the name, or
// empty when `hidden` is neither.
QString backedUpName(const QString& hidden, const QString& suffix) {
    if (!hidden.startsWith(u'.') || !hidden.endsWith(suffix)) return QString();
    // ".roster.dah.part" has size 16, so mid(1, 16 - 1 - 5) gives "roster.dah". A result that
    // itself starts with '.' is rejected, so no other hidden file can be the target.
    const QString name = hidden.mid(1, hidden.size() - 1 - suffix.size());
    return JournalShape::isPlainName(name) && !name.startsWith(u'.') ? name : QString();
}

// A delete may make only the new statistics and schedule files. Each of its steps is either a
// Rename of one of those over its own live file, or a Remove of a live statistics or schedule file
// or of a lineup file. Only lineup removals may carry mayFail.
QString deleteProblem(const FileJournal& j) {
    using GameDeleteChange::NewScheduleFile, GameDeleteChange::NewStatsFile, GameDeleteChange::ScheduleFile,
        GameDeleteChange::StatsFile;
    const QString folder = parentOf(j.path());
    const auto own = [&folder](const QString& path, const QStringList& names) {
        return inFolder(path, folder, [&names](const QString& n) { return names.contains(n); });
    };
    const auto lineup = [&folder](const QString& path) {
        return inFolder(path, folder, [](const QString& n) {
            // A file counts as a lineup when LineupFileName::gameIdOf finds a game id in its
            // encoded name.
            return LineupFileName::gameIdOf(QFile::encodeName(n).toStdString()).has_value();
        });
    };
    using namespace JournalShape;
    for (const QString& t : j.temporaries)
        if (!own(t, {NewStatsFile, NewScheduleFile}))
            return QStringLiteral("it names a file a delete never makes");
    for (const FileJournal::Step& s : j.steps) {
        bool fits = false;
        if (s.op == Op::Rename)
            fits = ((own(s.from, {NewStatsFile}) && own(s.to, {StatsFile})) ||
                    (own(s.from, {NewScheduleFile}) && own(s.to, {ScheduleFile}))) &&
                   isFile(s.moved) && (isFile(s.replaced) || s.replaced.kind == Kind::Missing) && !s.mayFail;
        else if (s.op == Op::Remove)
            fits = s.from.isEmpty() && recorded(s.replaced) && s.replaced.kind != Kind::Missing &&
                   ((own(s.to, {StatsFile, ScheduleFile}) && !s.mayFail) || lineup(s.to));
        if (!fits) return QStringLiteral("one of its steps is not a step of a delete");
    }
    // The restore and backup keys must all be empty in a delete journal.
    if (!j.team.isEmpty() || !j.staging.isEmpty() || !j.safety.isEmpty() || !j.token.isEmpty())
        return QStringLiteral("it holds what a delete never keeps");
    return QString();
}

QString restoreProblem(const FileJournal& j) {
    const QString backup = parentOf(j.path());
    // The journal sits in BACKUP, and BACKUP's parent is the program folder. Every allowed path
    // below is built from these two and the journal's team, staging and safety names.
    const QString program = parentOf(backup);
    if (entryOf(backup) != TeamFolder::BackupFolder)
        return QStringLiteral("it is not in the program's BACKUP folder");
    // The team must be a valid folder name with no blanks at either end, and must not be BACKUP in
    // any letter case.
    if (!TeamFolder::isValidName(j.team) || RecordText::trimBlanks(j.team) != j.team ||
        j.team.compare(TeamFolder::BackupFolder, Qt::CaseInsensitive) == 0)
        return QStringLiteral("its team is not a team folder's name");
    if (!JournalShape::isPlainName(j.staging) || !j.staging.startsWith(JournalShape::StagingPrefix) ||
        !JournalShape::isPlainName(j.safety) || !j.safety.startsWith(JournalShape::SafetyPrefix))
        return QStringLiteral("its folders are not a restore's");
    if (!j.token.isEmpty()) return QStringLiteral("it holds what a restore never keeps");
    const QString staging = backup + u'/' + j.staging;
    const QString staged = staging + u'/' + j.team;
    const QString safety = backup + u'/' + j.safety;
    const QString kept = safety + u'/' + j.team;
    const QString team = program + u'/' + j.team;
    // A restore's temporaries are data files in the staged team folder, or one of the five folders
    // themselves.
    for (const QString& t : j.temporaries)
        if (!inFolder(t, staged, isDataName) && t != staged && t != staging && t != kept && t != safety &&
            t != team)
            return QStringLiteral("it names a file a restore never makes");
    const auto sameName = [](const QString& a, const QString& b) { return entryOf(a) == entryOf(b); };
    for (const FileJournal::Step& s : j.steps) {
        // No restore step may be marked to go on after it fails.
        bool fits = !s.mayFail;
        switch (s.op) {
        case Op::MakeFolder:
            // Only the safety folder, the kept team folder inside it, or the team folder may be
            // made.
            fits = fits && s.from.isEmpty() && (s.to == safety || s.to == kept || s.to == team);
            break;
        case Op::Keep:
            fits = fits && inFolder(s.from, team, isDataName) && inFolder(s.to, kept, isDataName) &&
                   sameName(s.from, s.to) && recorded(s.moved) && s.moved.kind != Kind::Missing &&
                   s.moved.kind != Kind::Folder;
            break;
        case Op::Rename:
            // Three forms fit. A staged file may replace the team's file of the same name in lower
            // case, so "roster.dah" may replace "Roster.DAH". A team entry that is a folder may
            // move aside into the kept folder. A kept entry may move back into the team folder.
            fits = fits && recorded(s.moved) && recorded(s.replaced) && s.moved.kind != Kind::Missing &&
                   ((inFolder(s.from, staged, isDataName) && inFolder(s.to, team, isDataName) &&
                     entryOf(s.from) == entryOf(s.to).toLower() && isFile(s.moved)) ||
                    (inFolder(s.from, team, isDataName) && inFolder(s.to, kept, isDataName) &&
                     sameName(s.from, s.to) && s.moved.kind == Kind::Folder) ||
                    (inFolder(s.from, kept, isDataName) && inFolder(s.to, team, isDataName) &&
                     sameName(s.from, s.to)));
            break;
        case Op::Remove:
            // Only a data file that was recorded as present, in the team folder or the kept
            // folder, may be removed.
            fits = fits && s.from.isEmpty() && recorded(s.replaced) && s.replaced.kind != Kind::Missing &&
                   (inFolder(s.to, team, isDataName) || inFolder(s.to, kept, isDataName));
            break;
        }
        if (!fits) return QStringLiteral("one of its steps is not a step of a restore");
    }
    return QString();
}

QString backupProblem(const FileJournal& j) {
    const QString folder = parentOf(j.path());
    // A backup journal must carry a well-formed mark and leave the staging and safety keys empty.
    if (!JournalShape::isToken(j.token)) return QStringLiteral("its mark is not a backup's");
    if (!j.staging.isEmpty() || !j.safety.isEmpty())
        return QStringLiteral("it holds what a backup never keeps");
    // A backup's temporaries are its folder itself, or a hidden ".part" or ".old" copy inside it.
    for (const QString& t : j.temporaries)
        if (t != folder && !inFolder(t, folder, [](const QString& n) {
                return !backedUpName(n, QStringLiteral(".part")).isEmpty() ||
                       !backedUpName(n, QStringLiteral(".old")).isEmpty();
            }))
            return QStringLiteral("it names a file a backup never makes");
    for (const FileJournal::Step& s : j.steps) {
        // Each step renames ".<name>.part" onto "<name>" in the same folder, so ".roster.dah.part"
        // becomes "roster.dah". What the step replaces may be anything but a folder.
        const bool fits = s.op == Op::Rename && !s.mayFail && inFolder(s.from, folder, anyName) &&
                          inFolder(s.to, folder, anyName) &&
                          backedUpName(entryOf(s.from), QStringLiteral(".part")) == entryOf(s.to) &&
                          isFile(s.moved) && s.replaced.kind != Kind::Folder;
        if (!fits) return QStringLiteral("one of its steps is not a step of a backup");
    }
    return QString();
}

} // namespace

bool JournalShape::isToken(const QString& token) {
    // Exactly 32 characters, each one 0-9 or a lowercase a-f; an uppercase hex digit fails.
    if (token.size() != 32) return false;
    for (const QChar c : token)
        if (!((c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f'))) return false;
    return true;
}

bool JournalShape::isPlainName(const QString& name) {
    // Rejects an empty name, "." and "..", and any name holding '/' or NUL, so an accepted name is
    // a single entry of its folder.
    return !name.isEmpty() && name != u"." && name != u".." && !name.contains(u'/') &&
           !name.contains(QChar(0));
}

QString JournalShape::problem(const FileJournal& journal) {
    switch (journal.kind()) {
    case FileJournal::Kind::Delete:
        return deleteProblem(journal);
    case FileJournal::Kind::Restore:
        return restoreProblem(journal);
    case FileJournal::Kind::Backup:
        return backupProblem(journal);
    }
    // Reached only when the kind holds a value outside the three enumerators.
    return QStringLiteral("it is of no kind the program knows");
}

QString JournalShape::linkOnTheWay(const FileJournal& journal) {
    // A delete and a backup act only in the journal's own folder. A restore reaches from
    // BACKUP into its staging and safety folders and into the team's folder: each of them
    // must be a folder of its own.
    if (journal.kind() != FileJournal::Kind::Restore) return QString();
    const QString backup = parentOf(journal.path());
    const QString program = parentOf(backup);
    // Checks each folder a restore reaches, from BACKUP down to the team folder, and returns the
    // first one that is a symbolic link.
    for (const QString& folder :
         {backup, backup + u'/' + journal.staging, backup + u'/' + journal.staging + u'/' + journal.team,
          backup + u'/' + journal.safety, backup + u'/' + journal.safety + u'/' + journal.team,
          program + u'/' + journal.team})
        if (QFileInfo(folder).isSymLink()) return folder;
    return QString();
}
