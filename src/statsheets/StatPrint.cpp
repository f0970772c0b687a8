#include "statsheets/StatPrint.h"

#include "common/widgets/CentreOnScreen.h"
#include "common/widgets/CloseOnDeactivate.h"
#include "shell/AppContext.h"
#include "shell/Help.h"
#include "stats/StatColumns.h"
#include "stats/StatsManagerLink.h"
#include "stats/StatsManagerState.h"
#include "statsheets/SheetPrintouts.h"
#include "statsheets/StatSheet.h"
#include "statsheets/StatsManagerSheets.h"
#include "statsheets/Worksheet.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>

StatPrint::StatPrint(AppContext& ctx, QWidget* parent) : QDialog(parent), m_ctx(ctx) {
    setObjectName(WindowName::statprint.text());
    setWindowTitle(QStringLiteral("Print Stats"));
    buildControls();
    connect(Command1, &QPushButton::clicked, this, &StatPrint::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &StatPrint::Command2_Click);
    connect(new QShortcut(QKeySequence(Qt::Key_F1), this), &QShortcut::activated, this,
            [this] { m_ctx.showHelp(HelpContext::StatSheets); });
}

void StatPrint::buildControls() {
    // The three choices in a row, Print and Exit beneath; the captions decide the width.
    auto* group = new QButtonGroup(this);
    auto* options = new QHBoxLayout;
    options->setSpacing(24);
    for (int k = 0; k < 3; ++k) {
        auto* o = new QRadioButton(this);
        o->setObjectName(QStringLiteral("Option1(%1)").arg(k));
        group->addButton(o, k);
        options->addWidget(o);
        Option1.append(o);
    }
    Option1[2]->setText(QStringLiteral("Print Stats Definitions"));

    const auto button = [this](const char* name, const QString& caption) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QString::fromLatin1(name));
        b->setMinimumWidth(75);
        return b;
    };
    Command1 = button("Command1", QStringLiteral("Print"));
    Command2 = button("Command2", QStringLiteral("Exit"));
    Command1->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Command1);
    buttons->addSpacing(27);
    buttons->addWidget(Command2);
    buttons->addStretch();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 20, 24, 16);
    layout->setSpacing(16);
    layout->addLayout(options);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // As in every group of options, Tab stops only at the chosen one.
    setTabOrder(Option1[0], Option1[1]);
    setTabOrder(Option1[1], Command1);
    setTabOrder(Command1, Command2);
    setTabOrder(Command2, Option1[2]);
}

bool StatPrint::load() {
    m_stats = StatsManagerLink::find(m_ctx.registry);
    const bool goalies = m_stats && m_stats->goalieView();
    Option1[0]->setText(goalies ? QStringLiteral("Print Goalie Stats")
                                : QStringLiteral("Print Offensive Stats"));
    Option1[1]->setText(goalies ? QStringLiteral("Print Blank Goalie Worksheet")
                                : QStringLiteral("Print Blank Player Worksheet"));

    // The sheet and the worksheet print what the Stats Manager shows; the dialog goes
    // with it, so that it never prints from a grid that is gone. Without it only the
    // definitions page can be printed.
    if (m_stats)
        m_stats->listen(&StatsManagerSignals::released, this, [this] {
            m_stats = nullptr;
            m_ctx.registry.closeForm(this);
        });
    Option1[0]->setEnabled(m_stats);
    Option1[1]->setEnabled(m_stats);
    QRadioButton* first = Option1[m_stats ? 0 : 2];
    first->setChecked(true);
    first->setFocus();

    centreOnScreen(this);
    CloseOnDeactivate::install(this);
    return true;
}

void StatPrint::Command1_Click() {
    // Three tests in turn, each reading its option when it comes to it.
    if (Option1[0]->isChecked()) PrintStatSheet();
    if (Option1[1]->isChecked()) PrintBlankWorksheet();
    if (Option1[2]->isChecked()) PrintStatDefinitions();
}

void StatPrint::Command2_Click() {
    m_ctx.setMainWindowEnabled(true);
    m_ctx.registry.closeForm(this);
}

void StatPrint::reject() {
    Command2_Click();
}

// Closing is always allowed; QDialog's own handling would route it through reject().
void StatPrint::closeEvent(QCloseEvent* event) {
    event->accept();
}

void StatPrint::PrintStatSheet() {
    if (!m_stats) return;
    SheetPrintouts::printStatSheet(m_ctx, this, StatsManagerSheets::statSheet(*m_stats, m_ctx.state));
}

void StatPrint::PrintBlankWorksheet() {
    if (!m_stats) return;
    SheetPrintouts::printWorksheet(m_ctx, this, StatsManagerSheets::worksheet(*m_stats, m_ctx.state));
}

void StatPrint::PrintStatDefinitions() {
    SheetPrintouts::printStatDefinitions(m_ctx, this);
}
