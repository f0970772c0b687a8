#pragma once

class AppContext;
class FileOps;
class VolumeList;
struct BackupMemory;

// Registers the backup dialog "copydat" and the restore dialog "restore" with the window
// registry, working on these volumes and through these file operations, and keeping what
// they keep between openings in `memory`, which outlives the registration.
void registerBackupForms(AppContext& ctx, const VolumeList& volumes, FileOps& ops, BackupMemory& memory);
