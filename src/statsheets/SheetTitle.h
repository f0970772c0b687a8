#pragma once

#include <QString>

// The titles of the stat sheet and the blank worksheet, built from what the Stats Manager
// shows. Both are trimmed once more when they are printed.
namespace SheetTitle {

// " at " and the time as shown, or nothing when the time is blank.
QString timePart(const QString& time);
// " Goalie Stats for  " or " Offensive Stats for  ".
QString statsWord(bool goalieView);
// The team, the word, the game selector's text (trimmed), two blanks, the date and the time.
QString forGame(const QString& teamName, bool goalieView, const QString& gameText, const QString& date,
                const QString& time);
// The team, the word and the filter description (trimmed).
QString forFilter(const QString& teamName, bool goalieView, const QString& filterText);

} // namespace SheetTitle
