#include "common/widgets/ComboPopup.h"
#include "common/widgets/FormControls.h"
#include "shell/WindowHelpers.h"
#include "stats/FrmBatStats.h"

#include "stats/CellFit.h"
#include "stats/WrapButton.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTimer>

#include <cmath>

// The Stats Manager's controls at the design's places: positions in twips, 15 twips to
// a pixel.

using namespace StatColumn;

namespace {

constexpr double kTwipsPerPixel = 15.0;

int px(double twips) {
    return int(std::lround(twips / kTwipsPerPixel));
}

QRect twips(double left, double top, double width, double height) {
    return QRect(px(left), px(top), px(left + width) - px(left), px(top + height) - px(top));
}

const QColor kBackground(192, 192, 192);
const QColor kBand(0, 0, 192);
const QColor kHeadingSkater(255, 0, 0);
const QColor kHeadingGoalie(255, 255, 128);

// Cell geometry
constexpr double kGridLeft = 2160, kColumnPitch = 450, kCellWidth = 420, kCellHeight = 225;
constexpr double kRowTop = 1050, kRowHeight = 255;
constexpr double kHeadingTop = 1032, kHeadingHeight = 252;

QFont smallFont(int pixels, bool bold = false) {
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(pixels);
    f.setBold(bold);
    return f;
}

void paint(QWidget* w, QPalette::ColorRole role, const QColor& colour) {
    QPalette pal = w->palette();
    pal.setColor(role, colour); // every colour group: a disabled box keeps its colour
    w->setPalette(pal);
}

QLabel* makeLabel(QWidget* parent, const QString& name, const QString& text, const QRect& place,
                  Qt::Alignment align) {
    QLabel* l = FormControls::plainLabel(name, text, parent);
    l->setAlignment(align | Qt::AlignVCenter);
    l->setGeometry(place);
    return l;
}

double rowPitch(int players) {
    return players <= 24 ? kRowHeight : 0.95 * kRowHeight;
}

// Grid row 0 stands one pitch below kRowTop, where the design kept its hidden templates.
double rowTop(int row, int players) {
    return kRowTop + (row + 1) * rowPitch(players);
}

// The design numbers the boxes of a control array from 1 ("Thome_1", "T13_1"); the rows
// and boxes here are 0-based.
QString elementName(const QString& array, int index) {
    return QStringLiteral("%1_%2").arg(array).arg(index + 1);
}

} // namespace

