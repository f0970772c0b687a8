#pragma once

#include <QString>

// Names and titles made for a saved graph.
namespace GraphNames {

// Keeps "-", the blank, digits and the letters A-Z and a-z, in order; every other
// character (accented letters too) is dropped.
QString keepPlainCharacters(const QString& text);

// The team graph's proposed file name: team, statistic and, unless the graph shows the
// filtered totals, the game; plain characters only, at most 80.
QString teamGraphFileName(const QString& teamName, const QString& graphTitle, const QString& gameText);

// The title a saved team graph carries: what the caption says the graph covers, then
// "-" and the statistic; at most 80 characters. A caption of filtered totals gives the
// filter description; any other caption is taken whole.
QString teamGraphExportTitle(const QString& caption, const QString& teamName, const QString& graphTitle);

// A proposed name made safe to offer as a file name: "/", "\" and control characters
// become "-", so the proposal never names a folder.
QString safeProposal(const QString& name);

} // namespace GraphNames
