#pragma once

#include <QString>

class QPlainTextEdit;

// A notes box that takes no more than its record field holds, typed or pasted.
namespace NotesBox {

// The characters the text takes in a record, where a line break is stored as CR LF.
int storedLength(const QString& text);
// Cuts what was just typed or pasted back, from the cursor, until the text fits `width`
// (the tail when that is not enough). True when something was cut.
bool keepWithin(QPlainTextEdit* box, int width);

} // namespace NotesBox
