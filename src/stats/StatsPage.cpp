/*
 * Builds the HTML report page for the Stats Manager grid as a list of lines, which bytes() hands
 * to ReportPage for the file. A page shows either one game, headed by its caption, date and time,
 * or the totals over filtered games. A totals page is headed by the filter description and adds a
 * wins, losses, ties and win-percentage table. The view picks the column set: columns() pairs each
 * header code with the StatColumn index read from a row's cells, and the header and every data row
 * walk that same list, so they stay aligned. The title and proposed file name both derive from
 * baseText.
 */
#include "stats/StatsPage.h"

#include "common/records/RecordFields.h"
#include "common/settings/ReportPage.h"

#include <QStringView>

#include <cmath>

using namespace StatColumn;

namespace {

using RecordText::trimBlanks;
using ReportPage::pageText;

// Opens a one-column, full-width, centred table; each use is closed with kTableEnd.
const QString kFullWidthTable = QStringLiteral("<center><table BORDER=0 COLS=1 WIDTH=\"100%\">");
const QString kTableEnd = QStringLiteral("</table></center>");

// Centred data cell, used for every score box and statistic box.
QString centred(const QString& text) {
    return QStringLiteral("<td ALIGN=CENTER>") + text + QStringLiteral("</td>");
}

QString headed(const QString& text) {
    return QStringLiteral("<td ALIGN=CENTER><b>") + text + QStringLiteral("<b></td>");
}

// A box's text as the page shows it: trimmed, "-" (or `empty`) when there is none.
QString cellText(const QString& text, const QString& empty = QStringLiteral("-")) {
    // Trimming first means a box holding only blanks also counts as empty. pageText is applied
    // only to real text, never to the fallback.
    const QString t = trimBlanks(text);
    return t.isEmpty() ? empty : pageText(t);
}

QString at(const QStringList& list, qsizetype i) {
    // An index past the list yields an empty string, which cellText then shows as its fallback.
    // This covers score lists and cell lists shorter than the page expects.
    return i < list.size() ? list[i] : QString();
}

QString standing(const QString& caption, const QString& value) {
    // Caption and value run together in one enlarged cell, e.g. "Wins " followed by "7".
    return QStringLiteral("<td ALIGN=CENTER><font size=+1>") + caption + value +
           QStringLiteral("</font></td>");
}

QStringList headerRow(StatView view) {
    QStringList out = {QStringLiteral("<tr>"), headed(QStringLiteral("Player"))};
    // The header follows columns(view), so its order matches the cells each data row writes.
    for (const StatsPage::PageColumn& c : StatsPage::columns(view))
        out << headed(QString::fromLatin1(c.code));
    out << QStringLiteral("</tr>");
    return out;
}

} // namespace

QString StatsPage::baseText(const StatsPageInput& in) {
    // A totals page is named after the filter description alone. A game page is named after its
    // caption, date and time joined by spaces, whereas the heading in lines() puts a comma before
    // the time.
    if (in.totals) return trimBlanks(in.filterDescription);
    return in.gameCaption + QStringLiteral("  ") + trimBlanks(in.dateCaption) + u' ' +
           trimBlanks(in.timeCaption);
}

QString StatsPage::pageName(const StatsPageInput& in) {
    return ReportPage::proposedName(baseText(in));
}

QString StatsPage::proposedName(const StatsPageInput& in) {
    // Prefixes PL- for the skater view and GO- for any other view to the name ReportPage proposes
    // from baseText.
    return (in.view == StatView::Skater ? QStringLiteral("PL-") : QStringLiteral("GO-")) + pageName(in);
}

QString StatsPage::winPercent(int wins, int losses, int ties) {
    const int n = wins + losses + ties;
    // With no games counted, the result is an empty text rather than a division by zero.
    if (n == 0) return QString();
    // The share in single precision, kept to 7 significant digits, then cut below a tenth
    // of a per mille and rounded at its half.
    const float share = float(wins) / float(n);
    // Example: 2 wins of 3 gives 0.6666667. Times 10000 floors to 6666, which becomes 666 plus 1
    // because the last digit is 6, giving 667.
    const double r = QString::number(share, 'g', 7).toDouble();
    const auto t = qint64(std::floor(r * 10000));
    const qint64 p = t / 10 + (t % 10 >= 5 ? 1 : 0);
    // Padded to at least three digits: 1 win in 20 gives "050", and all games won gives "1000".
    return QStringLiteral("%1").arg(p, 3, 10, QChar(u'0'));
}

