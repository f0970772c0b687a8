target_sources(puckbook_core PRIVATE
  src/stats/StatNumber.cpp
  src/stats/StatColumns.cpp
  src/stats/GameLists.cpp
  src/stats/ExchangeOrder.cpp
  src/stats/StatGrid.cpp
  src/stats/StatsSheet.cpp
  src/stats/StatsFile.cpp
  src/stats/FilterDateText.cpp
  src/stats/GameFilter.cpp
  src/stats/StatsPage.cpp
  src/stats/FilterTotals.cpp
  src/stats/StatsHandOver.cpp
  src/stats/StatsManagerState.cpp
)
target_sources(puckbook_ui PRIVATE
  src/stats/FrmBatStats.cpp
  src/stats/FrmBatStatsControls.cpp
  src/stats/FrmBatStatsPage.cpp
  src/stats/FrmBatStatsCommands.cpp
  src/stats/WrapButton.cpp
  src/stats/CellFit.cpp
  src/stats/FrmFilter.cpp
  src/stats/FrmFilterControls.cpp
  src/stats/TeamGraphLink.cpp
  src/stats/StatsManagerLink.cpp
)
