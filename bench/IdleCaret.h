#pragma once

#include <QString>

// A process that sits idle with a blinking caret, for measuring what an idle minute costs
// (scripts/idle-cpu.sh reads its CPU time beside others'). `variant` is
//  - "program": the program's main window on the benchmarks' team of 300 games, the Team
//    Manager open in it and the caret in its Team Name box, as after a click there;
//  - "mdi": the floor of that: a bare QMainWindow whose QMdiArea holds one child window with
//    a QLineEdit that has the focus;
//  - "plain": a bare window holding a QLineEdit that has the focus.
// Runs until the window is closed or the process is ended; 2 for an unknown variant.
namespace IdleCaret {
int run(const QString& variant);
}
