#pragma once

#include "lineup/LineupPrintouts.h"

class AppContext;

// The lineup printouts on the page frame: the print dialog, the header, the title, the
// body, the end (or the silent cancel and the one failure message).
namespace LineupPrint {

void PrintLine(AppContext& ctx, const LineupPrintouts::PrintedLine& line);
void PrintLineupSummary(AppContext& ctx, const QString& gameLine, const QString& dateLine,
                        const QStringList& rows);
void PrintPlayerList(AppContext& ctx, const QString& gameLine, const QString& dateLine,
                     const QStringList& rows);

} // namespace LineupPrint
