#include "common/widgets/QtDesktop.h"

#include "common/text/Sentence.h"
#include "common/widgets/BusyCursor.h"

#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QProcess>
#include <QTemporaryFile>
#include <QTimer>

namespace {

const QString OpenHelper = QStringLiteral("xdg-open");
const QString MailHelper = QStringLiteral("xdg-email");

// The exit statuses the xdg helpers document, in words.
QString statusInWords(int status) {
    switch (status) {
    case 1:
        return QStringLiteral("it did not understand what it was given");
    case 2:
        return QStringLiteral("what it was given was not found");
    case 3:
        return QStringLiteral("no program is set up on this computer to open it");
    case 4:
        return QStringLiteral("the program it started failed");
    case 5:
        return QStringLiteral("what it was given could not be read");
    default:
        return QString();
    }
}

// The last thing the helper said on its error output, if anything.
QString lastWords(QFile* said) {
    if (!said || !said->isOpen() || !said->seek(0)) return QString();
    const QStringList lines = QString::fromLocal8Bit(said->readAll()).split(u'\n', Qt::SkipEmptyParts);
    return lines.isEmpty() ? QString() : lines.last().trimmed();
}

// How a helper that has ended fared: nothing when it worked, else the reason in words.
// What the helper said is quoted as it stands, and the reason in our words ends it.
Desktop::Result outcome(const QProcess& process, const QString& helper, QFile* said) {
    if (process.exitStatus() == QProcess::CrashExit)
        return {QStringLiteral("%1 ended abnormally.").arg(helper)};
    const int status = process.exitCode();
    if (status == 0) return {};
    QString failure;
    if (const QString words = lastWords(said); !words.isEmpty())
        failure = QStringLiteral("%1 said: \"%2\"\n").arg(helper, words);
    failure += QStringLiteral("%1 ended with status %2").arg(helper).arg(status);
    if (const QString words = statusInWords(status); !words.isEmpty())
        failure += QStringLiteral(": ") + words;
    return {failure + u'.'};
}

// The helpers still at work after their wait. They are neither stopped nor waited for when
// the program ends (a QProcess that goes stops its program), so the list is never freed:
// what is in it when the program ends stays reachable until the end, as the helper does.
QList<QProcess*>& atWork() {
    static auto* const helpers = new QList<QProcess*>;
    return *helpers;
}

} // namespace

Desktop::Result QtDesktop::openWebAddress(const QUrl& address, LateFailure late) {
    if (!isWebAddress(address))
        return {QStringLiteral("Only http:// and https:// addresses are opened in the web browser.")};
    return run(OpenHelper, {address.toString(QUrl::FullyEncoded)}, std::move(late));
}

Desktop::Result QtDesktop::openFile(const QString& path, LateFailure late) {
    const QFileInfo file(path);
    if (!file.isFile()) return {QStringLiteral("There is no file %1.").arg(path)};
    return run(OpenHelper, {file.absoluteFilePath()}, std::move(late));
}

Desktop::Result QtDesktop::composeMail(const QStringList& addresses, const QString& attachment,
                                       LateFailure late) {
    if (addresses.isEmpty()) return {QStringLiteral("There is nobody to write to.")};
    if (!attachment.isEmpty() && !QFileInfo(attachment).isFile())
        return {QStringLiteral("There is no file %1 to attach.").arg(attachment)};
    return run(MailHelper, mailArguments(addresses, attachment), std::move(late));
}

int QtDesktop::helpersAtWork() {
    return int(atWork().size());
}

Desktop::Result QtDesktop::run(const QString& helper, const QStringList& arguments, LateFailure late) {
    // What the helper says goes to a file rather than a pipe: a program it starts and
    // leaves running (a browser) must never write into a pipe nobody reads any more. The
    // file's name goes when this call returns; the helper's words are read through `said`.
    QTemporaryFile errors;
    if (!errors.open())
        return {QStringLiteral("%1 could not be started: %2").arg(helper, asSentence(errors.errorString()))};
    errors.close();

    auto* process = new QProcess;
    auto* said = new QFile(errors.fileName(), process);
    (void)said->open(QIODevice::ReadOnly); // without it, the failure is told without the helper's words
    process->setProgram(helper);
    process->setArguments(arguments);
    process->setStandardInputFile(QProcess::nullDevice());
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(errors.fileName());

    // The program keeps drawing and its timers run while the helper works; clicks and
    // keys wait until it has answered, so no other command starts halfway through this one.
    BusyCursor busy;
    QEventLoop loop;
    QTimer wait;
    wait.setSingleShot(true);
    QObject::connect(&wait, &QTimer::timeout, &loop, &QEventLoop::quit);
    QObject::connect(process, &QProcess::finished, &loop, &QEventLoop::quit);
    process->start();
    if (!process->waitForStarted(int(m_wait.count()))) {
        const QString why = process->errorString();
        delete process;
        return {QStringLiteral("%1 could not be started (it comes with xdg-utils): %2")
                    .arg(helper, asSentence(why))};
    }
    wait.start(m_wait);
    if (process->state() != QProcess::NotRunning) loop.exec(QEventLoop::ExcludeUserInputEvents);

    if (process->state() != QProcess::NotRunning) {
        // Still at work: it has most likely started what it opens and waits for it.
        watch(process, helper, said, std::move(late));
        return {};
    }
    const Result result = outcome(*process, helper, said);
    delete process;
    return result;
}

void QtDesktop::watch(QProcess* process, const QString& helper, QFile* said, LateFailure late) {
    // Not parented and never deleted while it runs: a helper still at work when the
    // program ends must not be stopped with it.
    atWork().append(process);
    if (late)
        QObject::connect(process, &QProcess::finished, &m_listeners, [process, helper, said, late] {
            if (const Result result = outcome(*process, helper, said); !result.ok()) late(result.failure);
        });
    QObject::connect(process, &QProcess::finished, process, [process] {
        atWork().removeOne(process);
        process->deleteLater();
    });
}
