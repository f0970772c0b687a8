#pragma once

#include "lineup/Lineup.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <array>

struct BenchRow;

// The rows of the lineup summary: one per bench row, the player's bench entry in a
// column of 30 characters, then his position on lines 1..6 ("--" where he has none), two
// blanks apart, the whole filled with blanks to 100 characters. The window lists them
// and both summary printouts print them as they are.
namespace LineupSummary {

inline constexpr int NameWidth = 30;
inline constexpr int RowWidth = 100;
inline const QString NoPosition = QStringLiteral("--");

// An entry longer than the column is cut, so that the position fields keep their places.
QString rowText(const QString& benchText, const std::array<QString, Lineup::LineCount>& cells);
QStringList rows(const QList<BenchRow>& bench);

} // namespace LineupSummary
