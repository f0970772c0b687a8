/*
 * Finds a player's slot, skipping the template row 0.
 */
#include "common/records/LineRecord.h"

int LineRecord::slotOfPlayer(qint16 playerId) const {
    for (int j = 1; j < Slots; ++j)
        if (PlayerIds[j] == playerId) return j;
    return -1;
}
