#pragma once

#include "common/seams/Prompter.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>

// Answers the program's questions from a script. Each expected box names its text (whole
// or a part), and may name its style, its title and whether a beep came just before it;
// a prompt that was not expected, or that differs, is recorded as a failure (and an
// unexpected one is answered with the box's first button), so a test ends with
// QVERIFY2(prompter.clean(), qPrintable(prompter.report())).
class ScriptedPrompter : public Prompter {
public:
    struct Shown {
        QString text;
        int style = 0;
        QString title;
        int beepsBefore = 0;      // beeps since the previous box
        QPointer<QWidget> parent; // the window the box would hang on; none without one
    };

    // The box a test expects, e.g.
    //   expect({.text = "Are you sure", .part = true, .style = 33,
    //           .title = "Puckbook...Delete a Player", .answer = Prompter::Ok, .beep = true});
    struct Box {
        QString text; // the whole text, or a part of it when `part` is set
        bool part = false;
        int style = -1;               // -1: not checked
        std::optional<QString> title; // not checked when unset; "" is a box without a title
        int answer = Ok;
        std::optional<bool> beep; // a beep just before the box; not checked when unset
    };
    ScriptedPrompter& expect(const Box& box);
    // The next message box must contain `textPart`; it is answered with `answer`. Style,
    // title and beep are not checked.
    ScriptedPrompter& expect(const QString& textPart, int answer = Ok);
    // The next file question is answered with `fileName` (empty = Cancel; kProposal =
    // the name the program proposed).
    ScriptedPrompter& expectFile(const QString& fileName);
    static inline const QString kProposal = QStringLiteral("<proposal>");
    // The next print dialog is accepted or cancelled; accepted with a `pdfPath`, the
    // printer is set to write that PDF file.
    ScriptedPrompter& expectPrinter(bool accept, const QString& pdfPath = QString());

    int message(const QString& text, int style = OkOnly, const QString& title = QString()) override;
    void beep() override {
        ++beeps;
        ++m_beepsSinceBox;
    }
    QString openFileName(const QString& caption, const QString& folder, const QString& filter) override;
    // Like the real dialog, an answer without an extension gets the default suffix.
    QString saveFileName(const QString& caption, const QString& proposed, const QString& filter,
                         const QString& defaultSuffix = QString()) override;
    bool choosePrinter(QPrinter& printer) override;
    // Kept, so that each box shown records the window it would hang on.
    void setDialogParent(ParentProvider provider) override { m_parent = std::move(provider); }

    // Every expectation met and nothing unexpected shown.
    bool clean() const { return m_script.isEmpty() && failures.isEmpty(); }
    QString report() const;

    // Runs while a message box is up, before it is answered, with the box's text.
    std::function<void(const QString&)> whileMessageShown;
    // Runs while a print dialog is up, before it is answered (a test shows a window of
    // its own there, as the real dialog would).
    std::function<void()> whilePrinterShown;

    QList<Shown> shown;
    // Every file question asked: its caption, the proposal or folder, the filter.
    struct FileQuestion {
        QString caption, proposed, filter, defaultSuffix;
    };
    QList<FileQuestion> fileQuestions;
    // The document name and the output file each print dialog was shown with.
    QStringList printerDocNames;
    QStringList printerFileNames;
    QStringList failures;
    int beeps = 0;

private:
    struct Step {
        enum Kind { Message, File, Printer } kind;
        Box box;
    };
    bool take(Step::Kind kind, const QString& what, Step* step);
    QList<Step> m_script;
    int m_beepsSinceBox = 0;
    ParentProvider m_parent;
};
