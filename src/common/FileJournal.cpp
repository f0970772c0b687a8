#include "common/FileJournal.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

#include <cerrno>

namespace {

const QString JournalSuffix = QStringLiteral(".journal");
const QString Format = QStringLiteral("puckbook-journal-1");

struct OpName {
    FileJournal::Op op;
    QLatin1StringView name;
};
constexpr OpName OpNames[] = {{FileJournal::Op::MakeFolder, QLatin1StringView("make-folder")},
                              {FileJournal::Op::Keep, QLatin1StringView("keep")},
                              {FileJournal::Op::Rename, QLatin1StringView("rename")},
                              {FileJournal::Op::Remove, QLatin1StringView("remove")}};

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

QString shown(const QString& path) {
    return QDir::toNativeSeparators(path);
}

// Runs one step; empty when it is done (or was found done), else why not. Each is first
// tried as it stands, and only a failure looks at the files: a step found done was run
// before a kill.
QString run(const FileJournal::Step& step, FileOps& ops) {
    switch (step.op) {
    case FileJournal::Op::MakeFolder: {
        const FileOpResult r = ops.makeFolder(step.to);
        if (r || QFileInfo(step.to).isDir()) return QString();
        return shown(step.to) + QStringLiteral(": ") + r.reason;
    }
    case FileJournal::Op::Keep: {
        const FileOpResult r = ops.keep(step.from, step.to);
        // Kept already, or nothing to keep: the file it names was new.
        if (r || r.error == EEXIST || !isThere(step.from) || isThere(step.to)) return QString();
        return QStringLiteral("%1 could not be kept as %2: %3")
            .arg(shown(step.from), shown(step.to), r.reason);
    }
    case FileJournal::Op::Rename: {
        const FileOpResult r = ops.move(step.from, step.to);
        if (r) return QString();
        if (!isThere(step.from)) {
            if (isThere(step.to)) return QString(); // renamed before
            return QStringLiteral("%1 is not there").arg(shown(step.from));
        }
        return QStringLiteral("%1 could not take the name %2: %3")
            .arg(shown(step.from), shown(step.to), r.reason);
    }
    case FileJournal::Op::Remove: {
        const QFileInfo to(step.to);
        if (!isThere(step.to)) return QString();
        if (to.isDir() && !to.isSymLink()) return QStringLiteral("%1 is a folder").arg(shown(step.to));
        if (!ops.remove(step.to)) return QStringLiteral("%1 could not be removed").arg(shown(step.to));
        return QString();
    }
    }
    return QString();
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

// A text as a JSON string, quotes included.
void appendJsonString(QString& out, const QString& text) {
    out += u'"';
    for (const QChar c : text) {
        if (c == u'"' || c == u'\\') {
            out += u'\\';
            out += c;
        } else if (c.unicode() < 0x20) {
            out += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
        } else {
            out += c;
        }
    }
    out += u'"';
}

} // namespace

FileJournal::FileJournal(QString path, QString what) : m_path(std::move(path)), m_what(std::move(what)) {}

bool FileJournal::isJournalName(const QString& fileName) {
    return fileName.size() > JournalSuffix.size() + 1 && fileName.startsWith(u'.') &&
           fileName.endsWith(JournalSuffix);
}

FileResult FileJournal::write() const {
    // Written by hand: a restore's journal holds two steps for each of thousands of files,
    // and building a QJsonDocument of them costs more than the steps themselves.
    const QDir baseDir = QFileInfo(m_path).dir();
    const QString base = QDir::cleanPath(baseDir.absolutePath());
    QString out;
    out.reserve(256 + 64 * (temporaries.size() + 3 * steps.size()));
    const auto text = [&out](const char* key, const QString& value) {
        out += QLatin1Char('"') + QLatin1StringView(key) + QStringLiteral("\":");
        appendJsonString(out, value);
    };
    out += u'{';
    text("format", Format);
    out += u',';
    text("what", m_what);
    out += u',';
    text("afterwards", afterwards);
    out += m_committed ? QStringLiteral(",\"committed\":true") : QStringLiteral(",\"committed\":false");
    out += QStringLiteral(",\"temporaries\":[");
    for (qsizetype k = 0; k < temporaries.size(); ++k) {
        if (k) out += u',';
        appendJsonString(out, relativeTo(base, baseDir, temporaries[k]));
    }
    out += QStringLiteral("],\"steps\":[");
    for (qsizetype k = 0; k < steps.size(); ++k) {
        const Step& s = steps[k];
        out += k ? QStringLiteral(",{") : QStringLiteral("{");
        text("do", nameOf(s.op));
        out += u',';
        text("from", s.from.isEmpty() ? QString() : relativeTo(base, baseDir, s.from));
        out += u',';
        text("to", relativeTo(base, baseDir, s.to));
        out += s.mayFail ? QStringLiteral(",\"mayFail\":true}") : QStringLiteral(",\"mayFail\":false}");
    }
    out += QStringLiteral("]}\n");
    return RecordFile::writeWhole(m_path, out.toUtf8());
}

FileResult FileJournal::begin() {
    m_committed = false;
    return write();
}

FileResult FileJournal::commit() {
    m_committed = true;
    return write();
}

FileJournal::Outcome FileJournal::carryOut(FileOps& ops) const {
    Outcome outcome;
    QStringList changed; // folders whose names changed, in the order first met
    QSet<QString> seen;
    const auto touched = [&](const QString& path) {
        if (path.isEmpty()) return;
        const QString folder = path.left(path.lastIndexOf(u'/'));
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
            outcome.failure = QStringLiteral("the folder %1 could not be written to the disk: %2")
                                  .arg(shown(folder), r.reason);
    return outcome;
}

void FileJournal::dropTemporaries(FileOps& ops) const {
    // A file or link goes at once; what is left of the rest is a folder, removed only
    // when it is empty.
    for (const QString& t : temporaries)
        if (!ops.remove(t)) ops.removeFolder(t);
}

FileResult FileJournal::end(FileOps& ops) const {
    if (!ops.remove(m_path) && isThere(m_path))
        return FileResult::failure(m_path, QStringLiteral("could not be removed"));
    if (FileOpResult r = ops.syncFolder(QFileInfo(m_path).path()); !r)
        return FileResult::failure(m_path, r.reason);
    return {};
}

std::optional<FileJournal> FileJournal::read(const QString& path, QString* why) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        *why = f.errorString();
        return std::nullopt;
    }
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(f.readAll(), &error);
    const QJsonObject o = doc.object();
    if (error.error != QJsonParseError::NoError || o.value(QStringLiteral("format")).toString() != Format) {
        *why = QStringLiteral("it is not a journal that this version of the program can read");
        return std::nullopt;
    }
    const QDir base = QFileInfo(path).dir();
    const auto absolute = [&base](const QJsonValue& v) {
        const QString p = v.toString();
        return p.isEmpty() ? QString() : QDir::cleanPath(base.absoluteFilePath(p));
    };
    FileJournal journal(path, o.value(QStringLiteral("what")).toString());
    journal.afterwards = o.value(QStringLiteral("afterwards")).toString();
    journal.m_committed = o.value(QStringLiteral("committed")).toBool();
    for (const QJsonValue& t : o.value(QStringLiteral("temporaries")).toArray())
        journal.temporaries.append(absolute(t));
    for (const QJsonValue& v : o.value(QStringLiteral("steps")).toArray()) {
        const QJsonObject s = v.toObject();
        const std::optional<Op> op = opNamed(s.value(QStringLiteral("do")).toString());
        if (!op || s.value(QStringLiteral("to")).toString().isEmpty()) {
            *why = QStringLiteral("one of its steps cannot be read");
            return std::nullopt;
        }
        journal.steps.append({*op, absolute(s.value(QStringLiteral("from"))),
                              absolute(s.value(QStringLiteral("to"))),
                              s.value(QStringLiteral("mayFail")).toBool()});
    }
    return journal;
}

