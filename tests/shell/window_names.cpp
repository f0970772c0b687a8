// Compiled, not run: a window is named by a WindowName constant and by nothing else.
// With MISSPELT, STRING or MADE_UP the compiler must refuse this file; without any it
// must accept it, so each refusal comes from the name alone.
#include "shell/WindowRegistry.h"

QWidget* openTheTeamManager(WindowRegistry& registry) {
#if defined(MISSPELT)
    return registry.show(WindowName::frmTeem);
#elif defined(STRING)
    return registry.show(QStringLiteral("frmTeam"));
#elif defined(MADE_UP)
    return registry.show(WindowName(u"frmTeam"));
#else
    return registry.show(WindowName::frmTeam);
#endif
}
