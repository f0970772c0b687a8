// The commands that close a manager whose edits the coach asked to save, with a save that
// is refused: the command asks its question once, and stops there. The manager stays open
// with its edits, and the main window keeps what it showed for it: the check mark, the
// "HTML Reports/Graphs" menu with its captions, the manager the menu works on and the
// help topic.
#include "LineupHarness.h"
#include "WaitFor.h"
#include "app/MDIForm1.h"
#include "shell/Help.h"
#include "shell/WindowHelpers.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

namespace {

using namespace LineupPlayers;
using namespace LineupTesting;

// What the main window shows for the manager that is open.
struct MainWindowState {
    QStringList checked;
    bool reportMenu = false;
    QString saveCaption, mailCaption;
    qint16 activeManager = 0;
    qint16 helpContext = 0;
    bool operator==(const MainWindowState&) const = default;
};

char* toString(const MainWindowState& s) {
    return qstrdup(qPrintable(
        QStringLiteral("checked %1, report menu %2 (\"%3\", \"%4\"), manager %5, help %6")
            .arg(s.checked.join(u','), s.reportMenu ? "shown" : "hidden", s.saveCaption, s.mailCaption)
            .arg(s.activeManager)
            .arg(s.helpContext)));
}

// Eagles with three players and one game, the Lineup Manager's team, in the main window.
struct Program : Harness {
    MDIForm1* main = nullptr;

    explicit Program(TestProgram& p) : Harness(p, threePlayers(), {game(7, QDate(2026, 1, 10), "Hawks")}) {
        main = p.showMainWindow();
    }

    QAction* item(const QString& name) const { return main->findChild<QAction*>(name); }
    QWidget* manager(WindowName name) const { return ctx->registry.find(name); }
    template <class W> W* control(WindowName window, const char* name) const {
        W* found = manager(window)->findChild<W*>(QString::fromLatin1(name));
        if (!found) qFatal("no control %s", name);
        return found;
    }
    // A letter typed into a box as an input method hands it over.
    void typeInto(QLineEdit* box, const QString& text) {
        box->setFocus();
        box->selectAll();
        box->insert(text);
    }

    MainWindowState state() const {
        MainWindowState s;
        for (const char* name : {"mnumain", "mnuteam", "mnuSchedule", "mnuLineup", "mnuStats"})
            if (item(QString::fromLatin1(name))->isChecked()) s.checked.append(QString::fromLatin1(name));
        s.reportMenu = main->mnuhtm->menuAction()->isVisible();
        s.saveCaption = main->mnusshtm->text();
        s.mailCaption = main->mnuemailsch->text();
        s.activeManager = ctx->state.activeManager;
        s.helpContext = ctx->state.helpContext;
        return s;
    }

    // Opens the manager from the Window menu, lets it close the others, and makes an edit
    // whose save will be refused. The window opened.
    QWidget* openWithRefusedEdit(WindowName name) {
        const QString command = name == WindowName::frmTeam       ? QStringLiteral("mnuteam")
                                : name == WindowName::frmSchedule ? QStringLiteral("mnuSchedule")
                                : name == WindowName::frmLineup   ? QStringLiteral("mnuLineup")
                                                                  : QStringLiteral("mnuStats");
        item(command)->trigger();
        QWidget* form = manager(name);
        if (!form || !othersClosedBy(form)) return nullptr;
        if (name == WindowName::frmTeam) {
            typeInto(control<QLineEdit>(name, "Textteamname"), QStringLiteral("\u03a9mega"));
        } else if (name == WindowName::frmSchedule) {
            auto* list = control<QListWidget>(name, "lstSchedule");
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                              list->visualItemRect(list->item(0)).center());
            typeInto(control<QComboBox>(name, "fieldname")->lineEdit(), QStringLiteral("\u03a9mega Arena"));
        } else if (name == WindowName::frmLineup) {
            this->form = qobject_cast<FrmLineup*>(form);
            choose(0);
            dragPlayer(1, 0);
            // The lineup file cannot be written: a folder has its name.
            if (!QDir().mkpath(lineupPath(7))) return nullptr;
        } else {
            auto* games = control<QComboBox>(name, "cboGame");
            games->setFocus();
            QTest::keyClick(games, Qt::Key_Down);
            QTest::mouseClick(control<QPushButton>(name, "cmdGNotes"), Qt::LeftButton);
            control<QPlainTextEdit>(name, "txtGNotes")->insertPlainText(QStringLiteral("\u03a9mega"));
        }
        return ctx->state.changesMade ? form : nullptr;
    }

    // Whatever the command left to come later: a manager's timer that closes the others,
    // the Teams commands' timer that opens the team files dialog, and posted work.
    bool laterStepsRan() {
        for (const WindowName name : ManagerForms)
            if (QWidget* form = ctx->registry.find(name))
                if (auto* timer = form->findChild<QTimer*>(QStringLiteral("Timer1"));
                    timer && timer->isActive())
                    if (!fireNow(timer)) return false;
        if (main->Timer2->isActive() && !fireNow(main->Timer2)) return false;
        return postedWorkRan();
    }
};

} // namespace

class TestRefusedClose : public WidgetTest {
    Q_OBJECT
private slots:
    void initTestCase() { QApplication::setQuitOnLastWindowClosed(false); }

