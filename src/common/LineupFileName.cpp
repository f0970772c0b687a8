/*
 * Names a game's lineup file and joins it onto a data folder.
 */
#include "common/LineupFileName.h"

namespace LineupFileName {

QString fileName(qint16 gameId) {
    // Game 5 gives " 5.dah" and game -3 gives "-3.dah".
    return (gameId >= 0 ? QStringLiteral(" ") : QString()) + QString::number(gameId) + QStringLiteral(".dah");
}

QString path(const QString& dataFolder, qint16 gameId) {
    // No separator is added, so the folder must end in '/'.
    return dataFolder + fileName(gameId);
}

} // namespace LineupFileName
