/*
 * Builds the Team Manager's widgets, arranges them in three bands and connects their signals to
 * the form's handlers. buildControls sets every member pointer and fills the lists m_teamBoxes,
 * m_playerBoxes and m_equipment and the m_designLimits table. layOutControls and connectHandlers
 * dereference those pointers, so buildControls has to run before either of them. Each one-line
 * box's character limit comes from its record field's width or from the design, and m_designLimits
 * keeps that limit so it can be put back later. Every box, the notes and every tick report their
 * changes to field_Change, so any edit marks the screen as changed.
 */
#include "common/widgets/FormControls.h"
#include "roster/FrmTeam.h"
#include "shell/WindowHelpers.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

// The Team Manager's controls, their places on the screen and their handlers' wiring.

namespace {

// Every label shows its text as typed: a name that looks like markup stays text.
QLabel* plainLabel(const QString& text, QWidget* parent) {
    return FormControls::plainLabel(QString(), text, parent);
}

// A section band: bold white text on dark blue. setAutoFillBackground is needed because a label
// paints no background of its own, so without it the Window colour set below would not show.
QLabel* heading(const QString& text, QWidget* parent) {
    QLabel* label = plainLabel(text, parent);
    QFont f = label->font();
    f.setBold(true);
    label->setFont(f);
    label->setAutoFillBackground(true);
    QPalette pal = label->palette();
    pal.setColor(QPalette::Window, QColor(31, 58, 104));
    pal.setColor(QPalette::WindowText, Qt::white);
    label->setPalette(pal);
    label->setContentsMargins(4, 3, 4, 3);
    return label;
}

// A bordered grey caption the program fills (birth date, age).
QLabel* shownValue(const QString& name, QWidget* parent) {
    // Starts empty and is filled by the program; it is a label, not an edit box, so the user
    // cannot type into it. The minimum height of 24 keeps the panel from collapsing while it is
    // empty, and auto-fill is needed for the grey to show.
    QLabel* label = plainLabel(QString(), parent);
    label->setObjectName(name);
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    label->setAutoFillBackground(true);
    QPalette pal = label->palette();
    pal.setColor(QPalette::Window, QColor(212, 212, 212));
    label->setPalette(pal);
    label->setMinimumHeight(24);
    return label;
}

} // namespace

// The width of a record field: no box takes more characters than its field holds.
#define FIELD_WIDTH(record, field) decltype(record::field)::Width

