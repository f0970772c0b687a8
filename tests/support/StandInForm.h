#pragma once

#include "shell/AppContext.h"
#include "shell/HtmlReportSource.h"
#include "stats/StatsManagerLink.h"
#include "stats/StatsManagerState.h"

#include <QCloseEvent>
#include <QListWidget>
#include <QStringList>
#include <QWidget>

// A small form that stands in for a screen built elsewhere (a manager, a dialog), so that
// the main window's rules can be tested on their own. It notes when it opened and closed,
// the team folder it opened on, and what the report menu asked of it. In the Stats
// Manager's place it shows values of its own, on which no game is chosen until the test
// says so, and a game selector that only Window > Stats Manager shows.
class StandInForm : public QWidget, public HtmlReportSource, public StatsManagerLink::Window {
public:
    explicit StandInForm(AppContext& ctx, QStringList* log = nullptr)
        : m_log(log), m_values(ctx.state, m_handOver) {
        openedOn = ctx.state.dataFolder;
        lstSchedule = new QListWidget(this);
        lstSchedule->setObjectName(QStringLiteral("lstSchedule"));
        cboGame = new QWidget(this);
        cboGame->setObjectName(QStringLiteral("cboGame"));
        cboGame->hide();
        resize(300, 200);
    }

    void writeHtmlPage() override { ++pagesWritten; }
    void emailHtmlPage() override { ++pagesMailed; }
    const StatsManagerState& values() const override { return m_values; }
    void showGameSelector() override { cboGame->show(); }
    // As the Stats Manager's selector stands: an item chosen, or none yet.
    void setGameChosen(bool chosen) { StatsManagerState::Editor(m_values).setGameIndex(chosen ? 1 : -1); }

    // Registers a stand-in under each name (replacing the real form).
    static void registerAs(AppContext& ctx, const QList<WindowName>& names, QStringList* log = nullptr,
                           WindowRegistry::Placement placement = WindowRegistry::Placement::MdiChild) {
        for (const WindowName name : names)
            ctx.registry.registerForm(
                name,
                [&ctx, log, name] {
                    if (log) log->append(QStringLiteral("open ") + name.text());
                    return new StandInForm(ctx, log);
                },
                placement);
    }

    QString openedOn;
    QListWidget* lstSchedule;
    QWidget* cboGame;
    int pagesWritten = 0;
    int pagesMailed = 0;

protected:
    void closeEvent(QCloseEvent* event) override {
        if (m_log) m_log->append(QStringLiteral("close ") + objectName());
        event->accept();
    }

private:
    QStringList* m_log;
    StatsHandOver m_handOver;
    StatsManagerState m_values;
};
