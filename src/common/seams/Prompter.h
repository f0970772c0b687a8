#pragma once

#include <QString>

#include <functional>

class QPrinter;
class QWidget;

// Every message box, beep, file-name question and printer choice goes through here, so
// that tests can answer them from a script. Styles and answers are numbered:
// buttons 0 OK, 1 OK/Cancel, 4 Yes/No; icons 16 critical, 32 question, 48 exclamation,
// 64 information; 256 makes the second button the default.
class Prompter {
public:
    enum Style {
        OkOnly = 0,
        OkCancel = 1,
        YesNo = 4,
        Critical = 16,
        Question = 32,
        Exclamation = 48,
        Information = 64,
        DefaultButton2 = 256,
    };
    enum Answer { Ok = 1, Cancel = 2, Yes = 6, No = 7 };

    virtual ~Prompter() = default;

    // Shows a message box; a box without a title of its own is titled with the product name.
    virtual int message(const QString& text, int style = OkOnly, const QString& title = QString()) = 0;
    virtual void beep() = 0;
    // File names: empty when the user cancels.
    virtual QString openFileName(const QString& caption, const QString& folder, const QString& filter) = 0;
    // A name the user leaves without an extension gets `defaultSuffix` (when given) before
    // the dialog asks about replacing an existing file, so the question covers the name
    // that is written.
    virtual QString saveFileName(const QString& caption, const QString& proposed, const QString& filter,
                                 const QString& defaultSuffix = QString()) = 0;
    // Lets the user choose and set up a printer; false on Cancel.
    virtual bool choosePrinter(QPrinter& printer) = 0;

    // Where boxes and dialogs find the window they hang on: one that outlives them (the
    // main window once it exists), never whichever window happens to be active, which a
    // timer may close while the box is up. Empty: boxes have no parent.
    using ParentProvider = std::function<QWidget*()>;
    virtual void setDialogParent(ParentProvider provider) { Q_UNUSED(provider); }
};