QString FileJournal::settle(const QString& journalPath, FileOps& ops) {
    QString why;
    const std::optional<FileJournal> journal = read(journalPath, &why);
    if (!journal)
        return QStringLiteral("%1 could not be read (%2); it was left as it is.")
            .arg(shown(journalPath), why);
    if (!journal->committed()) {
        journal->dropTemporaries(ops);
        const FileResult ended = journal->end(ops);
        QString text =
            QStringLiteral("%1 was cut off before it changed anything; everything is as it was before.")
                .arg(journal->what());
        if (!ended) text += QStringLiteral(" (%1)").arg(ended.error);
        return text;
    }
    const Outcome outcome = journal->carryOut(ops);
    if (!outcome.whole())
        return QStringLiteral(
                   "%1 was cut off, and it could not be finished now: %2. It will be tried again at "
                   "the next start.")
            .arg(journal->what(), outcome.failure);
    journal->dropTemporaries(ops);
    const FileResult ended = journal->end(ops);
    QString text = QStringLiteral("%1 was cut off; it has now been finished.").arg(journal->what());
    if (!outcome.skipped.isEmpty())
        text += QStringLiteral(" Left as it was: %1.").arg(outcome.skipped.join(QStringLiteral("; ")));
    if (!journal->afterwards.isEmpty()) text += u' ' + journal->afterwards;
    if (!ended) text += QStringLiteral(" (%1)").arg(ended.error);
    return text;
}

QStringList FileJournal::settleAll(const QString& programFolder, FileOps& ops) {
    QStringList told;
    const QDir program(programFolder);
    for (const QString& folder :
         program.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name)) {
        const QDir dir(program.filePath(folder));
        for (const QString& name : dir.entryList({QStringLiteral(".*") + JournalSuffix + u'*'},
                                                 QDir::Files | QDir::Hidden, QDir::Name)) {
            if (isJournalName(name))
                told.append(settle(dir.filePath(name), ops));
            else if (RecordFile::isTemporaryName(name)) // a journal's own write, cut off
                ops.remove(dir.filePath(name));
        }
    }
    return told;
}
