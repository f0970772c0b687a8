# Printed stat sheets: the stat sheet, the blank worksheets and the stat definitions page.
target_sources(puckbook_core PRIVATE
  src/statsheets/SheetTitle.cpp
  src/statsheets/NotesWrap.cpp
  src/statsheets/StatSheetColumns.cpp
  src/statsheets/WorksheetLayout.cpp
  src/statsheets/StatDefinitionsText.cpp
)
