/*
 * Joins the title pieces. Only the game or filter text is trimmed; the team name, date and time go
 * in as given.
 */
#include "statsheets/SheetTitle.h"

#include "common/records/RecordFields.h"

namespace SheetTitle {

using RecordText::trimBlanks;

QString timePart(const QString& time) {
    // For example, "7:30" gives " at 7:30", and a time of blanks only gives nothing.
    if (trimBlanks(time).isEmpty()) return QString();
    return QStringLiteral(" at ") + time;
}

QString statsWord(bool goalieView) {
    return goalieView ? QStringLiteral(" Goalie Stats for  ") : QStringLiteral(" Offensive Stats for  ");
}

QString forGame(const QString& teamName, bool goalieView, const QString& gameText, const QString& date,
                const QString& time) {
    return teamName + statsWord(goalieView) + trimBlanks(gameText) + QStringLiteral("  ") + date +
           timePart(time);
}

QString forFilter(const QString& teamName, bool goalieView, const QString& filterText) {
    return teamName + statsWord(goalieView) + trimBlanks(filterText);
}

} // namespace SheetTitle