// Every control is created here as a child of the form, including the ones that start hidden
// (Cfloat, Command5, Chballs, cmdsavenew). They still exist and are wired, so code that reads or
// sets them always finds them.
void FrmTeam::buildControls() {
    // A box with the most characters it takes: its field's width, or the design's limit
    // where that is smaller.
    const auto line = [this](const char* name, QList<QLineEdit*>* group, int limit) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(name));
        // The user cannot type past this limit. For example, a box made with
        // FIELD_WIDTH(TeamInfoRecord, TeamName) takes no more characters than that field's Width.
        e->setMaxLength(limit);
        // Kept per box so the player boxes can later be put back to exactly this limit.
        m_designLimits.insert(e, limit);
        if (group) group->append(e);
        return e;
    };
    Textteamname = line("Textteamname", &m_teamBoxes, FIELD_WIDTH(TeamInfoRecord, TeamName));
    Texthometown = line("Texthometown", &m_teamBoxes, FIELD_WIDTH(TeamInfoRecord, HomeTown));
    Texthomefield = line("Texthomefield", &m_teamBoxes, FIELD_WIDTH(TeamInfoRecord, HomeIce));
    Textleague = line("Textleague", &m_teamBoxes, FIELD_WIDTH(TeamInfoRecord, League));
    Textheadcoach = line("Textheadcoach", &m_teamBoxes, FIELD_WIDTH(TeamInfoRecord, HeadCoach));
    Textheadphone = line("Textheadphone", &m_teamBoxes, FIELD_WIDTH(TeamInfoRecord, HeadCoachPhone));
    Textheademail = line("Textheademail", &m_teamBoxes, FIELD_WIDTH(TeamInfoRecord, HeadCoachEmail));
    Textass1 = line("Textass1", &m_teamBoxes, FIELD_WIDTH(TeamInfoRecord, AssistantCoach1));
    Textass1phone = line("Textass1phone", &m_teamBoxes, FIELD_WIDTH(TeamInfoRecord, AssistantCoach1Phone));
    Textass1email = line("Textass1email", &m_teamBoxes, FIELD_WIDTH(TeamInfoRecord, AssistantCoach1Email));
    Textass2 = line("Textass2", &m_teamBoxes, FIELD_WIDTH(TeamInfoRecord, AssistantCoach2));
    Textass2phone = line("Textass2phone", &m_teamBoxes, FIELD_WIDTH(TeamInfoRecord, AssistantCoach2Phone));
    Textass2email = line("Textass2email", &m_teamBoxes, FIELD_WIDTH(TeamInfoRecord, AssistantCoach2Email));
    // Three characters at most, and in neither group, so the player steps and the team-box loops
    // skip it. connectHandlers adds it to the change wiring by name.
    Txtinnings = line("Txtinnings", nullptr, 3);
    Txtinnings->setAlignment(Qt::AlignCenter);
    // The default minutes appear before load runs. The handlers are connected only after this
    // method returns, so setting the text here does not mark the screen as changed.
    Txtinnings->setText(QStringLiteral("45"));
    Txtinnings->setFixedWidth(52);

    // Allow Float and the save-admin button stay hidden but are still created and connected.
    // Cfloat's tick still reaches field_Change.
    Cfloat = new QCheckBox(QStringLiteral("Allow Float?"), this);
    Cfloat->setObjectName(QStringLiteral("Cfloat"));
    Cfloat->setVisible(false);
    Command5 = new QPushButton(QStringLiteral("save admin"), this);
    Command5->setObjectName(QStringLiteral("Command5"));
    Command5->setVisible(false);

    lstTeam = new QListWidget(this);
    lstTeam->setObjectName(QStringLiteral("lstTeam"));
    lstTeam->setFont(QFont(QStringLiteral("Arial"), 10));
    lstTeam->setMinimumWidth(210);
    Lplayers = plainLabel(QString(), this);
    Lplayers->setObjectName(QStringLiteral("Lplayers"));
    lblStatus = plainLabel(QString(), this);
    lblStatus->setObjectName(QStringLiteral("lblStatus"));

    // The two name boxes are the only player boxes whose limit is the design's NameBoxLimit rather
    // than their field's width.
    Textnamefirst = line("Textnamefirst", &m_playerBoxes, NameBoxLimit);
    Textnamelast = line("Textnamelast", &m_playerBoxes, NameBoxLimit);
    Textjerseynum = line("Textjerseynum", &m_playerBoxes, FIELD_WIDTH(PlayerRecord, SweaterNumber));
    Textjerseynum->setFixedWidth(60);
    Textaddress = line("Textaddress", &m_playerBoxes, FIELD_WIDTH(PlayerRecord, Address));
    Textphone1 = line("Textphone1", &m_playerBoxes, FIELD_WIDTH(PlayerRecord, Phone1));
    Textcity = line("Textcity", &m_playerBoxes, FIELD_WIDTH(PlayerRecord, City));
    // The birth date and the age are labels, so they are outside m_playerBoxes and have no
    // text-changed signal. Their setters mark the screen as changed instead.
    Lblbirth = shownValue(QStringLiteral("Lblbirth"), this);
    cmdcal = new QPushButton(QStringLiteral("---"), this);
    cmdcal->setObjectName(QStringLiteral("cmdcal"));
    cmdcal->setFixedWidth(36);
    lblage = shownValue(QStringLiteral("lblage"), this);
    lblage->setAlignment(Qt::AlignCenter);
    lblage->setFixedWidth(60);
    Textzip = line("Textzip", &m_playerBoxes, FIELD_WIDTH(PlayerRecord, PostalCode));
    Textconfirst = line("Textconfirst", &m_playerBoxes, FIELD_WIDTH(PlayerRecord, ContactName));
    textemail = line("textemail", &m_playerBoxes, FIELD_WIDTH(PlayerRecord, Email));
    Textaltcon = line("Textaltcon", &m_playerBoxes, FIELD_WIDTH(PlayerRecord, AltContact));
    Textphone2 = line("Textphone2", &m_playerBoxes, FIELD_WIDTH(PlayerRecord, Phone2));
    // A plain-text box has no length limit of its own; keepNotesWithinField applies the field's
    // limit. Tab moves the focus instead of inserting a tab character, so the tab order can pass
    // through the notes.
    Textplayernotes = new QPlainTextEdit(this);
    Textplayernotes->setObjectName(QStringLiteral("Textplayernotes"));
    Textplayernotes->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Textplayernotes->setTabChangesFocus(true);
    Textplayernotes->setFixedHeight(78);

    const auto check = [this](const char* name, const QString& caption) {
        auto* c = new QCheckBox(caption, this);
        c->setObjectName(QString::fromLatin1(name));
        return c;
    };
    Chjersey = check("Chjersey", QStringLiteral("Sweater"));
    Chpants = check("Chpants", QStringLiteral("Pants"));
    Chcap = check("Chcap", QStringLiteral("Helmet"));
    Chsocks = check("Chsocks", QStringLiteral("Socks"));
    Chbat = check("Chbat", QStringLiteral("Pads"));
    Chglove = check("Chglove", QStringLiteral("Gloves"));
    Chballs = check("Chballs", QStringLiteral("Balls"));
    // Balls stays hidden and is left out of m_equipment, so neither the equipment row nor the tab
    // order includes it. connectHandlers still connects it by name.
    Chballs->setVisible(false);
    m_equipment = {Chjersey, Chpants, Chcap, Chsocks, Chbat, Chglove};

    const auto button = [this](const char* name, const QString& caption) {
        return FormControls::button(QString::fromLatin1(name), caption, this);
    };
    cmdsavenew = button("cmdsavenew", QStringLiteral("Save"));
    Command6 = button("Command6", QStringLiteral("Save"));
    Command1 = button("Command1", QStringLiteral("&Cancel Add"));
    Command2 = button("Command2", QStringLiteral("&Add Player"));
    Command4 = button("Command4", QStringLiteral("&Remove Player"));
    Command8 = button("Command8", QStringLiteral("Send &email"));
    Command3 = button("Command3", QStringLiteral("&Print"));
    Command7 = button("Command7", QStringLiteral("&Help"));
    // The second Save button starts hidden and Cancel Add starts disabled; the form's new-player
    // entry code changes both.
    cmdsavenew->setVisible(false);
    Command1->setEnabled(false);

    Timer1 = closeOthersTimer(m_ctx, WindowName::frmTeam, this);
}

