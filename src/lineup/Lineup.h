#pragma once

#include <QString>
#include <QStringList>

struct PlayerRecord;

// The fixed vocabulary of a lineup: six lines, six ice positions, the bench entry.
namespace Lineup {

inline constexpr int LineCount = 6;     // 1st, 2nd, 3rd, 4th, power play, short handed
inline constexpr int PositionCount = 6; // Center .. Goalie
inline constexpr int MaxBenchRows = 30; // player slots 1..30 of a line record

// Line 1..6: "1st Line" .. "Short Handed Line".
QString lineName(int line);
// Position 0..5: "Center", "Right Wing", "Left Wing", "Right Defence", "Left Defence", "Goalie".
QString positionName(int position);
// Position 0..5: "Ce", "RW", "LW", "RD", "LD", "Go".
QString abbreviation(int position);
inline const QString GoalieMark = QStringLiteral("Go");
// True when the text (blanks around it ignored) is one of the six position names.
bool isPositionName(const QString& text);

// The bench entry of a player: the sweater number, one more blank after a one-character
// number, two blanks, the first name, two blanks, the last name; each part trimmed. The
// extra blank lines the names up under two-digit numbers.
QString benchRowText(const PlayerRecord& player);

} // namespace Lineup
