// The main window: its menus, the Window-menu rules, the Teams commands and the report,
// help and web commands.
#include "ExpectedTexts.h"
#include "LateFailure.h"
#include "RecordingDesktop.h"
#include "ScriptedPrompter.h"
#include "SentenceCheck.h"
#include "StandInForm.h"
#include "StandInHelpers.h"
#include "TeamFixture.h"
#include "WidgetTest.h"
#include "app/Filefrm.h"
#include "app/HelpWindow.h"
#include "app/MDIForm1.h"
#include "app/ProgramContext.h"
#include "common/files/IniFile.h"
#include "common/settings/WebSite.h"
#include "shell/Help.h"
#include "shell/WindowHelpers.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPaintEvent>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>

#include <algorithm>

namespace {

// The five manager windows the program registers for every test; unlike the three named further
// down, they go into the main window's workspace. Their closes are written to the program's log,
// which is where "close frmTeam" entries come from.
const QList<WindowName> Managers = {WindowName::frmTeam, WindowName::frmSchedule, WindowName::frmLineup,
                                    WindowName::frmBatStats, WindowName::frmLSummary};
// Object names of the five checkable Window-menu actions. checkedItems walks them in this order,
// so an expected list has to follow it too: "mnumain" comes before "mnuteam".
const QStringList WindowItems = {"mnumain", "mnuteam", "mnuSchedule", "mnuLineup", "mnuStats"};

// The test's program with its desktop recorded; every manager is a stand-in.
struct Program : ProgramHarness {
    // Fixes the clock so every run sees the same moment. It gives the context the recording
    // desktop, so a web command lands in desktop.webAddresses instead of reaching the system.
    explicit Program(TestProgram& p) : ProgramHarness(p) {
        clock.set(QDateTime(QDate(2026, 3, 15), QTime(10, 0)));
        ctx->setDesktop(&desktop);
        StandInForm::registerAs(*ctx, Managers, &log);
        // Backup, restore and the calendar are registered as top-level windows rather than
        // workspace children; their opening is checked only by registry lookup.
        StandInForm::registerAs(*ctx, {WindowName::copydat, WindowName::restore, WindowName::frmCal}, &log,
                                WindowRegistry::Placement::TopLevel);
    }

    // A loaded team: the team folder and the tables, as a load leaves them.
    void loadTeam(const QString& teamName, int players, const QList<qint16>& gameTypes) {
        // Cleared first, so every manager command treats the team as loaded. A test that wants the
        // no-team redirect sets it back to true afterwards.
        ctx->state.noTeam = false;
        // The first record is reset before the name is set. A null teamName therefore leaves
        // TeamName never assigned (UnassignedName), which differs from the three blanks that
        // BlankName stores.
        ctx->state.teamInfoRecords[0] = {};
        // QString() is null and skips the set. "   " is not null, so it is stored as given.
        if (!teamName.isNull()) ctx->state.teamInfoRecords[0].TeamName.set(teamName);
        // The team folder is always made under the same folder name, even when the record carries
        // no name or a blank one.
        ctx->state.dataFolder = fx.makeTeam(QStringLiteral("Eagles"), &ctx->state.teamInfoRecords[0]);
        // Players are numbered from 1 up to players; a count of 0 adds none, which the "no
        // players" refusal rows rely on.
        for (int i = 1; i <= players; ++i)
            ctx->state.playerRecords.append(TeamFixture::player("P", QString::number(i), qint16(i)));
        // Ids start at 1 and count up per entry, and each record's day of the month equals its id.
        // With {Practice, Game} the practice gets id 1 and the game gets id 2.
        qint16 id = 1;
        for (qint16 type : gameTypes) {
            ScheduleRecord r = TeamFixture::game(id, QDate(2026, 1, id));
            ++id;
            // The type is written over what the fixture gives. The list alone decides practice or
            // game, and 0 is passed through as is for FullTypeZero.
            r.GameType = type;
            ctx->state.scheduleRecords.append(r);
        }
    }

    // Tests call this to bring the main window into being: the help test shows existingMainWindow
    // false until main() is called. Calling it again returns that same window.
    MDIForm1* main() { return ctx->mainWindow(); }
    // Looks the action up by object name among the main window's children; a name that is not
    // there yields nullptr.
    QAction* item(const QString& name) { return main()->findChild<QAction*>(name); }
    // QVERIFY2 returns from this helper only. A missing name records the failure with the name,
    // but the calling test runs on.
    void trigger(const QString& name) {
        QAction* a = item(name);
        QVERIFY2(a, qPrintable(name));
        a->trigger();
    }
    // item(n) is dereferenced unchecked, so every name in WindowItems must exist as an action.
    QStringList checkedItems() {
        QStringList out;
        for (const QString& n : WindowItems)
            if (item(n)->isChecked()) out.append(n);
        return out;
    }
    // Checks the menu's action in the menu bar, not the QMenu itself. The action is what hides or
    // shows the HTML Reports/Graphs entry.
    bool htmlMenuVisible() { return main()->mnuhtm->menuAction()->isVisible(); }
};

// Each value picks one loadTeam call in prepare. The data tables carry it as int, and
// windowMenuRules casts it back.
enum Setup {
    NoTeam,
    UnassignedName,
    BlankName,
    NameOnly,
    NamePlayers,
    PracticesOnly,
    Full,
    FullTypeZero,
    NoNameFull
};

// NoTeam leaves the program as constructed. The others differ in name, players and schedule types.
// UnassignedName is a null name with nothing else. NamePlayers is two players and no games.
// PracticesOnly has no game at all. FullTypeZero is one player and one record of type 0, which the
// lineup row expects to be accepted. NoNameFull has players and a game but no name.
void prepare(Program& p, Setup setup) {
    switch (setup) {
    case NoTeam:
        break;
    case UnassignedName:
        p.loadTeam(QString(), 0, {});
        break;
    case BlankName:
        p.loadTeam(QStringLiteral("   "), 0, {});
        break;
    case NameOnly:
        p.loadTeam(QStringLiteral("Eagles"), 0, {});
        break;
    case NamePlayers:
        p.loadTeam(QStringLiteral("Eagles"), 2, {});
        break;
    case PracticesOnly:
        p.loadTeam(QStringLiteral("Eagles"), 2, {ScheduleRecord::Practice, ScheduleRecord::Practice});
        break;
    case Full:
        p.loadTeam(QStringLiteral("Eagles"), 2, {ScheduleRecord::Practice, ScheduleRecord::Game});
        break;
    case FullTypeZero:
        p.loadTeam(QStringLiteral("Eagles"), 1, {0});
        break;
    case NoNameFull:
        p.loadTeam(QString(), 2, {ScheduleRecord::Game});
        break;
    }
}

// The three refusals are compared character for character with what the prompter was shown, so
// spacing and dots have to match exactly.
const QString ScheduleRefusal =
    QStringLiteral("You must enter a team name before making a schedule...Select Team "
                   "Manager from the main menu..");
const QString LineupRefusal =
    QStringLiteral("You must enter a team name, at least one player name in the Team Manager "
                   "and at least one game in the Schedule Manager before making a lineup....");
const QString StatsRefusal =
    QStringLiteral("You must enter a team name, at least one player name in the Team Manager "
                   "and at least one game in the Schedule Manager before entering Stats...");

// Every paint event the program's widgets get while it runs: which widget, and the region.
struct PaintLog : QObject {
    // The widget is held through QPointer. One deleted after it painted then reads as null, and
    // describe reports it as such.
    struct Paint {
        QPointer<QWidget> widget;
        QRegion region;
    };
    QList<Paint> paints;
    // Filtering on qApp sees events bound for every object. The destructor removes the filter, so
    // nothing is recorded once the log is gone.
    PaintLog() { qApp->installEventFilter(this); }
    ~PaintLog() override { qApp->removeEventFilter(this); }
    qsizetype paintsOf(const QWidget* w) const {
        return std::count_if(paints.begin(), paints.end(), [w](const Paint& p) { return p.widget == w; });
    }
    // Only paint events on widgets are kept, each with a copy of its region. Returning false lets
    // every event still reach its widget, so watching does not change what is drawn.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && watched->isWidgetType())
            paints.append({static_cast<QWidget*>(watched), static_cast<QPaintEvent*>(event)->region()});
        return false;
    }
};

