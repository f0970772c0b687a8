/*
 * Keeps a record of one backup run over several teams in a sealed JSON file named
 * .backup-N.journal, so that a run that was cut off can be settled at the next start. Each team
 * entry holds a name, an absolute target folder, a state and, only when committed, its renames,
 * stored as bare file names and joined to the target again when read. read and parse open the
 * seal, and fromBody checks every key and value, giving a reason in why. settle works out each
 * team against the journal in its target and then removes the record or rewrites it with the teams
 * still open. forget drops one team from the other records in a folder.
 */
#include "common/BackupRecord.h"

#include "common/JournalShape.h"
#include "common/JsonText.h"
#include "common/SealedText.h"
#include "common/TeamFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>

namespace {

const QString RecordFormat = QStringLiteral("puckbook-backup-run-1");
const QString RecordPrefix = QStringLiteral(".backup-");
const QString RecordSuffix = QStringLiteral(".journal");

using State = BackupRecord::State;

struct StateName {
    State state;
    QLatin1StringView name;
};
// nameOf and stateNamed share this one table, so a state reads back under the name it was written
// with.
constexpr StateName StateNames[] = {{State::Waiting, QLatin1StringView("waiting")},
                                    {State::Committed, QLatin1StringView("committed")},
                                    {State::Done, QLatin1StringView("done")},
                                    {State::Failed, QLatin1StringView("failed")},
                                    {State::Stopped, QLatin1StringView("stopped")}};

QString nameOf(State state) {
    for (const StateName& s : StateNames)
        if (s.state == state) return QString(s.name);
    return QString();
}

std::optional<State> stateNamed(const QString& name) {
    for (const StateName& s : StateNames)
        if (name == s.name) return s.state;
    return std::nullopt;
}

QString recordShown(const QString& path) {
    return QDir::toNativeSeparators(path);
}

QString unreadable() {
    return QStringLiteral("it is not a record that this version of the program can read");
}

// The backup folder's journal of this run's team, when it is there and bears the run's
// mark: nothing, and `why`, otherwise. `found` says whether anything has its name.
std::optional<FileJournal> ownJournal(const BackupRecord& record, const BackupRecord::Team& team, bool* found,
                                      QString* why) {
    const QString path = BackupRecord::journalIn(team.target);
    *found = isThere(path);
    if (!*found) return std::nullopt;
    std::optional<FileJournal> journal = FileJournal::read(path, FileJournal::Kind::Backup, why);
    // A journal carrying another run's token or another team counts as foreign. settleTeam
    // recognises this case by the exact text put into why here, so the two strings must stay
    // identical.
    if (journal && (journal->token != record.token() || journal->team != team.name)) {
        *why = QStringLiteral("it is another backup's");
        return std::nullopt;
    }
    return journal;
}

// What one team of a run cut off came to; true in `open` while it stays for a later start.
QString settleTeam(const BackupRecord& record, const BackupRecord::Team& team, FileOps& ops, bool* open) {
    *open = false;
    const QString where = recordShown(team.target);
    const QString backingUp = QStringLiteral("Backing up %1 to %2").arg(team.name, where);
    const bool reached = QFileInfo(team.target).isDir();
    // Done and Stopped teams were finished before the cut-off: they are told as such and never
    // kept open.
    switch (team.state) {
    case State::Done:
        return QStringLiteral("%1 was backed up to %2.").arg(team.name, where);
    case State::Stopped:
        return QStringLiteral("%1 was not backed up to %2; you were told why.").arg(team.name, where);
    case State::Waiting:
    case State::Committed:
    case State::Failed:
        break;
    }
    const QString later =
        QStringLiteral(
            " Puckbook finishes it at the next start that finds its folder there; a new backup of %1 "
            "into that folder takes its place.")
            .arg(team.name);
    // The target cannot be checked while its medium is away, so the team stays in the record for a
    // later start.
    if (!reached) {
        *open = true;
        return backingUp +
               QStringLiteral(" was cut off, and that folder cannot be reached now (is the stick or "
                              "card in?).") +
               later;
    }
    // What a write of the folder's journal cut off left: a name only the program makes.
    ops.remove(RecordFile::temporaryName(BackupRecord::journalIn(team.target)));
    bool found = false;
    QString why;
    // The run's own journal is still there: FileJournal::settle handles it and supplies the text,
    // and the team stays open only when settle reports Waiting.
    if (const std::optional<FileJournal> journal = ownJournal(record, team, &found, &why)) {
        const FileJournal::Settled settled =
            FileJournal::settle(journal->path(), FileJournal::Kind::Backup, ops);
        *open = settled.how == FileJournal::Settled::How::Waiting;
        return settled.told;
    }
    // Another run's journal sits in the target, so the team is kept open rather than settled from
    // it.
    if (found && why == QStringLiteral("it is another backup's")) {
        *open = true;
        return backingUp +
               QStringLiteral(" was cut off, but that folder now holds another backup's unfinished "
                              "set.") +
               later;
    }
    // The journal is there but cannot be used: the team is not kept open, so it leaves the record,
    // and the user is told to back it up again.
    if (found)
        return backingUp +
               QStringLiteral(" was cut off, and its note in that folder cannot be used (%1): make "
                              "the backup of %2 again.")
                   .arg(why, team.name);
    // With no journal left, a failed team cannot be taken any further; it is dropped with the
    // warning.
    if (team.state == State::Failed)
        return backingUp +
               QStringLiteral(" failed, and was cut off while the earlier backup was put back: that "
                              "folder may hold some of this backup's copies and some of the earlier "
                              "ones. Make the backup of %1 again.")
                   .arg(team.name);
    // A waiting team without a journal is dropped; the user is told that the target holds its
    // earlier backup.
    if (team.state == State::Waiting)
        return QStringLiteral(
                   "%1 was not backed up: %2 holds its earlier backup as it was, if there was one.")
            .arg(team.name, where);
    // Committed, and the folder's journal is gone: finished here before the kill, or by a
    // restore from it elsewhere; or the folder is another one.
    const bool finished = std::all_of(team.renames.cbegin(), team.renames.cend(),
                                      [](const FileJournal::Step& s) { return s.moved.isAt(s.to); });
    if (finished) return QStringLiteral("%1 was backed up to %2.").arg(team.name, where);
    *open = true;
    return backingUp +
           QStringLiteral(" was cut off, but that folder holds neither its unfinished copies nor "
                          "the finished ones: it is not the folder it was backing up to.") +
           later;
}

} // namespace

