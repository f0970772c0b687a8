/*
 * Creates the Schedule Manager's widgets, arranges them and connects their signals to
 * FrmSchedule's handlers. buildControls creates every control and stores it in the form's member
 * pointers. layOutControls and connectHandlers both read those pointers, so buildControls must run
 * before either of them. layOutControls places the controls in nested layouts, lines the list's
 * heading up with the list, and sets the tab order.
 */
#include "schedule/FrmSchedule.h"
#include "shell/WindowHelpers.h"

#include "common/widgets/FormControls.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

// The Schedule Manager's controls, their places on the screen and their handlers' wiring.

namespace {

using FormControls::plainLabel;

// A bordered caption the program fills: grey for the entry's own values, white for the
// standings.
QLabel* shownValue(const QString& name, const QColor& background, QWidget* parent) {
    // plainLabel gives a named label. The sunken panel and the auto-filled background make the
    // given colour show. The text is set to black so it stays readable on both the white and the
    // grey background, whatever the style's own text colour is.
    QLabel* label = plainLabel(name, QString(), parent);
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    label->setAutoFillBackground(true);
    QPalette pal = label->palette();
    pal.setColor(QPalette::Window, background);
    pal.setColor(QPalette::WindowText, Qt::black);
    label->setPalette(pal);
    label->setMinimumHeight(24);
    label->setContentsMargins(4, 0, 4, 0);
    return label;
}

// The list's font: fixed pitch, so the columns stand straight under their heading.
QFont listFont() {
    QFont f(QStringLiteral("Courier New"));
    // The Monospace hint and fixed pitch let Qt choose another fixed-pitch face where Courier New
    // is missing, so the columns still line up.
    f.setStyleHint(QFont::Monospace);
    f.setFixedPitch(true);
    f.setPointSizeF(8.25);
    return f;
}

// Starts from LineLength spaces and writes each column word at its start from ColumnStarts, so the
// heading lines up with the rows in the same fixed-pitch font. ColumnStarts[2] gets no word here.
// put overwrites word.size() characters in place, so "Time" at start p covers characters p to p+3,
// and the line keeps its length as long as each word fits.
QString headingText() {
    using ScheduleList::ColumnStarts;
    QString s(ScheduleList::LineLength, u' ');
    const auto put = [&s](int at, const QString& word) { s.replace(at, word.size(), word); };
    put(ColumnStarts[0], QStringLiteral("Date"));
    put(ColumnStarts[1], QStringLiteral("Time"));
    put(ColumnStarts[3], QStringLiteral("Location"));
    put(ColumnStarts[4], QStringLiteral("Result"));
    return s;
}

} // namespace