// Gives class name and object name for failure messages; a null pointer, such as a cleared
// QPointer, reads "a deleted widget".
QString describe(const QWidget* w) {
    return w ? QStringLiteral("%1 \"%2\"").arg(QLatin1String(w->metaObject()->className()), w->objectName())
             : QStringLiteral("a deleted widget");
}

} // namespace

class TestMainWindow : public WidgetTest {
    Q_OBJECT

private slots:
    // Keeps the application alive when windows close. Tests that exit the main window or end a
    // whole program would otherwise stop the event loop the remaining tests need.
    void initTestCase() { QApplication::setQuitOnLastWindowClosed(false); }

    void menuBarFollowsTheDesign() {
        Program p(program());
        p.loadTeam(QStringLiteral("Eagles"), 0, {});
        QMenuBar* bar = p.main()->menuBar();
        QStringList top;
        for (QAction* a : bar->actions())
            top.append(a->text());
        // The bar's actions are compared by text in order, including the two entries whose text is
        // empty.
        QCOMPARE(top, (QStringList{"&File", "Teams", "Window", "Help", "", "", "HTML Reports/Graphs"}));

        // Each expected item is "objectName|text", so a renamed action or a changed caption,
        // trailing blanks included, fails the comparison.
        const QList<std::pair<QString, QStringList>> menus = {
            {"mnuFile",
             {"mnupsche|Print Schedule", "mnupstat|Print Stat Definitions", "mnuExit|E&xit Puckbook "}},
            {"mnut", {"mnuts|Select", "mnuat|Add", "mnudt|Delete", "mnuit|Import/Restore", "mnubt|Backup"}},
            {"mnuWindow",
             {"mnumain|Main Screen", "mnuteam|Team Manager", "mnuSchedule|Schedule Manager",
              "mnuLineup|Lineup Manager", "mnuStats|Stats Manager"}},
            {"mnuHelp",
             {"mnuContents|Contents", "mnuScreen|This Screen", "mnuAbout|About Puckbook ",
              "mnuweb|Visit our Web site"}},
            {"mnuhtm",
             {"mnuviewhtm|View Reports/Graphs", "mnusshtm|Save Schedule in HTML Format",
              "mnuemailsch|email Schedule"}}};
        for (const auto& [menuName, expected] : menus) {
            auto* menu = p.main()->findChild<QMenu*>(menuName);
            QVERIFY2(menu, qPrintable(menuName));
            QStringList items;
            for (QAction* a : menu->actions())
                items.append(a->objectName() + u'|' + a->text());
            QCOMPARE(items, expected);
        }
        for (const QString& n : WindowItems)
            QVERIFY(p.item(n)->isCheckable());
        // The report menu starts hidden; only the Schedule and Stats commands bring it up.
        QVERIFY(!p.htmlMenuVisible());
    }

    void loadChecksTeamManager_data() {
        QTest::addColumn<bool>("withTeam");
        QTest::newRow("team loaded") << true;
        QTest::newRow("no team") << false;
    }
    // Creating the main window alone checks Team Manager, sets help context 405 and team-form mode
    // 1. With a team it opens frmTeam and makes it the active manager. Without one it opens
    // filefrm instead and leaves no manager active.
    void loadChecksTeamManager() {
        QFETCH(bool, withTeam);
        Program p(program());
        if (withTeam)
            prepare(p, NameOnly);
        else
            p.ctx->state.noTeam = true;
        p.main();
        QCOMPARE(p.checkedItems(), QStringList{"mnuteam"});
        QCOMPARE(p.ctx->state.helpContext, qint16(405));
        QVERIFY(!p.htmlMenuVisible());
        QCOMPARE(p.ctx->state.teamFormMode, qint16(1));
        QCOMPARE(p.ctx->registry.openForms(), QStringList{withTeam ? "frmTeam" : "filefrm"});
        QCOMPARE(p.ctx->state.activeManager,
                 qint16(withTeam ? TeamState::TeamManager : TeamState::NoManager));
        // Without a team the dialog comes up with the window, not before it.
        QWidget* dialog = p.ctx->registry.find(WindowName::filefrm);
        // Without a team the dialog exists but stays hidden until the window shows. QTRY_VERIFY
        // then waits for it to appear through the event loop, and noTeam stays set.
        if (!withTeam) {
            QVERIFY(!dialog->isVisible());
            p.main()->show();
            QTRY_VERIFY(dialog->isVisible());
            QCOMPARE(p.ctx->state.noTeam, true);
        }
        QVERIFY2(p.prompter.clean(), qPrintable(p.prompter.report()));
    }

