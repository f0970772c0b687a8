# Printed stat sheets: the stat sheet, the blank worksheets and the stat definitions page.
target_sources(puckbook_core PRIVATE
  src/statsheets/SheetTitle.cpp
  src/statsheets/NotesWrap.cpp
  src/statsheets/StatSheetColumns.cpp
  src/statsheets/WorksheetLayout.cpp
  src/statsheets/StatDefinitionsText.cpp
  src/statsheets/SheetPrinting.cpp
  src/statsheets/StatSheet.cpp
  src/statsheets/Worksheet.cpp
  src/statsheets/StatDefinitions.cpp
)
target_sources(puckbook_ui PRIVATE
  src/statsheets/SheetPrintouts.cpp
  src/statsheets/StatsManagerSheets.cpp
  src/statsheets/StatPrint.cpp
)
