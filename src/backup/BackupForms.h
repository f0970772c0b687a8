#pragma once

class AppContext;
class FileOps;
class VolumeList;

// Registers the backup dialog "copydat" and the restore dialog "restore" with the window
// registry, working on these volumes and through these file operations.
void registerBackupForms(AppContext& ctx, const VolumeList& volumes, FileOps& ops);
