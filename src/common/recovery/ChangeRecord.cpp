/*
 * Reads and writes change records as sealed JSON text. bytes() builds the JSON by hand in a fixed
 * key order and seals it; write() stores those bytes through RecordFile and rewords any failure.
 * read() unseals a file, and parse() checks the format, kind, keys, types and the per-kind shape,
 * handing the reason back as an Unusable on any failure. The name tables give the words stored for
 * Kind and RunTeam::State, so what bytes() writes parses back to the same values. remove() and
 * setAside() dispose of a record's file and sync its folder afterwards.
 */
#include "common/recovery/ChangeRecord.h"

#include "common/files/SealedText.h"
#include "common/files/TeamFiles.h"
#include "common/files/TeamFolder.h"
#include "common/text/JsonText.h"
#include "common/text/PlainLine.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

namespace {
namespace changeRecord {

// parse accepts a record only with this format; a format listed in EarlierFormats is reported as
// EarlierVersion, not Damaged.
const QString Format = QStringLiteral("puckbook-change-2");
// What the versions before kept in these places: lists of file operations, and records
// whose digests were of another hash, never carried out now.
const QStringList EarlierFormats{QStringLiteral("puckbook-journal-1"), QStringLiteral("puckbook-journal-2"),
                                 QStringLiteral("puckbook-backup-run-1"),
                                 QStringLiteral("puckbook-change-1")};
// setAside appends this, then "-2", "-3" and so on. isSetAside recognises those names, and since
// they no longer end in ".journal", BackupRunRecord::isRecordName skips them.
const QString SetAsideSuffix = QStringLiteral(".set-aside");
// Counted in QString units; parse rejects a longer entry or file name as damaged.
constexpr qsizetype MaxEntry = 200;
constexpr qsizetype MaxName = 255;
// parse maps any game number outside 0..MaxGame to -1 before checking it, so the conversion to int
// never sees an out-of-range value.
constexpr int MaxGame = 32767;

using Kind = ChangeRecord::Kind;
using State = ChangeRecord::RunTeam::State;

struct KindName {
    Kind kind;
    QLatin1StringView name;
};
// The words stored under "kind". nameOf(Kind) searches this table, and parse compares the stored
// word with the word of the kind asked for.
constexpr KindName KindNames[] = {{Kind::GameDelete, QLatin1StringView("game-delete")},
                                  {Kind::Restore, QLatin1StringView("restore")},
                                  {Kind::Backup, QLatin1StringView("backup")},
                                  {Kind::BackupRun, QLatin1StringView("backup-run")},
                                  {Kind::TeamDelete, QLatin1StringView("team-delete")}};

struct StateName {
    State state;
    QLatin1StringView name;
};
// Used both ways: bytes() writes nameOf(state), and parse reads it back with stateNamed. An
// unlisted word makes the record damaged.
constexpr StateName StateNames[] = {{State::Begun, QLatin1StringView("begun")},
                                    {State::Done, QLatin1StringView("done")},
                                    {State::Failed, QLatin1StringView("failed")},
                                    {State::Superseded, QLatin1StringView("superseded")}};

QString nameOf(Kind kind) {
    for (const KindName& k : KindNames)
        if (k.kind == kind) return QString(k.name);
    return QString();
}

QString nameOf(State state) {
    for (const StateName& s : StateNames)
        if (s.state == state) return QString(s.name);
    return QString();
}

// Exact, case-sensitive match against the table; nothing otherwise.
std::optional<State> stateNamed(const QString& name) {
    for (const StateName& s : StateNames)
        if (name == s.name) return s.state;
    return std::nullopt;
}

const QLatin1StringView kFormat("format"), kKind("kind"), kTeam("team"), kGame("game"), kEntry("entry"),
    kCommitted("committed"), kFiles("files"), kRun("run"), kName("name"), kBefore("before"), kAfter("after"),
    kFolder("folder"), kState("state");

// Fills `why` and returns nothing, so each rejection in parse is a single return. `why` must not
// be null.
std::optional<ChangeRecord> unusable(ChangeRecord::Unusable* why, ChangeRecord::Unusable::Is is,
                                     const FileFault& unread = {}) {
    *why = {is, unread};
    return std::nullopt;
}

std::optional<ChangeRecord> damaged(ChangeRecord::Unusable* why) {
    return unusable(why, ChangeRecord::Unusable::Is::Damaged);
}

// A team folder's name as the program opens one (blanks at its ends included, as a folder
// made outside the program may have them): never BACKUP, never a hidden name.
bool isTeamName(const QString& name) {
    // A valid name holds no "/" and is never "." or "..".
    return TeamFolder::isValidName(name) &&
           name.compare(TeamFolder::BackupFolder, Qt::CaseInsensitive) != 0 && !name.startsWith(u'.');
}

// A file's name in the one folder its kind names: one entry, one of the team's files.
bool isFileName(const QString& name) {
    return TeamFiles::isListed(name) && name.size() <= MaxName && !name.contains(u'/');
}

// The folder a backup went to, as told: an absolute, clean path of one line.
bool isShownFolder(const QString& folder) {
    // The folder must already be in clean form: "/media/stick/Hawks" passes, but
    // "/media/stick/Hawks/" or "/media/./stick" fail, since cleanPath changes them.
    return folder.startsWith(u'/') && QDir::cleanPath(folder) == folder && isPlainLine(folder) &&
           folder.size() <= 4096;
}

// A missing or non-string value gives nothing, and so does any text Digest::fromText does not
// accept.
std::optional<Digest> digestOf(const QJsonObject& o, QLatin1StringView key) {
    const QJsonValue v = o.value(key);
    return v.isString() ? Digest::fromText(v.toString()) : std::nullopt;
}

} // namespace changeRecord
} // namespace

