#pragma once

class AppContext;
class QWidget;
struct StatSheet;
struct Worksheet;

// The three printouts of the stat sheet dialog, each in the page frame: the print dialog
// (hung on `owner`, so that a dialog that closes when the user turns away stays up under
// it), the header and title, the body, the end. Cancel ends silently; a failure shows the
// printing message and sends what was printed.
namespace SheetPrintouts {

void printStatSheet(AppContext& ctx, QWidget* owner, const StatSheet& sheet);
void printWorksheet(AppContext& ctx, QWidget* owner, const Worksheet& sheet);
void printStatDefinitions(AppContext& ctx, QWidget* owner);

} // namespace SheetPrintouts
