target_sources(puckbook_core PRIVATE
  src/lineup/LineupFile.cpp
  src/lineup/Lineup.cpp
  src/lineup/LineupGames.cpp
  src/lineup/LineBoard.cpp
  src/lineup/LineupEdit.cpp
  src/lineup/LineupSummary.cpp
  src/lineup/LineupPrintouts.cpp
)
target_sources(puckbook_ui PRIVATE
  src/lineup/FrmLineup.cpp
  src/lineup/FrmLineupControls.cpp
  src/lineup/FrmLSummary.cpp
  src/lineup/FrmLSummaryControls.cpp
  src/lineup/LineupPrint.cpp
  src/lineup/RinkPicture.cpp
)
