#pragma once

#include "shell/WindowNames.h"

#include <QList>

class AppContext;
class QObject;
class QTimer;

// Closing the other forms before and after a manager opens. Each closed form runs its own
// unload, where a manager asks about unsaved changes.

// When changes are pending, closes every form but the main window; then clears the five
// Window check marks. False, with the check marks left as they are, when a form stayed
// open: a save its question asked for was refused or failed (or a box is up). The
// command that asked then goes no further: the form that stayed keeps its edits, its
// check mark and its menu, and is not asked again.
[[nodiscard]] bool CloseChildFormsIfChanged(AppContext& ctx);
// Closes every form but the main window, each asking about its own edits once. False when
// one stayed open.
[[nodiscard]] bool CloseChildForms(AppContext& ctx);
// Closes every form except the main window and `name` (exact name).
void CloseChildFormsExcept(AppContext& ctx, WindowName name);

// How long a manager waits, once open, before it closes the other forms.
inline constexpr int CloseOthersDelayMs = 500;
// The manager's one-shot timer ("Timer1"), started at the end of its load: when it fires,
// every form but the main window and `name` closes.
QTimer* closeOthersTimer(AppContext& ctx, WindowName name, QObject* owner);

// The manager and summary windows that show a team's tables.
inline const QList<WindowName> ManagerForms = {WindowName::frmTeam, WindowName::frmBatStats,
                                               WindowName::frmLineup, WindowName::frmLSummary,
                                               WindowName::frmSchedule};
// Closes the managers before their team's tables change under them (each may first save
// its edits into that team). False when one stays open: it refused (a save the user
// asked for failed) or a box is up; the caller then changes nothing.
bool CloseManagers(AppContext& ctx);
