#pragma once

#include <QString>

class AppContext;

// Closing the other forms before and after a manager opens. Each closed form runs its own
// unload, where a manager asks about unsaved changes.

// When changes are pending, closes every form but the main window; in every case clears
// the five Window check marks.
void CloseChildFormsIfChanged(AppContext& ctx);
// Closes every form except the main window and `name` (exact name).
void CloseChildFormsExcept(AppContext& ctx, const QString& name);