void FrmBatStats::buildControls() {
    setAutoFillBackground(true);
    paint(this, QPalette::Window, kBackground);
    setFixedSize(px(11880), px(8235));

    // The dark band along the top and its frame lines.
    Label13 = makeLabel(this, QStringLiteral("Label13"), QString(), QRect(), Qt::AlignLeft);
    Label13->setAutoFillBackground(true);
    paint(Label13, QPalette::Window, kBand);
    Label13->setEnabled(false);
    const auto line = [this](const char* name, const QRect& place, const QColor& colour) {
        auto* f = new QFrame(this);
        f->setObjectName(QString::fromLatin1(name));
        f->setGeometry(place);
        f->setAutoFillBackground(true);
        paint(f, QPalette::Window, colour);
        return f;
    };
    Line3 = line("Line3", QRect(0, 0, px(11490), 1), Qt::white);
    Line2 = line("Line2", QRect(0, 0, 1, px(960)), Qt::white);
    Line1 = line("Line1", QRect(0, px(960), px(11490), 2), Qt::black);
    Line4 = line("Line4", QRect(px(11490), px(60), 2, px(960) - px(60) + 2), QColor(64, 64, 64));

    cboGame = new QComboBox(this);
    ComboPopup::makeGameSelector(cboGame);
    cboGame->setObjectName(QStringLiteral("cboGame"));
    cboGame->setEditable(false);
    cboGame->setMaxVisibleItems(20);
    cboGame->hide();

    // The hint lies over the selector's text; clicks go through it to the selector.
    tclick = new QLineEdit(QStringLiteral(" Click Arrow to select game ---->"), this);
    tclick->setObjectName(QStringLiteral("tclick"));
    tclick->setFrame(false);
    tclick->setEnabled(false);
    tclick->setFocusPolicy(Qt::NoFocus);
    tclick->setAttribute(Qt::WA_TransparentForMouseEvents);
    paint(tclick, QPalette::Base, Qt::white);
    paint(tclick, QPalette::Text, Qt::black);

    Command6 = FormControls::button(QStringLiteral("Command6"), QStringLiteral("Filter"), this);

    const auto bandLabel = [this](const char* name, Qt::Alignment align, bool bold) {
        QLabel* l = makeLabel(this, QString::fromLatin1(name), QString(), QRect(), align);
        l->setFont(smallFont(bold ? 13 : 12, bold));
        paint(l, QPalette::WindowText, Qt::white);
        return l;
    };
    Ldate = bandLabel("Ldate", Qt::AlignHCenter, false);
    Ltime = bandLabel("Ltime", Qt::AlignHCenter, false);
    Label5 = bandLabel("Label5", Qt::AlignHCenter, false);
    // The description covers the game's date and time while totals are shown.
    Label5->setAutoFillBackground(true);
    paint(Label5, QPalette::Window, kBand);
    Label5->hide();
    Lhome = bandLabel("Lhome", Qt::AlignLeft, true);
    Laway = bandLabel("Laway", Qt::AlignLeft, true);

    const struct {
        const char* text;
        double left, width;
    } headings[] = {
        {"1", 8910, 375}, {"G", 10830, 375}, {"OT", 10140, 435}, {"3", 9750, 375}, {"2", 9330, 375}};
    for (int i = 0; i < 5; ++i) {
        QLabel* l = bandLabel("", Qt::AlignHCenter, true);
        l->setGeometry(twips(headings[i].left, 30, headings[i].width, 255));
        l->setObjectName(QStringLiteral("Label12_%1").arg(i));
        l->setText(QString::fromLatin1(headings[i].text));
        Label12.append(l);
    }

    const double boxLefts[] = {8880, 9330, 9750, 10170, 10770};
    for (int box = 0; box < StatGrid::ScoreBoxes; ++box) {
        const double width = box == StatGrid::TotalBox ? 480 : 360;
        for (auto [list, name, top] :
             {std::tuple{&Thome, "Thome", 270.0}, std::tuple{&taway, "taway", 600.0}}) {
            auto* e = new QLineEdit(QStringLiteral("0"), this);
            e->setObjectName(elementName(QLatin1String(name), box));
            e->setGeometry(twips(boxLefts[box], top, width, 285));
            e->setAlignment(Qt::AlignCenter);
            e->setFont(smallFont(12));
            CellFit::keepWhole(e);
            e->setEnabled(false);
            list->append(e);
        }
    }

    // The column arrays get their boxes at load, one per row.
    T.resize(Count);

    // Headings above the grid (the lower sets are placed under the TOTALS row at load).
    const auto heading = [this](const QString& name, const QString& text, double left, double width,
                                Qt::Alignment align, const QColor& colour) {
        QLabel* l = makeLabel(this, name, text, twips(left, kHeadingTop, width, kHeadingHeight), align);
        l->setFont(smallFont(11, true));
        l->setAutoFillBackground(true);
        paint(l, QPalette::Window, colour);
        return l;
    };
    const QStringList skaterCodes = {QStringLiteral("    Pts"),
                                     "Ppl",
                                     "Min",
                                     "SOG",
                                     "G",
                                     "PP",
                                     "SH",
                                     "GW",
                                     "EN",
                                     "OT",
                                     "UA",
                                     "A",
                                     "Pen",
                                     "PIM",
                                     "FOW",
                                     "FOL",
                                     "+/-",
                                     "FO%",
                                     "Sh%"};
    const double skaterLefts[] = {2100, 2616, 3000, 3432, 3888, 4368, 4776, 5232, 5688, 6144,
                                  6624, 7056, 7488, 7968, 8424, 8904, 9336, 9792, 10272};
    for (int i = 0; i < 19; ++i)
        Label8.append(heading(QStringLiteral("Label8_%1").arg(i), skaterCodes[i], skaterLefts[i],
                              i == 0 ? 540 : 504, i == 0 ? Qt::AlignLeft : Qt::AlignHCenter, kHeadingSkater));
    for (int i = 19; i < 38; ++i) {
        const int partner = 37 - i;
        Label8.append(heading(QStringLiteral("Label8_%1").arg(i), skaterCodes[partner],
                              skaterLefts[partner] - 36, partner == 0 ? 540 : 504,
                              partner == 0 ? Qt::AlignLeft : Qt::AlignHCenter, kHeadingSkater));
    }
    const QStringList goalieCodes = {QStringLiteral("Ppl  "),
                                     "SV%",
                                     "SV",
                                     "GAA",
                                     "GA",
                                     "T",
                                     "L",
                                     "W",
                                     "SVO",
                                     "SV3",
                                     "SV2",
                                     "SV1",
                                     "GAO",
                                     "GA3",
                                     "GA2",
                                     "GA1",
                                     "Min"};
    const double goalieLefts[] = {2088, 9840, 9336, 8904, 8448, 7992, 7536, 7104, 6648,
                                  6216, 5760, 5304, 4848, 4392, 3936, 3504, 3048};
    const auto goalieWidth = [](int i) { return i < 2 ? 960.0 : 504.0; };
    const auto goalieAlign = [](int i) {
        return i == 0 ? Qt::AlignRight : i == 1 ? Qt::AlignLeft : Qt::AlignHCenter;
    };
    for (int i = 0; i < 17; ++i)
        Label2.append(heading(QStringLiteral("Label2_%1").arg(i), goalieCodes[i], goalieLefts[i],
                              goalieWidth(i), goalieAlign(i), kHeadingGoalie));
    for (int i = 0; i < 17; ++i)
        Label2.append(heading(QStringLiteral("Label2_%1").arg(17 + i), goalieCodes[i],
                              goalieLefts[i] - (i == 1 ? 48 : 24), goalieWidth(i), goalieAlign(i),
                              kHeadingGoalie));
    for (QLabel* l : std::as_const(Label2))
        l->hide();

    const auto button = [this](const char* name, const QString& caption) {
        auto* b = new WrapButton(caption, this);
        b->setObjectName(QString::fromLatin1(name));
        b->setFont(smallFont(11));
        b->setAutoDefault(false);
        b->setEnabled(false);
        return b;
    };
    Command3 = button("Command3", QStringLiteral("Goalie Stats"));
    Command2 = button("Command2", QStringLiteral("Help"));
    cmdPrint = button("cmdPrint", QStringLiteral("Print"));
    Command5 = button("Command5", QStringLiteral("Team Graphs"));
    cpgraph = button("cpgraph", QStringLiteral("Player Graphs"));
    Command1 = button("Command1", QStringLiteral("Save"));
    Command4 = button("Command4", QStringLiteral("Save"));
    cmdGNotes = button("cmdGNotes", QStringLiteral("Game Notes"));
    Command1->hide();
    Command4->hide();

    // The notes, over a grey box set a little right and down as its shadow.
    lblGNotes = new QFrame(this);
    lblGNotes->setObjectName(QStringLiteral("lblGNotes"));
    lblGNotes->setAutoFillBackground(true);
    paint(lblGNotes, QPalette::Window, QColor(128, 128, 128));
    lblGNotes->hide();
    txtGNotes = new QPlainTextEdit(this);
    txtGNotes->setObjectName(QStringLiteral("txtGNotes"));
    txtGNotes->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtGNotes->setTabChangesFocus(true);
    txtGNotes->hide();

    FormControls::placeInTwips({{Label13, 12, -12, 11508, 972},
                                {cboGame, 180, 150, 3696, 315},
                                {tclick, 180, 180, 3420, 255},
                                {Command6, 3912, 180, 660, 285},
                                {Ldate, 150, 600, 1515, 285},
                                {Ltime, 1710, 600, 1125, 285},
                                {Label5, 60, 600, 5925, 285},
                                {Lhome, 6090, 330, 1635, 255},
                                {Laway, 6090, 600, 1665, 255},
                                {Command3, 10830, 1380, 705, 675},
                                {Command2, 10830, 2070, 705, 675},
                                {cmdPrint, 10830, 2760, 705, 675},
                                {Command5, 10830, 3450, 705, 675},
                                {cpgraph, 10830, 4140, 705, 675},
                                {Command1, 10830, 4830, 705, 675},
                                {Command4, 10830, 4830, 705, 675},
                                {cmdGNotes, 10830, 5520, 705, 675},
                                {lblGNotes, 960 + 90, 4200 + 120, 9135, 1215},
                                {txtGNotes, 960, 4200, 9135, 1215}},
                               FormControls::TwipsRounding::RoundEdges);

    Timer1 = closeOthersTimer(m_ctx, WindowName::frmBatStats, this);
}

