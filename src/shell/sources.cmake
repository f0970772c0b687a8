target_sources(puckbook_ui PRIVATE
  src/shell/AppContext.cpp
  src/shell/WindowRegistry.cpp
  src/shell/WindowHelpers.cpp
)
