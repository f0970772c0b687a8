#include "common/widgets/ComboPopup.h"

#include "common/widgets/WidestText.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QStringListModel>
#include <QStyle>

#include <memory>

namespace ComboPopup {

namespace {

// The widest text of items first..last.
int widestOf(const QComboBox* box, int first, int last) {
    const int count = std::max(0, last - first + 1);
    QStringList texts;
    if (const auto* list = qobject_cast<const QStringListModel*>(box->model());
        list && box->modelColumn() == 0) {
        texts = list->stringList().mid(first, count); // the texts themselves, shared
    } else {
        texts.reserve(count);
        for (int i = first; i <= last; ++i)
            texts.append(box->itemText(i));
    }
    return WidestText::of(box->view()->font(), texts);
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
    // A selector filled one addItem at a time: each insertion measures its new rows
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

void makeGameSelector(QComboBox* box) {
    // The box's own item model goes with setModel.
    box->setModel(new QStringListModel(box));
    fitToItems(box);
}

void setItems(QComboBox* box, const QStringList& items) {
    if (auto* list = qobject_cast<QStringListModel*>(box->model())) {
        list->setStringList(items);
        return;
    }
    box->clear();
    box->addItems(items);
}

} // namespace ComboPopup
