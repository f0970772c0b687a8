#pragma once

#include <QStringList>

// The game notes as the stat sheet prints them: line breaks, backspaces and tabs become
// blanks, a line ends at the first blank that is its 76th character or later (the blank
// stays at its end), only the first 600 characters are read, and lines of blanks only are
// left out. A word is split only when it is longer than a line: such a word starts a line
// of its own and is cut every 76 characters, so that it stays on the page. The lines
// come back as they are printed, untrimmed.
namespace NotesWrap {

constexpr int MaxCharacters = 600;
constexpr int BreakAfter = 75;  // a blank past this many characters ends the line
constexpr int LongestWord = 76; // a longer word is cut at this many characters
constexpr int MaxLines = 20;

QStringList lines(const QString& notes);

} // namespace NotesWrap
