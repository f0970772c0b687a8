/*
 * Builds the game filter's widgets and wires them to the form's handlers. buildControls makes two
 * group boxes, one for dates and one for game type and opponent, then the count box and the
 * closing buttons. It places them in a vertical layout of fixed size and sets the tab order. The
 * date group holds From and To with their sunken panels, the Year button with a hidden entry row,
 * and twelve month buttons that start disabled. connectHandlers can only run after buildControls,
 * because it connects the signals of widgets that buildControls creates; it also makes the form
 * the event filter of the year box and both date panels.
 */
#include "stats/FrmFilter.h"

#include "common/widgets/FormControls.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

// The game filter's controls, their arrangement and the wiring of their handlers.

namespace {

using FormControls::button;
using FormControls::plainLabel;

// A sunken panel showing a date the dialog sets.
QLabel* datePanel(const QString& name, QWidget* parent) {
    // The caption starts empty and the dialog sets it later together with its QDate.
    QLabel* label = plainLabel(name, QString(), parent);
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    label->setAlignment(Qt::AlignCenter);
    label->setAutoFillBackground(true);
    // The Window colour is painted only because auto fill is on; without it the label stays
    // transparent.
    QPalette pal = label->palette();
    pal.setColor(QPalette::Window, QColor(255, 255, 192));
    pal.setColor(QPalette::WindowText, Qt::black);
    label->setPalette(pal);
    // The width is measured on a sample caption of the widest shape plus 24 pixels for the frame,
    // so the panel is wide enough before any date is set.
    label->setMinimumWidth(label->fontMetrics().horizontalAdvance(QStringLiteral("Mmm. 00, 0000")) + 24);
    // The hand cursor marks the panel as clickable; its clicks reach the form through the event
    // filter installed in connectHandlers.
    label->setCursor(Qt::PointingHandCursor);
    return label;
}

// Keeps its place in the layout while hidden, so the dialog does not jump.
void keepPlace(QWidget* w) {
    QSizePolicy p = w->sizePolicy();
    // A hidden widget normally gives up its room in the layout; retaining its size keeps the
    // widgets around it in place.
    p.setRetainSizeWhenHidden(true);
    w->setSizePolicy(p);
}

} // namespace

