#pragma once

#include "common/seams/Prompter.h"

#include <QList>
#include <QString>

// Text typed into a box that the team files cannot hold: characters Windows-1252 lacks.
// Every screen refuses a save of such a box with the one message built here, shown in the
// one form shown here: what was not saved, then each box to change with its characters.
namespace UnstorableText {

// A box as its screen captions it, and the text it holds.
struct Box {
    QString name;
    QString text;
};

// The refusal of a save of these boxes: what was not saved, each box that holds characters
// the team files cannot hold with those characters (each once; one that does not show, a
// combining mark or a blank, by its code, "U+200D"), and what to do. Empty when the files
// can hold every box.
QString refusal(const QString& notSaved, const QList<Box>& boxes);

// Refuses a save of these boxes when the team files cannot hold them: a beep, then the
// refusal with the exclamation icon under the screen's title. True when it refused.
bool refuse(Prompter& prompter, const QString& notSaved, const QList<Box>& boxes, const QString& title);

} // namespace UnstorableText
