/*
 * Times one first opening of a screen in a child process and reads the result in the parent. `run`
 * checks the arguments, builds the program on the team folder and prepares the opening outside the
 * clock. It then starts the process CPU clock, issues the command or shows the bare window, and
 * stops the clock once the window is seen painted, printing nanoseconds. `inFreshProcess` starts
 * this same executable with `--first-open` and turns what it printed into a number.
 */
#include "FirstOpening.h"

#include "BareWindow.h"
#include "BenchPlain.h"
#include "BenchProgram.h"
#include "PlainItems.h"
#include "stats/GameLists.h"

#include <QCoreApplication>
#include <QLocale>
#include <QProcess>
#include <QTextStream>

// Exit code 2 for a malformed command line, 1 when the preparation, the widgets file or the
// painting fails, and 0 with the time on standard output.
int FirstOpening::run(const QStringList& arguments) {
    Screen screen{};
    if (arguments.size() < 2 || arguments.size() > 3 || !screenOf(arguments[0], screen)) {
        QTextStream(stderr) << "usage: --first-open stats|graph|lineup FOLDER [WIDGETS]\n";
        return 2;
    }
    BenchProgram p(arguments[1]);
    QString why;
    // An empty command means the preparation failed; `why` then holds the message printed.
    const std::function<void()> open = prepareOpening(p, screen, why);
    if (!open) {
        QTextStream(stderr) << why << '\n';
        return 1;
    }
    const bool bare = arguments.size() == 3;
    BareWindow::Widgets widgets;
    if (bare && !BareWindow::read(arguments[2], widgets)) {
        QTextStream(stderr) << arguments[2] << " cannot be read\n";
        return 1;
    }
    // What the screen finds made when its command comes: the loaded rows and, for the team
    // graph, the games the Stats Manager listed as the preparation opened it.
    const QList<GameLists::SelectorItem> made =
        screen == Screen::TeamGraph && bare ? GameLists::selectorItems(p.ctx.state.scheduleRecords, QLocale())
                                            : QList<GameLists::SelectorItem>();
    // Both the rows and the Stats Manager's list are made before the clock starts, so neither
    // counts in the time.
    const PlainItems::Rows rows{p.ctx.state.scheduleRecords, made, p.ctx.state.dataFolder};

    PaintSeen seen(bare ? BareWindow::Name : formOf(screen).text());
    const qint64 start = processCpuNs();
    if (bare)
        BareWindow::show(p, widgets, rows);
    else
        open();
    const bool painted = untilPainted(seen);
    const qint64 spent = processCpuNs() - start;
    if (!painted) {
        QTextStream(stderr) << "the window was not painted\n";
        return 1;
    }
    QTextStream(stdout) << spent << '\n';
    return 0;
}

double FirstOpening::inFreshProcess(const QString& screen, const QString& folder, const QString& widgets) {
    QStringList arguments{QStringLiteral("--first-open"), screen, folder};
    if (!widgets.isEmpty()) arguments.append(widgets);
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(QCoreApplication::applicationFilePath(), arguments);
    // Ten minutes at most; a timeout, a crash, a non-zero exit or output that is not a number all
    // give -1.
    if (!p.waitForFinished(600000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) return -1;
    bool ok = false;
    const double ns = p.readAllStandardOutput().trimmed().toDouble(&ok);
    return ok ? ns : -1;
}
