#pragma once

#include "common/files/RecordFile.h"
#include "common/records/LineRecord.h"
#include "lineup/LineBoard.h"

#include <QList>

// Storing the board of the Lineup Manager in the chosen game's line records and file.
namespace LineupEdit {

struct SaveResult {
    FileResult file;
    int recordIndex = -1; // the record that took the board (an update)
    bool created = false; // the game's six lines were created
    bool ok() const { return file.ok(); }
};

// Save Line. A game without lines gets its six records: line 1 the whole board, lines 2
// to 6 only the goalie. Otherwise the board goes into the last record of line `line`
// (one is added when no record carries that line) and the records are written over the
// file in place. The table changes only once the file is written.
SaveResult saveLine(QList<LineRecord>& records, const LineBoard& board, int line, qint16 gameId,
                    const QString& path);

} // namespace LineupEdit