void FrmSchedule::buildControls() {
    Label5 = plainLabel(QStringLiteral("Label5"), QStringLiteral("Schedule for "), this);
    {
        QFont f(QStringLiteral("Arial"));
        f.setPointSizeF(14.25);
        f.setBold(true);
        Label5->setFont(f);
    }
    const QColor white(Qt::white);
    const QColor grey(212, 212, 212);
    Label3 = plainLabel(QStringLiteral("Label3"), QStringLiteral("Wins"), this);
    Label4 = plainLabel(QStringLiteral("Label4"), QStringLiteral("Losses"), this);
    Label10 = plainLabel(QStringLiteral("Label10"), QStringLiteral("Ties"), this);
    Label13 = plainLabel(QStringLiteral("Label13"), QStringLiteral("Points"), this);
    Lwin = shownValue(QStringLiteral("Lwin"), white, this);
    Lloss = shownValue(QStringLiteral("Lloss"), white, this);
    Ltie = shownValue(QStringLiteral("Ltie"), white, this);
    lwinper = shownValue(QStringLiteral("lwinper"), white, this);
    // The four standings cells are centred and fixed at 44 pixels, so the top row keeps its width
    // as the numbers change.
    for (QLabel* l : {Lwin, Lloss, Ltie, lwinper}) {
        l->setAlignment(Qt::AlignCenter);
        l->setFixedWidth(44);
    }

    txtaway = shownValue(QStringLiteral("txtaway"), grey, this);
    Label1 = plainLabel(QStringLiteral("Label1"), QStringLiteral("Versus"), this);
    Label7 = plainLabel(QStringLiteral("Label7"), QStringLiteral("Score"), this);
    Label7->setAlignment(Qt::AlignCenter);

    // Editable combo boxes with NoInsert: a typed value stays in the edit line and is never added
    // to the drop-down list.
    const auto combo = [this](const char* name) {
        auto* c = new QComboBox(this);
        c->setObjectName(QString::fromLatin1(name));
        c->setEditable(true);
        c->setInsertPolicy(QComboBox::NoInsert); // the list holds stored values only
        c->setMinimumContentsLength(12);
        return c;
    };
    comteam = combo("comteam");
    // lineEdit() exists only because the combo was made editable. The caps of 40, 10 and 40
    // characters limit what can be typed into the opponent, time and location boxes.
    comteam->lineEdit()->setMaxLength(40);
    const auto score = [this](const char* name) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(name));
        e->setAlignment(Qt::AlignCenter);
        e->setFixedWidth(56);
        return e;
    };
    txtAScore = score("txtAScore");
    txtHScore = score("txtHScore");

    const auto check = [this](const char* name, const QString& caption) {
        auto* c = new QCheckBox(caption, this);
        c->setObjectName(QString::fromLatin1(name));
        return c;
    };
    homeopt = check("homeopt", QStringLiteral("Home"));
    awayopt = check("awayopt", QStringLiteral("Away"));
    cwin = check("cwin", QStringLiteral("Default Win"));
    cloose = check("cloose", QStringLiteral("Default Loss"));

    Label2 = {plainLabel(QStringLiteral("Label2(0)"), QStringLiteral("Date"), this),
              plainLabel(QStringLiteral("Label2(1)"), QStringLiteral("Time"), this)};
    txtdate = shownValue(QStringLiteral("txtdate"), grey, this);
    txtdate->setMinimumWidth(110);
    Command5 = FormControls::button(QStringLiteral("Command5"), QStringLiteral(":::"), this);
    Command5->setFixedWidth(32);
    lclick = plainLabel(QStringLiteral("lclick"), QStringLiteral("   <--- Click button"), this);
    {
        QPalette pal = lclick->palette();
        pal.setColor(QPalette::WindowText, QColor(160, 0, 0));
        lclick->setPalette(pal);
    }
    // The hint starts hidden; it appears only when the program shows it.
    lclick->setVisible(false);
    ctim = combo("ctim");
    ctim->lineEdit()->setMaxLength(10);
    ctim->setMinimumContentsLength(8);
    Label9 = plainLabel(QStringLiteral("Label9"), QStringLiteral("Location"), this);
    fieldname = combo("fieldname");
    fieldname->lineEdit()->setMaxLength(40);

    // The group makes the four type buttons exclusive, and each button's group id is its game
    // type. typeButton depends on gstate keeping this order: for k = 2 the type is Practice + 2,
    // the "Playoff Game" button, found again at gstate[2].
    auto* types = new QButtonGroup(this);
    const QStringList typeCaptions = {QStringLiteral("Practice"), QStringLiteral("Game"),
                                      QStringLiteral("Playoff Game"), QStringLiteral("Tournament Game")};
    for (int k = 0; k < typeCaptions.size(); ++k) {
        // Named and numbered by the game type each stands for.
        const int type = ScheduleRecord::Practice + k;
        auto* r = new QRadioButton(typeCaptions[k], this);
        r->setObjectName(QStringLiteral("gstate(%1)").arg(type));
        types->addButton(r, type);
        gstate.append(r);
    }

    lstSchedule = new QListWidget(this);
    lstSchedule->setObjectName(QStringLiteral("lstSchedule"));
    lstSchedule->setFont(listFont());
    lstSchedule->setUniformItemSizes(true);
    lstSchedule->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // The heading gets the list's font, so its words stand over the matching characters of each
    // row.
    Label6 = plainLabel(QStringLiteral("Label6"), headingText(), this);
    Label6->setFont(listFont());
    {
        // Room for a whole line and the scroll bar.
        const QFontMetrics fm(listFont());
        // With a fixed-pitch font, LineLength copies of 'M' measure any full line. On top of that
        // come both frame sides, the focus margin plus one pixel on each side, the vertical scroll
        // bar and 4 spare pixels. Without this, long lines would need the horizontal scroll bar.
        const int frame = 2 * lstSchedule->frameWidth();
        const int margins = 2 * (lstSchedule->style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 1);
        const int scroll = lstSchedule->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
        lstSchedule->setMinimumWidth(fm.horizontalAdvance(QString(ScheduleList::LineLength, u'M')) + frame +
                                     margins + scroll + 4);
        // A season of twenty entries shows whole at the first opening.
        lstSchedule->setMinimumHeight(20 * (fm.height() + 1) + frame + 4);
    }

    const auto button = [this](const char* name, const QString& caption) {
        QPushButton* b = FormControls::button(QString::fromLatin1(name), caption, this);
        // One minimum width for all eight buttons, so the overlapping pairs cover each other
        // exactly.
        b->setMinimumWidth(110);
        return b;
    };
    Command1 = button("Command1", QStringLiteral("Save"));
    Command7 = button("Command7", QStringLiteral("Save"));
    Cmdadd = button("Cmdadd", QStringLiteral("Add New"));
    ccancel = button("ccancel", QStringLiteral("&Cancel Add New"));
    Command4 = button("Command4", QStringLiteral("&Delete Selection"));
    Command2 = button("Command2", QStringLiteral("&View Calendar"));
    cmdPrint = button("cmdPrint", QStringLiteral("&Print"));
    Command3 = button("Command3", QStringLiteral("&Help"));
    // The alternate Save and Cancel Add New start hidden; only Command7 and Cmdadd show in each
    // shared place at first.
    Command1->setVisible(false);
    ccancel->setVisible(false);

    Timer1 = closeOthersTimer(m_ctx, WindowName::frmSchedule, this);
}

