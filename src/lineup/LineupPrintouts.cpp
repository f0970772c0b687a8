#include "lineup/LineupPrintouts.h"

#include "common/print/PrintSurface.h"
#include "common/records/RecordFields.h"

namespace LineupPrintouts {

namespace {

using RecordText::trimBlanks;

constexpr double LeftColumn = 3000;  // twips: left wing and left defence
constexpr double RightColumn = 7200; // right wing and right defence
constexpr int EmptyLinesAboveCenter = 10;
constexpr int EmptyLinesBetweenPairs = 6;

constexpr double RowsX = 1100;   // twips: the summary's rows and the list's rules
constexpr double HeaderX = 1200; // the headers and the rules of dashes
constexpr double LinesHeadingX = 6000;
constexpr double RuleRightMargin = 1000; // the list's rules end this far from the right edge
constexpr double BandShift = 200;        // a list row stands this far below its rule
constexpr int RowsPerGroup = 3;
const QString Arial = QStringLiteral("arial");
const QString Courier = QStringLiteral("courier new");
const QString Dashes(121, u'-');

void printCentred(PrintSurface& s, const QString& text) {
    s.setCurrentX((s.scaleWidth() - s.textWidth(text)) / 2);
    s.print(text);
}

void printPair(PrintSurface& s, const QString& left, const QString& right) {
    s.setCurrentX(LeftColumn);
    s.print(trimBlanks(left), PrintSurface::Advance::KeepPosition);
    s.setCurrentX(RightColumn);
    s.print(trimBlanks(right));
}

void printAt(PrintSurface& s, double x, const QString& text) {
    s.setCurrentX(x);
    s.print(text);
}

void emptyLines(PrintSurface& s, int count) {
    for (int i = 0; i < count; ++i)
        s.printLine();
}

// The rule above a row of the player list (and below the last), 200 twips above the
// position, after which the position moves 200 twips down.
void bandRule(PrintSurface& s) {
    const double y = s.currentY();
    s.line(QPointF(RowsX, y - BandShift), QPointF(s.scaleWidth() - RuleRightMargin, y - BandShift));
    s.setCurrentY(y + BandShift);
}

QString summaryTitle(const QString& lead, const QString& gameLine, const QString& dateLine) {
    return lead + trimBlanks(gameLine) + QStringLiteral(" on ") + trimBlanks(dateLine);
}

} // namespace

QString lineTitle(const PrintedLine& line) {
    return QStringLiteral("Lineup for ") + trimBlanks(line.game) + QStringLiteral(" on ") +
           trimBlanks(line.date) + QStringLiteral(" at ") + trimBlanks(line.time);
}

QString lineDocumentName(const PrintedLine& line) {
    return lineTitle(line) + QStringLiteral(" - ") + trimBlanks(line.lineName);
}

const QList<RinkLine>& rinkLines() {
    // C = 297 is the drawing's axis, B = 500 the end boards.
    static const QList<RinkLine> lines = {
        {{117, 110}, {117, 500}}, // left boards
        {{477, 110}, {477, 500}}, // right boards
        {{117, 500}, {477, 500}}, // end boards
        {{117, 435}, {477, 435}}, // goal line
        {{117, 280}, {477, 280}}, // blue line
        {{117, 159}, {477, 159}}, // centre line, three strokes thick
        {{117, 158}, {477, 158}}, {{117, 157}, {477, 157}},
        {{266, 454}, {328, 454}}, // the net: back, left and right side
        {{266, 435}, {266, 454}}, {{328, 435}, {328, 454}},
    };
    return lines;
}

const QList<RinkCircle>& rinkCircles() {
    static const QList<RinkCircle> circles = {
        {{398, 370}, 3}, {{398, 370}, 30}, // right end-zone spot and circle
        {{196, 370}, 3}, {{196, 370}, 30}, // left end-zone spot and circle
        {{297, 158}, 3}, {{297, 158}, 30}, // centre spot and circle
        {{196, 217}, 3}, {{398, 217}, 3},  // neutral-zone spots
    };
    return circles;
}

void printLine(PrintSurface& s, const PrintedLine& line) {
    s.printLine();
    printCentred(s, trimBlanks(line.lineName));
    s.setFontSize(12);
    s.setFontBold(false);
    emptyLines(s, EmptyLinesAboveCenter);
    printCentred(s, trimBlanks(line.positions[0]));
    s.printLine();
    printPair(s, line.positions[2], line.positions[1]); // wings
    emptyLines(s, EmptyLinesBetweenPairs);
    printPair(s, line.positions[4], line.positions[3]); // defence
    emptyLines(s, EmptyLinesBetweenPairs);
    printCentred(s, trimBlanks(line.positions[5]));

    // The drawing stands at fixed points, whatever the captions' heights.
    s.setScaleMode(PrintSurface::ScaleMode::Points);
    s.setDrawWidth(RinkLinePen);
    for (const RinkLine& l : rinkLines())
        s.line(l.from, l.to);
    s.setDrawWidth(RinkCirclePen);
    for (const RinkCircle& c : rinkCircles())
        s.circle(c.centre, c.radius);
    s.setDrawWidth(RinkLinePen);
}

QString linesSummaryTitle(const QString& gameLine, const QString& dateLine) {
    return summaryTitle(QStringLiteral("Lineup for "), gameLine, dateLine);
}

QString playerListTitle(const QString& gameLine, const QString& dateLine) {
    return summaryTitle(QStringLiteral("Player List for "), gameLine, dateLine);
}

QString linesSummaryHeader() {
    return QStringLiteral("#     Player").leftJustified(57, u' ') +
           QStringLiteral("1st   2nd   3rd    4th    PP   SH   ");
}

void printLinesSummary(PrintSurface& s, const QStringList& rows) {
    const QString header = linesSummaryHeader();
    s.setFontSize(12);
    s.printLine();
    s.setFontBold(false);
    s.printLine();
    printAt(s, LinesHeadingX, QStringLiteral("LINES"));
    s.printLine();
    printAt(s, HeaderX, header);
    printAt(s, HeaderX, Dashes);
    s.setFontName(Courier);
    s.setFontSize(12);
    s.printLine();
    int inGroup = 0;
    for (const QString& row : rows) {
        printAt(s, RowsX, row);
        if (++inGroup == RowsPerGroup) {
            inGroup = 0;
            s.printLine();
        }
    }
    s.setFontName(Arial);
    s.setFontSize(12);
    printAt(s, HeaderX, Dashes);
    printAt(s, HeaderX, header);
}

void printPlayerList(PrintSurface& s, const QStringList& rows) {
    s.setFontSize(12);
    s.setFontBold(false);
    emptyLines(s, 2);
    printAt(s, HeaderX, PlayerListHeader);
    s.setFontName(Courier);
    s.setFontSize(12);
    s.printLine();
    for (const QString& row : rows) {
        // The whole band (rule, shift, row, empty line) on one page.
        if (s.currentY() + BandShift + 2 * s.textHeight() > s.scaleHeight()) {
            s.newPage();
            s.setCurrentY(BandShift); // the rule at the top of the new page
        }
        bandRule(s);
        printAt(s, RowsX, row);
        s.printLine();
    }
    s.setFontName(Arial);
    s.setFontSize(12);
    bandRule(s);
    printAt(s, HeaderX, PlayerListHeader);
}

} // namespace LineupPrintouts
