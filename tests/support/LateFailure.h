#pragma once

#include "RecordingDesktop.h"
#include "ScriptedPrompter.h"

#include <QString>

class QWidget;

// The desktop's last hand-over fails late, with `reason`, while the prompter expects
// `box`: what went wrong, empty when exactly that box came, once, hung on `window`.
// Checked with QVERIFY2(x.isEmpty(), qPrintable(x)).
QString failLateInFrontOf(RecordingDesktop& desktop, ScriptedPrompter& prompter,
                          const ScriptedPrompter::Box& box, const QString& reason, const QWidget* window);
