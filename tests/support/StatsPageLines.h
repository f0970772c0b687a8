#pragma once

#include <QString>
#include <QStringList>

// Lines of the statistics page as the tests expect them, written out literally.
namespace StatsPageLines {

inline const QStringList kSkaterCodes = {"Pts", "Ppl", "Min", "SOG", "G",   "PP",  "SH",  "GW",  "EN", "OT",
                                         "UA",  "A",   "Pen", "PIM", "FOW", "FOL", "+/-", "FO%", "Sh%"};
inline const QStringList kGoalieCodes = {"Ppl", "Min", "GA1", "GA2", "GA3", "GAO", "SV1", "SV2", "SV3",
                                         "SVO", "W",   "L",   "T",   "GA",  "GAA", "SV",  "SV%"};

// One centred cell per value.
inline QStringList td(const QStringList& values) {
    QStringList out;
    for (const QString& v : values)
        out << QStringLiteral("<td ALIGN=CENTER>") + v + QStringLiteral("</td>");
    return out;
}

// The statistics table's header row: "Player" and the codes.
inline QStringList header(const QStringList& codes) {
    QStringList out = {QStringLiteral("<tr>")};
    for (const QString& c : QStringList{QStringLiteral("Player")} + codes)
        out << QStringLiteral("<td ALIGN=CENTER><b>") + c + QStringLiteral("<b></td>");
    out << QStringLiteral("</tr>");
    return out;
}

// A row of the statistics table.
inline QStringList row(const QString& caption, const QStringList& values) {
    return QStringList{QStringLiteral("<tr>"), QStringLiteral("<td>") + caption + QStringLiteral("</td>")} +
           td(values) + QStringList{QStringLiteral("</tr>")};
}

// The page down to the credit line's table: team, title, heading ("Player stats for ..."),
// credit cell.
inline QStringList top(const QString& team, const QString& title, const QString& heading,
                       const QString& credit) {
    return {"<!doctype htm public\"-//w3c//dtd htm 4.0 transitional//en\">",
            "<htm>",
            "<head>",
            "<body text=\"#000000\"bgcolor=\"#CCCCCC\"link=\"#0000EE\" vlink=\"#551A8B\" alink=\"#FF0000\">",
            "<center><b><font size=+2>" + team + "</font></b></center>",
            "<title>\"" + title + "\"</title>",
            "</head>",
            "<body>",
            "<center><table BORDER=0 COLS=1 WIDTH=\"100%\">",
            "<td ALIGN=CENTER><b><font size=+1>" + heading + "</font></b></td>",
            "</tr>",
            "</table></center>",
            "<br>",
            "<center><table BORDER=0 COLS=1 WIDTH=\"100%\">",
            credit,
            "</table></center>"};
}

// The score table: both rows of five boxes.
inline QStringList scoreTable(const QString& home, const QStringList& homeBoxes, const QString& away,
                              const QStringList& awayBoxes) {
    QStringList out = {"<br>",
                       "<center><table BORDER=1 CELLSPACING=0 CELLPADDING=0  WIDTH=\"90%\" >",
                       "<tr>",
                       "<td ALIGN=CENTER></td>",
                       "<td ALIGN=CENTER><b>1<b></td>",
                       "<td ALIGN=CENTER><b>2<b></td>",
                       "<td ALIGN=CENTER><b>3<b></td>",
                       "<td ALIGN=CENTER><b>OT<b></td>",
                       "<td ALIGN=CENTER><b>Goals<b></td>",
                       "</tr>",
                       "<td><b>" + home + "<b></td>"};
    out << td(homeBoxes) << "</tr>"
        << "</tr>"
        << "<td><b>" + away + "<b></td>" << td(awayBoxes) << "</table></center>";
    // The empty bordered table that follows, and the statistics table's start.
    out << "<br>"
        << "<center><table BORDER=1  WIDTH=\"60%\" >"
        << "<tr>"
        << "</tr>"
        << "</table></center>"
        << "<br>"
        << "<center><table BORDER =1 CELLSPACING=0 CELLPADDING=0  WIDTH=\"100%\">";
    return out;
}

} // namespace StatsPageLines
