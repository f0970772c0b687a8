#pragma once

#include <QString>
#include <QStringList>

class QWidget;

// The first opening of a screen, the one a user meets after starting the program, timed
// in a fresh process of the benchmark program, and its floor: a bare Qt window of the same
// widgets (each widget made as the Qt class it is, at its place, with its font, texts and
// items, read before the clock; each selector's items copied anew and given to it in one
// model), shown where the form is shown (in the main window or on its own) after the same
// preparation.
namespace FirstOpening {

// Writes the widgets of an open form to `path`, for the bare window.
void writeWidgets(QWidget* form, const QString& path);

// `puckbook_bench --first-open SCREEN FOLDER [WIDGETS]`: starts the program on the team of
// FOLDER, shows the main window and prepares the opening of SCREEN ("stats", "graph",
// "lineup"), then times the command to the window painted, or with WIDGETS the bare window
// of those widgets, and prints the CPU time of the process that took, in nanoseconds.
int run(const QStringList& arguments);

// Runs `run` in a fresh process: the nanoseconds it printed, -1 when it failed.
double inFreshProcess(const QString& screen, const QString& folder, const QString& widgets = {});

} // namespace FirstOpening
