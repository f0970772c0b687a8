#pragma once

#include <QString>

// The program's own texts as the tests expect them, written out here rather than taken
// from the program's constants, so that a changed text fails a test.
namespace ExpectedTexts {

inline const QString ProgramName = QStringLiteral("Puckbook");
// The printing failure with the default support line.
inline const QString PrintFailure =
    QStringLiteral("Please set printer to 300 dpi. (High Resolution)\nCall your printer's support line if "
                   "the problem persists");
inline const QString SaveQuestion = QStringLiteral("Changes have been made...Do you want to save Changes?");
inline const QString SaveWarningTitle = QStringLiteral("Puckbook....Save Warning");

} // namespace ExpectedTexts
