#include "common/ComboPopup.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFontMetrics>
#include <QStyle>

#include <algorithm>

namespace ComboPopup {

namespace {

void widen(QComboBox* box) {
    QAbstractItemView* view = box->view();
    const QFontMetrics metrics(view->font());
    int widest = 0;
    for (int i = 0; i < box->count(); ++i)
        widest = std::max(widest, metrics.horizontalAdvance(box->itemText(i)));
    // Room for the item's own margins, the list's frame and a vertical scroll bar.
    const int extra = 4 * box->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, box) +
                      2 * view->frameWidth() +
                      box->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, box) + 16;
    view->setMinimumWidth(widest > 0 ? widest + extra : 0);
}

} // namespace

void fitToItems(QComboBox* box) {
    QAbstractItemModel* model = box->model();
    const auto update = [box] { widen(box); };
    QObject::connect(model, &QAbstractItemModel::rowsInserted, box, update);
    QObject::connect(model, &QAbstractItemModel::rowsRemoved, box, update);
    QObject::connect(model, &QAbstractItemModel::modelReset, box, update);
    QObject::connect(model, &QAbstractItemModel::dataChanged, box, update);
    widen(box);
}

} // namespace ComboPopup