BackupRecord::BackupRecord(QString path, QString token)
    : m_path(std::move(path)), m_token(std::move(token)) {}

// The journal's fixed name inside a target folder: for /media/s/Hawks it is /media/s/Hawks/
// followed by FileJournal::BackupName.
QString BackupRecord::journalIn(const QString& target) {
    return target + u'/' + FileJournal::BackupName;
}

bool BackupRecord::isRecordName(const QString& fileName) {
    // At least one character must stand between prefix and suffix, so a bare .backup-.journal is
    // not taken as a record.
    return fileName.startsWith(RecordPrefix) && fileName.endsWith(RecordSuffix) &&
           fileName.size() > RecordPrefix.size() + RecordSuffix.size();
}

QString BackupRecord::newPath(const QString& folder) {
    QString path;
    int n = 0;
    // Counts up from 1 to the first name that is not taken: with .backup-1 and .backup-2 present,
    // the result ends in .backup-3.journal.
    do
        path = folder + u'/' + RecordPrefix + QString::number(++n) + RecordSuffix;
    while (isThere(path));
    return path;
}

QString BackupRecord::newToken() {
    quint32 words[4];
    // Four 32-bit words from the system random source make 16 bytes, written out as 32 lowercase
    // hex characters.
    QRandomGenerator::system()->fillRange(words);
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(words), sizeof words).toHex());
}

