/*
 * Builds the coach's messages about unfinished changes: the shared header over one paragraph per
 * change, and the refusal of a command whose team still has a change waiting.
 */
#include "common/recovery/UnfinishedChanges.h"

const QString UnfinishedChanges::Header = QStringLiteral("Changes to your files had not been finished:");

QString UnfinishedChanges::told(const QStringList& changes) {
    if (changes.isEmpty()) return QString();
    return Header + QStringLiteral("\n\n") + changes.join(QStringLiteral("\n\n"));
}

QString UnfinishedChanges::refusal(const QStringList& waiting) {
    return QStringLiteral("An earlier change of the team has not been finished. ") + waiting.join(u' ');
}
