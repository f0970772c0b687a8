#pragma once

#include <QString>

#include <optional>
#include <string_view>

// A game's lineup lives in a file of its own in the team folder, named after the game
// number, with a blank before a number that is not negative (" 7.dah", " 12.dah",
// "-5.dah"). The Lineup Manager reads and writes it; the schedule's delete removes it by
// the same name.
namespace LineupFileName {

QString fileName(qint16 gameId);
// The file of that game in a team folder (`dataFolder` ends in "/").
QString path(const QString& dataFolder, qint16 gameId);
// The game whose lineup file has exactly this name (its bytes as a folder lists them);
// nothing for any other name.
std::optional<qint16> gameIdOf(std::string_view fileName);

} // namespace LineupFileName
