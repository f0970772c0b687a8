target_sources(puckbook_core PRIVATE
  src/backup/Volumes.cpp
  src/backup/TeamList.cpp
  src/backup/BackupCopy.cpp
  src/backup/BackupFolderSet.cpp
  src/backup/RestoreCopy.cpp
)
target_sources(puckbook_ui PRIVATE
  src/backup/FolderList.cpp
  src/backup/TeamsCopyDialog.cpp
  src/backup/Copydat.cpp
  src/backup/Restore.cpp
  src/backup/BackupForms.cpp
)