// The key order is fixed, and each file or run team starts a new line.
QByteArray ChangeRecord::bytes() const {
    using namespace changeRecord;
    // Written by hand: a restore of a large team names thousands of lineup files.
    QString out;
    // Only a capacity hint: with 10 files and 2 teams it reserves 256 + 1800 + 256 = 2312
    // characters.
    out.reserve(256 + 180 * files.size() + 128 * run.size());
    // The keys are plain ASCII constants, written as they are; only the value goes through
    // appendJsonString for escaping.
    const auto text = [&out](QLatin1StringView key, const QString& value) {
        out += u'"' + key + QStringLiteral("\":");
        appendJsonString(out, value);
    };
    out += u'{';
    text(kFormat, Format);
    out += u',';
    text(kKind, nameOf(kind));
    out += u',';
    text(kTeam, team);
    // The game is written as a bare JSON number, which parse requires (isDouble).
    out += QStringLiteral(",\"game\":") + QString::number(game) + u',';
    text(kEntry, entry);
    out += committed ? QStringLiteral(",\"committed\":true") : QStringLiteral(",\"committed\":false");
    out += QStringLiteral(",\"files\":[");
    for (qsizetype k = 0; k < files.size(); ++k) {
        out += k ? QStringLiteral(",\n{") : QStringLiteral("\n{");
        text(kName, files[k].name);
        out += u',';
        text(kBefore, files[k].before.text());
        out += u',';
        text(kAfter, files[k].after.text());
        out += u'}';
    }
    out += QStringLiteral("],\"run\":[");
    for (qsizetype k = 0; k < run.size(); ++k) {
        out += k ? QStringLiteral(",\n{") : QStringLiteral("\n{");
        text(kTeam, run[k].team);
        out += u',';
        text(kFolder, run[k].folder);
        out += u',';
        text(kState, nameOf(run[k].state));
        out += u'}';
    }
    out += QStringLiteral("]}\n");
    return SealedText::seal(out.toUtf8());
}

FileResult ChangeRecord::write(const QString& path) const {
    // The record's own name is hidden: the coach reads which folder could not take it.
    const QString folder = FileResult::shownPath(QFileInfo(path).path());
    // A link at the record's name is refused before anything is written, so the bytes are never
    // written through it.
    if (QFileInfo(path).isSymLink())
        return FileResult{
            QStringLiteral("the record of the change could not be written in %1: a link has its name")
                .arg(folder)};
    const FileResult written = RecordFile::writeWhole(path, bytes());
    if (written) return written;
    // The reason is preferred over the error text when RecordFile gives one.
    const QString why = written.reason.isEmpty() ? written.error : written.reason;
    return FileResult{
        QStringLiteral("the record of the change could not be written in %1: %2").arg(folder, why)};
}

