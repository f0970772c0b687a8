#include "lineup/LineupEdit.h"

#include "lineup/LineupFile.h"

namespace LineupEdit {

SaveResult saveLine(QList<LineRecord>& records, const LineBoard& board, int line, qint16 gameId,
                    const QString& path) {
    SaveResult out;
    QList<LineRecord> updated = records;
    if (updated.isEmpty()) {
        for (int n = 1; n <= Lineup::LineCount; ++n) {
            LineRecord r;
            r.GameId = gameId;
            r.LineNumber = qint16(n);
            board.storeInto(r, n != 1);
            updated.append(r);
        }
        out.created = true;
    } else {
        int index = -1;
        for (int r = 0; r < updated.size(); ++r)
            if (updated[r].LineNumber == line) index = r;
        if (index < 0) {
            // A torn or foreign file without this line: give the line a record of its own
            // rather than writing it into another line's.
            LineRecord r;
            r.GameId = gameId;
            r.LineNumber = qint16(line);
            updated.append(r);
            index = int(updated.size()) - 1;
        }
        board.storeInto(updated[index], false);
        out.recordIndex = index;
    }
    out.file = LineupFile::write(path, updated);
    if (out.file) records = updated;
    return out;
}

} // namespace LineupEdit
