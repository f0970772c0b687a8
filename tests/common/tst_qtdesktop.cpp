// The real desktop: pages, files and mail go to xdg-open and xdg-email, whose end says
// whether it worked. The helpers here are stand-ins first in PATH.
#include "ExpectedTexts.h"
#include "SentenceCheck.h"
#include "StandInHelpers.h"
#include "WaitFor.h"
#include "common/widgets/QtDesktop.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace std::chrono_literals;

namespace {

enum class Call { WebAddress, File, Mail, MailWithPage };

struct Case {
    QString helper;
    QStringList arguments;
};

// A page whose name no shell would leave alone.
QString awkwardPage(const QTemporaryDir& dir) {
    const QString path = dir.filePath(QStringLiteral("Eagles' \"page\" $(touch x); `id`.htm"));
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly)) qFatal("cannot write the page");
    return path;
}

Case expected(Call call, const QString& page) {
    switch (call) {
    case Call::WebAddress:
        return {QStringLiteral("xdg-open"), {QStringLiteral("https://example.org/a%20b?x=1&y=2")}};
    case Call::File:
        return {QStringLiteral("xdg-open"), {page}};
    case Call::Mail:
        return {QStringLiteral("xdg-email"), {QStringLiteral("mailto:a@x.org,b.c@y.org")}};
    case Call::MailWithPage:
        return {QStringLiteral("xdg-email"),
                {QStringLiteral("--attach"), page, QStringLiteral("a@x.org"), QStringLiteral("b.c@y.org")}};
    }
    return {};
}

Desktop::Result hand(QtDesktop& desktop, Call call, const QString& page, Desktop::LateFailure late = {}) {
    const QStringList addresses{QStringLiteral("a@x.org"), QStringLiteral("b.c@y.org")};
    switch (call) {
    case Call::WebAddress:
        return desktop.openWebAddress(QUrl(QStringLiteral("https://example.org/a b?x=1&y=2")),
                                      std::move(late));
    case Call::File:
        return desktop.openFile(page, std::move(late));
    case Call::Mail:
        return desktop.composeMail(addresses, QString(), std::move(late));
    case Call::MailWithPage:
        return desktop.composeMail(addresses, page, std::move(late));
    }
    return {};
}

// A page whose name no shell would leave alone, and a stand-in helper that fails after
// `seconds`, saying `message`.
struct SlowHelper {
    SlowHelper(const QString& helper, const QString& message, double seconds) {
        helpers.add(helper, 3, message, seconds);
    }
    QTemporaryDir dir;
    const QString page = awkwardPage(dir);
    StandInHelpers helpers;
};

void addCalls() {
    QTest::addColumn<int>("call");
    QTest::newRow("web address") << int(Call::WebAddress);
    QTest::newRow("file") << int(Call::File);
    QTest::newRow("mail") << int(Call::Mail);
    QTest::newRow("mail with a page") << int(Call::MailWithPage);
}

} // namespace