void FrmSchedule::layOutControls() {
    // Title on the left, the standings on the right.
    auto* top = new QHBoxLayout;
    // A stretch of 1 on the title pushes the four standings pairs to the right edge.
    top->addWidget(Label5, 1);
    // Each caption sits directly before its value, with 10 pixels before each pair.
    for (auto [caption, value] :
         {std::pair{Label3, Lwin}, {Label4, Lloss}, {Label10, Ltie}, {Label13, lwinper}}) {
        top->addSpacing(10);
        top->addWidget(caption);
        top->addWidget(value);
    }

    // The entry: own team and score with Home/Away; the opponent and its score.
    auto* sides = new QGridLayout;
    // Row 0 holds the Score heading over column 1. Row 1 holds the own team, its score and
    // Home/Away. Row 2 holds "Versus". Row 3 holds the opponent box and its score. Columns 0 and 2
    // stretch, so the score column keeps its fixed width.
    sides->setHorizontalSpacing(8);
    sides->setVerticalSpacing(3);
    sides->addWidget(Label7, 0, 1);
    sides->addWidget(txtaway, 1, 0);
    sides->addWidget(txtAScore, 1, 1);
    {
        auto* homeAway = new QHBoxLayout;
        homeAway->addWidget(homeopt);
        homeAway->addWidget(awayopt);
        homeAway->addStretch(1);
        sides->addLayout(homeAway, 1, 2);
    }
    sides->addWidget(Label1, 2, 0);
    sides->addWidget(comteam, 3, 0);
    sides->addWidget(txtHScore, 3, 1);
    sides->setColumnStretch(0, 1);
    sides->setColumnStretch(2, 1);

    // Date with its button and hint, time, location.
    auto* when = new QHBoxLayout;
    when->setSpacing(6);
    when->addWidget(Label2[0]);
    when->addWidget(txtdate);
    when->addWidget(Command5);
    when->addWidget(lclick);
    when->addSpacing(14);
    when->addWidget(Label2[1]);
    when->addWidget(ctim);
    when->addSpacing(14);
    when->addWidget(Label9);
    when->addWidget(fieldname, 1);

    // Defaults and the game type in one row.
    auto* kinds = new QHBoxLayout;
    kinds->setSpacing(14);
    kinds->addWidget(cwin);
    kinds->addWidget(cloose);
    kinds->addSpacing(20);
    for (QRadioButton* r : std::as_const(gstate))
        kinds->addWidget(r);
    kinds->addStretch(1);

    // The buttons: each pair of Saves (and Add New / Cancel Add New) shares one place;
    // where both Saves show, the new-entry Save lies on top and takes the click.
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(6);
    // Two widgets added to the same cell overlap. The raise calls below put Command1 and ccancel
    // on top, so when both widgets of a pair are visible, the raised one takes the click.
    auto* saves = new QGridLayout;
    saves->setContentsMargins(0, 0, 0, 0);
    saves->addWidget(Command7, 0, 0);
    saves->addWidget(Command1, 0, 0);
    auto* adds = new QGridLayout;
    adds->setContentsMargins(0, 0, 0, 0);
    adds->addWidget(Cmdadd, 0, 0);
    adds->addWidget(ccancel, 0, 0);
    buttons->addLayout(saves);
    buttons->addLayout(adds);
    for (QPushButton* b : {Command4, Command2, cmdPrint, Command3})
        buttons->addWidget(b);
    buttons->addStretch(1);
    Command1->raise();
    ccancel->raise();

    // Passing this makes the column the form's top layout. The inner layouts become its children
    // when they are added.
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(10, 10, 10, 10);
    column->setSpacing(8);
    column->addLayout(top);
    column->addLayout(sides);
    column->addLayout(when);
    column->addLayout(kinds);
    auto* listWithHeading = new QVBoxLayout;
    listWithHeading->setSpacing(1);
    listWithHeading->addWidget(Label6);
    listWithHeading->addWidget(lstSchedule, 1);
    column->addSpacing(4);
    // The list's stretch of 1 gives it all the extra height when the form grows.
    column->addLayout(listWithHeading, 1);
    column->addLayout(buttons);
    // Called once the list exists, since the indent comes from its frame and style metrics.
    alignHeading();

    // Tab order in reading order.
    const QList<QWidget*> order = {txtAScore, homeopt,   awayopt,     comteam,  txtHScore, Command5,
                                   ctim,      fieldname, cwin,        cloose,   gstate[0], gstate[1],
                                   gstate[2], gstate[3], lstSchedule, Command1, Command7,  Cmdadd,
                                   ccancel,   Command4,  Command2,    cmdPrint, Command3};
    // Each call places order[i] right after order[i-1], which chains the whole list in reading
    // order.
    for (int i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
}

void FrmSchedule::alignHeading() {
    // The heading's first character stands over the lines' first character.
    const int indent =
        lstSchedule->frameWidth() + lstSchedule->style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 1;
    Label6->setIndent(indent);
    // Aligned to the bottom, the heading stays right against the list's top when the row is taller
    // than the text.
    Label6->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
}

void FrmSchedule::connectHandlers() {
    // Queued: the list finishes its own mouse or key handling first, so the row it
    // highlights is the one this handler settles on (a save may reorder the list).
    connect(lstSchedule, &QListWidget::currentRowChanged, this, &FrmSchedule::lstSchedule_Click,
            Qt::QueuedConnection);
    connect(Cmdadd, &QPushButton::clicked, this, &FrmSchedule::Cmdadd_Click);
    connect(ccancel, &QPushButton::clicked, this, &FrmSchedule::ccancel_Click);
    connect(Command1, &QPushButton::clicked, this, &FrmSchedule::Command1_Click);
    connect(Command7, &QPushButton::clicked, this, &FrmSchedule::Command7_Click);
    connect(Command4, &QPushButton::clicked, this, &FrmSchedule::Command4_Click);
    connect(cmdPrint, &QPushButton::clicked, this, &FrmSchedule::cmdPrint_Click);
    connect(Command2, &QPushButton::clicked, this, &FrmSchedule::Command2_Click);
    connect(Command5, &QPushButton::clicked, this, &FrmSchedule::Command5_Click);
    connect(Command3, &QPushButton::clicked, this, &FrmSchedule::Command3_Click);
    // stateChanged fires on setChecked from code as well as on clicks, so filling the boxes from
    // an entry also reaches these handlers.
    connect(homeopt, &QCheckBox::stateChanged, this, &FrmSchedule::homeopt_Click);
    connect(awayopt, &QCheckBox::stateChanged, this, &FrmSchedule::awayopt_Click);
    connect(cwin, &QCheckBox::stateChanged, this, &FrmSchedule::cwin_Click);
    connect(cloose, &QCheckBox::stateChanged, this, &FrmSchedule::cloose_Click);

    // toggled fires for the button that goes off and for the one that goes on, so a switch of game
    // type calls field_Change twice.
    for (QRadioButton* r : std::as_const(gstate))
        connect(r, &QRadioButton::toggled, this, &FrmSchedule::field_Change);
    // Typing in a box and choosing from its list both count as edits.
    for (QComboBox* c : {comteam, ctim, fieldname}) {
        connect(c, &QComboBox::editTextChanged, this, &FrmSchedule::field_Change);
        // activated fires even when the chosen item's text equals the current text, which
        // editTextChanged would not report. editTextChanged and textChanged also fire when the
        // program sets the text.
        connect(c, &QComboBox::activated, this, &FrmSchedule::field_Change);
    }
    for (QLineEdit* e : {txtAScore, txtHScore})
        connect(e, &QLineEdit::textChanged, this, &FrmSchedule::field_Change);
}
