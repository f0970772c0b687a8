/*
 * A fixed-size dialog that offers two roster printouts: the contact list or the player sheets. The
 * choice is made with two radio buttons in Option1, whose indices also serve as the button group
 * ids. load() does the work for each opening: it checks the first choice, centres the dialog and
 * installs the close-on-deactivate behaviour. Print reads the Team Manager's boxes, or the stored
 * team information when that window is not found. It then opens a portrait page frame titled from
 * the team name and hands the frame's surface to the chosen printout. Cancel and reject() both
 * call close(), and closeEvent accepts every close.
 */
#include "roster/FrmPrint.h"

#include "common/widgets/CentreOnScreen.h"
#include "common/widgets/CloseOnDeactivate.h"
#include "roster/FrmTeam.h"
#include "roster/RosterPrintouts.h"
#include "shell/AppContext.h"
#include "shell/Help.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>

FrmPrint::FrmPrint(AppContext& ctx, QWidget* parent) : QDialog(parent), m_ctx(ctx) {
    setObjectName(WindowName::FrmPrint.text());
    setWindowTitle(QStringLiteral("Puckbook 2000... Print "));

    // The two choices side by side, the buttons centred below them; the captions decide
    // the width, so that they show whole in any font.
    auto* group = new QButtonGroup(this);
    auto* options = new QHBoxLayout;
    options->setSpacing(30);
    for (const QString& caption :
         {QStringLiteral("Print Team Contact List Only"), QStringLiteral("Print All Player Information")}) {
        auto* o = new QRadioButton(caption, this);
        // The name and the group id both come from the list's size before the append, so the first
        // button is 0 and the second is 1, matching its index in Option1.
        o->setObjectName(QStringLiteral("Option1(%1)").arg(Option1.size()));
        group->addButton(o, int(Option1.size()));
        options->addWidget(o);
        Option1.append(o);
    }
    const auto button = [this](const char* name, const QString& caption) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QString::fromLatin1(name));
        b->setMinimumWidth(75); // 1125 twips
        return b;
    };
    cmdPrint = button("cmdPrint", QStringLiteral("Print"));
    cmdCancel = button("cmdCancel", QStringLiteral("Cancel"));
    cmdPrint->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdPrint);
    buttons->addSpacing(27); // 405 twips between them
    buttons->addWidget(cmdCancel);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(30, 20, 30, 16);
    layout->setSpacing(16);
    layout->addLayout(options);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    setTabOrder(Option1[0], Option1[1]);
    setTabOrder(Option1[1], cmdPrint);
    setTabOrder(cmdPrint, cmdCancel);

    connect(cmdPrint, &QPushButton::clicked, this, &FrmPrint::cmdPrint_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &FrmPrint::cmdCancel_Click);
    // F1 opens the Team Manager's help.
    connect(new QShortcut(QKeySequence(Qt::Key_F1), this), &QShortcut::activated, this,
            [this] { m_ctx.showHelp(HelpContext::TeamManager); });
}

bool FrmPrint::load() {
    // The contact list is preselected again at every load, whatever was chosen the last time.
    Option1[0]->setChecked(true);
    Option1[0]->setFocus();
    centreOnScreen(this);
    CloseOnDeactivate::install(this);
    return true;
}

void FrmPrint::cmdPrint_Click() {
    PrintRoster();
}

void FrmPrint::cmdCancel_Click() {
    close();
}

void FrmPrint::reject() {
    close();
}

// Closing is always allowed; QDialog's own handling would route it through reject().
void FrmPrint::closeEvent(QCloseEvent* event) {
    event->accept();
}

TeamInfoBoxes FrmPrint::teamManagerBoxes() const {
    // An open Team Manager gives its typed and possibly unsaved text. Otherwise the first stored
    // team record is read, with the padded flag false and a null zeroMinutes text.
    if (const auto* team = qobject_cast<const FrmTeam*>(m_ctx.registry.find(WindowName::frmTeam)))
        return team->teamBoxes();
    return TeamInfoEdit::boxesOf(m_ctx.state.teamInfoRecords[0], false, QString());
}

void FrmPrint::PrintRoster() {
    // Only the first option counts; any other state prints the player sheets.
    const bool contactList = Option1[0]->isChecked();
    const TeamInfoBoxes boxes = teamManagerBoxes();
    const QString title = contactList ? RosterPrintouts::contactListTitle(boxes.teamName)
                                      : RosterPrintouts::playerSheetsTitle(boxes.teamName);
    // The frame closes this dialog at its end; the deletion waits until the handler returns.
    PageFrame frame = m_ctx.pageFrame();
    frame.setTitleWithinPage(true); // the team name may make it wider than the page
    // When the frame does not begin, nothing is printed and finish() is not reached.
    if (!frame.begin(PrintSurface::Orientation::Portrait, title, 10)) return;
    if (contactList)
        RosterPrintouts::printContactList(frame.surface(), boxes, m_ctx.state.playerRecords);
    else
        RosterPrintouts::printPlayerSheets(frame.surface(), m_ctx.state.playerRecords);
    frame.finish();
}