// Both grids put a label in column col*2 and its box in column col*2+1. For example, pair(2, 2,
// ...) places the email label in column 4 and its box in column 5, which gives three pairs to a
// row in a six-column band.
void FrmTeam::layOutControls() {
    // Team information: label and box pairs, three to a row.
    auto* admin = new QGridLayout;
    admin->setHorizontalSpacing(8);
    admin->setVerticalSpacing(4);
    const auto pair = [this, admin](int row, int col, const QString& caption, QWidget* box) {
        QLabel* label = plainLabel(caption, this);
        label->setBuddy(box);
        admin->addWidget(label, row, col * 2, Qt::AlignRight | Qt::AlignVCenter);
        admin->addWidget(box, row, col * 2 + 1);
    };
    pair(0, 0, QStringLiteral("Team Name:"), Textteamname);
    pair(0, 1, QStringLiteral("Home Town:"), Texthometown);
    pair(1, 0, QStringLiteral("Home Ice"), Texthomefield);
    {
        // The longest name of the band gets the room up to the right edge.
        QLabel* label = plainLabel(QStringLiteral("League:"), this);
        label->setBuddy(Textleague);
        admin->addWidget(label, 1, 2, Qt::AlignRight | Qt::AlignVCenter);
        // League spans columns 3 to 5 of row 1, the room a third pair would otherwise use.
        admin->addWidget(Textleague, 1, 3, 1, 3);
    }
    pair(2, 0, QStringLiteral("Head Coach:"), Textheadcoach);
    pair(2, 1, QStringLiteral("Phone:"), Textheadphone);
    pair(2, 2, QStringLiteral("email:"), Textheademail);
    pair(3, 0, QStringLiteral("Assist. Coach1:"), Textass1);
    pair(3, 1, QStringLiteral("Phone:"), Textass1phone);
    pair(3, 2, QStringLiteral("email:"), Textass1email);
    pair(4, 0, QStringLiteral("Assist. Coach2:"), Textass2);
    pair(4, 1, QStringLiteral("Phone:"), Textass2phone);
    pair(4, 2, QStringLiteral("email:"), Textass2email);
    {
        QLabel* label = plainLabel(QStringLiteral("Minutes/Game"), this);
        label->setBuddy(Txtinnings);
        // Minutes/Game takes the third pair's slot in row 0. Left alignment keeps the box at its
        // fixed 52-pixel width instead of letting it fill the cell.
        admin->addWidget(label, 0, 4, Qt::AlignRight | Qt::AlignVCenter);
        admin->addWidget(Txtinnings, 0, 5, Qt::AlignLeft);
    }
    // Only the box columns stretch, in a 3:2:3 ratio; the label columns keep their natural width.
    admin->setColumnStretch(1, 3);
    admin->setColumnStretch(3, 2);
    admin->setColumnStretch(5, 3);

    // Player list, with the count and the hint under it.
    auto* listColumn = new QVBoxLayout;
    listColumn->addWidget(heading(QStringLiteral("Player List"), this));
    // The list takes all the spare height of its column, which leaves the count and the hint at
    // the bottom.
    listColumn->addWidget(lstTeam, 1);
    auto* countRow = new QHBoxLayout;
    QLabel* countCaption = plainLabel(QStringLiteral("Players:"), this);
    countRow->addWidget(countCaption);
    countRow->addWidget(Lplayers, 1);
    listColumn->addLayout(countRow);
    listColumn->addWidget(lblStatus);

    // Player information.
    auto* player = new QGridLayout;
    player->setHorizontalSpacing(8);
    player->setVerticalSpacing(4);
    // This grid uses the same column scheme with two pairs a row, so it has columns 0 to 3.
    const auto playerPair = [this, player](int row, int col, const QString& caption, QWidget* box) {
        QLabel* label = plainLabel(caption, this);
        label->setBuddy(box);
        player->addWidget(label, row, col * 2, Qt::AlignRight | Qt::AlignVCenter);
        player->addWidget(box, row, col * 2 + 1);
    };
    {
        // Both name boxes share cell (0, 1), each with its own small label. Equal stretch splits
        // the cell's width evenly between the two boxes.
        auto* names = new QHBoxLayout;
        names->setSpacing(6);
        QLabel* first = plainLabel(QStringLiteral("First"), this);
        first->setBuddy(Textnamefirst);
        QLabel* last = plainLabel(QStringLiteral("Last"), this);
        last->setBuddy(Textnamelast);
        names->addWidget(first);
        names->addWidget(Textnamefirst, 1);
        names->addSpacing(6);
        names->addWidget(last);
        names->addWidget(Textnamelast, 1);
        QLabel* caption = plainLabel(QStringLiteral("Player Name:"), this);
        caption->setBuddy(Textnamefirst);
        player->addWidget(caption, 0, 0, Qt::AlignRight | Qt::AlignVCenter);
        player->addLayout(names, 0, 1);
    }
    playerPair(0, 1, QStringLiteral("Sweater #:"), Textjerseynum);
    // Cell (0, 3) holds the sweater box that playerPair has just placed. Aligning it left keeps
    // its fixed 60-pixel width at the left of the cell.
    player->itemAtPosition(0, 3)->setAlignment(Qt::AlignLeft);
    playerPair(1, 0, QStringLiteral("Address:"), Textaddress);
    playerPair(1, 1, QStringLiteral("Phone:"), Textphone1);
    playerPair(2, 0, QStringLiteral("City:"), Textcity);
    playerPair(2, 1, QStringLiteral("Postal/Zip:"), Textzip);
    {
        // The birth caption and the calendar button share cell (3, 1). The caption stretches and
        // the 36-pixel button stays at its right.
        auto* birth = new QHBoxLayout;
        birth->setSpacing(4);
        birth->addWidget(Lblbirth, 1);
        birth->addWidget(cmdcal);
        QLabel* caption = plainLabel(QStringLiteral("Birthdate:"), this);
        player->addWidget(caption, 3, 0, Qt::AlignRight | Qt::AlignVCenter);
        player->addLayout(birth, 3, 1);
        player->addWidget(plainLabel(QStringLiteral("Age"), this), 3, 2, Qt::AlignRight | Qt::AlignVCenter);
        player->addWidget(lblage, 3, 3, Qt::AlignLeft);
    }
    playerPair(4, 0, QStringLiteral("Contact Name:"), Textconfirst);
    playerPair(4, 1, QStringLiteral("email:"), textemail);
    playerPair(5, 0, QStringLiteral("Alt. Contact:"), Textaltcon);
    playerPair(5, 1, QStringLiteral("Alternate Phone:"), Textphone2);
    {
        QLabel* caption = plainLabel(QStringLiteral("Player Notes:"), this);
        caption->setBuddy(Textplayernotes);
        player->addWidget(caption, 6, 0, Qt::AlignRight | Qt::AlignTop);
        // The notes box spans columns 1 to 3, the full width of the player grid.
        player->addWidget(Textplayernotes, 6, 1, 1, 3);
    }
    player->setColumnStretch(1, 3);
    player->setColumnStretch(3, 2);

    auto* equipment = new QHBoxLayout;
    equipment->setSpacing(18);
    for (QCheckBox* c : m_equipment)
        equipment->addWidget(c);
    // The trailing stretch keeps the visible ticks packed to the left.
    equipment->addStretch(1);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(6);
    // The buttons run left to right in this order. A hidden button takes no room in the row.
    for (QPushButton* b : {cmdsavenew, Command6, Command1, Command2, Command4, Command8, Command3, Command7})
        buttons->addWidget(b);

    auto* playerColumn = new QVBoxLayout;
    playerColumn->addWidget(heading(QStringLiteral("  Player Information"), this));
    playerColumn->addLayout(player);
    playerColumn->addSpacing(4);
    playerColumn->addWidget(heading(QStringLiteral("  Equipment Issued"), this));
    playerColumn->addLayout(equipment);
    playerColumn->addStretch(1);
    playerColumn->addLayout(buttons);

    auto* lower = new QHBoxLayout;
    lower->setSpacing(12);
    // The list column keeps its width and the player column takes all the extra width.
    lower->addLayout(listColumn, 0);
    lower->addLayout(playerColumn, 1);

    // Passing the form makes this the form's top layout. The nested layouts and widgets shown
    // below it are already children of the form.
    auto* top = new QVBoxLayout(this);
    top->setContentsMargins(10, 10, 10, 10);
    top->setSpacing(8);
    top->addWidget(heading(QStringLiteral("  Administrative Information"), this));
    top->addLayout(admin);
    top->addLayout(lower, 1);

    // Tab order: the team band row by row, the list, then the player as the eye reads it.
    const QList<QWidget*> order = {
        Textteamname,  Texthometown,  Txtinnings, Texthomefield,   Textleague,    Textheadcoach,
        Textheadphone, Textheademail, Textass1,   Textass1phone,   Textass1email, Textass2,
        Textass2phone, Textass2email, lstTeam,    Textnamefirst,   Textnamelast,  Textjerseynum,
        Textaddress,   Textphone1,    Textcity,   Textzip,         cmdcal,        Textconfirst,
        textemail,     Textaltcon,    Textphone2, Textplayernotes, Chjersey,      Chpants,
        Chcap,         Chsocks,       Chbat,      Chglove,         cmdsavenew,    Command6,
        Command1,      Command2,      Command4,   Command8,        Command3,      Command7};
    // Chains each widget to the next in the list. Labels and the two hidden team controls are not
    // in the list, so Tab never stops on them.
    for (int i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
}

void FrmTeam::connectHandlers() {
    // Queued: the list finishes its own mouse or key handling first, so the row it
    // highlights is the one this handler settles on (a save may reorder the list).
    connect(lstTeam, &QListWidget::currentRowChanged, this, &FrmTeam::lstTeam_Click, Qt::QueuedConnection);
    // Command5 is connected even though it stays hidden.
    connect(Command1, &QPushButton::clicked, this, &FrmTeam::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &FrmTeam::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &FrmTeam::Command3_Click);
    connect(Command4, &QPushButton::clicked, this, &FrmTeam::Command4_Click);
    connect(Command5, &QPushButton::clicked, this, &FrmTeam::Command5_Click);
    connect(Command6, &QPushButton::clicked, this, &FrmTeam::Command6_Click);
    connect(Command7, &QPushButton::clicked, this, &FrmTeam::Command7_Click);
    connect(Command8, &QPushButton::clicked, this, &FrmTeam::Command8_Click);
    connect(cmdsavenew, &QPushButton::clicked, this, &FrmTeam::cmdsavenew_Click);
    connect(cmdcal, &QPushButton::clicked, this, &FrmTeam::cmdcal_Click);
    // Every edit, typed or pasted, is checked at once.
    connect(Txtinnings, &QLineEdit::textEdited, this, &FrmTeam::Txtinnings_KeyUp);

    // textChanged fires for program fills as well as user edits, so showing stored values also
    // calls field_Change. The list is the team boxes, then the player boxes, then the minutes box.
    for (QLineEdit* e : m_teamBoxes + m_playerBoxes + QList<QLineEdit*>{Txtinnings})
        connect(e, &QLineEdit::textChanged, this, &FrmTeam::field_Change);
    // Both slots are direct connections on one signal, so they run in connection order:
    // field_Change first, then keepNotesWithinField.
    connect(Textplayernotes, &QPlainTextEdit::textChanged, this, &FrmTeam::field_Change);
    connect(Textplayernotes, &QPlainTextEdit::textChanged, this, &FrmTeam::keepNotesWithinField);
    // Covers the six visible ticks and the hidden Balls and Allow Float ticks. stateChanged also
    // fires when code sets a tick.
    for (QCheckBox* c : m_equipment + QList<QCheckBox*>{Chballs, Cfloat})
        connect(c, &QCheckBox::stateChanged, this, &FrmTeam::field_Change);
}
