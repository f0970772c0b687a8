/*
 * Shows the program's prompts through Qt's own dialogs, each parented on whatever widget the
 * parent provider returns at the time of the call, or on none. message turns the style bits into a
 * QMessageBox icon and one or two buttons, runs the box modally and maps the clicked button back
 * to a Prompter answer. saveFileName and choosePrinter make their dialog on the heap, watch it
 * with a QPointer across exec and delete it afterwards. openFileName uses the static Qt file
 * dialog.
 */
#include "common/widgets/WidgetPrompter.h"

#include "common/text/Product.h"
#include "common/widgets/BoxText.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>

int WidgetPrompter::message(const QString& text, int style, const QString& title) {
    // Held by a guarded pointer: should its parent go while it is up after all, the box
    // goes with it and is not freed a second time here.
    QPointer<QMessageBox> guarded = new QMessageBox(parent());
    QMessageBox& box = *guarded;
    box.setWindowTitle(title.isEmpty() ? Product::Name : title);
    box.setTextFormat(Qt::PlainText); // names typed by the user are never read as markup
    box.setText(text);
    // The bits under 0x70 pick the icon and those under 0x0F the buttons; a value that matches
    // none of the named styles gets no icon, or a lone Ok button.
    switch (style & 0x70) {
    case Critical:
        box.setIcon(QMessageBox::Critical);
        break;
    case Question:
        box.setIcon(QMessageBox::Question);
        break;
    case Exclamation:
        box.setIcon(QMessageBox::Warning);
        break;
    case Information:
        box.setIcon(QMessageBox::Information);
        break;
    default:
        box.setIcon(QMessageBox::NoIcon);
        break;
    }
    QAbstractButton* first = nullptr;
    QAbstractButton* second = nullptr;
    // Ok and Cancel stand unless the YesNo case overrides them; with a lone Ok button only
    // firstAnswer is ever used.
    int firstAnswer = Ok, secondAnswer = Cancel;
    switch (style & 0x0F) {
    case OkCancel:
        first = box.addButton(QMessageBox::Ok);
        second = box.addButton(QMessageBox::Cancel);
        break;
    case YesNo:
        first = box.addButton(QMessageBox::Yes);
        second = box.addButton(QMessageBox::No);
        firstAnswer = Yes;
        secondAnswer = No;
        break;
    default:
        first = box.addButton(QMessageBox::Ok);
        break;
    }
    // DefaultButton2 counts only when a second button exists, so an OkOnly box keeps Ok as its
    // default. The cast is needed because addButton returns a QAbstractButton and setDefaultButton
    // takes a QPushButton.
    box.setDefaultButton(qobject_cast<QPushButton*>((style & DefaultButton2) && second ? second : first));
    if (second) box.setEscapeButton(second);
    // Closing the box without a click answers like the second button, or like Ok when there is
    // only one, so OkOnly closed by Escape still gives Ok.
    const int escapeAnswer = second ? secondAnswer : firstAnswer;
    // Half the screen at most, as wide as a box grows by itself before it wraps. Last, as
    // the icon lays the box out anew.
    const QScreen* screen = box.screen();
    // Without a screen the width cap is 800 / 2 = 400; on a 1366-pixel screen it is min(500, 683)
    // = 500.
    BoxText::replaceLabelOf(box, qMin(500, (screen ? screen->availableGeometry().width() : 800) / 2));
    box.exec();
    // The box was destroyed during exec, so no clicked button can be read and the escape answer
    // stands.
    if (!guarded) return escapeAnswer;
    int answer = escapeAnswer;
    // clickedButton is null when the box was closed without a click, so neither test matches and
    // escapeAnswer is kept.
    if (box.clickedButton() == first) answer = firstAnswer;
    if (second && box.clickedButton() == second) answer = secondAnswer;
    delete guarded.data();
    return answer;
}

void WidgetPrompter::beep() {
    QApplication::beep();
}

QString WidgetPrompter::openFileName(const QString& caption, const QString& folder, const QString& filter) {
    return QFileDialog::getOpenFileName(parent(), caption, folder, filter);
}

QString WidgetPrompter::saveFileName(const QString& caption, const QString& proposed, const QString& filter,
                                     const QString& defaultSuffix) {
    // AnyFile lets the user name a file that does not exist yet; the default suffix is added by Qt
    // when the typed name has none.
    QPointer<QFileDialog> dialog = new QFileDialog(parent(), caption, proposed, filter);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    dialog->setDefaultSuffix(defaultSuffix);
    const bool accepted = dialog->exec() == QDialog::Accepted;
    // The dialog went with its parent during exec, so nothing can be read and no name is returned.
    if (!dialog) return QString();
    const QStringList chosen = dialog->selectedFiles();
    delete dialog.data();
    // A cancelled dialog, or one with no selection, gives an empty string.
    return accepted && !chosen.isEmpty() ? chosen.first() : QString();
}

bool WidgetPrompter::choosePrinter(QPrinter& printer) {
    // The dialog writes the user's choices into the caller's printer, so the return value only
    // says whether to go on printing.
    QPointer<QPrintDialog> dialog = new QPrintDialog(&printer, parent());
    const bool accepted = dialog->exec() == QDialog::Accepted;
    delete dialog.data();
    return accepted;
}