    void theCommandAsksOnceAndTheManagerStays_data() {
        QTest::addColumn<WindowName>("manager");
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("refusal"); // a part of the refusal's text
        struct Manager {
            const char* row;
            WindowName name;
            const char* other; // another manager's Window command
            QString refusal;
        };
        const QList<Manager> managers = {
            {"Team Manager", WindowName::frmTeam, "mnuLineup", QStringLiteral("\u03a9")},
            {"Schedule Manager", WindowName::frmSchedule, "mnuStats", QStringLiteral("\u03a9")},
            {"Lineup Manager", WindowName::frmLineup, "mnuSchedule",
             QStringLiteral("The line was not saved")},
            {"Stats Manager", WindowName::frmBatStats, "mnuSchedule", QStringLiteral("\u03a9")},
        };
        for (const Manager& m : managers) {
            const QList<std::pair<const char*, QString>> commands = {
                {"Main Screen", QStringLiteral("mnumain")},
                {"another Window command", QString::fromLatin1(m.other)},
                {"Teams > Select", QStringLiteral("mnuts")},
                {"Teams > Backup", QStringLiteral("mnubt")},
                {"Teams > Import/Restore", QStringLiteral("mnuit")},
                {"the close box", QStringLiteral("close box")},
                {"File > Exit", QStringLiteral("mnuExit")},
            };
            for (const auto& [row, command] : commands)
                QTest::addRow("%s, %s", m.row, row) << m.name << command << m.refusal;
        }
    }
    void theCommandAsksOnceAndTheManagerStays() {
        QFETCH(WindowName, manager);
        QFETCH(QString, command);
        QFETCH(QString, refusal);
        Program p(program());
        QVERIFY(p.main);
        QWidget* form = p.openWithRefusedEdit(manager);
        QVERIFY(form);
        QVERIFY2(p.prompter.clean(), qPrintable(p.prompter.report()));
        const MainWindowState before = p.state();

        p.prompter.expect({.text = ExpectedTexts::SaveQuestion,
                           .style = Prompter::YesNo | Prompter::Question,
                           .title = ExpectedTexts::SaveWarningTitle,
                           .answer = Prompter::Yes});
        p.prompter.expect({.text = refusal, .part = true, .answer = Prompter::Ok});
        if (command == u"close box")
            QVERIFY(!form->parentWidget()->close());
        else
            p.item(command)->trigger();
        QVERIFY(p.laterStepsRan());

        QVERIFY2(p.prompter.clean(), qPrintable(p.prompter.report()));
        QCOMPARE(p.prompter.shown.size(), 2);
        QCOMPARE(p.ctx->registry.openForms(), QStringList{manager.text()});
        QCOMPARE(p.manager(manager), form);
        QVERIFY(form->isVisible());
        QCOMPARE(p.ctx->state.changesMade, true);
        QCOMPARE(p.state(), before);
        QVERIFY(p.main->isVisible());
    }

    // Where the others do close, a command that sets the main window up for its manager
    // before it closes them does so first: the report menu is already the new manager's
    // while the Team Manager asks about its edits, and stays so once it is gone.
    void theMenuChangesBeforeTheQuestion_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<bool>("reportMenu");
        QTest::addColumn<QString>("saveCaption"); // empty: as before
        QTest::addColumn<QString>("mailCaption");
        QTest::addColumn<int>("activeManager"); // 0: as before
        QTest::addColumn<int>("helpContext");   // 0: as before
        QTest::newRow("Schedule Manager") << "mnuSchedule" << true << "Save/View Schedule as htm"
                                          << "email Schedule" << int(TeamState::ScheduleManager) << 0;
        QTest::newRow("Stats Manager")
            << "mnuStats" << true << "Save/View Stats  as htm"
            << "email current stat screen data" << int(TeamState::StatsManager) << 0;
        QTest::newRow("Main Screen") << "mnumain" << false << QString() << QString() << 0
                                     << HelpContext::MainWindow;
    }
    void theMenuChangesBeforeTheQuestion() {
        QFETCH(QString, command);
        QFETCH(bool, reportMenu);
        QFETCH(QString, saveCaption);
        QFETCH(QString, mailCaption);
        QFETCH(int, activeManager);
        QFETCH(int, helpContext);
        Program p(program());
        QVERIFY(p.main);
        QVERIFY(p.openWithRefusedEdit(WindowName::frmTeam));
        QVERIFY2(p.prompter.clean(), qPrintable(p.prompter.report()));
        const MainWindowState before = p.state();
        QVERIFY(!before.reportMenu);

        MainWindowState expected = before;
        expected.reportMenu = reportMenu;
        if (!saveCaption.isEmpty()) expected.saveCaption = saveCaption;
        if (!mailCaption.isEmpty()) expected.mailCaption = mailCaption;
        if (activeManager) expected.activeManager = qint16(activeManager);
        if (helpContext) expected.helpContext = qint16(helpContext);
        std::optional<MainWindowState> atTheQuestion;
        p.prompter.whileMessageShown = [&](const QString&) {
            if (!atTheQuestion) atTheQuestion = p.state();
        };
        p.prompter.expect({.text = ExpectedTexts::SaveQuestion,
                           .style = Prompter::YesNo | Prompter::Question,
                           .title = ExpectedTexts::SaveWarningTitle,
                           .answer = Prompter::No});
        p.item(command)->trigger();
        QVERIFY(p.laterStepsRan());
        p.prompter.whileMessageShown = nullptr;

        QVERIFY2(p.prompter.clean(), qPrintable(p.prompter.report()));
        QVERIFY(atTheQuestion);
        QCOMPARE(*atTheQuestion, expected);
        QVERIFY(!p.manager(WindowName::frmTeam));
        const MainWindowState after = p.state();
        QCOMPARE(after.reportMenu, expected.reportMenu);
        QCOMPARE(after.saveCaption, expected.saveCaption);
        QCOMPARE(after.mailCaption, expected.mailCaption);
        QCOMPARE(after.activeManager, expected.activeManager);
        QCOMPARE(after.checked, QStringList{command});
    }
};

QTEST_MAIN(TestRefusedClose)
#include "tst_refusedclose.moc"