class TestQtDesktop : public QObject {
    Q_OBJECT
private slots:
    // The helper gets one argument per item, never a shell line; its success is ours.
    void aHelperThatWorks_data() { addCalls(); }
    void aHelperThatWorks() {
        QFETCH(int, call);
        QTemporaryDir dir;
        const QString page = awkwardPage(dir);
        const Case c = expected(Call(call), page);
        StandInHelpers helpers;
        helpers.add(c.helper, 0);
        QtDesktop desktop;
        const Desktop::Result result = hand(desktop, Call(call), page);
        QVERIFY2(result.ok(), qPrintable(result.failure));
        QCOMPARE(helpers.arguments(c.helper), c.arguments);
        QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("x"))));
    }

    // A helper that ends with a status other than 0 has failed: the reason says so,
    // with what the helper said.
    void aHelperThatFails_data() { addCalls(); }
    void aHelperThatFails() {
        QFETCH(int, call);
        QTemporaryDir dir;
        const QString page = awkwardPage(dir);
        const Case c = expected(Call(call), page);
        StandInHelpers helpers;
        helpers.add(c.helper, 3, c.helper + QStringLiteral(": no method available for opening it"));
        QtDesktop desktop;
        const Desktop::Result result = hand(desktop, Call(call), page);
        QVERIFY(!result.ok());
        QVERIFY(helpers.ran(c.helper));
        QVERIFY2(result.failure.contains(c.helper + QStringLiteral(" ended with status 3")),
                 qPrintable(result.failure));
        QVERIFY2(result.failure.contains(QStringLiteral("no program is set up")), qPrintable(result.failure));
        // Its words quoted as they stand, and the reason in the program's words ends it.
        QVERIFY2(result.failure.contains(c.helper + QStringLiteral(" said: \"") + c.helper +
                                         QStringLiteral(": no method available for opening it\"\n")),
                 qPrintable(result.failure));
        const QString fault = sentenceFault(result.failure);
        QVERIFY2(fault.isEmpty(), qPrintable(fault + u'\n' + result.failure));
    }

    // The usual statuses of the xdg helpers said in words.
    void statusesInWords_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("words");
        QTest::newRow("1") << 1 << "did not understand what it was given";
        QTest::newRow("2") << 2 << "was not found";
        QTest::newRow("3") << 3 << "no program is set up";
        QTest::newRow("4") << 4 << "the program it started failed";
        QTest::newRow("5") << 5 << "could not be read";
        QTest::newRow("other") << 77 << "ended with status 77";
    }
    void statusesInWords() {
        QFETCH(int, status);
        QFETCH(QString, words);
        QTemporaryDir dir;
        StandInHelpers helpers;
        helpers.add(QStringLiteral("xdg-open"), status);
        QtDesktop desktop;
        const Desktop::Result result = hand(desktop, Call::File, awkwardPage(dir));
        QVERIFY(!result.ok());
        QVERIFY2(result.failure.contains(words), qPrintable(result.failure));
    }

    // A helper that is not there, or that crashes, has failed too.
    void aHelperMissingOrCrashing_data() { addCalls(); }
    void aHelperMissingOrCrashing() {
        QFETCH(int, call);
        QTemporaryDir dir;
        const QString page = awkwardPage(dir);
        const Case c = expected(Call(call), page);
        for (const bool crash : {false, true}) {
            StandInHelpers helpers;
            helpers.hideTheSystemsPrograms();
            if (crash) helpers.addCrashing(c.helper);
            QtDesktop desktop;
            const Desktop::Result result = hand(desktop, Call(call), page);
            QVERIFY(!result.ok());
            const QString words = crash ? c.helper + QStringLiteral(" ended abnormally")
                                        : c.helper + QStringLiteral(" could not be started");
            QVERIFY2(result.failure.contains(words), qPrintable(result.failure));
            const QString fault = sentenceFault(result.failure);
            QVERIFY2(fault.isEmpty(), qPrintable(fault + u'\n' + result.failure));
        }
    }

    // While the helper works the program goes on drawing and its timers run; a helper that
    // is still at work when the wait is over has started what it opens (a browser it waits
    // for): that counts as done, and it is left to run.
    void theWaitKeepsTheProgramAlive() {
        QTemporaryDir dir;
        const QString page = awkwardPage(dir);
        StandInHelpers helpers;
        helpers.add(QStringLiteral("xdg-open"), 0, QString(), 0.6);
        QtDesktop desktop(5s);
        int ticks = 0;
        QTimer ticker;
        connect(&ticker, &QTimer::timeout, [&] { ++ticks; });
        ticker.start(50);
        QVERIFY(desktop.openFile(page, {}).ok());
        QVERIFY2(ticks >= 5, qPrintable(QString::number(ticks)));
        QVERIFY(QFile::exists(helpers.endMark(QStringLiteral("xdg-open"))));
    }
    void aHelperStillAtWorkAfterTheWaitCountsAsStarted() {
        SlowHelper slow(QStringLiteral("xdg-open"), QStringLiteral("too late to tell"), 1.5);
        QtDesktop desktop(300ms);
        QElapsedTimer clock;
        clock.start();
        QVERIFY(desktop.openFile(slow.page, {}).ok());
        QVERIFY(clock.elapsed() < 1200);
        QVERIFY(!QFile::exists(slow.helpers.endMark(QStringLiteral("xdg-open"))));
        // Not stopped: it runs to its end.
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(slow.helpers.endMark(QStringLiteral("xdg-open"))), 5000);
        // ...and once its end is collected, what watched it is gone too.
        QTRY_VERIFY_WITH_TIMEOUT(slow.helpers.collected(QStringLiteral("xdg-open")), 5000);
    }

    // A helper still at work after the wait counts as done and is watched on: should it
    // fail later (a status other than 0, a crash), the caller hears the same reason a
    // failure within the wait gives, once. A helper that fails within the wait is told
    // at once and never again; one that ends well later tells nothing.
    void aHelperThatEndsAfterTheWait_data() {
        QTest::addColumn<int>("call");
        QTest::addColumn<double>("seconds");
        QTest::addColumn<int>("status"); // -1: it crashes
        QTest::addColumn<QString>("atOnce");
        QTest::addColumn<QString>("later");
        const auto noProgram = [](const QString& helper) {
            return ExpectedTexts::noProgramFor(helper, "no method available");
        };
        QTest::newRow("fails within the wait") << int(Call::File) << 0.2 << 3 << noProgram("xdg-open") << "";
        QTest::newRow("fails after the wait") << int(Call::File) << 1.5 << 3 << "" << noProgram("xdg-open");
        QTest::newRow("mail fails after the wait")
            << int(Call::MailWithPage) << 1.5 << 3 << "" << noProgram("xdg-email");
        QTest::newRow("crashes after the wait") << int(Call::WebAddress) << 1.5 << -1 << ""
                                                << "xdg-open ended abnormally.";
        QTest::newRow("works after the wait") << int(Call::Mail) << 1.5 << 0 << ""
                                              << "";
    }
    void aHelperThatEndsAfterTheWait() {
        QFETCH(int, call);
        QFETCH(double, seconds);
        QFETCH(int, status);
        QFETCH(QString, atOnce);
        QFETCH(QString, later);
        QTemporaryDir dir;
        const QString page = awkwardPage(dir);
        const QString helper = expected(Call(call), page).helper;
        StandInHelpers helpers;
        if (status < 0)
            helpers.addCrashing(helper, seconds);
        else
            helpers.add(helper, status, QStringLiteral("no method available"), seconds);
        QtDesktop desktop(1s); // the product's wait, shortened
        QStringList heard;
        const Desktop::Result result =
            hand(desktop, Call(call), page, [&heard](const QString& failure) { heard << failure; });
        QCOMPARE(result.failure, atOnce);
        QCOMPARE(QtDesktop::helpersAtWork(), atOnce.isEmpty() ? 1 : 0);
        QVERIFY(heard.isEmpty());
        // Its end is collected, and with it what watched it goes.
        QTRY_VERIFY_WITH_TIMEOUT(helpers.collected(helper), 5000);
        QVERIFY(postedWorkRan());
        QCOMPARE(heard, later.isEmpty() ? QStringList() : QStringList{later});
        QCOMPARE(QtDesktop::helpersAtWork(), 0);
    }

    // The desktop goes (the program is ending) while a helper is still at work: the helper
    // is not stopped, and its failure is told to nobody.
    void aHelperThatFailsAfterTheDesktopHasGone() {
        SlowHelper slow(QStringLiteral("xdg-open"), QStringLiteral("no method available"), 1.5);
        QStringList heard;
        {
            QtDesktop desktop(300ms);
            QVERIFY(desktop.openFile(slow.page, [&heard](const QString& failure) { heard << failure; }).ok());
        }
        QVERIFY(!QFile::exists(slow.helpers.endMark(QStringLiteral("xdg-open"))));
        QCOMPARE(QtDesktop::helpersAtWork(), 1);
        QTRY_VERIFY_WITH_TIMEOUT(slow.helpers.collected(QStringLiteral("xdg-open")), 5000);
        QVERIFY(QFile::exists(slow.helpers.endMark(QStringLiteral("xdg-open"))));
        QVERIFY(postedWorkRan());
        QCOMPARE(heard, QStringList());
        QCOMPARE(QtDesktop::helpersAtWork(), 0);
    }

    // What is not a web address or not a file never reaches a helper.
    void refusedWithoutAHelper() {
        StandInHelpers helpers;
        helpers.add(QStringLiteral("xdg-open"), 0);
        helpers.add(QStringLiteral("xdg-email"), 0);
        QtDesktop desktop;
        for (const char* address :
             {"file:///etc/passwd", "javascript:alert(1)", "https://", "ftp://x.org/"}) {
            const Desktop::Result result = desktop.openWebAddress(QUrl(QString::fromLatin1(address)), {});
            QVERIFY2(!result.ok() && !result.failure.isEmpty(), address);
        }
        QTemporaryDir dir;
        QVERIFY(!desktop.openFile(dir.filePath(QStringLiteral("gone.htm")), {}).ok());
        QVERIFY(!desktop.openFile(dir.path(), {}).ok());
        QVERIFY(!desktop.composeMail({}, QString(), {}).ok());
        QVERIFY(
            !desktop.composeMail({QStringLiteral("a@x.org")}, dir.filePath(QStringLiteral("gone.htm")), {})
                 .ok());
        QVERIFY(!helpers.ran(QStringLiteral("xdg-open")));
        QVERIFY(!helpers.ran(QStringLiteral("xdg-email")));
    }

    // Kept last: the helper is still at work when this test program ends, as one may be
    // when the program ends. It is neither stopped nor waited for, and the end neither
    // crashes nor leaks (the sanitizer build checks the end for leaks).
    void aHelperStillAtWorkWhenTheProgramEnds() {
        SlowHelper slow(QStringLiteral("xdg-email"), QStringLiteral("too late to tell"), 1);
        QtDesktop desktop(300ms);
        QVERIFY(desktop
                    .composeMail(
                        {QStringLiteral("a@x.org")}, slow.page,
                        [](const QString& failure) { qFatal("told at the end: %s", qPrintable(failure)); })
                    .ok());
        QCOMPARE(QtDesktop::helpersAtWork(), 1);
        QVERIFY(!QFile::exists(slow.helpers.endMark(QStringLiteral("xdg-email"))));
    }
};

QTEST_MAIN(TestQtDesktop)
#include "tst_qtdesktop.moc"
