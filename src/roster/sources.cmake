target_sources(puckbook_core PRIVATE
  src/roster/Roster.cpp
  src/roster/TeamInfoEdit.cpp
  src/roster/PlayerEdit.cpp
  src/roster/RosterPrintouts.cpp
)
target_sources(puckbook_ui PRIVATE
  src/roster/FrmTeam.cpp
  src/roster/FrmTeamControls.cpp
  src/roster/FrmPrint.cpp
)
