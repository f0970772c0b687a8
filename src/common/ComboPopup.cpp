#include "common/ComboPopup.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFontMetrics>
#include <QStyle>

#include <algorithm>
#include <memory>

namespace ComboPopup {

namespace {

// The widest text of items first..last.
int widestOf(const QComboBox* box, int first, int last) {
    const QFontMetrics metrics(box->view()->font());
    int widest = 0;
    for (int i = first; i <= last; ++i)
        widest = std::max(widest, metrics.horizontalAdvance(box->itemText(i)));
    return widest;
}

void setListWidth(QComboBox* box, int widest) {
    QAbstractItemView* view = box->view();
    // Room for the item's own margins, the list's frame and a vertical scroll bar.
    const int extra = 4 * box->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, box) +
                      2 * view->frameWidth() +
                      box->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, box) + 16;
    view->setMinimumWidth(widest > 0 ? widest + extra : 0);
}

} // namespace

void fitToItems(QComboBox* box) {
    QAbstractItemModel* model = box->model();
    // A selector is filled one addItem at a time: each insertion measures its new rows
    // only, so a list of n games costs n measurements, not n * n / 2.
    auto widest = std::make_shared<int>(widestOf(box, 0, box->count() - 1));
    const auto remeasure = [box, widest] {
        *widest = widestOf(box, 0, box->count() - 1);
        setListWidth(box, *widest);
    };
    QObject::connect(model, &QAbstractItemModel::rowsInserted, box,
                     [box, widest](const QModelIndex& parent, int first, int last) {
                         if (parent != box->rootModelIndex()) return;
                         const int added = widestOf(box, first, last);
                         if (added <= *widest) return;
                         *widest = added;
                         setListWidth(box, added);
                     });
    // Removing or changing items can make the list narrower: measured again whole.
    QObject::connect(model, &QAbstractItemModel::rowsRemoved, box, remeasure);
    QObject::connect(model, &QAbstractItemModel::modelReset, box, remeasure);
    QObject::connect(model, &QAbstractItemModel::dataChanged, box, remeasure);
    setListWidth(box, *widest);
}

} // namespace ComboPopup
