#include "common/QtDesktop.h"

#include "common/BusyCursor.h"

#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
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
QString lastWords(QFile& errors) {
    if (!errors.open(QIODevice::ReadOnly)) return QString();
    const QStringList lines = QString::fromLocal8Bit(errors.readAll()).split(u'\n', Qt::SkipEmptyParts);
    return lines.isEmpty() ? QString() : lines.last().trimmed();
}

} // namespace

Desktop::Result QtDesktop::openWebAddress(const QUrl& address) {
    if (!isWebAddress(address))
        return {QStringLiteral("Only http:// and https:// addresses are opened in the web browser.")};
    return run(OpenHelper, {address.toString(QUrl::FullyEncoded)});
}

Desktop::Result QtDesktop::openFile(const QString& path) {
    const QFileInfo file(path);
    if (!file.isFile()) return {QStringLiteral("There is no file %1.").arg(path)};
    return run(OpenHelper, {file.absoluteFilePath()});
}

Desktop::Result QtDesktop::composeMail(const QStringList& addresses, const QString& attachment) {
    if (addresses.isEmpty()) return {QStringLiteral("There is nobody to write to.")};
    if (!attachment.isEmpty() && !QFileInfo(attachment).isFile())
        return {QStringLiteral("There is no file %1 to attach.").arg(attachment)};
    return run(MailHelper, mailArguments(addresses, attachment));
}

Desktop::Result QtDesktop::run(const QString& helper, const QStringList& arguments) const {
    // What the helper says goes to a file rather than a pipe: a program it starts and
    // leaves running (a browser) must never write into a pipe nobody reads any more.
    QTemporaryFile errors;
    if (!errors.open())
        return {QStringLiteral("%1 could not be started: %2").arg(helper, errors.errorString())};
    errors.close();

    // Not parented: a helper still at work when the program ends must not be stopped
    // with it. It deletes itself once it has ended.
    auto* process = new QProcess;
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
        return {QStringLiteral("%1 could not be started (it comes with xdg-utils): %2").arg(helper, why)};
    }
    wait.start(m_wait);
    if (process->state() != QProcess::NotRunning) loop.exec(QEventLoop::ExcludeUserInputEvents);

    if (process->state() != QProcess::NotRunning) {
        // Still at work: it has started what it opens and waits for it.
        QObject::connect(process, &QProcess::finished, process, &QObject::deleteLater);
        return {};
    }
    const bool crashed = process->exitStatus() == QProcess::CrashExit;
    const int status = process->exitCode();
    delete process;
    if (crashed) return {QStringLiteral("%1 ended abnormally.").arg(helper)};
    if (status == 0) return {};
    QString failure = QStringLiteral("%1 ended with status %2").arg(helper).arg(status);
    if (const QString words = statusInWords(status); !words.isEmpty())
        failure += QStringLiteral(": ") + words;
    failure += u'.';
    if (const QString said = lastWords(errors); !said.isEmpty()) failure += u'\n' + said;
    return {failure};
}