QList<StatsPage::PageColumn> StatsPage::columns(StatView view) {
    // Page order is not StatColumn order: the skater page opens with Pts, read from T13, and the
    // goalie page reads the same T indices under its own codes.
    if (view == StatView::Skater)
        return {{"Pts", T13}, {"Ppl", T1},  {"Min", T2},  {"SOG", T3},  {"G", T4},
                {"PP", T5},   {"SH", T6},   {"GW", T18},  {"EN", T7},   {"OT", T8},
                {"UA", T9},   {"A", T10},   {"Pen", T11}, {"PIM", T12}, {"FOW", T14},
                {"FOL", T15}, {"+/-", T16}, {"FO%", T17}, {"Sh%", T19}};
    return {{"Ppl", T1},  {"Min", T2}, {"GA1", T3},  {"GA2", T4}, {"GA3", T5}, {"GAO", T6},
            {"SV1", T18}, {"SV2", T7}, {"SV3", T8},  {"SVO", T9}, {"W", T10},  {"L", T11},
            {"T", T12},   {"GA", T14}, {"GAA", T15}, {"SV", T16}, {"SV%", T17}};
}

QStringList StatsPage::definitions(StatView view) {
    if (view == StatView::Skater)
        return {
            QStringLiteral("<p><b><font size=+1>Definitions:</font></b>"),
            QStringLiteral("<p><b><font size=-1>(Pts) Points </font></b>"),
            QStringLiteral("<br><font size=-1> Number of Goals + Number of Assists </font>"),
            QStringLiteral("<br><font size=-1> Points are automatically calculated by Puckbook </font>"),
            QStringLiteral("<p><b><font size=-1>( Ppl) Periods Played </font></b>"),
            QStringLiteral("<p><b><font size=-1>( Min) Minutes Played </font></b>"),
            QStringLiteral("<p><b><font size=-1>(SOG) Shots on Goal</font></b>"),
            QStringLiteral("<p><b><font size=-1>(G) Goals Scored </font></b>"),
            QStringLiteral("<p><b><font size=-1>(PP) Power-Play Goals </font></b>"),
            QStringLiteral("<p><b><font size=-1>(SH) Short-Handed Goals </font></b>"),
            QStringLiteral("<p><b><font size=-1>( GW) Game Winning Goals </font></b>"),
            QStringLiteral("<p><b><font size=-1>( EN) Empty Net Goals </font></b>"),
            QStringLiteral("<p><b><font size=-1>( OT) Overtime Goals </font></b>"),
            QStringLiteral("<p><b><font size=-1>( UA) Unassisted Goals </font></b>"),
            QStringLiteral("<p><b><font size=-1>( A)   Assists </font></b>"),
            QStringLiteral("<p><b><font size=-1>( Pen) Penalties </font></b>"),
            QStringLiteral("<p><b><font size=-1>( PIM) Penalty Minutes </font></b>"),
            QStringLiteral("<p><b><font size=-1>( FOW) Face-Offs Won </font></b>"),
            QStringLiteral("<p><b><font size=-1>( FOL) Face-Offs Lost </font></b>"),
            QStringLiteral("<p><b><font size=-1>( +/-) Plus/Minus </font></b>"),
            QStringLiteral("<p><b><font size=-1>( FO%) Face-Off Percent </font></b>"),
            QStringLiteral("<br><font size=-1> FOW / (FOW + FOL)</font>"),
            QStringLiteral(
                "<br><font size=-1> Face-Off Percent is automatically calculated by Puckbook .</font></b>"),
            QStringLiteral("<p><b><font size=-1> (Sh%) Shooting Percent </font></b>"),
            QStringLiteral("<br><font size=-1> G / SOG </font>"),
            QStringLiteral(
                "<br><font size=-1> Shooting Percent is automatically calculated by Puckbook. </font></b>"),
        };
    return {
        QStringLiteral("<p><b><font size=+1>Definitions:</font></b>"),
        QStringLiteral("<p><b><font size=-1>(Ppl) Periods Played </font></b>"),
        QStringLiteral("<p><b><font size=-1>( Min) Minutes Played </font></b>"),
        QStringLiteral("<p><b><font size=-1>(GA1) Goals Against in Period 1</font></b>"),
        QStringLiteral("<p><b><font size=-1>(GA2) Goals Against in Period 2</font></b>"),
        QStringLiteral("<p><b><font size=-1>(GA3) Goals Against in Period 3</font></b>"),
        QStringLiteral("<p><b><font size=-1>(GAO) Goals Against in Overtime</font></b>"),
        QStringLiteral("<p><b><font size=-1>(Sv1) Saves in Period 1</font></b>"),
        QStringLiteral("<p><b><font size=-1>(Sv2) Saves in Period 2</font></b>"),
        QStringLiteral("<p><b><font size=-1>(Sv3) Saves in Period 3</font></b>"),
        QStringLiteral("<p><b><font size=-1>(SvO) Saves in Overtime</font></b>"),
        QStringLiteral("<p><b><font size=-1>(W) Games Won </font></b>"),
        QStringLiteral("<p><b><font size=-1>(L) Games Lost </font></b>"),
        QStringLiteral("<p><b><font size=-1>(T) Games Tied </font></b>"),
        QStringLiteral("<p><b><font size=-1>(GA) Total Goals Against </font></b>"),
        QStringLiteral("<br><font size=-1>GA1 + GA2 + GA3 + GAO</font>"),
        QStringLiteral(
            "<br><font size=-1> Total Goals Against are automatically calculated by Puckbook .</font></b>"),
        QStringLiteral("<p><b><font size=-1>( GAA) Goals Against Average </font></b>"),
        QStringLiteral("<br><font size=-1> GA / (Min / minutes per game - set by user in the Team Manager "
                       "Module)</font></b>"),
        QStringLiteral("<br><font size=-1> Goals Against Averages are automatically calculated by Puckbook "
                       ".</font></b>"),
        QStringLiteral("<p><b><font size=-1> (Sv)  Total Saves </font></b>"),
        QStringLiteral("<br><font size=-1> Sv1 + Sv2 + Sv3 + SvO </font>"),
        QStringLiteral(
            "<br><font size=-1> Total Saves are automatically calculated by Puckbook .</font></b>"),
        QStringLiteral("<p><b><font size=-1>(Sv%) Save Percent </font></b>"),
        QStringLiteral("<br><font size=-1> Sv / (Sv + GA) </font>"),
        QStringLiteral(
            "<br><font size=-1> Save Percent is automatically calculated by Puckbook .</font></b>"),
    };
}

