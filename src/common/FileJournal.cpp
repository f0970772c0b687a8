#include "common/FileJournal.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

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

// A file name or link, not following it.
bool isThere(const QFileInfo& info) {
    return info.exists() || info.isSymLink();
}

QString shown(const QString& path) {
    return QDir::toNativeSeparators(path);
}

// Runs one step; empty when it is done (or was found done), else why not.
QString run(const FileJournal::Step& step, FileOps& ops) {
    const QFileInfo from(step.from), to(step.to);
    switch (step.op) {
    case FileJournal::Op::MakeFolder:
        if (to.isDir()) return QString();
        if (FileOpResult r = ops.makeFolder(step.to); !r)
            return shown(step.to) + QStringLiteral(": ") + r.reason;
        return QString();
    case FileJournal::Op::Keep:
        // Kept already, or nothing to keep: the file it names was new.
        if (isThere(to) || !isThere(from)) return QString();
        if (FileOpResult r = ops.keep(step.from, step.to); !r)
            return QStringLiteral("%1 could not be kept as %2: %3")
                .arg(shown(step.from), shown(step.to), r.reason);
        return QString();
    case FileJournal::Op::Rename:
        if (!isThere(from)) {
            if (isThere(to)) return QString(); // renamed before
            return QStringLiteral("%1 is not there").arg(shown(step.from));
        }
        if (FileOpResult r = ops.move(step.from, step.to); !r)
            return QStringLiteral("%1 could not take the name %2: %3")
                .arg(shown(step.from), shown(step.to), r.reason);
        return QString();
    case FileJournal::Op::Remove:
        if (!isThere(to)) return QString();
        if (to.isDir() && !to.isSymLink()) return QStringLiteral("%1 is a folder").arg(shown(step.to));
        if (!ops.remove(step.to)) return QStringLiteral("%1 could not be removed").arg(shown(step.to));
        return QString();
    }
    return QString();
}

} // namespace

FileJournal::FileJournal(QString path, QString what) : m_path(std::move(path)), m_what(std::move(what)) {}

bool FileJournal::isJournalName(const QString& fileName) {
    return fileName.size() > JournalSuffix.size() + 1 && fileName.startsWith(u'.') &&
           fileName.endsWith(JournalSuffix);
}

FileResult FileJournal::write() const {
    const QDir base = QFileInfo(m_path).dir();
    QJsonArray temps;
    for (const QString& t : temporaries)
        temps.append(base.relativeFilePath(t));
    QJsonArray list;
    for (const Step& s : steps)
        list.append(QJsonObject{
            {QStringLiteral("do"), nameOf(s.op)},
            {QStringLiteral("from"), s.from.isEmpty() ? QString() : base.relativeFilePath(s.from)},
            {QStringLiteral("to"), base.relativeFilePath(s.to)},
            {QStringLiteral("mayFail"), s.mayFail}});
    const QJsonObject doc{
        {QStringLiteral("format"), Format},         {QStringLiteral("what"), m_what},
        {QStringLiteral("afterwards"), afterwards}, {QStringLiteral("committed"), m_committed},
        {QStringLiteral("temporaries"), temps},     {QStringLiteral("steps"), list}};
    return RecordFile::writeWhole(m_path, QJsonDocument(doc).toJson(QJsonDocument::Compact));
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
        const QString folder = QFileInfo(path).path();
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
    for (const QString& t : temporaries) {
        const QFileInfo info(t);
        if (info.isDir() && !info.isSymLink())
            ops.removeFolder(t); // only when empty
        else if (isThere(info))
            ops.remove(t);
    }
}

FileResult FileJournal::end(FileOps& ops) const {
    if (!ops.remove(m_path) && isThere(QFileInfo(m_path)))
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