int FrmBatStats::typedLength(int column) {
    constexpr int unlimited = 32767; // a box's own limit when the column has none
    const int limit = inputLimit(column);
    return limit ? limit : unlimited;
}

// One row of boxes per player and the TOTALS row, made at load.
void FrmBatStats::buildGridRows() {
    const int players = playerRows();
    // The boxes stand on a layer of their own under every other control, made row by row
    // and left to right: a window repaints each control shown for the first time, and
    // collects their areas top to bottom, left to right, in that order; boxes collected in
    // reading order before anything else add their area in a single step each, where an
    // area out of order is merged with every area before it. The layer also holds the font
    // and colours most boxes share, so that they need none of their own.
    auto* grid = new QWidget(this);
    grid->setObjectName(QStringLiteral("grid"));
    grid->setGeometry(rect());
    grid->lower();
    // Two colours of the boxes' own, the rest as the form has it.
    const auto cellPalette = [](const QColor& base) {
        QPalette pal;
        pal.setColor(QPalette::Base, base); // every colour group: a disabled box keeps its colour
        pal.setColor(QPalette::Text, Qt::black);
        return pal;
    };
    const QFont plain = smallFont(11), bold = smallFont(11, true);
    grid->setFont(plain);
    grid->setPalette(cellPalette(QColor(255, 224, 192)));
    const QPalette computed = cellPalette(QColor(255, 128, 128));
    for (int r = 0; r <= players; ++r) {
        const double top = rowTop(r, players);
        for (const int c : ScreenOrder) {
            auto* e = new QLineEdit(grid);
            e->setObjectName(elementName(arrayName(c), r));
            e->setGeometry(twips(kGridLeft + kColumnPitch * screenPosition(c), top, kCellWidth, kCellHeight));
            e->setFrame(false);
            e->setTextMargins(0, 0, 0, 0);
            e->setAlignment(Qt::AlignCenter);
            if (c == T13) e->setFont(bold);
            CellFit::keepWhole(e);
            e->setFocusPolicy(Qt::ClickFocus); // not a tab stop: arrows and the mouse move
            e->setEnabled(false);
            e->setMaxLength(typedLength(c)); // typed input, see syncCell
            if (c == T13 || c == T17 || c == T19) e->setPalette(computed);
            e->installEventFilter(this);
            connect(e, &QLineEdit::textEdited, this,
                    [this, c, r](const QString& text) { cellEdited(c, r, text); });
            T[c].append(e);
        }
    }
    for (int r = 0; r <= players; ++r) {
        QLabel* caption = makeLabel(this, elementName(QStringLiteral("Lplayer"), r), QString(),
                                    twips(60, rowTop(r, players), 2025, kRowHeight), Qt::AlignLeft);
        caption->setFont(r == players ? bold : plain);
        Lplayer.append(caption);
        caption->show();
    }
    grid->show();
    placeLowerHeadings();
}

// The lower headings stand 1.2 row heights under the TOTALS row.
void FrmBatStats::placeLowerHeadings() {
    const int top = px(rowTop(playerRows(), playerRows()) + 1.2 * kRowHeight);
    for (int i = 19; i < Label8.size(); ++i)
        Label8[i]->move(Label8[i]->x(), top);
    for (int i = 17; i < Label2.size(); ++i)
        Label2[i]->move(Label2[i]->x(), top);
}