    // htmlMenu encodes both visibility and captions: 0 hidden, 2 the schedule captions, 4 the
    // stats captions. activeManager is the number the command leaves in state.
    void windowMenuRules_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<int>("setup");
        QTest::addColumn<QString>("opens");
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<QStringList>("checked");
        QTest::addColumn<int>("htmlMenu"); // 0 hidden, 2 schedule captions, 4 stats captions
        QTest::addColumn<int>("activeManager");

        // Every refusal and every no-team redirect except Team Manager leaves the check where the
        // test put it, on Main Screen.
        const QStringList before = {"mnumain"};
        // Team Manager without a team moves the check to mnuteam even though only filefrm opens;
        // the other three commands do not.
        QTest::newRow("team, no team") << "mnuteam" << int(NoTeam) << "filefrm"
                                       << "" << QStringList{"mnuteam"} << 0 << 0;
        QTest::newRow("schedule, no team") << "mnuSchedule" << int(NoTeam) << "filefrm"
                                           << "" << before << 0 << 0;
        QTest::newRow("lineup, no team") << "mnuLineup" << int(NoTeam) << "filefrm"
                                         << "" << before << 0 << 0;
        QTest::newRow("stats, no team") << "mnuStats" << int(NoTeam) << "filefrm"
                                        << "" << before << 0 << 0;
        // Print Schedule needs no team: the calendar prints a month without entries.
        QTest::newRow("print schedule, no team") << "mnupsche" << int(NoTeam) << "frmCal"
                                                 << "" << before << 0 << 0;

        // An unnamed team still opens Team Manager and makes it manager 1.
        QTest::newRow("team, unnamed") << "mnuteam" << int(UnassignedName) << "frmTeam"
                                       << "" << QStringList{"mnuteam"} << 0 << 1;
        // A refused Schedule command still shows the report menu with schedule captions and sets
        // manager 2. Stats refusals likewise leave 4 and 4, while Lineup refusals leave 0 and 0.
        QTest::newRow("schedule, never named")
            << "mnuSchedule" << int(UnassignedName) << "" << ScheduleRefusal << before << 2 << 2;
        QTest::newRow("schedule, blank name")
            << "mnuSchedule" << int(BlankName) << "" << ScheduleRefusal << before << 2 << 2;
        QTest::newRow("schedule, named") << "mnuSchedule" << int(NameOnly) << "frmSchedule"
                                         << "" << QStringList{"mnuSchedule"} << 2 << 2;

        QTest::newRow("lineup, no players")
            << "mnuLineup" << int(NameOnly) << "" << LineupRefusal << before << 0 << 0;
        QTest::newRow("lineup, no games")
            << "mnuLineup" << int(NamePlayers) << "" << LineupRefusal << before << 0 << 0;
        QTest::newRow("lineup, practices only")
            << "mnuLineup" << int(PracticesOnly) << "" << LineupRefusal << before << 0 << 0;
        QTest::newRow("lineup, no name")
            << "mnuLineup" << int(NoNameFull) << "" << LineupRefusal << before << 0 << 0;
        QTest::newRow("lineup, ready") << "mnuLineup" << int(Full) << "frmLineup"
                                       << "" << QStringList{"mnuLineup"} << 0 << 0;
        // A record of game type 0 counts as a game for the lineup, whereas two practices are
        // refused.
        QTest::newRow("lineup, game type 0") << "mnuLineup" << int(FullTypeZero) << "frmLineup"
                                             << "" << QStringList{"mnuLineup"} << 0 << 0;

        QTest::newRow("stats, no players")
            << "mnuStats" << int(NameOnly) << "" << StatsRefusal << before << 4 << 4;
        QTest::newRow("stats, practices only")
            << "mnuStats" << int(PracticesOnly) << "" << StatsRefusal << before << 4 << 4;
        QTest::newRow("stats, no name")
            << "mnuStats" << int(NoNameFull) << "" << StatsRefusal << before << 4 << 4;
        QTest::newRow("stats, ready") << "mnuStats" << int(Full) << "frmBatStats"
                                      << "" << QStringList{"mnuStats"} << 4 << 4;

