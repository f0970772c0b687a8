target_sources(puckbook_ui PRIVATE
  src/app/ProgramContext.cpp
  src/app/MDIForm1.cpp
  src/app/FormCatalog.cpp
  src/app/Form2.cpp
  src/app/SingleInstance.cpp
  src/app/ProductPicture.cpp
  src/app/MdiWorkspace.cpp
  src/app/TeamApply.cpp
  src/app/Filefrm.cpp
  src/app/Velmora.cpp
  src/app/HelpWindow.cpp
  src/app/ReportViewer.cpp
  resources/resources.qrc
)
