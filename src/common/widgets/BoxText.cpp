#include "common/widgets/BoxText.h"

#include <QGridLayout>
#include <QLabel>
#include <QMessageBox>
#include <QTextDocument>
#include <QtMath>

#include <memory>

namespace {

// `document`'s text laid out `width` pixels wide, or with no width set on a line where
// `width` is negative.
QSizeF laidOut(const QTextDocument& document, int width) {
    const std::unique_ptr<QTextDocument> laid(document.clone());
    laid->setTextWidth(width);
    return laid->size();
}

} // namespace

BoxText::BoxText(const QLabel& label, int limit, QWidget* parent) : QTextEdit(parent), m_limit(limit) {
    setObjectName(QStringLiteral("boxText"));
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    setLineWrapMode(QTextEdit::WidgetWidth);
    // Looks and answers as the label would: its font and colours, no background of its
    // own, selectable as the style lets a box's text be, and focus only as the label took it.
    setFont(label.font());
    setPalette(label.palette());
    viewport()->setAutoFillBackground(false);
    setAttribute(Qt::WA_TranslucentBackground);
    document()->setDocumentMargin(0);
    setPlainText(label.text());
    setReadOnly(true);
    setTextInteractionFlags(label.textInteractionFlags());
    setFocusPolicy(label.focusPolicy());
    setContextMenuPolicy(label.contextMenuPolicy());
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

BoxText* BoxText::replaceLabelOf(QMessageBox& box, int limit) {
    auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (!label || !grid) return nullptr; // a Qt that builds its box otherwise shows its own label
    const int index = grid->indexOf(label);
    if (index < 0) return nullptr;
    int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
    grid->getItemPosition(index, &row, &column, &rowSpan, &columnSpan);
    auto* text = new BoxText(*label, limit, &box);
    label->hide(); // kept for the box's text and its Ctrl+C; a hidden widget takes no room
    grid->addWidget(text, row, column, rowSpan, columnSpan, grid->itemAt(index)->alignment());
    return text;
}

QSize BoxText::sizeHint() const {
    const int width = qMin(qCeil(laidOut(*document(), -1).width()), m_limit);
    return {width, heightForWidth(width)};
}

QSize BoxText::minimumSizeHint() const {
    return sizeHint();
}

int BoxText::heightForWidth(int width) const {
    return qCeil(laidOut(*document(), width).height());
}