        QTest::newRow("main screen") << "mnumain" << int(Full) << ""
                                     << "" << QStringList{"mnumain"} << 0 << 0;
    }
    void windowMenuRules() {
        QFETCH(QString, command);
        QFETCH(int, setup);
        QFETCH(QString, opens);
        QFETCH(QString, refusal);
        QFETCH(QStringList, checked);
        QFETCH(int, htmlMenu);
        QFETCH(int, activeManager);

        Program p(program());
        prepare(p, Setup(setup));
        p.main()->show();
        // Start from a quiet window: nothing open, only Main Screen checked.
        p.ctx->registry.closeAllExcept(WindowName::MDIForm1);
        p.main()->clearWindowChecks();
        p.item("mnumain")->setChecked(true);
        p.ctx->state.activeManager = 0;
        // The refusal is expected before the trigger, so the prompter has the message scripted
        // when the command shows it.
        if (!refusal.isEmpty()) p.prompter.expect(refusal);

        p.trigger(command);

        QCOMPARE(p.ctx->registry.openForms(), opens.isEmpty() ? QStringList() : QStringList{opens});
        QCOMPARE(p.checkedItems(), checked);
        QCOMPARE(p.htmlMenuVisible(), htmlMenu != 0);
        if (htmlMenu == 2) {
            QCOMPARE(p.main()->mnusshtm->text(), QStringLiteral("Save/View Schedule as htm"));
            QCOMPARE(p.main()->mnuemailsch->text(), QStringLiteral("email Schedule"));
        } else if (htmlMenu == 4) {
            QCOMPARE(p.main()->mnusshtm->text(), QStringLiteral("Save/View Stats  as htm"));
            QCOMPARE(p.main()->mnuemailsch->text(), QStringLiteral("email current stat screen data"));
        }
        QCOMPARE(p.ctx->state.activeManager, qint16(activeManager));
        // A refusal beeps exactly once; a command that opens a form does not beep.
        QCOMPARE(p.prompter.beeps, refusal.isEmpty() ? 0 : 1);
        if (!refusal.isEmpty()) {
            QCOMPARE(p.prompter.shown.size(), 1);
            QCOMPARE(p.prompter.shown[0].text, refusal);
            QCOMPARE(p.prompter.shown[0].style, 16);
            QCOMPARE(p.prompter.shown[0].title, QStringLiteral("Puckbook"));
        }
        // A no-team redirect opens the team files dialog visibly in mode 1.
        if (opens == u"filefrm") {
            QCOMPARE(p.ctx->state.teamFormMode, qint16(1));
            QVERIFY(p.ctx->registry.find(WindowName::filefrm)->isVisible());
        }
        // The Stats Manager comes up with its cboGame box not hidden.
        if (opens == u"frmBatStats")
            QVERIFY(
                !p.ctx->registry.find(WindowName::frmBatStats)->findChild<QWidget*>("cboGame")->isHidden());
        QVERIFY2(p.prompter.clean(), qPrintable(p.prompter.report()));
    }

    // A restore marks "no team" without reloading: every manager command keeps asking
    // for a team until one is applied, however often it is chosen.
    void noTeamHoldsUntilATeamIsApplied() {
        Program p(program());
        prepare(p, Full);
        p.main()->show();
        p.ctx->registry.closeAllExcept(WindowName::MDIForm1);
        p.ctx->state.noTeam = true;

        // Stats appears twice: asking again does not lift the redirect. Each dialog is closed so
        // the next command finds none open and has to open its own.
        for (const char* command : {"mnuStats", "mnuLineup", "mnuSchedule", "mnuteam", "mnuStats"}) {
            p.trigger(command);
            QCOMPARE(p.ctx->registry.openForms(), QStringList{"filefrm"});
            QCOMPARE(p.ctx->state.noTeam, true);
            QVERIFY(p.ctx->registry.close(WindowName::filefrm));
        }

        p.trigger("mnuStats");
        auto* dialog = qobject_cast<Filefrm*>(p.ctx->registry.find(WindowName::filefrm));
        QVERIFY(dialog);
        // Choosing the first team and pressing Command4 applies it, which is what clears noTeam.
        dialog->filelist->setCurrentRow(0, QItemSelectionModel::ClearAndSelect);
        QTest::mouseClick(dialog->Command4, Qt::LeftButton);
        QCOMPARE(p.ctx->state.noTeam, false);
        // Everything is closed, so openForms afterwards lists only what Schedule opened.
        p.ctx->registry.closeAllExcept(WindowName::MDIForm1);
        p.trigger("mnuSchedule");
        QCOMPARE(p.ctx->registry.openForms(), QStringList{"frmSchedule"});
        QVERIFY2(p.prompter.clean(), qPrintable(p.prompter.report()));
    }

    // A team files dialog left open in another mode gives way to one that selects.
    void noTeamRedirectOpensTheDialogInSelectMode() {
        Program p(program());
        p.main()->show();
        p.ctx->registry.closeAllExcept(WindowName::MDIForm1);
        p.fx.makeTeam("Eagles");
        // The dialog is left open in mode 3, where Command3 shows. The Stats redirect must leave
        // it with Command4 showing and Command3 hidden.
        p.ctx->state.teamFormMode = 3;
        p.ctx->registry.show(WindowName::filefrm);
        p.trigger("mnuStats");
        auto* dialog = qobject_cast<Filefrm*>(p.ctx->registry.find(WindowName::filefrm));
        QVERIFY(dialog);
        QVERIFY(dialog->Command4->isVisible());
        QVERIFY(!dialog->Command3->isVisible());
    }

    void teamsCommandsOpenTheDialogOnceInTheLastMode() {
        Program p(program());
        prepare(p, Full);
        p.main()->show();
        p.ctx->registry.closeAllExcept(WindowName::MDIForm1);
        for (const WindowName m : {WindowName::frmSchedule, WindowName::frmTeam, WindowName::frmLSummary})
            p.ctx->registry.show(m);
        // Schedule brings the report menu up, so the Add command below can be seen to hide it
        // again. The log is cleared so it holds only Add's closes.
        p.trigger("mnuSchedule"); // leaves the report menu shown
        p.log.clear();
        int opened = 0;
        // Counts every filefrm opening; the delayed open must happen once for both commands
        // together.
        connect(&p.ctx->registry, &WindowRegistry::formOpened, this, [&opened](const QString& name) {
            if (name == u"filefrm") ++opened;
        });

        QElapsedTimer since;
        since.start();
        p.trigger("mnuat");
        // Add closes all three managers at once, in this order, hides the report menu and sets
        // mode 2.
        QCOMPARE(p.log, (QStringList{"close frmTeam", "close frmLSummary", "close frmSchedule"}));
        QVERIFY(!p.htmlMenuVisible());
        QCOMPARE(p.ctx->state.teamFormMode, qint16(2));
        // Delete comes 300 ms later and sets mode 3. A remaining time of at most 650 ms after that
        // wait shows the timer Add started kept running rather than starting over.
        QTest::qWait(300);
        p.trigger("mnudt");
        QCOMPARE(p.ctx->state.teamFormMode, qint16(3));
        QVERIFY(p.main()->Timer2->remainingTime() <= 650); // the second command did not restart the delay
        QTRY_VERIFY_WITH_TIMEOUT(p.ctx->registry.find(WindowName::filefrm), 3000);
        // The dialog appears no sooner than about 850 ms after Add. Once Timer2 is idle nothing
        // can open it a second time.
        QVERIFY(since.elapsed() >= 850);
        QTRY_VERIFY(!p.main()->Timer2->isActive()); // nothing left that could open it again
        QCOMPARE(opened, 1);
        auto* dialog = qobject_cast<Filefrm*>(p.ctx->registry.find(WindowName::filefrm));
        QVERIFY(dialog && dialog->isVisible());
        // The dialog shows in Delete's mode, the last one asked for: Command3 is visible, Command4
        // and Command1 are hidden.
        QVERIFY(dialog->Command3->isVisible());
        QVERIFY(!dialog->Command4->isVisible() && !dialog->Command1->isVisible());
        QVERIFY2(p.prompter.clean(), qPrintable(p.prompter.report()));
    }

    void mainScreenClosesEveryForm_data() {
        QTest::addColumn<int>("changesMade");
        QTest::newRow("no changes") << 0;
        QTest::newRow("changes pending") << 1;
    }
    // Main Screen closes every form, Velmora included, whether or not changes are pending. It
    // leaves only its own check and sets help context back to 405.
    void mainScreenClosesEveryForm() {
        QFETCH(int, changesMade);
        Program p(program());
        prepare(p, Full);
        p.main()->show();
        p.ctx->registry.show(WindowName::frmLineup);
        p.ctx->registry.show(WindowName::Velmora);
        p.ctx->state.helpContext = 420;
        p.ctx->state.changesMade = changesMade != 0;
        p.trigger("mnumain");
        QCOMPARE(p.ctx->registry.openForms(), QStringList());
        QCOMPARE(p.checkedItems(), QStringList{"mnumain"});
        QCOMPARE(p.ctx->state.helpContext, qint16(405));
    }

    void closeChildFormsHelpers() {
        Program p(program());
        prepare(p, Full);
        p.main()->show();
        for (const WindowName m : {WindowName::frmSchedule, WindowName::frmTeam})
            p.ctx->registry.show(m);
        for (const QString& n : WindowItems)
            p.item(n)->setChecked(true);

        p.ctx->state.changesMade = false;
        // With no changes it returns true, keeps both forms open and clears all five window
        // checks.
        QVERIFY(CloseChildFormsIfChanged(*p.ctx));
        QCOMPARE(p.ctx->registry.openForms(), (QStringList{"frmTeam", "frmSchedule"}));
        QCOMPARE(p.checkedItems(), QStringList());

        // A name that no open form carries keeps none of them: a form's that is not open,
        // and the empty name.
        CloseChildFormsExcept(*p.ctx, WindowName::frmLineup);
        QCOMPARE(p.ctx->registry.openForms(), QStringList());
        p.ctx->registry.show(WindowName::frmSchedule);
        p.ctx->registry.show(WindowName::frmTeam);
        CloseChildFormsExcept(*p.ctx, WindowName());
        QCOMPARE(p.ctx->registry.openForms(), QStringList());

        p.ctx->registry.show(WindowName::frmSchedule);
        p.ctx->registry.show(WindowName::frmTeam);
        // Naming an open form keeps just that one.
        CloseChildFormsExcept(*p.ctx, WindowName::frmTeam);
        QCOMPARE(p.ctx->registry.openForms(), QStringList{"frmTeam"});
        p.ctx->state.changesMade = true;
        // With changes pending, the same call closes every form and still returns true.
        QVERIFY(CloseChildFormsIfChanged(*p.ctx));
        QCOMPARE(p.ctx->registry.openForms(), QStringList());
    }

    void backupAndRestore_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<WindowName>("form");
        QTest::newRow("backup") << "mnubt" << WindowName::copydat;
        QTest::newRow("restore") << "mnuit" << WindowName::restore;
    }
    void backupAndRestore() {
        QFETCH(QString, command);
        QFETCH(WindowName, form);
        Program p(program());
        prepare(p, Full);
        p.main()->show();
        // Stats is opened first so the report menu is visible when backup or restore runs.
        p.trigger("mnuStats");
        QVERIFY(p.htmlMenuVisible());
        // Both commands open their top-level form, move the check back to Main Screen and hide the
        // report menu.
        p.trigger(command);
        QVERIFY(p.ctx->registry.find(form));
        QCOMPARE(p.checkedItems(), QStringList{"mnumain"});
        QVERIFY(!p.htmlMenuVisible());
    }

    void printScheduleOpensTheCalendarInPrintMode() {
        Program p(program());
        prepare(p, Full);
        // The current mode is kept in savedScreenMode and the calendar runs in mode 999. No main
        // window has to be shown for this.
        p.ctx->state.screenMode = 490;
        p.trigger("mnupsche");
        QVERIFY(p.ctx->registry.find(WindowName::frmCal));
        QCOMPARE(p.ctx->state.screenMode, qint16(999));
        QCOMPARE(p.ctx->state.savedScreenMode, qint16(490));
    }

    // The report menu works on the manager that is open and never opens one itself.
    void reportMenu_data() {
        QTest::addColumn<QString>("command");
        // manager 2 means Schedule and 4 means Stats; any other number leaves both report commands
        // without effect.
        QTest::addColumn<int>("manager");
        QTest::addColumn<bool>("open");
        // lines fills the form's schedule list. hint decides whether a game counts as chosen on
        // the form.
        QTest::addColumn<int>("lines"); // schedule list lines
        QTest::addColumn<bool>("hint"); // the stats hint shown: no game chosen
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("written");
        QTest::addColumn<int>("mailed");

        QTest::newRow("save schedule, not open")
            << "mnusshtm" << 2 << false << 0 << false << "Open the Schedule Manager first." << 0 << 0;
        QTest::newRow("save schedule, empty")
            << "mnusshtm" << 2 << true << 0 << false << "No games or practices in the Schedule." << 0 << 0;
        QTest::newRow("save schedule") << "mnusshtm" << 2 << true << 3 << false << "" << 1 << 0;
        QTest::newRow("mail schedule, not open")
            << "mnuemailsch" << 2 << false << 0 << false << "Open the Schedule Manager first." << 0 << 0;
        QTest::newRow("mail schedule, empty")
            << "mnuemailsch" << 2 << true << 0 << false << "No games or practices in the Schedule." << 0 << 0;
        QTest::newRow("mail schedule") << "mnuemailsch" << 2 << true << 1 << false << "" << 0 << 1;
        QTest::newRow("save stats, not open")
            << "mnusshtm" << 4 << false << 0 << true << "Open the Stats Manager first." << 0 << 0;
        // Saving stats writes a page even with no game chosen. Only mailing them is refused with
        // "No Stats Selected.".
        QTest::newRow("save stats") << "mnusshtm" << 4 << true << 0 << true << "" << 1 << 0;
        QTest::newRow("mail stats, not open")
            << "mnuemailsch" << 4 << false << 0 << true << "Open the Stats Manager first." << 0 << 0;
        QTest::newRow("mail stats, no game")
            << "mnuemailsch" << 4 << true << 0 << true << "No Stats Selected." << 0 << 0;
        QTest::newRow("mail stats") << "mnuemailsch" << 4 << true << 0 << false << "" << 0 << 1;
        // Manager 1 with a form open does nothing and says nothing: no page is written or mailed.
        QTest::newRow("other manager") << "mnuemailsch" << 1 << true << 3 << false << "" << 0 << 0;
    }
    void reportMenu() {
        QFETCH(QString, command);
        QFETCH(int, manager);
        QFETCH(bool, open);
        QFETCH(int, lines);
        QFETCH(bool, hint);
        QFETCH(QString, message);
        QFETCH(int, written);
        QFETCH(int, mailed);

        Program p(program());
        prepare(p, Full);
        p.main()->show();
        p.ctx->registry.closeAllExcept(WindowName::MDIForm1);
        // Any manager number other than 4 uses the schedule form, the row for manager 1 included.
        const WindowName name = manager == 4 ? WindowName::frmBatStats : WindowName::frmSchedule;
        StandInForm* form = nullptr;
        if (open) {
            form = static_cast<StandInForm*>(p.ctx->registry.show(name));
            for (int i = 0; i < lines; ++i)
                form->lstSchedule->addItem(QString::number(i));
            // setGameChosen is passed the opposite of hint.
            form->setGameChosen(!hint);
        }
        p.ctx->state.activeManager = qint16(manager);
        // Cleared before the command, so the check afterwards shows the mail command put it back
        // whatever happened.
        p.ctx->state.emailMode = false;
        if (!message.isEmpty()) p.prompter.expect(message);

        p.trigger(command);

        QCOMPARE(p.ctx->registry.openForms(), open ? QStringList{name.text()} : QStringList());
        if (form) {
            QCOMPARE(form->pagesWritten, written);
            QCOMPARE(form->pagesMailed, mailed);
        }
        if (!message.isEmpty()) {
            QCOMPARE(p.prompter.shown.size(), 1);
            // These messages carry style 0 and no title, unlike the Window-menu refusals, which
            // have style 16 and the program's title.
            QCOMPARE(p.prompter.shown[0].style, 0);
            QCOMPARE(p.prompter.shown[0].title, QString());
        }
        // The e-mail mode lasts for the e-mail command only, refused or not.
        QCOMPARE(p.ctx->state.emailMode, false);
        QVERIFY2(p.prompter.clean(), qPrintable(p.prompter.report()));
    }

    void helpShowsThePageOfTheScreen_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<int>("context");
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("heading");
        // Contents ignores the context and always shows main.html. Contexts 422 and 425 share the
        // stats page, and context 0 falls back to main.html.
        QTest::newRow("contents") << "mnuContents" << 410 << "main.html"
                                  << "Puckbook";
        QTest::newRow("main window") << "mnuScreen" << 405 << "main.html"
                                     << "Puckbook";
        QTest::newRow("team") << "mnuScreen" << 410 << "team.html"
                              << "Team Manager";
        QTest::newRow("schedule") << "mnuScreen" << 415 << "schedule.html"
                                  << "Schedule Manager";
        QTest::newRow("lineup") << "mnuScreen" << 420 << "lineup.html"
                                << "Lineup Manager";
        QTest::newRow("goalies") << "mnuScreen" << 422 << "stats.html"
                                 << "Stats Manager";
        QTest::newRow("stats") << "mnuScreen" << 425 << "stats.html"
                               << "Stats Manager";
        QTest::newRow("backup") << "mnuScreen" << 515 << "backup.html"
                                << "Backup and restore";
        QTest::newRow("none yet") << "mnuScreen" << 0 << "main.html"
                                  << "Puckbook";
    }
    void helpShowsThePageOfTheScreen() {
        QFETCH(QString, command);
        QFETCH(int, context);
        QFETCH(QString, page);
        QFETCH(QString, heading);
        Program p(program());
        prepare(p, Full);
        p.main();
        p.ctx->state.helpContext = qint16(context);
        p.trigger(command);
        HelpWindow* help = findHelpWindow();
        QVERIFY(help);
        QVERIFY(help->isVisible());
        // Pages come from the qrc:/help/ resources. Each must start with its heading as plain
        // text.
        QCOMPARE(help->helpBrowser->source(), QUrl("qrc:/help/" + page));
        QVERIFY(help->helpBrowser->toPlainText().startsWith(heading));
        // One help window, reused.
        p.trigger("mnuContents");
        QCOMPARE(findHelpWindow(), help);
        QCOMPARE(help->helpBrowser->source(), QUrl("qrc:/help/main.html"));
    }

    // Help opened before there is a main window (from a screen shown on its own) has an
    // owner all the same: it goes when the program ends, or when it is closed.
    void helpBeforeTheMainWindowGoesWithTheProgram() {
        QPointer<HelpWindow> help;
        {
            // A program of its own, so its end can happen inside the test and its effect on the
            // help window can be checked.
            TestProgram ending; // a program of its own, to end within the test
            Program p(ending);
            QVERIFY(!p.ctx->existingMainWindow());
            p.ctx->showHelp(HelpContext::TeamManager);
            help = findHelpWindow();
            QVERIFY(help);
            QVERIFY(help->isVisible());
            // Closing deletes the window, after a delay: QTRY_VERIFY waits for the QPointer to
            // clear.
            help->close();
            QTRY_VERIFY(!help);
            p.ctx->showHelp(HelpContext::TeamManager);
            help = findHelpWindow();
            QVERIFY(help);
            // The main window created later does not replace or re-parent the help window already
            // shown.
            p.main(); // the main window comes later: the help window stays as it is
            QCOMPARE(findHelpWindow(), help.data());
        }
        // The help window did not outlive the program that opened it.
        QVERIFY(!help);
        QVERIFY(!findHelpWindow());
    }

    void helpPagesLinkToEachOther() {
        Program p(program());
        p.main();
        p.ctx->showHelp(405);
        HelpWindow* help = findHelpWindow();
        const QString html = help->helpBrowser->toHtml();
        // The main page must mention each page's file name, and each page must hold more than 200
        // characters of text.
        for (const QString page :
             {"team.html", "schedule.html", "lineup.html", "stats.html", "backup.html"}) {
            QVERIFY2(html.contains(page), qPrintable(page));
            help->helpBrowser->setSource(QUrl("qrc:/help/" + page));
            QVERIFY2(help->helpBrowser->toPlainText().length() > 200, qPrintable(page));
        }
        // Having navigated, Back is enabled, and Contents returns to main.html.
        QVERIFY(help->cmdBack->isEnabled());
        QTest::mouseClick(help->cmdContents, Qt::LeftButton);
        QCOMPARE(help->helpBrowser->source(), QUrl("qrc:/help/main.html"));
    }

    // The contents page says what Teams > Delete does: only deleting the active team leaves
    // no team active.
    void helpTellsWhatDeleteKeeps() {
        Program p(program());
        p.main();
        p.ctx->showHelp(405);
        // simplified() collapses the HTML's line breaks and runs of spaces, so the quoted
        // sentences match however the page wraps them.
        const QString text = findHelpWindow()->helpBrowser->toPlainText().simplified();
        const qsizetype from = text.indexOf(QStringLiteral("Teams > Delete"));
        const qsizetype to = text.indexOf(QStringLiteral("Teams > Backup"));
        QVERIFY(from >= 0 && to > from);
        // Only the text between the Delete and Backup entries is searched, so a sentence found
        // elsewhere on the page does not count.
        const QString item = text.mid(from, to - from);
        QVERIFY2(item.contains(QStringLiteral("Deleting the active team leaves no team active")),
                 qPrintable(item));
        QVERIFY2(item.contains(QStringLiteral("deleting another team keeps the active team")),
                 qPrintable(item));
    }

    void webSite_data() {
        QTest::addColumn<QString>("setting"); // null: not in the file
        QTest::addColumn<bool>("desktopWorks");
        QTest::addColumn<QString>("opened");
        QTest::addColumn<QString>("message");
        // A null setting writes nothing to the file; an empty one writes an empty value. Both give
        // the same message.
        QTest::newRow("missing") << QString() << true << ""
                                 << "No web site address is set.";
        QTest::newRow("empty") << "" << true << ""
                               << "No web site address is set.";
        QTest::newRow("https") << "https://www.example.org/puck" << true << "https://www.example.org/puck"
                               << "";
        // Blanks around the address are trimmed before it is opened.
        QTest::newRow("http, blanks around") << "  http://example.org/  " << true << "http://example.org/"
                                             << "";
        QTest::newRow("file address") << "file:///etc/passwd" << true << ""
                                      << "not an http:// or https:// address";
        QTest::newRow("script") << "javascript:alert(1)" << true << ""
                                << "not an http:// or https:// address";
        QTest::newRow("a program") << "/usr/bin/xterm" << true << ""
                                   << "not an http:// or https:// address";
        // With a failing desktop the address has still been passed to it, and a message follows.
        QTest::newRow("no browser") << "https://example.org/" << false << "https://example.org/"
                                    << "could not be opened";
    }
    void webSite() {
        QFETCH(QString, setting);
        QFETCH(bool, desktopWorks);
        QFETCH(QString, opened);
        QFETCH(QString, message);
        Program p(program());
        p.main();
        const QString ini = p.fx.paths().settingsFile();
        // Only a non-null setting is written into the program's settings file under the web site
        // section and key.
        if (!setting.isNull()) QVERIFY(PutIniValue(WebSite::Section, WebSite::Key, setting, ini));
        p.desktop.result = desktopWorks;
        if (!message.isEmpty()) p.prompter.expect(message);
        p.trigger("mnuweb");
        QCOMPARE(p.desktop.webAddresses, opened.isEmpty() ? QList<QUrl>() : QList<QUrl>{QUrl(opened)});
        // Refusals on the address name the settings file. The message after a desktop failure is
        // not checked for it.
        if (!message.isEmpty() && desktopWorks)
            QVERIFY(p.prompter.shown[0].text.contains(ini)); // says where to set it
        QVERIFY2(p.prompter.clean(), qPrintable(p.prompter.report()));
    }

    // Help > Visit our Web site with no web browser on the desktop (xdg-open ends with
    // status 3), or without xdg-open: the user is told why nothing opened, xdg-open's own
    // words quoted and the box's own sentence ending it.
    void webSiteWithoutABrowserIsSaid_data() {
        QTest::addColumn<bool>("helperThere");
        QTest::addColumn<QString>("told");
        QTest::newRow("no browser") << true
                                    << "The web page https://example.org/puck could not be opened:\n" +
                                           ExpectedTexts::noProgramFor("xdg-open",
                                                                       "xdg-open: no method available");
        QTest::newRow("no xdg-open") << false
                                     << "The web page https://example.org/puck could not be opened:\n"
                                        "xdg-open could not be started (it comes with xdg-utils): ";
    }
    void webSiteWithoutABrowserIsSaid() {
        QFETCH(bool, helperThere);
        QFETCH(QString, told);
        Program p(program());
        p.main();
        QVERIFY(PutIniValue(WebSite::Section, WebSite::Key, "https://example.org/puck",
                            p.fx.paths().settingsFile()));
        // Uses the real desktop, so the command runs the helper program the rows provide or hide.
        // The recorder is put back at the end.
        p.ctx->setDesktop(nullptr); // the real one
        StandInHelpers helpers;
        // xdg-open is registered to end with status 3 and print the given text. The other row
        // hides the system's programs so none can be started.
        if (helperThere)
            helpers.add(QStringLiteral("xdg-open"), 3, QStringLiteral("xdg-open: no method available"));
        else
            helpers.hideTheSystemsPrograms();
        // The message is expected with style 48 and the command's title; part is set only for the
        // row without xdg-open.
        p.prompter.expect(
            {.text = told, .part = !helperThere, .style = 48, .title = QStringLiteral("Visit our Web site")});
        p.trigger("mnuweb");
        QVERIFY2(p.prompter.clean(), qPrintable(p.prompter.report()));
        const QString said = p.prompter.shown.last().text;
        // sentenceFault returns empty for text that passes the sentence check; otherwise its
        // finding and the text go into the failure message.
        QVERIFY2(sentenceFault(said).isEmpty(), qPrintable(sentenceFault(said) + u'\n' + said));
        // xdg-open must receive the address as its only argument.
        if (helperThere)
            QCOMPARE(helpers.arguments(QStringLiteral("xdg-open")), QStringList{"https://example.org/puck"});
        p.ctx->setDesktop(&p.desktop);
    }

    // The browser fails only after the desktop's wait: the same message comes then, once,
    // in front of the main window. Once the main window is closed, nothing is said.
    void webSiteWhoseBrowserFailsLater() {
        Program p(program());
        // The main window is shown through the program, so the late message can be checked against
        // it as its owner.
        MDIForm1* main = p.program.showMainWindow();
        QVERIFY(main);
        QVERIFY(PutIniValue(WebSite::Section, WebSite::Key, "https://example.org/puck",
                            p.fx.paths().settingsFile()));
        p.trigger("mnuweb");
        QVERIFY2(p.prompter.clean(), qPrintable(p.prompter.report()));
        QCOMPARE(p.desktop.webAddresses, QList<QUrl>{QUrl("https://example.org/puck")});
        // Makes the desktop report failure after its wait and checks that the message comes once,
        // in front of main. An empty return means every check held.
        const QString failed = failLateInFrontOf(
            p.desktop, p.prompter,
            {.text = QStringLiteral("The web page https://example.org/puck could not be opened:\n"
                                    "xdg-open ended with status 3."),
             .style = 48,
             .title = QStringLiteral("Visit our Web site")},
            QStringLiteral("xdg-open ended with status 3."), main);
        QVERIFY2(failed.isEmpty(), qPrintable(failed));

        // A second attempt is started, then the main window closed. The late failure still arrives
        // (failLate returns true), but no second message is shown.
        p.trigger("mnuweb");
        p.trigger("mnuExit");
        QVERIFY(!main->isVisible());
        QVERIFY(p.desktop.failLate(QStringLiteral("xdg-open ended with status 3.")));
        QVERIFY2(p.prompter.clean(), qPrintable(p.prompter.report()));
        QCOMPARE(p.prompter.shown.size(), 1);
    }

    void exitClosesEveryFormAndTheWindow() {
        Program p(program());
        prepare(p, Full);
        p.main()->show();
        p.ctx->registry.show(WindowName::frmSchedule);
        // Exit closes every form, Velmora included, hides the main window and hides the help
        // window shown earlier.
        p.ctx->registry.show(WindowName::Velmora);
        p.ctx->showHelp(405);
        p.trigger("mnuExit");
        QCOMPARE(p.ctx->registry.openForms(), QStringList());
        QVERIFY(!p.main()->isVisible());
        QVERIFY(!findHelpWindow()->isVisible());
    }

    // A caret blinking in a manager's box repaints the box, and the manager's own
    // background under it, only: not the manager's frame (its title bar and borders), not
    // the workspace or the main window around it.
    void caretBlinkRepaintsOnlyItsBox_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("box");
        QTest::newRow("Team Manager, Team Name") << "mnuteam"
                                                 << "frmTeam"
                                                 << "Textteamname";
        QTest::newRow("Schedule Manager, score") << "mnuSchedule"
                                                 << "frmSchedule"
                                                 << "txtHScore";
    }
    void caretBlinkRepaintsOnlyItsBox() {
        QFETCH(QString, command);
        QFETCH(QString, form);
        QFETCH(QString, box);
        // Team files are written to the program's own folder and loaded as at startup, so the
        // managers open on real data rather than on tables set by loadTeam.
        TestProgram& p = program();
        p.writeTeam(TeamFixture::teamInfo(QStringLiteral("Eagles")));
        QList<PlayerRecord> players;
        for (qint16 id = 1; id <= 25; ++id)
            players.append(
                TeamFixture::player(QStringLiteral("First"), QStringLiteral("Last%1").arg(id), id));
        p.write(QStringLiteral("teammem.dah"), TeamFixture::bytesOf(players));
        p.write(QStringLiteral("schedule.dah"),
                TeamFixture::bytesOf(QList<ScheduleRecord>{TeamFixture::game(1, QDate(2026, 1, 10))}));
        p.startupLoad();
        MDIForm1* main = p.showMainWindow();
        QVERIFY(main);
        // Each manager closes the others a moment after it opens (its Timer1): the one opened
        // at the start has done so before the command, the one the command shows before the
        // blinks are watched, and the windows it closed are gone from the screen.
        const auto othersClosed = [](QWidget* manager) {
            return manager && !manager->findChild<QTimer*>(QStringLiteral("Timer1"))->isActive();
        };
        // frmTeam is the manager opened with the main window, so it must have finished its close
        // before the command.
        QTRY_VERIFY(othersClosed(main->findChild<QWidget*>(QStringLiteral("frmTeam"))));
        main->findChild<QAction*>(command)->trigger();
        QPointer<QWidget> manager = main->findChild<QWidget*>(form);
        QVERIFY(manager);
        QPointer<QLineEdit> edit = manager->findChild<QLineEdit*>(box);
        QVERIFY(edit);
        edit->setFocus();
        QTRY_VERIFY(edit->hasFocus());
        QTRY_VERIFY(othersClosed(manager));
        // A short wait lets windows closed just now finish repainting before painting is recorded.
        QTest::qWait(100);
        QCOMPARE(p.ctx->registry.openForms(), QStringList{form});
        QVERIFY(edit->hasFocus());

        // Four blinks: the caret shown and hidden twice.
        PaintLog log;
        // One flash time covers the caret shown and hidden once. Four of them leave room for at
        // least four paints of the box.
        QTRY_VERIFY_WITH_TIMEOUT(log.paintsOf(edit) >= 4, QApplication::cursorFlashTime() * 4);
        for (const PaintLog::Paint& paint : std::as_const(log.paints)) {
            // The box, or what holds it inside the manager, within the box's rectangle.
            const bool holdsBox = paint.widget &&
                                  (paint.widget == edit || paint.widget->isAncestorOf(edit)) &&
                                  (paint.widget == manager || manager->isAncestorOf(paint.widget));
            // The box's rectangle in the painting widget's coordinates. For a box at (10,40) sized
            // 120×20 in the manager, a manager paint bounded by (10,40,120,20) passes; one
            // starting at (0,0) fails.
            const QRect boxArea =
                holdsBox ? QRect(edit->mapTo(paint.widget, QPoint()), edit->size()) : QRect();
            QVERIFY2(
                holdsBox && boxArea.contains(paint.region.boundingRect()),
                qPrintable(QStringLiteral("%1 repainted at %2")
                               .arg(describe(paint.widget), QDebug::toString(paint.region.boundingRect()))));
        }
    }
};

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
