#pragma once

#include "common/records/PlayerRecord.h"
#include "roster/TeamInfoEdit.h"

#include <QList>
#include <QString>
#include <QStringList>

class PrintSurface;

// The two roster printouts, printed below the page frame's title: the team contact list
// (the coaches from the Team Manager's boxes as they stand, one line per player of the
// saved roster) and the player information sheets (a block per player, seven to the
// first page and eight to each further one).
namespace RosterPrintouts {

QString contactListTitle(const QString& teamName);
QString playerSheetsTitle(const QString& teamName);

void printContactList(PrintSurface& surface, const TeamInfoBoxes& boxes, const QList<PlayerRecord>& players);
void printPlayerSheets(PrintSurface& surface, const QList<PlayerRecord>& players);

// The lines of a player's block, as printed.
QString sheetNameLine(const PlayerRecord& p);
QString sheetContactLine(const PlayerRecord& p);
QString sheetBirthLine(const PlayerRecord& p);
QString sheetEquipmentLine(const PlayerRecord& p);
// The notes in printed lines: CR, LF, BS and TAB read as blanks; a line ends at the
// first blank that is at least its 76th character; lines of blanks only are left out.
QStringList notesLines(const QString& notes);

inline constexpr int SheetPlayersPerPage = 8;

} // namespace RosterPrintouts