QByteArray BackupRecord::bytes() const {
    // Written by hand, as a journal is: a team's renames are one for each of its files.
    QString out;
    // All the renames are counted so that the reserve estimate (256, plus 128 per team, plus 160
    // per rename) can size the buffer once; it affects only the allocation.
    qsizetype steps = 0;
    for (const Team& t : teams)
        steps += t.renames.size();
    out.reserve(256 + 128 * teams.size() + 160 * steps);
    const auto text = [&out](QLatin1StringView key, const QString& value) {
        out += u'"' + key + QStringLiteral("\":");
        appendJsonString(out, value);
    };
    out += u'{';
    text(QLatin1StringView("format"), RecordFormat);
    out += u',';
    text(QLatin1StringView("token"), m_token);
    out += QStringLiteral(",\"teams\":[");
    for (qsizetype k = 0; k < teams.size(); ++k) {
        const Team& t = teams[k];
        // Each team starts on its own line; a team's renames stay on that team's line.
        out += k ? QStringLiteral(",\n{") : QStringLiteral("\n{");
        text(QLatin1StringView("name"), t.name);
        out += u',';
        text(QLatin1StringView("target"), t.target);
        out += u',';
        text(QLatin1StringView("state"), nameOf(t.state));
        out += QStringLiteral(",\"renames\":[");
        for (qsizetype i = 0; i < t.renames.size(); ++i) {
            const FileJournal::Step& s = t.renames[i];
            out += i ? QStringLiteral(",{") : QStringLiteral("{");
            // Only file names are kept; fromBody rebuilds each path as the target followed by the
            // name.
            text(QLatin1StringView("from"), QFileInfo(s.from).fileName());
            out += u',';
            text(QLatin1StringView("to"), QFileInfo(s.to).fileName());
            out += u',';
            text(QLatin1StringView("moved"), s.moved.text());
            out += u',';
            text(QLatin1StringView("replaced"), s.replaced.text());
            out += u'}';
        }
        out += QStringLiteral("]}");
    }
    out += QStringLiteral("]}\n");
    // The text is sealed before it is written; read and parse open the same seal.
    return SealedText::seal(out.toUtf8());
}

FileResult BackupRecord::write() const {
    return FileJournal::noted(m_path, bytes());
}

FileResult BackupRecord::remove(FileOps& ops) const {
    const QString folder = QFileInfo(m_path).path();
    // A failed remove counts only while the file is still there, so a record that is already gone
    // counts as removed. The folder is then synced so that the removal itself reaches the disk.
    if (!ops.remove(m_path) && isThere(m_path))
        return FileResult{
            QStringLiteral("the note of the backup in %1 could not be removed").arg(recordShown(folder))};
    if (FileOpResult r = ops.syncFolder(folder); !r)
        return FileResult{QStringLiteral("the folder %1 could not be written to the disk (%2)")
                              .arg(recordShown(folder), r.reason)};
    return {};
}

std::optional<BackupRecord> BackupRecord::read(const QString& path, QString* why) {
    const std::optional<QByteArray> body = SealedText::read(path, why);
    if (!body) return std::nullopt;
    return fromBody(*body, path, why);
}

// parse takes sealed bytes already held in memory; path is only stored in the record, for later
// writes and removal.
std::optional<BackupRecord> BackupRecord::parse(const QByteArray& sealed, const QString& path, QString* why) {
    const std::optional<QByteArray> body = SealedText::open(sealed, why);
    if (!body) return std::nullopt;
    return fromBody(*body, path, why);
}

