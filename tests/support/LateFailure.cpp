/*
 * Fails the desktop's last hand-over and checks the prompter's answer, returning an empty string
 * on success or the first mismatch found.
 */
#include "LateFailure.h"

#include <QWidget>

QString failLateInFrontOf(RecordingDesktop& desktop, ScriptedPrompter& prompter,
                          const ScriptedPrompter::Box& box, const QString& reason, const QWidget* window) {
    // Counting from the boxes already shown ignores earlier boxes in the test; only boxes from
    // this failure are judged.
    const qsizetype before = prompter.shown.size();
    prompter.expect(box);
    if (!desktop.failLate(reason)) return QStringLiteral("no hand-over to fail late");
    if (!prompter.clean()) return prompter.report();
    if (prompter.shown.size() != before + 1)
        return QStringLiteral("%1 boxes came").arg(prompter.shown.size() - before);
    if (const QWidget* parent = prompter.shown.last().parent; parent != window)
        return QStringLiteral("the box hangs on %1, not on %2")
            .arg(parent ? parent->objectName() : QStringLiteral("no window"),
                 window ? window->objectName() : QStringLiteral("no window"));
    return QString();
}
