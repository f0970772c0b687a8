/*
 * Registers one factory per dialog with the window registry. Each call makes a new top-level
 * Copydat or Restore under the context's dialog parent.
 */
#include "backup/BackupForms.h"

#include "backup/Copydat.h"
#include "backup/Restore.h"
#include "shell/AppContext.h"

void registerBackupForms(AppContext& ctx, const VolumeList& volumes, FileOps& ops, BackupMemory& memory) {
    // Top-level windows over the main window, which exists whenever they are opened.
    ctx.registry.registerForm(
        WindowName::copydat,
        [&ctx, v = &volumes, o = &ops, m = &memory] {
            // The lambda holds pointers to the volumes, file operations and memory passed in, so
            // each of them must live as long as the registration.
            return new Copydat(ctx, *v, *o, *m, ctx.dialogParent());
        },
        WindowRegistry::Placement::TopLevel);
    ctx.registry.registerForm(
        WindowName::restore,
        [&ctx, v = &volumes, o = &ops, m = &memory] {
            return new Restore(ctx, *v, *o, *m, ctx.dialogParent());
        },
        WindowRegistry::Placement::TopLevel);
}