QStringList StatsPage::lines(const StatsPageInput& in) {
    // Any view other than Skater is treated as the goalie view throughout the page.
    const bool skater = in.view == StatView::Skater;
    const QString heading = in.totals ? trimBlanks(in.filterDescription)
                                      : in.gameCaption + QStringLiteral("  ") + trimBlanks(in.dateCaption) +
                                            QStringLiteral(", ") + trimBlanks(in.timeCaption);
    // ReportPage's opening lines come first. Then come the team name, the quoted title built from
    // pageName and the end of the head. The body then opens with the heading table and the credit
    // table.
    QStringList out =
        ReportPage::openingLines() +
        QStringList{
            QStringLiteral("<center><b><font size=+2>") + pageText(trimBlanks(in.teamName)) +
                QStringLiteral("</font></b></center>"),
            QStringLiteral("<title>\"") + pageText(pageName(in)) + QStringLiteral("\"</title>"),
            QStringLiteral("</head>"),
            QStringLiteral("<body>"),
            kFullWidthTable,
            QStringLiteral("<td ALIGN=CENTER><b><font size=+1>") +
                (skater ? QStringLiteral("Player stats for ") : QStringLiteral("Goalie stats for ")) +
                pageText(heading) + QStringLiteral("</font></b></td>"),
            QStringLiteral("</tr>"),
            kTableEnd,
            QStringLiteral("<br>"),
            kFullWidthTable,
            in.creditCell,
            kTableEnd,
        };
    // Only totals pages carry the record table, and its win percentage is empty when no games were
    // counted.
    if (in.totals)
        out << QStringLiteral("<br>") << QStringLiteral("<center><table BORDER=0  WIDTH=\"60%\" >")
            << QStringLiteral("<tr>") << standing(QStringLiteral("Wins "), QString::number(in.wins))
            << standing(QStringLiteral("Losses "), QString::number(in.losses))
            << standing(QStringLiteral("Ties "), QString::number(in.ties))
            << standing(QStringLiteral("Win%  "), winPercent(in.wins, in.losses, in.ties)) << kTableEnd;

    // The score by period.
    out << QStringLiteral("<br>")
        << QStringLiteral("<center><table BORDER=1 CELLSPACING=0 CELLPADDING=0  WIDTH=\"90%\" >")
        << QStringLiteral("<tr>") << QStringLiteral("<td ALIGN=CENTER></td>");
    // Five score boxes per side: periods 1 to 3, overtime and the goal total, matching the five
    // entries read from each score list below.
    for (const char* period : {"1", "2", "3", "OT", "Goals"})
        out << headed(QString::fromLatin1(period));
    out << QStringLiteral("</tr>");
    out << QStringLiteral("<td><b>") + pageText(trimBlanks(in.homeCaption)) + QStringLiteral("<b></td>");
    for (int box = 0; box < 5; ++box)
        out << centred(cellText(at(in.homeScores, box)));
    out << QStringLiteral("</tr>") << QStringLiteral("</tr>");
    // On a totals page, the away row is labelled Other Teams instead of with the away caption.
    out << QStringLiteral("<td><b>") +
               (in.totals ? QStringLiteral("Other Teams") : pageText(trimBlanks(in.awayCaption))) +
               QStringLiteral("<b></td>");
    for (int box = 0; box < 5; ++box)
        out << centred(cellText(at(in.awayScores, box)));
    out << kTableEnd;

    // An empty bordered table between the scores and the statistics.
    out << QStringLiteral("<br>") << QStringLiteral("<center><table BORDER=1  WIDTH=\"60%\" >")
        << QStringLiteral("<tr>") << QStringLiteral("</tr>") << kTableEnd;

    // The statistics, the header row above and below the rows.
    out << QStringLiteral("<br>")
        << QStringLiteral("<center><table BORDER =1 CELLSPACING=0 CELLPADDING=0  WIDTH=\"100%\">");
    const QStringList header = headerRow(in.view);
    out << header;
    const QList<PageColumn> cols = columns(in.view);
    // One row per caption. A caption with no matching cell list still gets a row, with every box
    // showing its fallback.
    for (qsizetype r = 0; r < in.rowCaptions.size(); ++r) {
        const QStringList row = r < in.cells.size() ? in.cells[r] : QStringList();
        out << QStringLiteral("<tr>")
            << QStringLiteral("<td>") + pageText(trimBlanks(in.rowCaptions[r])) + QStringLiteral("</td>");
        for (const PageColumn& c : cols)
            out << centred(
                cellText(at(row, c.column), c.column == T13 ? QStringLiteral(".") : QStringLiteral("-")));
        out << QStringLiteral("</tr>");
    }
    // The same header row is repeated under the last row, and then the view's definitions close
    // the body.
    out << header << kTableEnd << definitions(in.view) << QStringLiteral("</body>")
        << QStringLiteral("</htm>");
    return out;
}

QByteArray StatsPage::bytes(const StatsPageInput& in) {
    // The whole page is produced as lines first and then turned into file bytes by ReportPage in
    // one step.
    return ReportPage::fileBytes(lines(in));
}
