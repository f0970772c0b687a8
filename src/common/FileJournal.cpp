#include "common/FileJournal.h"

#include "common/JournalShape.h"
#include "common/JsonText.h"
#include "common/SealedText.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

#include <cerrno>

namespace {

const QString JournalSuffix = QStringLiteral(".journal");
const QString SetAsideSuffix = QStringLiteral(".set-aside");
const QString Format = QStringLiteral("puckbook-journal-2");
// The journals of the version before, which were not sealed.
const QString EarlierFormat = QStringLiteral("puckbook-journal-1");
// The longest description kept: a game's date and opponent, a team and a folder.
constexpr qsizetype MaxWhat = 1000;

struct OpName {
    FileJournal::Op op;
    QLatin1StringView name;
};
constexpr OpName OpNames[] = {{FileJournal::Op::MakeFolder, QLatin1StringView("make-folder")},
                              {FileJournal::Op::Keep, QLatin1StringView("keep")},
                              {FileJournal::Op::Rename, QLatin1StringView("rename")},
                              {FileJournal::Op::Remove, QLatin1StringView("remove")}};

struct KindName {
    FileJournal::Kind kind;
    QLatin1StringView name;
};
constexpr KindName KindNames[] = {{FileJournal::Kind::Delete, QLatin1StringView("delete")},
                                  {FileJournal::Kind::Restore, QLatin1StringView("restore")},
                                  {FileJournal::Kind::Backup, QLatin1StringView("backup")}};

QString nameOf(FileJournal::Op op) {
    for (const OpName& o : OpNames)
        if (o.op == op) return QString(o.name);
    return QString();
}

std::optional<FileJournal::Op> opNamed(const QString& name) {
    for (const OpName& o : OpNames)
        if (name == o.name) return o.op;
    return std::nullopt;
}

QString nameOf(FileJournal::Kind kind) {
    for (const KindName& k : KindNames)
        if (k.kind == kind) return QString(k.name);
    return QString();
}

QString shown(const QString& path) {
    return QDir::toNativeSeparators(path);
}

// A file as the coach reads it in a step's failure: its name, quoted when a blank stands at
// either end (a lineup file, " 7.dah").
QString named(const QString& path) {
    return FileResult::shownName(path);
}

QString folderOf(const QString& path) {
    return path.left(path.lastIndexOf(u'/'));
}

// Runs one step; empty when it is done (or was found done), else why not, naming the
// files the coach knows. Each is first tried as it stands, and only a failure looks at the
// files: a step found done was run before a kill.
QString run(const FileJournal::Step& step, FileOps& ops) {
    switch (step.op) {
    case FileJournal::Op::MakeFolder: {
        const FileOpResult r = ops.makeFolder(step.to);
        if (r || (QFileInfo(step.to).isDir() && !QFileInfo(step.to).isSymLink())) return QString();
        return QStringLiteral("the folder %1 could not be made (%2)").arg(shown(step.to), r.reason);
    }
    case FileJournal::Op::Keep: {
        const FileOpResult r = ops.keep(step.from, step.to);
        // Kept already, or nothing to keep: the file it names was new.
        if (r || r.error == EEXIST || !isThere(step.from) || isThere(step.to)) return QString();
        return QStringLiteral("%1 could not be kept in %2 (%3)")
            .arg(named(step.from), shown(folderOf(step.to)), r.reason);
    }
    case FileJournal::Op::Rename: {
        const FileOpResult r = ops.move(step.from, step.to);
        if (r) return QString();
        if (!isThere(step.from)) {
            if (isThere(step.to)) return QString(); // renamed before
            return QStringLiteral("the new %1 is missing").arg(named(step.to));
        }
        return QStringLiteral("%1 could not be replaced (%2)").arg(named(step.to), r.reason);
    }
    case FileJournal::Op::Remove: {
        const QFileInfo to(step.to);
        if (!isThere(step.to)) return QString();
        if (to.isDir() && !to.isSymLink()) return QStringLiteral("%1 is a folder").arg(named(step.to));
        if (!ops.remove(step.to)) return QStringLiteral("%1 could not be removed").arg(named(step.to));
        return QString();
    }
    }
    return QString();
}

// Whether a step is done, still to do, or neither, by what its names hold.
enum class StepState { Done, ToDo, Neither };

StepState stateOf(const FileJournal::Step& s) {
    using Op = FileJournal::Op;
    switch (s.op) {
    case Op::MakeFolder: {
        const QFileInfo to(s.to);
        if (to.isSymLink()) return StepState::Neither;
        if (to.isDir()) return StepState::Done;
        return to.exists() ? StepState::Neither : StepState::ToDo;
    }
    case Op::Keep:
        if (s.moved.isAt(s.to)) return StepState::Done;
        return !isThere(s.to) && s.moved.isAt(s.from) ? StepState::ToDo : StepState::Neither;
    case Op::Rename:
        if (s.moved.isAt(s.from) && s.replaced.isAt(s.to)) return StepState::ToDo;
        // Done once its file has the name; where the change met no file it could move on
        // after, `from` is gone.
        if (!isThere(s.from) && s.moved.isAt(s.to)) return StepState::Done;
        return StepState::Neither;
    case Op::Remove:
        if (!isThere(s.to)) return StepState::Done;
        return s.replaced.isAt(s.to) ? StepState::ToDo : StepState::Neither;
    }
    return StepState::Neither;
}

// The file of a step that holds what the change did not expect, as the coach reads it.
QString changedSince(const FileJournal::Step& s) {
    using Op = FileJournal::Op;
    const QString since = QStringLiteral("%1 was changed since");
    if (s.op == Op::Keep) return since.arg(named(isThere(s.to) ? s.to : s.from));
    if (s.op == Op::Rename && isThere(s.from) && !s.moved.isAt(s.from))
        return since.arg(QStringLiteral("the new ") + named(s.to));
    // The new file gone, and the name still holds the file it was to replace.
    if (s.op == Op::Rename && !isThere(s.from) && s.replaced.isAt(s.to))
        return QStringLiteral("the new %1 is gone").arg(named(s.to));
    return since.arg(named(s.to));
}

// A path as a journal keeps it: relative to the journal's folder `base` (clean, without a
// trailing '/'), found by its prefix where it lies in that folder or beside it.
QString relativeTo(const QString& base, const QDir& baseDir, const QString& path) {
    const auto under = [&path](const QString& folder) {
        return !folder.isEmpty() && path.size() > folder.size() + 1 && path.startsWith(folder) &&
               path[folder.size()] == u'/';
    };
    if (under(base)) return path.mid(base.size() + 1);
    if (const QString parent = base.left(base.lastIndexOf(u'/')); under(parent))
        return QStringLiteral("../") + path.mid(parent.size() + 1);
    return baseDir.relativeFilePath(path);
}

// A description from a file, as it may be shown: one line, and not without end.
QString shownText(const QString& text) {
    QString out = text.left(MaxWhat);
    for (QChar& c : out)
        if (c.category() == QChar::Other_Control || c.category() == QChar::Other_Format ||
            c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
            c = u' ';
    return out;
}

// What a file that is not a journal of this version is, as the coach reads it.
const QString NotReadable = QStringLiteral("it is not a journal that this version of the program can read");

const QLatin1StringView kFormat("format"), kKind("kind"), kWhat("what"), kCommitted("committed"),
    kTemporaries("temporaries"), kSteps("steps"), kTeam("team"), kStaging("staging"), kSafety("safety"),
    kToken("token"), kDo("do"), kFrom("from"), kTo("to"), kMayFail("mayFail"), kMoved("moved"),
    kReplaced("replaced");

} // namespace

const QString FileJournal::DeleteName = QStringLiteral(".delete.journal");
const QString FileJournal::BackupName = QStringLiteral(".puckbook-backup.journal");

FileJournal::FileJournal(Kind kind, QString path, QString what)
    : m_kind(kind), m_path(std::move(path)), m_what(std::move(what)) {}

bool FileJournal::isJournalName(const QString& fileName) {
    return fileName.size() > JournalSuffix.size() + 1 && fileName.startsWith(u'.') &&
           fileName.endsWith(JournalSuffix);
}

QByteArray FileJournal::bytes() const {
    // Written by hand: a restore's journal holds two steps for each of thousands of files,
    // and building a QJsonDocument of them costs more than the steps themselves.
    const QDir baseDir = QFileInfo(m_path).dir();
    const QString base = QDir::cleanPath(baseDir.absolutePath());
    QString out;
    out.reserve(512 + 64 * temporaries.size() + 160 * steps.size());
    const auto text = [&out](QLatin1StringView key, const QString& value) {
        out += u'"' + key + QStringLiteral("\":");
        appendJsonString(out, value);
    };
    out += u'{';
    text(kFormat, Format);
    out += u',';
    text(kKind, nameOf(m_kind));
    out += u',';
    text(kWhat, m_what);
    out += u',';
    text(kTeam, team);
    out += u',';
    text(kStaging, staging);
    out += u',';
    text(kSafety, safety);
    out += u',';
    text(kToken, token);
    out += m_committed ? QStringLiteral(",\"committed\":true") : QStringLiteral(",\"committed\":false");
    out += QStringLiteral(",\"temporaries\":[");
    for (qsizetype k = 0; k < temporaries.size(); ++k) {
        if (k) out += u',';
        appendJsonString(out, relativeTo(base, baseDir, temporaries[k]));
    }
    out += QStringLiteral("],\"steps\":[");
    for (qsizetype k = 0; k < steps.size(); ++k) {
        const Step& s = steps[k];
        out += k ? QStringLiteral(",\n{") : QStringLiteral("\n{");
        text(kDo, nameOf(s.op));
        out += u',';
        text(kFrom, s.from.isEmpty() ? QString() : relativeTo(base, baseDir, s.from));
        out += u',';
        text(kTo, relativeTo(base, baseDir, s.to));
        out += s.mayFail ? QStringLiteral(",\"mayFail\":true,") : QStringLiteral(",\"mayFail\":false,");
        text(kMoved, s.moved.text());
        out += u',';
        text(kReplaced, s.replaced.text());
        out += u'}';
    }
    out += QStringLiteral("]}\n");
    return SealedText::seal(out.toUtf8());
}

FileResult FileJournal::write() const {
    return noted(m_path, bytes());
}

FileResult FileJournal::noted(const QString& path, const QByteArray& bytes) {
    // The journal's own name is hidden: the coach reads which folder could not take it.
    const QString folder = shown(folderOf(path));
    if (QFileInfo(path).isSymLink())
        return FileResult{
            QStringLiteral("its note could not be written in %1 (a link has its name)").arg(folder)};
    const FileResult written = RecordFile::writeWhole(path, bytes);
    if (written) return written;
    const QString prefix = FileResult::shownName(path) + QStringLiteral(": ");
    const QString why = written.error.startsWith(prefix) ? written.error.mid(prefix.size()) : written.error;
    return FileResult{QStringLiteral("its note could not be written in %1 (%2)").arg(folder, why)};
}

FileResult FileJournal::begin() {
    m_committed = false;
    return write();
}

FileResult FileJournal::commit() {
    m_committed = true;
    return write();
}

FileResult FileJournal::keepFrom(qsizetype done) {
    steps.remove(0, std::clamp<qsizetype>(done, 0, steps.size()));
    return commit();
}

FileJournal::Outcome FileJournal::carryOut(FileOps& ops) const {
    Outcome outcome;
    QStringList changed; // folders whose names changed, in the order first met
    QSet<QString> seen;
    const auto touched = [&](const QString& path) {
        if (path.isEmpty()) return;
        const QString folder = folderOf(path);
        if (!seen.contains(folder)) {
            seen.insert(folder);
            changed.append(folder);
        }
    };
    for (const Step& step : steps) {
        const QString why = run(step, ops);
        if (!why.isEmpty() && !step.mayFail) {
            outcome.failure = why;
            break;
        }
        if (!why.isEmpty()) outcome.skipped.append(why);
        ++outcome.done;
        touched(step.to);
        if (step.op == Op::Rename) touched(step.from);
    }
    // The new names last through a power cut only once their folders are synced.
    for (const QString& folder : std::as_const(changed))
        if (!QFileInfo(folder).isDir())
            continue;
        else if (FileOpResult r = ops.syncFolder(folder); !r && outcome.failure.isEmpty())
            outcome.failure = QStringLiteral("the folder %1 could not be written to the disk (%2)")
                                  .arg(shown(folder), r.reason);
    return outcome;
}

namespace {

// A folder on the journal's way that is a link, as the coach reads it; empty when none is.
QString linkOnTheWay(const FileJournal& journal) {
    const QString link = JournalShape::linkOnTheWay(journal);
    return link.isEmpty() ? QString() : QStringLiteral("the folder %1 is a link").arg(shown(link));
}

} // namespace

QString FileJournal::conflict() const {
    if (const QString link = linkOnTheWay(*this); !link.isEmpty()) return link;
    for (const Step& s : steps)
        if (stateOf(s) == StepState::Neither) return changedSince(s);
    return QString();
}

void FileJournal::dropTemporaries(FileOps& ops) const {
    // A file or link goes at once; what is left of the rest is a folder, removed only
    // when it is empty.
    for (const QString& t : temporaries)
        if (!ops.remove(t)) ops.removeFolder(t);
}

FileResult FileJournal::end(FileOps& ops) const {
    const QString folder = folderOf(m_path);
    if (!ops.remove(m_path) && isThere(m_path))
        return FileResult{QStringLiteral("its note in %1 could not be removed").arg(shown(folder))};
    // A folder made for the change alone, which held its journal, goes once it is empty.
    if (temporaries.contains(folder) && ops.removeFolder(folder)) {
        (void)ops.syncFolder(folderOf(folder));
        return {};
    }
    if (FileOpResult r = ops.syncFolder(folder); !r)
        return FileResult{QStringLiteral("the folder %1 could not be written to the disk (%2)")
                              .arg(shown(folder), r.reason)};
    return {};
}

std::optional<FileJournal> FileJournal::read(const QString& path, Kind kind, QString* why) {
    const std::optional<QByteArray> bytes = SealedText::readBytes(path, why);
    if (!bytes) return std::nullopt;
    return parse(*bytes, path, kind, why);
}

std::optional<FileJournal> FileJournal::parse(const QByteArray& sealed, const QString& path, Kind kind,
                                              QString* why) {
    const std::optional<QByteArray> body = SealedText::open(sealed, why);
    if (!body) {
        // Whole, but from the version before: not damaged, and said so.
        if (const QJsonDocument doc = QJsonDocument::fromJson(sealed);
            doc.isObject() && doc.object().value(kFormat).toString() == EarlierFormat)
            *why = QStringLiteral("it was written by an earlier version of Puckbook");
        return std::nullopt;
    }
    return fromBody(*body, path, kind, why);
}

std::optional<FileJournal> FileJournal::fromBody(const QByteArray& body, const QString& path, Kind kind,
                                                 QString* why) {
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(body, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject()) {
        *why = NotReadable;
        return std::nullopt;
    }
    const QJsonObject o = doc.object();
    JsonKeys keys(o, why, NotReadable);
    if (!keys.only(
            {kFormat, kKind, kWhat, kTeam, kStaging, kSafety, kToken, kCommitted, kTemporaries, kSteps}))
        return std::nullopt;
    const auto format = keys.text(kFormat);
    const auto kindName = keys.text(kKind);
    const auto what = keys.text(kWhat);
    const auto team = keys.text(kTeam);
    const auto staging = keys.text(kStaging);
    const auto safety = keys.text(kSafety);
    const auto token = keys.text(kToken);
    const auto committed = keys.flag(kCommitted);
    const auto temporaries = keys.list(kTemporaries);
    const auto steps = keys.list(kSteps);
    if (!format || !kindName || !what || !team || !staging || !safety || !token || !committed ||
        !temporaries || !steps || *format != Format)
        return keys.fail(), std::nullopt;
    if (*kindName != nameOf(kind)) {
        *why = QStringLiteral("it is not the journal of a %1").arg(nameOf(kind));
        return std::nullopt;
    }

    // Each path is taken by its letters alone, relative to the journal's folder; whether
    // it is one the change may name is asked of the whole journal below.
    const QString base = QDir::cleanPath(QFileInfo(path).absolutePath());
    bool pathsRead = true;
    const auto absolute = [&](const QJsonValue& v, bool mayBeEmpty) {
        const QString p = v.toString();
        if (!v.isString() || (p.isEmpty() && !mayBeEmpty) || p.startsWith(u'/') || p.contains(QChar(0)))
            pathsRead = false;
        return p.isEmpty() ? QString() : QDir::cleanPath(base + u'/' + p);
    };
    FileJournal journal(kind, QDir::cleanPath(QFileInfo(path).absoluteFilePath()), shownText(*what));
    journal.m_committed = *committed;
    journal.team = *team;
    journal.staging = *staging;
    journal.safety = *safety;
    journal.token = *token;
    for (const QJsonValue& t : *temporaries)
        journal.temporaries.append(absolute(t, false));
    for (const QJsonValue& v : *steps) {
        if (!v.isObject()) return keys.fail(), std::nullopt;
        const QJsonObject so = v.toObject();
        JsonKeys step(so, why, NotReadable);
        if (!step.only({kDo, kFrom, kTo, kMayFail, kMoved, kReplaced})) return std::nullopt;
        const auto op = step.text(kDo);
        const auto mayFail = step.flag(kMayFail);
        const auto moved = step.identity(kMoved);
        const auto replaced = step.identity(kReplaced);
        if (!op || !mayFail || !moved || !replaced || !so.value(kFrom).isString() || !opNamed(*op))
            return step.fail(), std::nullopt;
        const Op o = *opNamed(*op);
        const bool hasFrom = o == Op::Keep || o == Op::Rename;
        const QString from = absolute(so.value(kFrom), !hasFrom);
        if (!hasFrom && !from.isEmpty()) pathsRead = false;
        journal.steps.append({o, from, absolute(so.value(kTo), false), *mayFail, *moved, *replaced});
    }
    if (!pathsRead) return keys.fail(), std::nullopt;
    if (const QString problem = JournalShape::problem(journal); !problem.isEmpty()) {
        *why = problem;
        return std::nullopt;
    }
    return journal;
}

QStringList FileJournal::setAsideAt(const QString& path) {
    QStringList found;
    for (QString aside = path + SetAsideSuffix; isThere(aside);
         aside = path + SetAsideSuffix + u'-' + QString::number(found.size() + 1))
        found.append(aside);
    return found;
}

QString FileJournal::setAside(const QString& path, FileOps& ops) {
    const QStringList taken = setAsideAt(path);
    const QString aside = taken.isEmpty() ? path + SetAsideSuffix
                                          : path + SetAsideSuffix + u'-' + QString::number(taken.size() + 1);
    if (!ops.move(path, aside)) return QString();
    (void)ops.syncFolder(folderOf(path));
    return aside;
}

FileJournal::Settled FileJournal::settle(const QString& path, Kind kind, FileOps& ops) {
    Settled settled;
    QString why;
    settled.journal = read(path, kind, &why);
    if (!settled.journal) {
        settled.how = Settled::How::SetAside;
        const bool moved = !setAside(path, ops).isEmpty();
        settled.told = why;
        if (!moved) settled.told += QStringLiteral("; it could not be set aside");
        return settled;
    }
    const FileJournal& journal = *settled.journal;
    // A change is undone through its own folders too: where one is a link, its files would
    // be removed where the link points.
    const QString problem = journal.committed() ? journal.conflict() : linkOnTheWay(journal);
    if (!problem.isEmpty()) {
        settled.how = Settled::How::SetAside;
        settled.told =
            QStringLiteral("%1 was cut off, and it cannot be %2: %3. Nothing more was done")
                .arg(journal.what(),
                     journal.committed() ? QStringLiteral("finished") : QStringLiteral("undone"), problem);
        settled.told += setAside(path, ops).isEmpty() ? QStringLiteral(".")
                                                      : QStringLiteral(", and its note was set aside.");
        return settled;
    }
    if (!journal.committed()) {
        journal.dropTemporaries(ops);
        const FileResult ended = journal.end(ops);
        settled.told =
            QStringLiteral("%1 was cut off before it changed anything; everything is as it was before.")
                .arg(journal.what());
        if (!ended) settled.told += QStringLiteral(" (%1)").arg(ended.error);
        return settled;
    }
    const Outcome outcome = journal.carryOut(ops);
    if (!outcome.whole()) {
        settled.how = Settled::How::Waiting;
        // What ran is done for good: only the steps left are tried again.
        (void)settled.journal->keepFrom(outcome.done);
        settled.told =
            QStringLiteral("%1 was cut off, and it could not be finished now: %2. It will be tried "
                           "again at the next start.")
                .arg(journal.what(), outcome.failure);
        return settled;
    }
    settled.how = Settled::How::Finished;
    journal.dropTemporaries(ops);
    const FileResult ended = journal.end(ops);
    settled.told = QStringLiteral("%1 was cut off; it has now been finished.").arg(journal.what());
    if (!outcome.skipped.isEmpty())
        settled.told +=
            QStringLiteral(" Left as it was: %1.").arg(outcome.skipped.join(QStringLiteral("; ")));
    const bool keptFiles = std::any_of(journal.steps.cbegin(), journal.steps.cend(),
                                       [](const Step& s) { return s.op == Op::Keep; });
    if (kind == Kind::Restore && keptFiles)
        settled.told +=
            QStringLiteral(" The files it replaced are kept in %1.")
                .arg(shown(folderOf(journal.path()) + u'/' + journal.safety + u'/' + journal.team));
    if (!ended) settled.told += QStringLiteral(" (%1)").arg(ended.error);
    return settled;
}
