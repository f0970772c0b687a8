#pragma once

class QComboBox;

// The game selectors keep their designed width, which cuts a long caption such as
// "Grizzly Bears at River Hawks  Dec. 05, 2003". Their drop-down list is widened to its
// longest item instead, whenever the items change, so every game can be read while
// choosing. The box itself keeps its size and place.
namespace ComboPopup {

void fitToItems(QComboBox* box);

} // namespace ComboPopup