std::optional<ChangeRecord> ChangeRecord::read(const QString& path, Kind kind, Unusable* why) {
    FileFault unread;
    const std::optional<QByteArray> sealed = SealedText::readBytes(path, &unread);
    // A file that cannot be read is reported as Unread, carrying the system's fault.
    if (!sealed) return changeRecord::unusable(why, Unusable::Is::Unread, unread);
    return parse(*sealed, kind, why);
}

std::optional<ChangeRecord> ChangeRecord::parse(const QByteArray& sealed, Kind kind, Unusable* why) {
    using namespace changeRecord;
    // When unsealing fails, the raw bytes are tried as plain JSON, so that an unsealed record of
    // an earlier format is told apart from damage.
    const std::optional<QByteArray> body = SealedText::open(sealed);
    if (!body) {
        // Whole, but of a version before: not damaged, and said so.
        const QJsonObject earlier = QJsonDocument::fromJson(sealed).object();
        if (EarlierFormats.contains(earlier.value(kFormat).toString()))
            return unusable(why, Unusable::Is::EarlierVersion);
        return sealed.isEmpty() ? unusable(why, Unusable::Is::Empty) : damaged(why);
    }
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(*body, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject()) return damaged(why);
    const QJsonObject o = doc.object();
    // A sealed body of an earlier format is also reported as an earlier version.
    if (EarlierFormats.contains(o.value(kFormat).toString()))
        return unusable(why, Unusable::Is::EarlierVersion);
    JsonKeys keys(o);
    // Any key beyond these makes the record damaged; each key is then read with its own type.
    if (!keys.only({kFormat, kKind, kTeam, kGame, kEntry, kCommitted, kFiles, kRun})) return damaged(why);
    const auto format = keys.text(kFormat);
    const auto kindName = keys.text(kKind);
    const auto team = keys.text(kTeam);
    const auto entry = keys.text(kEntry);
    const auto committed = keys.flag(kCommitted);
    const auto files = keys.list(kFiles);
    const auto run = keys.list(kRun);
    const QJsonValue gameValue = o.value(kGame);
    if (!format || !kindName || !team || !entry || !committed || !files || !run || *format != Format ||
        !gameValue.isDouble())
        return damaged(why);
    // The kind is compared only after the shape is found whole, so OtherKind always means a
    // well-formed record of another kind.
    if (*kindName != nameOf(kind)) return unusable(why, Unusable::Is::OtherKind);
    const double gameNumber = gameValue.toDouble();
    // Only a number in the range of games is taken as one: converted, a number far past it
    // has no value at all.
    const int game = gameNumber >= 0 && gameNumber <= MaxGame ? int(gameNumber) : -1;
    ChangeRecord record;
    record.kind = kind;
    record.team = *team;
    record.game = game;
    record.entry = *entry;
    record.committed = *committed;
    // Each kind holds what it keeps and nothing else.
    const bool deletesGame = kind == Kind::GameDelete;
    const bool isRun = kind == Kind::BackupRun;
    // GameDelete needs a game in 1..MaxGame and may carry an entry; other kinds need game 0 and no
    // entry. BackupRun needs an empty team and no files; other kinds need a valid team name and no
    // run.
    const bool fits = double(game) == gameNumber &&
                      (deletesGame ? game >= 1 && game <= MaxGame : game == 0) &&
                      (isRun ? team->isEmpty() : isTeamName(*team)) && (deletesGame || entry->isEmpty()) &&
                      entry->size() <= MaxEntry && isPlainLine(*entry) && (isRun || run->isEmpty()) &&
                      (!isRun || files->isEmpty());
    if (!fits) return damaged(why);

    // A file name appearing twice makes the record damaged, so file() finds the only entry for a
    // name.
    QSet<QString> names;
    for (const QJsonValue& v : *files) {
        const QJsonObject f = v.toObject();
        JsonKeys file(f);
        // toObject() of a non-object gives an empty object, so the isObject() check is what
        // rejects a non-object.
        if (!v.isObject() || !file.only({kName, kBefore, kAfter})) return damaged(why);
        const auto name = file.text(kName);
        const std::optional<Digest> before = digestOf(f, kBefore);
        const std::optional<Digest> after = digestOf(f, kAfter);
        if (!name || !before || !after || !isFileName(*name) || names.contains(*name)) return damaged(why);
        names.insert(*name);
        record.files.append({*name, *before, *after});
    }
    QSet<QString> teams;
    for (const QJsonValue& v : *run) {
        const QJsonObject t = v.toObject();
        JsonKeys member(t);
        if (!v.isObject() || !member.only({kTeam, kFolder, kState})) return damaged(why);
        const auto name = member.text(kTeam);
        const auto folder = member.text(kFolder);
        const auto stateText = member.text(kState);
        // A missing state matches no listed word, so the record is reported damaged.
        const std::optional<State> state = stateNamed(stateText.value_or(QString()));
        // Each team appears at most once per run, since BackupRunRecord matches run teams by name.
        if (!name || !folder || !state || !isTeamName(*name) || !isShownFolder(*folder) ||
            teams.contains(*name))
            return damaged(why);
        teams.insert(*name);
        record.run.append({*name, *folder, *state});
    }
    return record;
}

