#pragma once

#include <QString>
#include <QStringList>

// The first opening of a screen, the one a user meets after starting the program, timed
// in a fresh process of the benchmark program, and its floor: the bare window of the same
// widgets (BareWindow.h), its selectors of every game filled by the plain jobs inside the
// clock, shown after the same preparation.
namespace FirstOpening {

// `puckbook_bench --first-open SCREEN FOLDER [WIDGETS]`: starts the program on the team of
// FOLDER, shows the main window and prepares the opening of SCREEN ("stats", "graph",
// "lineup"), then times the command to the window painted, or with WIDGETS (a file of
// BareWindow::write) the bare window of those widgets, and prints the CPU time of the
// process that took, in nanoseconds.
int run(const QStringList& arguments);

// Runs `run` in a fresh process: the nanoseconds it printed, -1 when it failed.
double inFreshProcess(const QString& screen, const QString& folder, const QString& widgets = {});

} // namespace FirstOpening