void FrmFilter::buildControls() {
    setWindowTitle(QStringLiteral("Game Filter"));

    Frame1 = new QGroupBox(QStringLiteral("Date Filter"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame2 = new QGroupBox(QStringLiteral("Game Filter"), this);
    Frame2->setObjectName(QStringLiteral("Frame2"));

    // Dates
    Command3d2 = button(QStringLiteral("Command3d2"), QStringLiteral("&From"), Frame1);
    Command3d3 = button(QStringLiteral("Command3d3"), QStringLiteral("&To"), Frame1);
    pnlfrom = datePanel(QStringLiteral("pnlfrom"), Frame1);
    pnlto = datePanel(QStringLiteral("pnlto"), Frame1);
    cmdyear = button(QStringLiteral("cmdyear"), QStringLiteral("&Year"), Frame1);
    pnlyearview = plainLabel(QStringLiteral("pnlyearview"), QStringLiteral("Enter the year to view"), Frame1);
    Pnlenter = plainLabel(QStringLiteral("Pnlenter"), QStringLiteral("then hit Enter"), Frame1);
    txtyear = new QLineEdit(Frame1);
    txtyear->setObjectName(QStringLiteral("txtyear"));
    // Four characters hold a year; readYear later brings an out-of-range number back to 1980 or
    // 2100.
    txtyear->setMaxLength(4);
    txtyear->setAlignment(Qt::AlignCenter);
    txtyear->setFixedWidth(txtyear->fontMetrics().horizontalAdvance(QStringLiteral("00000")) + 16);
    // The casts give the initializer list one element type, since the three pointers differ.
    for (QWidget* w : {static_cast<QWidget*>(pnlyearview), static_cast<QWidget*>(Pnlenter),
                       static_cast<QWidget*>(txtyear)}) {
        keepPlace(w);
        w->hide();
    }
    // monthAbbreviation takes 1 to 12, so index i gets month i + 1, and the buttons are named
    // Command1(0) to Command1(11).
    for (int i = 0; i < 12; ++i) {
        QPushButton* b =
            button(QStringLiteral("Command1(%1)").arg(i), FilterDateText::monthAbbreviation(i + 1), Frame1);
        b->setEnabled(false);
        b->setMinimumWidth(b->fontMetrics().horizontalAdvance(QStringLiteral("Mmm")) + 18);
        Command1.append(b);
    }

    // Row 0 holds From with its panel, row 1 holds To, row 2 the year row, and row 3 the month
    // grid; the last two span both columns.
    auto* dates = new QGridLayout(Frame1);
    dates->addWidget(Command3d2, 0, 0);
    dates->addWidget(pnlfrom, 0, 1);
    dates->addWidget(Command3d3, 1, 0);
    dates->addWidget(pnlto, 1, 1);
    auto* year = new QHBoxLayout;
    year->addWidget(cmdyear);
    year->addSpacing(6);
    year->addWidget(pnlyearview);
    year->addWidget(txtyear);
    year->addWidget(Pnlenter);
    year->addStretch(1);
    dates->addLayout(year, 2, 0, 1, 2);
    auto* months = new QGridLayout;
    months->setHorizontalSpacing(4);
    for (int i = 0; i < 12; ++i)
        months->addWidget(Command1[i], i / 6, i % 6);
    dates->addLayout(months, 3, 0, 1, 2);
    // Only the panel column stretches, so the From and To buttons keep their width.
    dates->setColumnStretch(1, 1);

    // Game type and opponent
    cmdAllrounds = button(QStringLiteral("cmdAllrounds"), QStringLiteral("All Games/Reset"), Frame2);
    Command3 = button(QStringLiteral("Command3"), QStringLiteral("Regular Games"), Frame2);
    Command4 = button(QStringLiteral("Command4"), QStringLiteral("Playoff Games"), Frame2);
    cmdtournamen = button(QStringLiteral("cmdtournamen"), QStringLiteral("Tournament Games"), Frame2);
    pnlall = new QLineEdit(Frame2);
    pnlall->setObjectName(QStringLiteral("pnlall"));
    Combo1 = new QComboBox(Frame2);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo1->setEditable(true);
    // With NoInsert, text typed into the editable box is never added to its list.
    Combo1->setInsertPolicy(QComboBox::NoInsert);
    Combo1->setMinimumContentsLength(24);
    Combo1->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    Command3d1 = button(QStringLiteral("Command3d1"), QStringLiteral("All Teams"), Frame2);

    auto* games = new QGridLayout(Frame2);
    games->addWidget(cmdAllrounds, 0, 0);
    games->addWidget(Command3, 0, 1);
    games->addWidget(Command4, 1, 0);
    games->addWidget(cmdtournamen, 1, 1);
    games->addWidget(plainLabel(QStringLiteral("lblOpponent"), QStringLiteral("Opponent"), Frame2), 2, 0, 1,
                     2);
    auto* opponent = new QHBoxLayout;
    opponent->addWidget(pnlall, 1);
    opponent->addWidget(Command3d1);
    games->addLayout(opponent, 3, 0, 1, 2);
    games->addWidget(Combo1, 4, 0, 1, 2);

    // Count and the closing buttons
    Label1 = plainLabel(QStringLiteral("Label1"), QStringLiteral("# of Games"), this);
    pnltotround = new QLineEdit(this);
    pnltotround->setObjectName(QStringLiteral("pnltotround"));
    // The count box is disabled and read-only because only recounts write to it.
    pnltotround->setEnabled(false);
    pnltotround->setReadOnly(true);
    pnltotround->setAlignment(Qt::AlignCenter);
    {
        // Not for typing, but the count must read as clearly as the dates.
        QPalette pal = pnltotround->palette();
        // Copying the active text colour into the disabled group keeps the count from being drawn
        // greyed out.
        pal.setColor(QPalette::Disabled, QPalette::Text, pal.color(QPalette::Active, QPalette::Text));
        pnltotround->setPalette(pal);
    }
    pnltotround->setFixedWidth(pnltotround->fontMetrics().horizontalAdvance(QStringLiteral("00000")) + 16);
    cmdApply = button(QStringLiteral("cmdApply"), QStringLiteral("&Apply"), this);
    Command2 = button(QStringLiteral("Command2"), QStringLiteral("&Cancel"), this);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(Label1);
    bottom->addWidget(pnltotround);
    bottom->addStretch(1);
    bottom->addWidget(cmdApply);
    bottom->addWidget(Command2);

    auto* all = new QVBoxLayout(this);
    all->addWidget(Frame1);
    all->addWidget(Frame2);
    all->addLayout(bottom);
    // SetFixedSize pins the window to its layout's size hint, so the user cannot resize it.
    all->setSizeConstraint(QLayout::SetFixedSize);

    // The order a coach works in: dates, type, opponent, then the closing buttons.
    QWidget* order[] = {Command3d2, Command3d3,   cmdyear, txtyear,    cmdAllrounds, Command3,
                        Command4,   cmdtournamen, pnlall,  Command3d1, Combo1,       cmdApply};
    // previous starts at the first widget, so the first pass is skipped and each later widget is
    // chained after the one before it.
    QWidget* previous = order[0];
    for (QWidget* w : order) {
        if (w == previous) continue;
        setTabOrder(previous, w);
        previous = w;
    }
    // Cancel comes after Apply; the month buttons and date panels are left out of the chain.
    setTabOrder(cmdApply, Command2);
    // The focus policy is set explicitly so the month buttons take focus from both Tab and clicks.
    for (QPushButton* b : Command1)
        b->setFocusPolicy(Qt::StrongFocus);
}

void FrmFilter::connectHandlers() {
    connect(cmdAllrounds, &QPushButton::clicked, this, &FrmFilter::cmdAllrounds_Click);
    connect(Command3, &QPushButton::clicked, this, &FrmFilter::Command3_Click);
    connect(Command4, &QPushButton::clicked, this, &FrmFilter::Command4_Click);
    connect(cmdtournamen, &QPushButton::clicked, this, &FrmFilter::cmdtournamen_Click);
    connect(Command3d1, &QPushButton::clicked, this, &FrmFilter::chooseAllTeams);
    // activated fires only on the user's choice, not when the list is refilled or set from code.
    connect(Combo1, &QComboBox::activated, this, &FrmFilter::Combo1_Click);
    connect(Command3d2, &QPushButton::clicked, this, &FrmFilter::pickFromDate);
    connect(Command3d3, &QPushButton::clicked, this, &FrmFilter::pickToDate);
    connect(cmdyear, &QPushButton::clicked, this, &FrmFilter::cmdyear_Click);
    // Enter in the year box runs the year step with marking on.
    connect(txtyear, &QLineEdit::returnPressed, this, [this] { yearStep(true); });
    // Through the filter, the form's eventFilter sees the year box's events and clicks on either
    // date panel.
    txtyear->installEventFilter(this);
    pnlfrom->installEventFilter(this);
    pnlto->installEventFilter(this);
    for (int i = 0; i < 12; ++i)
        connect(Command1[i], &QPushButton::clicked, this, [this, i] { Command1_Click(i); });
    connect(cmdApply, &QPushButton::clicked, this, &FrmFilter::cmdapply_click);
    connect(Command2, &QPushButton::clicked, this, &FrmFilter::Command2_Click);
}
