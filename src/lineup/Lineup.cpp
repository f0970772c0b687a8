/*
 * Maps line and position numbers to display names and abbreviations through three fixed lists,
 * tests a caption for a position name, and builds a player's bench entry.
 */
#include "lineup/Lineup.h"

#include "common/records/PlayerRecord.h"
#include "common/records/RecordFields.h"

namespace Lineup {

namespace {
// Position lists share one order, so index n of the names matches index n of the abbreviations.
const QStringList kLineNames = {
    QStringLiteral("1st Line"), QStringLiteral("2nd Line"),        QStringLiteral("3rd Line"),
    QStringLiteral("4th Line"), QStringLiteral("Power Play Line"), QStringLiteral("Short Handed Line"),
};
const QStringList kPositionNames = {
    QStringLiteral("Center"),        QStringLiteral("Right Wing"),   QStringLiteral("Left Wing"),
    QStringLiteral("Right Defence"), QStringLiteral("Left Defence"), QStringLiteral("Goalie"),
};
const QStringList kAbbreviations = {
    QStringLiteral("Ce"), QStringLiteral("RW"), QStringLiteral("LW"),
    QStringLiteral("RD"), QStringLiteral("LD"), QStringLiteral("Go"),
};
} // namespace

QString lineName(int line) {
    return kLineNames.value(line - 1);
}

QString positionName(int position) {
    return kPositionNames.value(position);
}

QString abbreviation(int position) {
    return kAbbreviations.value(position);
}

bool isPositionName(const QString& text) {
    return kPositionNames.contains(RecordText::trimBlanks(text));
}

QString benchRowText(const PlayerRecord& player) {
    QString number = RecordText::trimBlanks(player.SweaterNumber.text());
    // Example: "7" becomes "7 ", so with the two blanks that follow it takes four characters, as
    // "12" does.
    if (number.size() == 1) number += u' ';
    return number + QStringLiteral("  ") + RecordText::trimBlanks(player.FirstName.text()) +
           QStringLiteral("  ") + RecordText::trimBlanks(player.LastName.text());
}

} // namespace Lineup
