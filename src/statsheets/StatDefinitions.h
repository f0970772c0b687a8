#pragma once

#include <QString>

class PrintSurface;

// The page that explains every statistic code, skaters first, then goalies. Fixed text:
// it reads no team data, so it prints the same with or without a team.
namespace StatDefinitions {

inline const QString Title = QStringLiteral("STAT DEFINITIONS");
constexpr double TitleSize = 14;

// Everything below the title.
void printBody(PrintSurface& surface);

} // namespace StatDefinitions
