# Graphs: the graph control and its image files, the team and player graphs, the viewer.
find_package(GIF REQUIRED)
target_sources(puckbook_core PRIVATE
  src/graphs/GraphNames.cpp
  src/graphs/TeamGraphStats.cpp
  src/graphs/PlayerGraphSeries.cpp
  src/graphs/SystemSeparators.cpp
)
target_sources(puckbook_ui PRIVATE
  src/graphs/Graph.cpp
  src/graphs/GraphRender.cpp
  src/graphs/GraphImageFile.cpp
  src/graphs/GraphSave.cpp
  src/graphs/GraphPrint.cpp
  src/graphs/FrmGDif.cpp
  src/graphs/FrmGDifControls.cpp
  src/graphs/PlayerGraph.cpp
  src/graphs/PlayerGraphControls.cpp
  src/graphs/FrmImage.cpp
)
target_link_libraries(puckbook_ui PUBLIC GIF::GIF)
