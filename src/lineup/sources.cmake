target_sources(puckbook_core PRIVATE
  src/lineup/LineupFile.cpp
)
