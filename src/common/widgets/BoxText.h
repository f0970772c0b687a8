#pragma once

#include <QTextEdit>

class QLabel;
class QMessageBox;

// A message box's text, laid out to the box's width: a line breaks at blanks and, where a
// run without one is wider than the box (a path, an address list), anywhere in the run.
// The text itself is shown as it is, so what is selected and copied is exactly what the
// box says. It stands in the box in place of the box's own label, which keeps the text
// (QMessageBox::text() and the box's Ctrl+C read it) but is not shown: a label breaks
// only between words, and a run wider than the screen would be cut off.
class BoxText : public QTextEdit {
public:
    // Puts the text of `box` (set before) in a BoxText no wider than `limit` pixels.
    static BoxText* replaceLabelOf(QMessageBox& box, int limit);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

private:
    BoxText(const QLabel& label, int limit, QWidget* parent);
    int m_limit;
};
