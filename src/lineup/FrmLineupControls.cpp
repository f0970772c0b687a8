/*
 * Builds the Lineup Manager's widgets and lays them out from design coordinates in twips,
 * converted at 15 to the pixel with rounding to nearest. buildControls makes the fixed controls
 * once and sets the starting window size. placePositions then sets the six ice positions over the
 * rink. Each bench row comes from buildBenchRow, which adds a roster label in Frame1, an order
 * number beside it and one grid cell per line in f1. sizeBench then fits both frames and the
 * window to the rows built. Colours are given in the design's blue-green-red order and turned into
 * QColor by bgr.
 */
#include "common/widgets/ComboPopup.h"
#include "common/widgets/FormControls.h"
#include "lineup/FrmLineup.h"
#include "shell/WindowHelpers.h"

#include "lineup/RinkPicture.h"

#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QStyleOptionGroupBox>
#include <QStylePainter>
#include <QTimer>

// The Lineup Manager's controls at their design places (twips, 15 to the pixel), with
// their captions, fonts and colours.

namespace {

// Twips to pixels, rounded to nearest: px(8880) is 592, px(7530) is 502 and px(120) is 8.
int px(int twips) {
    return qRound(twips / 15.0);
}

// A design rectangle in twips placed with the same nearest rounding as px and the placeInTwips
// table, so rows and positions placed here line up with the controls placed there.
QRect twips(int left, int top, int width, int height) {
    return FormControls::twipsRect(left, top, width, height, FormControls::TwipsRounding::Round);
}

// The line buttons stand over the lines' group box caption and head the columns; only
// slivers of the caption would show between them, so the box keeps its caption (and the
// frame its place under it) but draws it in no colour. A style sheet would do the same
// for the box and make every one of its 150 cells a style-sheet widget, slow to make.
class CaptionHidden : public QGroupBox {
public:
    using QGroupBox::QGroupBox;

protected:
    void paintEvent(QPaintEvent*) override {
        QStylePainter painter(this);
        QStyleOptionGroupBox option;
        initStyleOption(&option);
        // Only this option's copy of the palette is changed, so the box's own palette, which its
        // child cells inherit, keeps its text colour.
        option.palette.setColor(QPalette::WindowText, Qt::transparent);
        painter.drawComplexControl(QStyle::CC_GroupBox, option);
    }
};

// A design colour written &HBBGGRR.
QColor bgr(unsigned value) {
    // Red is the low byte: bgr(0x123456) gives red 0x56, green 0x34 and blue 0x12.
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

// The design's fonts are Arial and MS Sans Serif; both come out as Arial's metric twin.
QFont designFont(double points, bool bold = false, bool underline = false) {
    QFont f;
    f.setFamilies({QStringLiteral("Arial"), QStringLiteral("Liberation Sans")});
    f.setPointSizeF(points);
    f.setBold(bold);
    f.setUnderline(underline);
    return f;
}

constexpr double kDefaultPoints = 8.25;

void setTextColor(QWidget* w, const QColor& c) {
    QPalette pal = w->palette();
    pal.setColor(QPalette::WindowText, c);
    // Disabled text is drawn as a lighter shade of the same colour rather than the style's grey,
    // so a disabled label keeps its hue.
    pal.setColor(QPalette::Disabled, QPalette::WindowText, c.lighter(160));
    w->setPalette(pal);
}

void setBackColor(QWidget* w, const QColor& c) {
    // Without autoFillBackground a plain label or frame does not paint its Window role, and the
    // colour set below would not show.
    w->setAutoFillBackground(true);
    QPalette pal = w->palette();
    pal.setColor(QPalette::Window, c);
    w->setPalette(pal);
}

} // namespace

namespace LineupLayout {
// Bench rows are 1.2 design row heights (225 twips) apart, starting one step below the
// template row at -60 twips inside the bench frame.
constexpr int RowTop0 = -60;
constexpr int RowStep = 270;
constexpr int RowHeight = 225;
constexpr int Frame1Top = 390;
constexpr int ClientWidth = 11400;
constexpr int ClientHeight = 8070;
} // namespace LineupLayout

void FrmLineup::buildControls() {
    using namespace LineupLayout;
    setFont(designFont(kDefaultPoints));
    // Every caption label wraps and sits top-left; callers change the alignment afterwards where
    // the design differs.
    const auto label = [](QWidget* parent, const char* name, const QString& caption) {
        QLabel* l = FormControls::plainLabel(QString::fromLatin1(name), caption, parent);
        l->setWordWrap(true);
        l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        return l;
    };
    const auto button = [this](const QString& name, const QString& caption) {
        return FormControls::button(name, caption, this);
    };
    // A read-only value box: centred text in a plain box on a light grey fill, used for the game's
    // date and time and for the copy panel's date.
    const auto shownValue = [&label, this](const char* name) {
        QLabel* l = label(this, name, QString());
        l->setAlignment(Qt::AlignCenter);
        l->setFrameStyle(QFrame::Box | QFrame::Plain);
        setBackColor(l, bgr(0xE0E0E0));
        return l;
    };

    // The rink first, so that everything placed over it stays in front.
    Image1 = label(this, "Image1", QString());

    Combo1 = new QComboBox(this);
    ComboPopup::makeGameSelector(Combo1);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    tclick = new QLineEdit(QStringLiteral("     Click Arrow to select game ---->"), this);
    tclick->setObjectName(QStringLiteral("tclick"));
    tclick->setFont(designFont(kDefaultPoints, true));
    tclick->setFrame(false);
    // Disabled so it cannot be typed in; its disabled text and base colours are set back to black
    // on white below so it still reads as a prompt beside the selector.
    tclick->setEnabled(false);
    tclick->setAttribute(Qt::WA_TransparentForMouseEvents); // a click reaches the selector
    {
        QPalette pal = tclick->palette();
        pal.setColor(QPalette::Disabled, QPalette::Text, Qt::black);
        pal.setColor(QPalette::Disabled, QPalette::Base, Qt::white);
        tclick->setPalette(pal);
    }

    Label25[0] = label(this, "Label25(0)", QStringLiteral("Date:"));
    Label25[1] = label(this, "Label25(1)", QStringLiteral("Time:"));
    for (QLabel* l : Label25)
        l->setAlignment(Qt::AlignRight | Qt::AlignTop);
    txtdate = shownValue("txtdate");
    txttime = shownValue("txttime");

    lopk = label(this, "lopk", Lineup::lineName(1));
    lopk->setFont(designFont(15.75, true));
    lopk->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
    setTextColor(lopk, bgr(0x404040));
    Label17 = label(this, "Label17", QStringLiteral("DEFENSIVE LINEUP"));
    Label17->setFont(designFont(11.25, true));
    Label17->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    setTextColor(Label17, Qt::white);

    // The six ice positions; load places them over the rink.
    for (int p = 0; p < Lineup::PositionCount; ++p) {
        const QString name = QStringLiteral("lbl1(%1)").arg(p);
        QLabel* l = label(this, qPrintable(name), Lineup::positionName(p));
        l->setGeometry(QRect()); // no place until load
        l->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        l->setFont(designFont(12));
        setTextColor(l, p == 3 ? bgr(0x000000) : bgr(0x404040));
        // Each position's mouse events pass through the form's eventFilter before the label sees
        // them.
        l->installEventFilter(this);
        lbl1[p] = l;
    }

    Label14 = label(this, "Label14", QStringLiteral("The Bench"));
    Label14->setFont(designFont(9.75, false, true));
    setTextColor(Label14, bgr(0x0000C0));

    Frame1 = new QFrame(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setFrameStyle(QFrame::Box | QFrame::Sunken);

    Line1 = new QFrame(this);
    Line1->setObjectName(QStringLiteral("Line1"));
    Line1->setFrameStyle(QFrame::VLine | QFrame::Plain);
    // A one-pixel vertical rule from 120 to 7530 twips: 8 to 502 pixels, so 494 pixels tall.
    Line1->setGeometry(px(8880), px(120), 1, px(7530) - px(120));

    f1 = new CaptionHidden(QStringLiteral(" 1       2       3       4     PP    SH"), this);
    f1->setObjectName(QStringLiteral("f1"));

    Label3 = label(this, "Label3", QStringLiteral("Lines"));
    Label3->setFont(designFont(9.75));
    setTextColor(Label3, bgr(0x0000C0));
    // Label3's mouse events, like those of Label4 and the bench rows, pass through the form's
    // eventFilter.
    Label3->installEventFilter(this);

    static const char* const lineCaptions[Lineup::LineCount] = {"1", "2", "3", "4", "PP", "SH"};
    for (int i = 0; i < Lineup::LineCount; ++i) {
        Command6[i] = button(QStringLiteral("Command6(%1)").arg(i), QString::fromLatin1(lineCaptions[i]));
        // No padding, so the short captions fit buttons 330 to 380 twips (22 to 25 pixels) wide.
        Command6[i]->setStyleSheet(QStringLiteral("padding: 0px;"));
    }

    Command4 = button(QStringLiteral("Command4"), QStringLiteral("View Summary"));
    Command3 = button(QStringLiteral("Command3"), QStringLiteral("Delete Game Lineup"));
    Command2 = button(QStringLiteral("Command2"), QStringLiteral("Save Line"));
    cmdcopy = button(QStringLiteral("cmdcopy"), QStringLiteral("Copy Lineup From Previous Game"));
    cmdPrint = button(QStringLiteral("cmdPrint"), QStringLiteral("Print Line"));
    Command1 = button(QStringLiteral("Command1"), QStringLiteral("Help"));

    // The copy panel, along the bottom where the three buttons above stand.
    Combo2 = new QComboBox(this);
    ComboPopup::makeGameSelector(Combo2);
    Combo2->setObjectName(QStringLiteral("Combo2"));
    // The copy panel's controls all start hidden and stand where cmdcopy and its row are;
    // showCopyPanel opens and closes them.
    Combo2->hide();
    Label4 = label(this, "Label4", QStringLiteral("Date:"));
    Label4->setAlignment(Qt::AlignRight | Qt::AlignTop);
    Label4->hide();
    Label4->installEventFilter(this);
    Ldate = shownValue("Ldate");
    Ldate->hide();
    Cgamcopy = button(QStringLiteral("Cgamcopy"), QStringLiteral("Copy Lineup"));
    Cgamcopy->hide();

    Label38 = label(this, "Label38",
                    QStringLiteral("Select line to edit and Drag player from bench into ice position"));
    Label38->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    setTextColor(Label38, bgr(0x0000FF));
    Label38->hide();

    benchNote = label(this, "benchNote", QString());
    benchNote->setGeometry(QRect()); // placed under the bench when it has something to say
    setTextColor(benchNote, bgr(0x0000C0));
    benchNote->hide();

    dragOutline = new QFrame(this);
    dragOutline->setObjectName(QStringLiteral("dragOutline"));
    dragOutline->setAttribute(Qt::WA_TransparentForMouseEvents);
    // A dotted outline with a clear middle that lets the mouse through, so it can follow a drag
    // without taking the release or hiding the board under it.
    dragOutline->setStyleSheet(
        QStringLiteral("QFrame { border: 2px dotted #202020; background: transparent; }"));
    dragOutline->hide();

    Timer1 = closeOthersTimer(m_ctx, WindowName::frmLineup, this);

    // Each entry is left, top, width and height in twips: Combo1's 144, 120 and 3465 come to 10, 8
    // and 231 pixels.
    FormControls::placeInTwips({{Image1, 210, 810, 5400, 5400},
                                {Combo1, 144, 120, 3465, 288},
                                {tclick, 192, 180, 3135, 195},
                                {Label25[0], 3720, 120, 495, 255},
                                {Label25[1], 3720, 480, 495, 255},
                                {txtdate, 4290, 120, 1245, 285},
                                {txttime, 4290, 480, 1245, 285},
                                {lopk, 210, 870, 5400, 525},
                                // On the band along the rink's top edge, above the line's name
                                // (at its design top the two would cover each other).
                                {Label17, 1890, 810, 2175, 255},
                                {Label14, 5790, 60, 1665, 255},
                                {Frame1, 5640, Frame1Top, 3195, 330},
                                {f1, 8940, Frame1Top, 2415, 330},
                                {Label3, 9870, 30, 1725, 285},
                                {Command6[0], 9030, 270, 330, 285},
                                {Command6[1], 9420, 270, 330, 285},
                                {Command6[2], 9810, 270, 330, 285},
                                {Command6[3], 10200, 270, 330, 285},
                                {Command6[4], 10590, 270, 380, 285},
                                {Command6[5], 10980, 270, 380, 285},
                                {Command4, 270, 6420, 1635, 465},
                                {Command3, 2010, 6420, 1635, 465},
                                {Command2, 3840, 6420, 1635, 465},
                                {cmdcopy, 240, 6930, 3405, 465},
                                {cmdPrint, 3840, 6930, 765, 465},
                                {Command1, 4710, 6930, 765, 465},
                                {Combo2, 120, 7020, 3465, 315},
                                {Label4, 3720, 7050, 495, 255},
                                {Ldate, 4290, 7020, 1245, 285},
                                {Cgamcopy, 810, 7440, 2115, 315},
                                {Label38, 5880, 7680, 5385, 345}},
                               FormControls::TwipsRounding::Round);
    Image1->setPixmap(RinkPicture::rink(Image1->width())); // drawn at its placed size

    // The design client area, 11400 by 8070 twips, is 760 by 538 pixels; the window opens at
    // exactly that size and cannot shrink below it.
    setMinimumSize(px(ClientWidth), px(ClientHeight));
    resize(minimumSize());
}

void FrmLineup::placePositions() {
    // Each position over the rink at its fraction of the picture, keeping its size.
    struct Place {
        double fx, fy;
        int width, height;
    };
    // fx and fy are fractions of the rink picture's side; width and height are in twips and are
    // not scaled with the picture.
    static constexpr Place places[Lineup::PositionCount] = {
        {0.28, 0.21, 2145, 405}, {0.55, 0.28, 1848, 708}, {0.0, 0.28, 1695, 825},
        {0.55, 0.68, 1812, 504}, {0.0, 0.68, 1812, 504},  {0.32, 0.83, 1644, 252},
    };
    const int left = 210, top = 810, size = 5400; // Image1
    for (int p = 0; p < Lineup::PositionCount; ++p) {
        const Place& at = places[p];
        // Position 1's top-left comes to 210 + 0.55 × 5400 = 3180 and 810 + 0.28 × 5400 = 2322
        // twips, which round to 212 and 155 pixels.
        lbl1[p]->setGeometry(
            twips(qRound(left + at.fx * size), qRound(top + at.fy * size), at.width, at.height));
        // Raised over every sibling, so no control made after Image1 that covers the rink can hide
        // a position or take its mouse events.
        lbl1[p]->raise();
    }
}

void FrmLineup::buildBenchRow(int k) {
    using namespace LineupLayout;
    // Row k's top inside the frame is -60 + 270k twips: row 1 at 210, row 2 at 480.
    const int top = RowTop0 + RowStep * k; // inside the frames
    // The row belongs to Frame1, so its geometry is relative to the frame; the number label
    // belongs to the form and adds Frame1Top itself.
    QLabel* row = FormControls::plainLabel(QStringLiteral("l1(%1)").arg(k), QString(), Frame1);
    row->setFont(designFont(kDefaultPoints, true));
    setTextColor(row, bgr(0x404040));
    row->setGeometry(twips(90, top, 2865, RowHeight));
    row->installEventFilter(this);
    l1.append(row);

    auto* number = new QLabel(QString::number(k), this);
    number->setObjectName(QStringLiteral("lb(%1)").arg(k));
    number->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    // Row 1's number stands 390 + 210 - 10 = 590 twips from the window's top, its 285-twip width
    // ending at 8895, just left of f1 at 8940.
    number->setGeometry(twips(8610, Frame1Top + top - 10, 285, RowHeight));
    lb.append(number);

    // Columns are 390 twips apart; added to f1's left of 8940 they give 9030, 9420 up to 10980,
    // the left edges of the six Command6 buttons, so each button heads its column.
    static constexpr int columnLeft[Lineup::LineCount] = {90, 480, 870, 1260, 1650, 2040};
    for (int n = 0; n < Lineup::LineCount; ++n) {
        QLabel* cell = FormControls::plainLabel(QStringLiteral("lf%1(%2)").arg(n + 1).arg(k), QString(), f1);
        cell->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        setBackColor(cell, bgr(0xFFFFC0));
        cell->setGeometry(twips(columnLeft[n], top, 330, RowHeight));
        // Cells are appended in the order rows are built, so lf[n] stays index-aligned with l1 and
        // lb.
        lf[n].append(cell);
    }
}

void FrmLineup::sizeBench(int rows) {
    using namespace LineupLayout;
    // The frames end just below the last row: at the top its order slot would have.
    const int height = rows > 0 ? Frame1Top + RowTop0 + RowStep * rows - 10 : 330;
    Frame1->setFixedHeight(px(height));
    f1->setFixedHeight(px(height));
    int bottom = Frame1Top + height;
    if (!benchNote->text().isEmpty()) {
        // A note with text goes 30 twips below the frames and pushes the bottom down by 300 twips.
        benchNote->setGeometry(twips(5640, bottom + 30, 5700, 255));
        benchNote->show();
        bottom += 300;
    }
    // A bench longer than the window makes the window taller, never cut.
    setMinimumSize(px(ClientWidth), std::max(px(ClientHeight), px(bottom + 120)));
    // Resizing to the minimum also shrinks the window again when the bench gets shorter.
    resize(minimumSize());
}

void FrmLineup::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // The whole client area gets the rink background on every paint; the child controls draw over
    // it.
    RinkPicture::paintBackground(p, rect());
}

void FrmLineup::paintColumn(int line, bool marked) {
    // Lines outside 1..6 are ignored, so a marked line of 0, meaning none, paints nothing.
    if (line < 1 || line > Lineup::LineCount) return;
    for (QLabel* cell : std::as_const(lf[line - 1]))
        setBackColor(cell, marked ? bgr(0xC0FFFF) : bgr(0xFFFFC0));
}

void FrmLineup::connectHandlers() {
    // activated rather than currentIndexChanged: only a user's choice runs the handler, so filling
    // the list in code loads no game.
    connect(Combo1, &QComboBox::activated, this, &FrmLineup::Combo1_Click);
    connect(Command1, &QPushButton::clicked, this, &FrmLineup::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &FrmLineup::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &FrmLineup::Command3_Click);
    connect(Command4, &QPushButton::clicked, this, &FrmLineup::Command4_Click);
    connect(cmdcopy, &QPushButton::clicked, this, &FrmLineup::cmdcopy_Click);
    connect(Combo2, &QComboBox::activated, this, &FrmLineup::Combo2_Click);
    connect(Cgamcopy, &QPushButton::clicked, this, &FrmLineup::Cgamcopy_Click);
    connect(cmdPrint, &QPushButton::clicked, this, &FrmLineup::cmdPrint_Click);
    for (int i = 0; i < Lineup::LineCount; ++i)
        connect(Command6[i], &QPushButton::clicked, this, [this, i] { Command6_Click(i); });
}
