// The team graph's controls, placed as the design places them (twips / 15 = pixels).
#include "common/widgets/ComboPopup.h"
#include "common/widgets/FormControls.h"
#include "graphs/FrmGDif.h"

#include "graphs/Graph.h"

#include <QComboBox>
#include <QFrame>
#include <QPushButton>

namespace {

// Integer division truncates each value, so 555 twips become 37 pixels and 465 become 31.
QRect twips(int left, int top, int width, int height) {
    return QRect(left / 15, top / 15, width / 15, height / 15);
}

// Left edge and width (twips) of each stat button; one row in the grid's column order.
struct Place {
    int left, width;
};
// Entry k places stat button k, so the entries follow the grid's column order and not left to
// right: entry 13 sits at 9810 and entry 18 at 4770.
constexpr Place kStatButtons[20] = {
    {960, 555},  {1560, 465}, {2100, 465}, {2640, 465},  {3180, 465}, {3720, 465},  {4260, 465},
    {5280, 495}, {5820, 495}, {6360, 495}, {6900, 495},  {7440, 495}, {7980, 495},  {9810, 465},
    {8520, 495}, {9060, 495}, {9600, 495}, {10140, 495}, {4770, 465}, {10710, 495},
};

} // namespace

void FrmGDif::buildControls() {
    setWindowTitle(QStringLiteral("Team Stats"));
    // 11670 / 15 = 778 by 8040 / 15 = 536 pixels, and the size is fixed so the twip placements
    // below stay valid.
    setFixedSize(11670 / 15, 8040 / 15);

    // The small captions the buttons were designed for.
    QFont small = font();
    // A pixel size rather than a point size keeps the captions the same height on every screen
    // density, so they fit the fixed button sizes.
    small.setPixelSize(11);

    const auto button = [&](QWidget* parent, const char* name, const QString& text) {
        QPushButton* b = FormControls::button(QString::fromLatin1(name), text, parent);
        b->setFont(small);
        return b;
    };

    Frame1 = new QFrame(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    grfDif = new Graph(Frame1);
    grfDif->setObjectName(QStringLiteral("grfDif"));
    Frame2 = new QFrame(this);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    Frame2->setFrameStyle(QFrame::Box | QFrame::Sunken);

    for (int k = 0; k < 20; ++k) {
        const Place p = kStatButtons[k];
        // Button 13 alone sits lower and taller (top 750, height 315 twips, that is 50 and 21
        // pixels); every other button sits on the top row at 10 pixels, 17 high.
        const QRect place = k == 13 ? twips(p.left, 750, p.width, 315) : twips(p.left, 150, p.width, 255);
        QPushButton* b = button(Frame2, "c1", QString());
        b->setGeometry(place);
        // Replaces the shared name "c1" with c1_0 to c1_19, one name for each button.
        b->setObjectName(QStringLiteral("c1_%1").arg(k));
        c1.append(b);
    }
    c1[19]->setText(QStringLiteral("PA"));
    c1[13]->hide(); // has no statistic in either view

    Command3 = button(Frame2, "Command3", QString());
    Command2 = button(Frame2, "Command2", QStringLiteral("Player Graphs"));
    cmdPrint = button(Frame2, "cmdPrint", QStringLiteral("&Print"));
    cmdcancel = button(Frame2, "cmdcancel", QStringLiteral("Exit"));
    Command4 = button(Frame2, "Command4", QStringLiteral("Filter"));
    cb1 = new QComboBox(Frame2);
    ComboPopup::makeGameSelector(cb1);
    cb1->setObjectName(QStringLiteral("cb1"));
    cb1->setFont(small);
    // On the form itself: the order switch over the graph's lower right corner, and
    // Save Graph level with the second row of buttons.
    Command1 = button(this, "Command1", QStringLiteral("Most to Least"));
    Command5 = button(this, "Command5", QStringLiteral("Save Graph"));

    // Frame1 starts at -60 twips, 4 pixels above the window, and ends at 7215, which overlaps the
    // top of Frame2 at 7140. Command1 lies over the graph and Command5 over Frame2.
    FormControls::placeInTwips({{Frame1, 30, -60, 11595, 7275},
                                {grfDif, 90, 150, 11415, 7095},
                                {Frame2, 30, 7140, 11595, 915},
                                {Command3, 2580, 480, 1605, 255},
                                {Command2, 4260, 480, 1185, 255},
                                {cmdPrint, 5550, 480, 855, 255},
                                {cmdcancel, 6480, 480, 855, 255},
                                {Command4, 8040, 510, 495, 255},
                                {cb1, 8670, 480, 2835, 300},
                                {Command1, 9720, 6840, 1755, 315},
                                {Command5, 1230, 7620, 1275, 255}});
    // Command1 and Command5 are siblings of the frames they overlap, so raising them keeps them
    // drawn and clickable above those frames.
    Command1->raise();
    Command5->raise();
}

void FrmGDif::connectHandlers() {
    // Each lambda captures its own k by value, so button k always draws statistic k.
    for (int k = 0; k < c1.size(); ++k)
        connect(c1[k], &QPushButton::clicked, this, [this, k] { c1_Click(k); });
    // activated fires only on a user's choice, not when the code sets the index, so load setting
    // cb1 does not re-enter cb1_Click.
    connect(cb1, &QComboBox::activated, this, &FrmGDif::cb1_Click);
    connect(Command1, &QPushButton::clicked, this, &FrmGDif::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &FrmGDif::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &FrmGDif::Command3_Click);
    connect(Command4, &QPushButton::clicked, this, &FrmGDif::Command4_Click);
    connect(Command5, &QPushButton::clicked, this, &FrmGDif::Command5_Click);
    connect(cmdPrint, &QPushButton::clicked, this, &FrmGDif::cmdPrint_Click);
    connect(cmdcancel, &QPushButton::clicked, this, &FrmGDif::cmdCancel_Click);
}
