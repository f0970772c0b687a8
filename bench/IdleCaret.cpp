/*
 * Builds one of three idle windows and hands control to the Qt event loop with the focus in a line
 * edit, so that the caret's blinking is the only thing left to run. `program` sets up a whole
 * program context in a temporary folder, writes and loads a 300-game team as the start-up does,
 * shows the main window and focuses the Team Manager's name box. `bare` builds the same kind of
 * box in a plain main window or inside one MDI child.
 */
#include "IdleCaret.h"

#include "BenchPrompter.h"
#include "BenchTeam.h"
#include "app/MDIForm1.h"
#include "app/ProgramContext.h"
#include "common/seams/Clock.h"
#include "common/team/TeamLoader.h"
#include "shell/WindowNames.h"

#include <QApplication>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTemporaryDir>
#include <QTextStream>
#include <QVBoxLayout>

namespace {

// The bare windows are as large as the program's main window, the MDI child as large as
// the Team Manager's frame, and the box holds a team name.
constexpr QSize WindowSize(1024, 720);
constexpr QSize ChildSize(961, 580);

// The fixed width keeps the box the same size in both bare variants, whatever the window's width.
QLineEdit* nameBox(QWidget* parent) {
    auto* box = new QLineEdit(QStringLiteral("Eagles"), parent);
    box->setFixedWidth(240);
    return box;
}

int bare(bool inMdiChild) {
    QMainWindow window;
    QWidget* holder = new QWidget;
    auto* layout = new QVBoxLayout(holder);
    QLineEdit* box = nameBox(holder);
    layout->addWidget(box);
    layout->addStretch();
    if (inMdiChild) {
        auto* area = new QMdiArea;
        window.setCentralWidget(area);
        // The MDI area wraps the holder in a sub-window, and that frame, not the holder, gets the
        // child size.
        area->addSubWindow(holder)->resize(ChildSize);
    } else {
        window.setCentralWidget(holder);
    }
    window.resize(WindowSize);
    window.show();
    window.activateWindow();
    // The focus is set after the window is shown and activated, since the caret blinks only in a
    // focused box.
    box->setFocus();
    return QApplication::exec();
}

int program() {
    // The program and config folders live under this folder, which is removed when the function
    // returns.
    QTemporaryDir dir;
    SystemClock clock;
    BenchPrompter prompter;
    ProgramContext ctx(
        AppPaths{dir.path() + QStringLiteral("/program"), dir.path() + QStringLiteral("/config")}, clock,
        prompter);
    ctx.paths.ensureFolders();
    const QString folder = ctx.paths.teamFolder(QStringLiteral("Eagles"));
    BenchTeam::write(folder, 300);
    ctx.state.dataFolder = folder;
    TeamLoader::startupLoad(ctx.state, clock);
    MDIForm1* main = ctx.mainWindow(); // its load opens the Team Manager
    main->show();
    main->activateWindow();
    QWidget* team = ctx.registry.find(WindowName::frmTeam);
    // The box is found by its object name; if the Team Manager or its box is missing, the run ends
    // with 1 instead of idling without a caret.
    QLineEdit* box = team ? team->findChild<QLineEdit*>(QStringLiteral("Textteamname")) : nullptr;
    if (!box) {
        QTextStream(stderr) << "the Team Manager did not open\n";
        return 1;
    }
    box->setFocus();
    return QApplication::exec();
}

} // namespace

int IdleCaret::run(const QString& variant) {
    if (variant == QLatin1String("program")) return program();
    if (variant == QLatin1String("mdi")) return bare(true);
    if (variant == QLatin1String("plain")) return bare(false);
    QTextStream(stderr) << "the variant is program, mdi or plain\n";
    return 2;
}
