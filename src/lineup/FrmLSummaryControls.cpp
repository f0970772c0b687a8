/*
 * Creates the summary's labels, list and buttons with their fonts. It places them in twips, at 15
 * to the pixel, and fixes the form's minimum size to the design client area. connectHandlers then
 * wires the three buttons to their click slots.
 */
#include "lineup/FrmLSummary.h"

#include "common/widgets/FormControls.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>

// The summary's controls at their design places (twips, 15 to the pixel).

namespace {

// The families are given in fallback order, so the second is used where the first is not
// installed.
QFont designFont(const QStringList& families, double points, bool bold) {
    QFont f;
    f.setFamilies(families);
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

// Arial and MS Sans Serif come out as Arial's metric twin; Courier New as its own.
QFont sansFont(double points, bool bold) {
    return designFont({QStringLiteral("Arial"), QStringLiteral("Liberation Sans")}, points, bold);
}

// The design client area in twips: 10710 × 7230 is 714 × 482 pixels at 15 twips per pixel.
constexpr int ClientWidth = 10710;
constexpr int ClientHeight = 7230;

} // namespace

void FrmLSummary::buildControls() {
    // The form's default font, which controls without a font of their own inherit.
    setFont(sansFont(8.25, false));
    const auto label = [this](const char* name, const QString& caption, const QFont& font,
                              Qt::Alignment alignment) {
        QLabel* l = FormControls::plainLabel(QString::fromLatin1(name), caption, this);
        l->setFont(font);
        l->setAlignment(alignment | Qt::AlignTop);
        return l;
    };
    l2 = label("l2", QString(), sansFont(11.25, true), Qt::AlignHCenter);
    l3 = label("l3", QString(), sansFont(9, true), Qt::AlignLeft);
    Label39 = label("Label39", QStringLiteral("Lines"), sansFont(8.25, true), Qt::AlignHCenter);
    Label38 = label("Label38", QStringLiteral(" #       Player    "), sansFont(8.25, true), Qt::AlignLeft);
    // The six line captions, in the order of the lines' columns: four regular lines, then power
    // play, then short-handed.
    static const char* const captions[6] = {"1st", "2nd", "3rd", "4th", "PP", "SH"};
    for (int i = 0; i < 6; ++i) {
        // Object names are 1-based, "l1(1)" to "l1(6)", while the array index is 0-based.
        const QByteArray name = QStringLiteral("l1(%1)").arg(i + 1).toLatin1();
        l1[i] =
            label(name.constData(), QString::fromLatin1(captions[i]), sansFont(8.25, true), Qt::AlignRight);
    }
    // The captions stand in front of Label38, whose box reaches under them.
    for (QLabel* l : l1)
        l->raise();

    // Sorting is off so the rows keep the order they were added in. A monospaced font keeps each
    // row's columns at the same place from row to row.
    Lst1 = new QListWidget(this);
    Lst1->setObjectName(QStringLiteral("Lst1"));
    Lst1->setSortingEnabled(false);
    Lst1->setFont(
        designFont({QStringLiteral("Courier New"), QStringLiteral("Liberation Mono")}, 9.75, false));

    Command3 = FormControls::button(QStringLiteral("Command3"), QStringLiteral("Print Player List"), this);
    Command1 = FormControls::button(QStringLiteral("Command1"), QStringLiteral("Print Lineup"), this);
    Command2 = FormControls::button(QStringLiteral("Command2"), QStringLiteral("Close"), this);
    // Tab moves from the list through Print Player List and Print Lineup to Close.
    setTabOrder(Lst1, Command3);
    setTabOrder(Command3, Command1);
    setTabOrder(Command1, Command2);

    // Each rectangle is left, top, width, height in twips, rounded to pixels. For example, l2
    // starts at 1020 twips, which is 68 pixels.
    FormControls::placeInTwips({{l2, 1020, 90, 9015, 345},
                                {l3, 1020, 510, 4575, 375},
                                {Label39, 5790, 600, 2535, 255},
                                {Label38, 2250, 870, 8355, 495},
                                {l1[0], 5730, 870, 375, 195},
                                {l1[1], 6210, 870, 375, 195},
                                {l1[2], 6690, 870, 375, 195},
                                {l1[3], 7170, 870, 375, 195},
                                {l1[4], 7680, 870, 375, 195},
                                {l1[5], 8160, 870, 375, 195},
                                {Lst1, 2220, 1080, 6825, 4860},
                                {Command3, 3060, 6300, 1785, 375},
                                {Command1, 4980, 6300, 1095, 375},
                                {Command2, 6270, 6300, 1095, 375}},
                               FormControls::TwipsRounding::Round);
    // At 15 twips per pixel this comes to 714 × 482 pixels.
    setMinimumSize(
        FormControls::twipsRect(0, 0, ClientWidth, ClientHeight, FormControls::TwipsRounding::Round).size());
    // The form opens at its design size and can only grow from there.
    resize(minimumSize());
}

void FrmLSummary::connectHandlers() {
    // Command1 prints the lineup summary, Command2 closes, and Command3 prints the player list.
    connect(Command1, &QPushButton::clicked, this, &FrmLSummary::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &FrmLSummary::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &FrmLSummary::Command3_Click);
}