std::optional<BackupRecord> BackupRecord::fromBody(const QByteArray& body, const QString& path,
                                                   QString* why) {
    // Any parse error, or a top level that is not an object, is reported with the same general
    // reason.
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(body, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject()) {
        *why = unreadable();
        return std::nullopt;
    }
    const QJsonObject o = doc.object();
    JsonKeys keys(o, why, unreadable());
    const QLatin1StringView kFormat("format"), kToken("token"), kTeams("teams"), kName("name"),
        kTarget("target"), kState("state"), kRenames("renames"), kFrom("from"), kTo("to"), kMoved("moved"),
        kReplaced("replaced");
    // The top level may hold only format, token and teams. A wrong format string, or a token that
    // JournalShape does not accept, refuses the whole record.
    if (!keys.only({kFormat, kToken, kTeams})) return std::nullopt;
    const auto format = keys.text(kFormat);
    const auto token = keys.text(kToken);
    const auto teams = keys.list(kTeams);
    if (!format || !token || !teams || *format != RecordFormat || !JournalShape::isToken(*token))
        return keys.fail(), std::nullopt;
    BackupRecord record(path, *token);
    for (const QJsonValue& v : *teams) {
        const QJsonObject t = v.toObject();
        JsonKeys team(t, why, unreadable());
        // A team that is not an object fails here too, because toObject gives an empty object for
        // any other value.
        if (!v.isObject() || !team.only({kName, kTarget, kState, kRenames})) return team.fail(), std::nullopt;
        const auto name = team.text(kName);
        const auto target = team.text(kTarget);
        const auto stateText = team.text(kState);
        const auto renames = team.list(kRenames);
        const std::optional<State> state = stateNamed(stateText.value_or(QString()));
        // The target must be absolute, already clean and not / itself: /media/s/Hawks passes,
        // while /media/s//Hawks or /media/s/Hawks/ fails the cleanPath comparison.
        if (!name || !target || !state || !renames || !TeamFolder::isValidName(*name) ||
            !target->startsWith(u'/') || QDir::cleanPath(*target) != *target || *target == u"/")
            return team.fail(), std::nullopt;
        // The renames are checked as the backup folder's journal is: each a hidden copy
        // taking its own name in that folder.
        FileJournal shape(FileJournal::Kind::Backup, journalIn(*target), QString());
        shape.token = record.token();
        for (const QJsonValue& r : *renames) {
            const QJsonObject so = r.toObject();
            JsonKeys step(so, why, unreadable());
            if (!r.isObject() || !step.only({kFrom, kTo, kMoved, kReplaced}))
                return step.fail(), std::nullopt;
            const auto from = step.text(kFrom);
            const auto to = step.text(kTo);
            const auto moved = step.identity(kMoved);
            const auto replaced = step.identity(kReplaced);
            if (!from || !to || !moved || !replaced || !JournalShape::isPlainName(*from) ||
                !JournalShape::isPlainName(*to))
                return step.fail(), std::nullopt;
            // Each step's full paths are rebuilt by joining the target with the stored file names.
            shape.steps.append({FileJournal::Op::Rename, *target + u'/' + *from, *target + u'/' + *to, false,
                                *moved, *replaced});
        }
        // Renames are allowed only for a committed team, so a waiting team with even one rename is
        // refused as unreadable. A shape problem is reported in its own words.
        if (const QString problem = JournalShape::problem(shape);
            !problem.isEmpty() || (*state != State::Committed && !shape.steps.isEmpty())) {
            *why = problem.isEmpty() ? unreadable() : problem;
            return std::nullopt;
        }
        record.teams.append({*name, *target, *state, shape.steps});
    }
    return record;
}

QString BackupRecord::settle(const QString& path, FileOps& ops) {
    QString why;
    std::optional<BackupRecord> record = read(path, &why);
    if (!record) {
        // A record that cannot be read is moved aside when FileJournal::setAside manages it; its
        // teams are not touched, and the message says whether the record was moved.
        const bool moved = !FileJournal::setAside(path, ops).isEmpty();
        return QStringLiteral(
                   "A backup was cut off, but its note in %1 cannot be used (%2): nothing was done with "
                   "it%3. Make the backup again to be sure that it is whole.")
            .arg(recordShown(QFileInfo(path).path()), why,
                 moved ? QStringLiteral(", and it was set aside") : QString());
    }
    QStringList told;
    // Teams still open keep their order; every other team is reported once and dropped.
    QList<Team> open;
    for (const Team& team : std::as_const(record->teams)) {
        bool stays = false;
        told.append(settleTeam(*record, team, ops, &stays));
        if (stays) open.append(team);
    }
    // With no team open, the record is removed; when some teams were dropped, it is rewritten with
    // only the open ones; when all are still open, the file is left unchanged. Any failure is
    // added to the text in parentheses.
    if (open.isEmpty()) {
        if (const FileResult removed = record->remove(ops); !removed)
            told.append(QStringLiteral("(%1)").arg(removed.error));
    } else if (open != record->teams) {
        record->teams = open;
        if (const FileResult written = record->write(); !written)
            told.append(QStringLiteral("(%1)").arg(written.error));
    }
    return told.join(u'\n');
}

// Removes the entry for team name at the cleaned target from every record in folder other than
// except. An older run that was cut off thus cannot later settle over a newer backup of the same
// team into the same folder. Records that cannot be read are skipped.
void BackupRecord::forget(const QString& folder, const QString& except, const QString& name,
                          const QString& target, FileOps& ops) {
    const QDir dir(folder);
    // Hidden is needed because record names start with a dot.
    for (const QString& file : dir.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name)) {
        if (!isRecordName(file) || dir.filePath(file) == except) continue;
        QString why;
        std::optional<BackupRecord> record = read(dir.filePath(file), &why);
        if (!record) continue;
        const qsizetype before = record->teams.size();
        record->teams.removeIf(
            [&](const Team& t) { return t.name == name && t.target == QDir::cleanPath(target); });
        if (record->teams.size() == before) continue;
        // What cannot be written now is told at the next start, as it stands.
        if (record->teams.isEmpty())
            (void)record->remove(ops);
        else
            (void)record->write();
    }
}
