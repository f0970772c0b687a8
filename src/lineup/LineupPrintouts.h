#pragma once

#include "lineup/Lineup.h"

#include <QList>
#include <QPointF>
#include <QString>
#include <QStringList>

#include <array>

class PrintSurface;

// The three lineup printouts, each the body below the page frame's title: the line on
// the board as a rink diagram, the lines summary and the player list. They print what
// the screens show, passed in as texts.
namespace LineupPrintouts {

// What the printed line reads from the Lineup Manager.
struct PrintedLine {
    QString game, date, time; // the game selector's text, the date and time boxes
    QString lineName;
    std::array<QString, Lineup::PositionCount> positions; // the six ice captions, Center first
};

// "Lineup for <game> on <date> at <time>", each part trimmed.
QString lineTitle(const PrintedLine& line);
// The name the print dialog proposes: the title and the line's name, so that the printed
// line does not take the name of the lines summary of the same game.
QString lineDocumentName(const PrintedLine& line);
// The line's name, the six captions where the players stand, and the half rink drawn in
// points from the corner of the printable area. The frame is to have no empty lines
// between its header and the title.
void printLine(PrintSurface& surface, const PrintedLine& line);

// The half rink: straight lines and circles in points, the goal at the bottom.
struct RinkLine {
    QPointF from, to;
};
struct RinkCircle {
    QPointF centre;
    double radius;
};
const QList<RinkLine>& rinkLines();
const QList<RinkCircle>& rinkCircles();
// The pens: the boards and lines thicker than the circles (dots of a 300 dpi printer).
inline constexpr int RinkLinePen = 3;
inline constexpr int RinkCirclePen = 1;

// "Lineup for " / "Player List for " with the summary's game line and date line, trimmed.
QString linesSummaryTitle(const QString& gameLine, const QString& dateLine);
QString playerListTitle(const QString& gameLine, const QString& dateLine);
// The column header over the rows of the lines summary (93 characters), and the list's.
QString linesSummaryHeader();
inline const QString PlayerListHeader = QStringLiteral("#     Player    ");

// The rows of the summary in groups of three between the header and a rule, and the
// header again below.
void printLinesSummary(PrintSurface& surface, const QStringList& rows);
// Each row on a ruled band of its own; a band that would pass the bottom of the page
// starts a new page, so no row is lost.
void printPlayerList(PrintSurface& surface, const QStringList& rows);

} // namespace LineupPrintouts
