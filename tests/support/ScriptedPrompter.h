#pragma once

#include "common/Prompter.h"

#include <QList>
#include <QString>
#include <QStringList>

// Answers the program's questions from a script. Each expected prompt names a piece of
// its text; a prompt that was not expected is recorded as a failure (and answered with
// the box's first button), so a test ends with QVERIFY(prompter.clean()).
class ScriptedPrompter : public Prompter {
public:
    struct Shown {
        QString text;
        int style = 0;
        QString title;
    };

    // The next message box must contain `textPart`; it is answered with `answer`.
    ScriptedPrompter& expect(const QString& textPart, int answer = Ok);
    // The next file question is answered with `fileName` (empty = Cancel).
    ScriptedPrompter& expectFile(const QString& fileName);
    ScriptedPrompter& expectPrinter(bool accept);

    int message(const QString& text, int style = OkOnly, const QString& title = QString()) override;
    void beep() override { ++beeps; }
    QString openFileName(const QString& caption, const QString& folder, const QString& filter) override;
    QString saveFileName(const QString& caption, const QString& proposed, const QString& filter) override;
    bool choosePrinter(QPrinter& printer) override;

    // Every expectation met and nothing unexpected shown.
    bool clean() const { return m_script.isEmpty() && failures.isEmpty(); }
    QString report() const;

    QList<Shown> shown;
    QStringList failures;
    int beeps = 0;

private:
    struct Step {
        enum Kind { Message, File, Printer } kind;
        QString text;
        int answer = Ok;
    };
    bool take(Step::Kind kind, const QString& what, Step* step);
    QList<Step> m_script;
};
