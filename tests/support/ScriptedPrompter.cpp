/*
 * Keeps the expectations as a queue of steps, each a message, a file question or a print dialog,
 * answered strictly in order. Every prompt is recorded first; then take() pops the front step only
 * if it is of the same kind, and otherwise notes the prompt as unexpected and gives it a default
 * answer. Differences in text, style, title or beep are written to failures, and report() adds
 * each step still queued.
 */
#include "ScriptedPrompter.h"

#include <QFileInfo>

#include <QPrinter>

ScriptedPrompter& ScriptedPrompter::expect(const Box& box) {
    m_script.append({Step::Message, box});
    return *this;
}

// Only the text part is checked, since style stays -1 and title and beep stay unset.
ScriptedPrompter& ScriptedPrompter::expect(const QString& textPart, int answer) {
    Box box;
    box.text = textPart;
    box.part = true;
    box.answer = answer;
    return expect(box);
}

ScriptedPrompter& ScriptedPrompter::expectFile(const QString& fileName) {
    Box box;
    box.text = fileName;
    m_script.append({Step::File, box});
    return *this;
}

ScriptedPrompter& ScriptedPrompter::expectPrinter(bool accept, const QString& pdfPath) {
    Box box;
    box.answer = accept ? Ok : Cancel;
    box.text = pdfPath;
    m_script.append({Step::Printer, box});
    return *this;
}

// A step of another kind stays queued, so it also appears in report() as never shown.
bool ScriptedPrompter::take(Step::Kind kind, const QString& what, Step* step) {
    if (m_script.isEmpty() || m_script.front().kind != kind) {
        failures.append(QStringLiteral("unexpected: ") + what);
        return false;
    }
    *step = m_script.takeFirst();
    return true;
}

int ScriptedPrompter::message(const QString& text, int style, const QString& title) {
    const int beepsBefore = m_beepsSinceBox;
    // The beep count is cleared at every box, expected or not, so a box's beep check speaks only
    // of beeps since the previous box.
    m_beepsSinceBox = 0;
    shown.append({text, style, title, beepsBefore, m_parent ? m_parent() : nullptr});
    if (whileMessageShown) whileMessageShown(text);
    Step step;
    // An unexpected box gets Yes when the low four bits of its style equal YesNo, else Ok.
    if (!take(Step::Message, text, &step)) return (style & 0x0F) == YesNo ? Yes : Ok;
    const Box& box = step.box;
    if (box.part ? !text.contains(box.text) : text != box.text)
        failures.append(QStringLiteral("expected a box with \"%1\", got \"%2\"").arg(box.text, text));
    if (box.style >= 0 && box.style != style)
        failures.append(
            QStringLiteral("box \"%1\": style %2, expected %3").arg(text).arg(style).arg(box.style));
    if (box.title && *box.title != title)
        failures.append(
            QStringLiteral("box \"%1\": title \"%2\", expected \"%3\"").arg(text, title, *box.title));
    if (box.beep && *box.beep != (beepsBefore > 0))
        failures.append(QStringLiteral("box \"%1\": %2")
                            .arg(text, *box.beep ? QStringLiteral("no beep before it")
                                                 : QStringLiteral("a beep before it")));
    // A box that differs is still given the scripted answer, so the test goes on and the report
    // lists each difference.
    return box.answer;
}

QString ScriptedPrompter::openFileName(const QString& caption, const QString& folder, const QString& filter) {
    fileQuestions.append({caption, folder, filter});
    Step step;
    if (!take(Step::File, QStringLiteral("open file: ") + caption, &step)) return QString();
    return step.box.text == kProposal ? folder : step.box.text;
}

QString ScriptedPrompter::saveFileName(const QString& caption, const QString& proposed, const QString& filter,
                                       const QString& defaultSuffix) {
    fileQuestions.append({caption, proposed, filter, defaultSuffix});
    Step step;
    if (!take(Step::File, QStringLiteral("save file: ") + caption, &step)) return QString();
    QString chosen = step.box.text == kProposal ? proposed : step.box.text;
    // A cancelled (empty) answer gets no suffix; "roster" with suffix "htm" becomes "roster.htm",
    // while "roster.txt" stays as it is.
    if (!chosen.isEmpty() && !defaultSuffix.isEmpty() && QFileInfo(chosen).suffix().isEmpty())
        chosen += u'.' + defaultSuffix;
    return chosen;
}

bool ScriptedPrompter::choosePrinter(QPrinter& printer) {
    Step step;
    // The printer's names are noted before the script is consulted, so even an unexpected dialog
    // is recorded.
    printerDocNames.append(printer.docName());
    printerFileNames.append(printer.outputFileName());
    if (whilePrinterShown) whilePrinterShown();
    // On Cancel or an unexpected dialog the printer is left as it was.
    if (!take(Step::Printer, QStringLiteral("printer"), &step) || step.box.answer != Ok) return false;
    if (!step.box.text.isEmpty()) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(step.box.text);
    }
    return true;
}

QString ScriptedPrompter::report() const {
    QStringList lines = failures;
    for (const Step& s : m_script)
        lines.append(QStringLiteral("never shown: ") +
                     (s.kind == Step::Printer ? QStringLiteral("print dialog") : s.box.text));
    return lines.join(u'\n');
}
