#pragma once

#include <QStringList>

class QComboBox;

// The game selectors keep their designed width, which cuts a long caption such as
// "Grizzly Bears at River Hawks  Dec. 05, 2003". Their drop-down list is widened to its
// longest item instead, whenever the items change, so every game can be read while
// choosing. The box itself keeps its size and place.
namespace ComboPopup {

// Keeps the drop-down list as wide as the longest item of whatever model the box has.
void fitToItems(QComboBox* box);

// Makes the box a game selector: its items are a plain list of texts (QStringListModel),
// which setItems replaces in one step, and its drop-down list fits them.
void makeGameSelector(QComboBox* box);

// Replaces every item of a game selector at once: one reset of its list, one measurement
// of the widest item, where adding the items one by one would insert and measure each.
void setItems(QComboBox* box, const QStringList& items);

} // namespace ComboPopup
