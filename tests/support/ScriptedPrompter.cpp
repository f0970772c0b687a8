#include "ScriptedPrompter.h"

ScriptedPrompter& ScriptedPrompter::expect(const QString& textPart, int answer) {
    m_script.append({Step::Message, textPart, answer});
    return *this;
}

ScriptedPrompter& ScriptedPrompter::expectFile(const QString& fileName) {
    m_script.append({Step::File, fileName, 0});
    return *this;
}

ScriptedPrompter& ScriptedPrompter::expectPrinter(bool accept) {
    m_script.append({Step::Printer, QString(), accept ? Ok : Cancel});
    return *this;
}

bool ScriptedPrompter::take(Step::Kind kind, const QString& what, Step* step) {
    if (m_script.isEmpty() || m_script.front().kind != kind) {
        failures.append(QStringLiteral("unexpected: ") + what);
        return false;
    }
    *step = m_script.takeFirst();
    return true;
}

int ScriptedPrompter::message(const QString& text, int style, const QString& title) {
    shown.append({text, style, title});
    Step step;
    if (!take(Step::Message, text, &step)) return (style & 0x0F) == YesNo ? Yes : Ok;
    if (!text.contains(step.text))
        failures.append(QStringLiteral("expected a box with \"%1\", got \"%2\"").arg(step.text, text));
    return step.answer;
}

QString ScriptedPrompter::openFileName(const QString& caption, const QString&, const QString&) {
    Step step;
    return take(Step::File, QStringLiteral("open file: ") + caption, &step) ? step.text : QString();
}

QString ScriptedPrompter::saveFileName(const QString& caption, const QString&, const QString&) {
    Step step;
    return take(Step::File, QStringLiteral("save file: ") + caption, &step) ? step.text : QString();
}

bool ScriptedPrompter::choosePrinter(QPrinter&) {
    Step step;
    return take(Step::Printer, QStringLiteral("printer"), &step) && step.answer == Ok;
}

QString ScriptedPrompter::report() const {
    QStringList lines = failures;
    for (const Step& s : m_script)
        lines.append(QStringLiteral("never shown: ") + s.text);
    return lines.join(u'\n');
}
