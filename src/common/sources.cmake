target_sources(puckbook_core PRIVATE
  src/common/Win1252.cpp
  src/common/RecordFields.cpp
  src/common/RecordFile.cpp
  src/common/IniFile.cpp
  src/common/AppPaths.cpp
  src/common/Clock.cpp
  src/common/TeamState.cpp
  src/common/TeamFolder.cpp
  src/common/TeamLoader.cpp
  src/common/StartupLoader.cpp
  src/common/WebSite.cpp
  src/common/LeadingNumber.cpp
  src/common/MailAddress.cpp
  src/common/ReportPage.cpp
  src/common/PrintSurface.cpp
  src/common/PrintSettings.cpp
  src/common/GeneralDate.cpp
)
target_sources(puckbook_ui PRIVATE
  src/common/WidgetPrompter.cpp
  src/common/QtDesktop.cpp
  src/common/CloseOnDeactivate.cpp
  src/common/QPrinterSurface.cpp
  src/common/PageFrame.cpp
  src/common/ReportPageFlow.cpp
  src/common/NotesBox.cpp
)
