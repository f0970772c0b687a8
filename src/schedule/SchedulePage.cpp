/*
 * Builds the schedule's HTML page as a list of lines and then as file bytes through
 * ReportPage::fileBytes. The page is the report opening lines, the title, the heading, the credit
 * cell, a one-row standings table and a five-column table with one row per entry. Teams, locations
 * and results come from the ScheduleListTables made from the same entries, so the page agrees with
 * the list. Date and time are read from each record.
 */
#include "schedule/SchedulePage.h"

#include "common/settings/ReportPage.h"
#include "common/text/Win1252.h"

namespace {

using RecordText::trimBlanks;
using ReportPage::escaped;

// A value that is empty after trimming prints as "-", so no cell is left blank: "  " trims to ""
// and gives "<td>-</td>".
QString cell(const QString& value) {
    const QString v = trimBlanks(value);
    return QStringLiteral("<td>") + (v.isEmpty() ? QStringLiteral("-") : escaped(v)) +
           QStringLiteral("</td>");
}

// The caption is fixed text and goes in unescaped, while the value is escaped. An empty points
// value leaves the cell showing only "Points  ".
QString standing(const QString& caption, const QString& value) {
    return QStringLiteral("<td ALIGN=CENTER><font size=+1>") + caption + escaped(value) +
           QStringLiteral("</font></td>");
}

} // namespace

QString SchedulePage::titleStem(const QString& teamName) {
    return trimBlanks(teamName) + QStringLiteral("-Schedule");
}

QStringList SchedulePage::lines(const SchedulePageInput& in) {
    const QString fullWidth = QStringLiteral("<center><table BORDER=0 COLS=1 WIDTH=\"100%\">");
    QStringList out =
        ReportPage::openingLines() +
        QStringList{
            QStringLiteral("<title>\"") + escaped(titleStem(in.teamName)) + QStringLiteral("\"</title>"),
            QStringLiteral("</head>"),
            QStringLiteral("<body>"),
            fullWidth,
            QStringLiteral("<td ALIGN=CENTER><b><font size=+1>Schedule for ") +
                escaped(trimBlanks(in.ownTeamCaption)) + QStringLiteral("</font></b></td>"),
            QStringLiteral("</table></center>"),
            QStringLiteral("<br>"),
            fullWidth,
            in.creditCell,
            QStringLiteral("</table></center>"),
            QStringLiteral("<br>"),
            QStringLiteral("<center><table BORDER=0  WIDTH=\"60%\" >"),
            QStringLiteral("<tr>"),
            standing(QStringLiteral("Wins "), QString::number(in.tables.wins)),
            standing(QStringLiteral("Losses "), QString::number(in.tables.losses)),
            standing(QStringLiteral("Ties "), QString::number(in.tables.ties)),
            standing(QStringLiteral("Points  "), in.tables.points()),
            QStringLiteral("</tr>"),
            QStringLiteral("</table></center>"),
            QStringLiteral("<br>"),
            QStringLiteral("<center><table BORDER=1 CELLSPACING=0 CELLPADDING=0  WIDTH=\"100%\" >"),
            QStringLiteral("<tr>"),
            QStringLiteral("<td><b>DATE<b></td>"),
            QStringLiteral("<td><b>TIME<b></td>"),
            QStringLiteral("<td><b>TEAMS<b></td>"),
            QStringLiteral("<td><b>LOCATION<b></td>"),
            QStringLiteral("<td><b>RESULT<b></td>"),
            QStringLiteral("</tr>"),
        };
    // Rows stop at the shorter of the entries and the tables, so index i stays in range in
    // listTeams, listLocations and listResults even if the two differ in length.
    const qsizetype n = std::min<qsizetype>(in.entries.size(), in.tables.count());
    for (qsizetype i = 0; i < n; ++i) {
        const ScheduleRecord& e = in.entries[i];
        // The date is formatted by listDate with the input's locale (for example "05-Mar-03"), and
        // the time is the stored text. The other three cells take element i of the tables,
        // matching entry i.
        out << QStringLiteral("<tr>") << cell(ScheduleList::listDate(e.GameDate.date(), in.locale))
            << cell(e.GameTime.text()) << cell(in.tables.listTeams[i]) << cell(in.tables.listLocations[i])
            << cell(in.tables.listResults[i]) << QStringLiteral("</tr>");
    }
    out << QStringLiteral("</table></center>") << QStringLiteral("</body>") << QStringLiteral("</htm>");
    return out;
}

// The encoding and the line endings are left to ReportPage::fileBytes; this only supplies the
// lines.
QByteArray SchedulePage::bytes(const SchedulePageInput& in) {
    return ReportPage::fileBytes(lines(in));
}
