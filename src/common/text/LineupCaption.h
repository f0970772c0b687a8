#pragma once

#include <QDate>
#include <QString>

// How a message names a game's lineup to the coach: "lineup of Oct. 05, 2024", the
// game's date as the screens write it ("lineup of this game" when the stored date cannot
// be read). The message puts "The " or "the " before it, and the file's name, if at all,
// after it: the name (" 7.dah") says nothing to a coach.
QString lineupOf(const QDate& gameDate);