QString ChangeRecord::Unusable::state() const {
    // In the order of Is.
    static const QString Words[] = {QStringLiteral("is damaged"), QStringLiteral("is empty"),
                                    QStringLiteral("was written by an earlier version of Puckbook"),
                                    QStringLiteral("is not a record Puckbook keeps there"),
                                    QStringLiteral("belongs to the folder of another team")};
    // Words is indexed by the position in Is. Unread, the last value, takes its words from the
    // fault, so Words must follow any change to the order of Is.
    return is == Is::Unread ? unread.state() : Words[int(is)];
}

QString ChangeRecord::Unusable::versionOrDamaged() const {
    // Every other reason is replaced with a default Unusable, which is Damaged, and so reads "is
    // damaged".
    return (is == Is::EarlierVersion ? *this : Unusable{}).state();
}

ChangeRecord::File::State ChangeRecord::File::stateAt(const QString& at, const QString& copy,
                                                      QString* neither) const {
    const auto neitherAt = [neither](const QString& path) {
        if (neither) *neither = path;
        return State::Neither;
    };
    // New is checked first, so a file whose before and after are the same bytes counts as new.
    if (after.isAt(at)) return State::New;
    if (!before.isAt(at)) return neitherAt(at);
    // A file the change removes has no after, so nothing needs to wait at `copy` for it to count
    // as old.
    if (!after.present || after.isAt(copy)) return State::Old;
    return neitherAt(copy);
}

const ChangeRecord::File* ChangeRecord::file(const QString& name) const {
    for (const File& f : files)
        if (f.name == name) return &f;
    return nullptr;
}

// A failed remove counts as success when the file is already gone. The folder sync's result is not
// checked.
bool ChangeRecord::remove(const QString& path, FileOps& ops) {
    if (!ops.remove(path) && isThere(path)) return false;
    (void)ops.syncFolder(QFileInfo(path).path());
    return true;
}

bool ChangeRecord::isSetAside(const QString& name, const QString& recordName) {
    using namespace changeRecord;
    const QString aside = recordName + SetAsideSuffix;
    // For ".backup-3.journal", both ".backup-3.journal.set-aside" and
    // ".backup-3.journal.set-aside-2" match, but ".backup-3.journal.set-asidex" does not.
    return name.startsWith(aside) && (name.size() == aside.size() || name.at(aside.size()) == u'-');
}

QString ChangeRecord::setAside(const QString& path, FileOps& ops) {
    using namespace changeRecord;
    QString aside = path + SetAsideSuffix;
    // Takes the first free name: ".set-aside" first, then "-2", "-3" and so on.
    for (int n = 2; isThere(aside); ++n)
        aside = path + SetAsideSuffix + u'-' + QString::number(n);
    // An empty result means the record is still at `path`.
    if (!ops.move(path, aside)) return QString();
    (void)ops.syncFolder(QFileInfo(path).path());
    return aside;
}
