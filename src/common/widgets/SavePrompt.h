#pragma once

#include "common/seams/Prompter.h"

// The question every manager asks before unsaved edits would be lost.
namespace SavePrompt {

inline const QString Text = QStringLiteral("Changes have been made...Do you want to save Changes?");
inline const QString Title = QStringLiteral("Puckbook....Save Warning");

// True when the user answers Yes.
inline bool ask(Prompter& prompter) {
    return prompter.message(Text, Prompter::YesNo | Prompter::Question, Title) == Prompter::Yes;
}

} // namespace SavePrompt
