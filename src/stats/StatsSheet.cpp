/*
 * Loads one game's statistics record into the grid, shows totals over filtered games, and writes
 * the grid back into the team's record table and file. loadGame empties the grid and finds the
 * game's last record. fillRow fills each player's row and keeps the other view's values in
 * m_cache. The rows are then summed into the TOTALS row, the rate cells are derived, and zero
 * cells are emptied. The saves first ask whatCannotBeStored, then change the table and write the
 * file, putting the table back when the write fails. setStatsRecordIndex is the one place that
 * moves the record index and tells its listener.
 */
#include "stats/StatsSheet.h"

#include "stats/FilterTotals.h"
#include "stats/GridFill.h"
#include "stats/StatNumber.h"
#include "stats/StatsFile.h"

using namespace StatColumn;
using StatNumber::doubleText;
using StatNumber::format000;
using StatNumber::singleText;

namespace {

// The order in which a row's cells are written; the change handling relies on it (GAO
// before GA, SV before SV%).
const QList<int> kSkaterWriteOrder = {T1,  T2,  T3,  T4,  T5,  T6,  T18, T7,  T8, T9,
                                      T10, T11, T12, T13, T14, T15, T16, T17, T19};
// The goalie order leaves out T13 and T19, so no text is written for them in that view and they
// keep the empty text loadGame gave them.
const QList<int> kGoalieWriteOrder = {T1,  T2,  T3,  T4,  T5,  T6,  T7,  T8, T9,
                                      T10, T11, T12, T14, T18, T15, T16, T17};
// The columns a row adds to the TOTALS row, in this order (T17 never; T19 in the skater view).
const QList<int> kSkaterSumOrder = {T1, T2, T3,  T4,  T5,  T6,  T18, T19, T7,
                                    T8, T9, T10, T11, T12, T13, T14, T16, T15};
// This order lacks T19, so writeTotals leaves that TOTALS cell empty in the goalie view. The
// summed T15 is only a step here: deriveTotals always rewrites it with the average or an empty
// text.
const QList<int> kGoalieSumOrder = {T1, T2,  T3,  T4,  T5,  T6,  T18, T7, T8,
                                    T9, T10, T11, T12, T13, T14, T16, T15};

// The notes box keeps line breaks as LF; the record keeps them as CR LF, as the notes of
// older files hold them.
QString notesFromRecord(const GameStatsRecord& record) {
    QString notes = RecordText::trimBlanks(record.GameNotes.text());
    // Only CR LF pairs turn into LF; a lone CR stays as it is.
    notes.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return notes;
}

// Named by box index below TotalBox; the game box has its own message in gameTotalOutOfRange, so
// it needs no name here.
const QString kBoxNames[StatGrid::TotalBox] = {QStringLiteral("period 1"), QStringLiteral("period 2"),
                                               QStringLiteral("period 3"), QStringLiteral("overtime")};
const QString kNothingSaved = QStringLiteral("Nothing was saved; the typed values are kept.");

// single picks the float message over the 16-bit integer one. Example: who "Row 3", what "Pts",
// text " 40000 " gives: Row 3, Pts: "40000" cannot be stored. Only whole numbers from -32768 to
// 32767 fit in this column. Nothing was saved; the typed values are kept.
QString outOfRange(const QString& who, const QString& what, const QString& text, bool single,
                   const QString& where = QStringLiteral("this column")) {
    return QStringLiteral("%1, %2: \"%3\" cannot be stored. %4 %5")
        .arg(who, what, text.trimmed(),
             single ? QStringLiteral("The number is too large for %1.").arg(where)
                    : QStringLiteral("Only whole numbers from -32768 to 32767 fit in %1.").arg(where),
             kNothingSaved);
}

// The game box adds up the period and overtime boxes, so the coach is told which boxes
// to change: a total past the field comes from periods that each fit.
QString gameTotalOutOfRange(const QString& who, const QString& total) {
    return QStringLiteral("%1, game box: \"%2\" cannot be stored. Only game totals from -32768 to 32767 fit "
                          "in the game box, which adds up the period and overtime boxes: change them so "
                          "that their total fits. %3")
        .arg(who, total.trimmed(), kNothingSaved);
}

} // namespace

QString StatsSheet::notesForRecord(const QString& notes) {
    QString stored = RecordText::trimBlanks(notes);
    // Example: "a\nb" is stored as "a\r\nb", which notesFromRecord reads back as "a\nb".
    stored.replace(u'\n', QStringLiteral("\r\n"));
    return stored;
}

StatsSheet::StatsSheet(TeamState& state, QList<qint16> rowPlayerIds)
    : m_state(state), m_rowPlayerIds(std::move(rowPlayerIds)), m_grid(state, int(m_rowPlayerIds.size())) {
    // Each cache column gets one zero per player row; the TOTALS row has no cache entry.
    for (auto& column : m_cache)
        column = QList<double>(playerRows(), 0.0);
}

void StatsSheet::setStatsRecordIndex(int index) {
    const bool stored = index >= 0;
    // The listener hears only when having a record flips. Moving from index 3 to 5 tells it
    // nothing; moving from -1 to 2 calls it with true.
    const bool changed = stored != hasStoredRecord();
    StatsRecordIndex = index;
    if (changed && storedRecordChanged) storedRecordChanged(stored);
}

void StatsSheet::findStoredRecord() {
    // Game id 0 means no game is selected; the index is then left as it was.
    if (SelectedGameId == 0) return;
    // As a load finds it: the last record of the game.
    int found = -1;
    for (int j = 0; j < m_state.statsCount(); ++j)
        if (m_state.statsRecords[j].GameId == SelectedGameId) found = j;
    setStatsRecordIndex(found);
}

void StatsSheet::clearCaches() {
    for (auto& column : m_cache)
        column.fill(0.0);
}

bool StatsSheet::loadGame(qint16 gameId) {
    TeamState& s = m_state;
    StatGrid& g = m_grid;
    // The guard lives until loadGame returns, so every write below runs as a load and the changes
    // flag is cleared.
    const GridFill loading(g, GridFill::Loading, GridFill::ClearChanges);
    m_totalsShown = false;
    clearCaches();
    g.setNotes(QString());
    g.clearValues();
    SelectedGameId = gameId;
    for (int row = 0; row < g.rowCount(); ++row)
        for (int c = 0; c < Count; ++c)
            g.setText(c, row, QString());
    // ScoreBoxes includes the total box, so all five boxes of each side start empty.
    for (StatGrid::Side side : {StatGrid::Home, StatGrid::Away})
        for (int box = 0; box < StatGrid::ScoreBoxes; ++box)
            g.setScore(side, box, QString());

    // One record per game; should a file hold two, the last is the one a save rewrites.
    int found = -1;
    for (int j = 0; j < s.statsCount(); ++j)
        if (s.statsRecords[j].GameId == gameId) found = j;
    if (found >= 0) {
        const GameStatsRecord& record = s.statsRecords[found];
        g.setNotes(notesFromRecord(record));
        for (StatGrid::Side side : {StatGrid::Home, StatGrid::Away}) {
            const GameStatsRecord::Ints& goals =
                side == StatGrid::Home ? record.TeamGoals : record.OpponentGoals;
            // Example: periods 1, 2, 0 and overtime 1 make a total of 4, which goes into the game
            // box.
            int total = 0;
            for (int box = 0; box < StatGrid::TotalBox; ++box) {
                g.setScore(side, box, QString::number(goals[box]));
                total += goals[box];
            }
            // The total is the sum of the periods, whatever the record's own total says.
            g.setScore(side, StatGrid::TotalBox, QString::number(total));
            // Zeros are emptied only after the total is set, so a scoreless side shows five empty
            // boxes.
            for (int box = 0; box < StatGrid::ScoreBoxes; ++box)
                if (StatNumber::Val(g.score(side, box)) == 0) g.setScore(side, box, QString());
        }

        const QList<int>& sumOrder = g.view() == StatView::Goalie ? kGoalieSumOrder : kSkaterSumOrder;
        std::array<double, Count> sums{};
        std::array<bool, Count> added{};
        // A row whose player has no slot is neither filled nor summed. added marks only the
        // columns some row contributed to, so with no slotted player the TOTALS row keeps empty
        // texts.
        for (int row = 0; row < playerRows(); ++row) {
            const int slot = record.slotOf(m_rowPlayerIds[row]);
            if (slot < 0) continue; // a player without a slot adds nothing
            fillRow(record, slot, row);
            for (int c : sumOrder) {
                // The sums read the cells fillRow just wrote, so they add what the rows show and
                // not the raw record values.
                sums[c] += g.cellNumber(c, row);
                added[c] = true;
            }
        }
        // The order matters: sums and derived rates read the numbers before emptyZeros blanks the
        // player rows' zeros. The TOTALS row is not emptied, so its zeros stay shown.
        writeTotals(sums, added);
        deriveTotals();
        emptyZeros();
    }
    // The index is set after the grid is filled, so the listener sees the loaded game; it is -1
    // when no record was found.
    setStatsRecordIndex(found);
    return found >= 0;
}

void StatsSheet::showFilterTotals(const FilterConditions* conditions) {
    TeamState& s = m_state;
    StatGrid& g = m_grid;
    // Reset first, so the counts stay zero should compute yield no games.
    FilterWins = FilterLosses = FilterTies = 0;
    // The writes below must not run the editing rules, whatever happens on the way.
    const GridFill writing(g, GridFill::Totals, GridFill::ClearChanges);

    FilterTotals::Input input;
    input.games = &s.statGames;
    input.records = &s.statsRecords;
    input.rowPlayerIds = m_rowPlayerIds;
    input.view = g.view();
    input.minutesPerGame = s.minutesPerGame;
    input.conditions = conditions;
    const FilterTotals::Result totals = FilterTotals::compute(input);

    for (StatGrid::Side side : {StatGrid::Home, StatGrid::Away})
        for (int box = 0; box < StatGrid::ScoreBoxes; ++box)
            g.setScore(side, box, QString());
    // Every grid row is copied, TOTALS included, so compute's cells must hold that many entries
    // per column.
    for (int row = 0; row < g.rowCount(); ++row)
        for (int c = 0; c < Count; ++c)
            g.setText(c, row, totals.cells[c][row]);
    for (StatGrid::Side side : {StatGrid::Home, StatGrid::Away})
        for (int box = 0; box < StatGrid::TotalBox; ++box)
            g.setScore(side, box, totals.periods[side][box]);
    // The total boxes show the sums of the period boxes, not the summed game totals.
    g.sumGoals(StatGrid::Away);
    g.sumGoals(StatGrid::Home);
    FilterWins = totals.wins;
    FilterLosses = totals.losses;
    FilterTies = totals.ties;
    m_totalsShown = true;
}

void StatsSheet::fillRow(const GameStatsRecord& record, int slot, int row) {
    StatGrid& g = m_grid;
    const StatView shown = g.view();
    const StatView other = shown == StatView::Goalie ? StatView::Skater : StatView::Goalie;
    for (int c = 0; c < Count; ++c) {
        // The other view's values, for the update save; whole-number caches round.
        if (c == T13 || (other == StatView::Goalie && (c == T13 || c == T19))) continue;
        const double v = StatFields::field(other, c).get(record, slot);
        // Whole-number caches are rounded half to even, so 2.5 keeps 2 and 3.5 becomes 4.
        m_cache[c][row] = StatFields::cacheIsSingle(other, c) ? v : StatNumber::roundHalfEven(v);
    }
    const QList<int>& order = shown == StatView::Goalie ? kGoalieWriteOrder : kSkaterWriteOrder;
    for (int c : order) {
        const StatField field = StatFields::field(shown, c);
        const double v = field.get(record, slot);
        // The rates show as "000" in the skater view, and their value is what they show.
        const bool formatted = (shown == StatView::Skater && (c == T17 || c == T19));
        QString text;
        if (formatted)
            text = format000(v);
        else
            text = field.isSingle() ? singleText(float(v)) : QString::number(qint64(v));
        g.setText(c, row, text);
        const bool valueOfFormat = formatted || (shown == StatView::Goalie && (c == T15 || c == T17));
        // For the formatted rates and the goalie T15 and T17, the stored value is the number read
        // back from the shown text, so a later edit or sum sees what the coach sees.
        g.setValue(c, row, float(valueOfFormat ? StatNumber::Val(format000(v)) : v));
    }
}

void StatsSheet::writeTotals(const std::array<double, Count>& sums, const std::array<bool, Count>& added) {
    const int totals = m_grid.totalsRow();
    const QList<int>& order = m_grid.view() == StatView::Goalie ? kGoalieSumOrder : kSkaterSumOrder;
    // Columns no row added keep the text they had, which a load has emptied.
    for (int c : order)
        if (added[c]) m_grid.setText(c, totals, doubleText(sums[c]));
}

void StatsSheet::deriveTotals() {
    StatGrid& g = m_grid;
    const int t = g.totalsRow();
    if (g.view() == StatView::Skater) {
        // The skater rates: T19 is T4 over T3, left empty without shots. T17 is T14 over T14 plus
        // T15, rounded half to even, and left empty when that sum is not positive.
        const auto rate = [](double part, double whole) {
            return format000(double(StatNumber::roundedRate(part, whole)));
        };
        const double shots = g.cellNumber(T3, t);
        g.setText(T19, t, shots > 0 ? rate(g.cellNumber(T4, t), shots) : QString());
        const double faceoffs = StatNumber::roundHalfEven(g.cellNumber(T15, t) + g.cellNumber(T14, t));
        g.setText(T17, t, faceoffs > 0 ? rate(g.cellNumber(T14, t), faceoffs) : QString());
        return;
    }
    const double minutes = g.cellNumber(T2, t);
    const double perGame = m_state.minutesPerGame;
    // Without minutes there is no average (a sum of the rows' averages would mean nothing).
    g.setText(T15, t,
              minutes != 0 && perGame != 0 ? format000(100 * g.cellNumber(T14, t) / (minutes / perGame))
                                           : QString());
    const double faced = g.cellNumber(T16, t) + g.cellNumber(T14, t);
    // Example: T16 = 27 and T14 = 3 give 1000 * 27 / 30 = 900. With nothing faced, T17 keeps its
    // text, which a load has left empty.
    if (faced != 0) g.setText(T17, t, format000(1000 * g.cellNumber(T16, t) / faced));
}

void StatsSheet::emptyZeros() {
    StatGrid& g = m_grid;
    // Only player rows are emptied; the TOTALS row keeps its zeros.
    for (int row = 0; row < playerRows(); ++row)
        for (int c = 0; c < Count; ++c)
            if (g.cellNumber(c, row) == 0) g.setText(c, row, QString());
}

// ---------------------------------------------------------------------------------------
// Saving

bool StatsSheet::somethingEntered(bool withOtherView) const {
    const StatGrid& g = m_grid;
    // The TOTALS row is checked too. The checks stop at the first non-zero cell, then look at the
    // score boxes, then the notes, and read the kept values last, only for an update.
    for (int row = 0; row < g.rowCount(); ++row)
        for (int c = 0; c < Count; ++c)
            if (g.cellNumber(c, row) != 0) return true;
    for (StatGrid::Side side : {StatGrid::Home, StatGrid::Away})
        for (int box = 0; box < StatGrid::ScoreBoxes; ++box)
            if (StatNumber::Val(g.score(side, box)) != 0) return true;
    if (!RecordText::trimBlanks(g.notes()).isEmpty()) return true;
    if (withOtherView)
        for (const auto& column : m_cache)
            for (double v : column)
                if (v != 0) return true;
    return false;
}

QString StatsSheet::playerName(int row) const {
    // The first player with the row's id gives the name. Without one, row 0 is named "Row 1".
    for (const PlayerRecord& p : std::as_const(m_state.playerRecords))
        if (p.PlayerId == m_rowPlayerIds[row])
            return RecordText::trimBlanks(p.FirstName.text()) + u' ' +
                   RecordText::trimBlanks(p.LastName.text());
    return QStringLiteral("Row %1").arg(row + 1);
}

QList<UnstorableText::Box> StatsSheet::textBoxes() const {
    return {{QStringLiteral("Game Notes"), m_grid.notes()}};
}

QString StatsSheet::whatCannotBeStored(bool update) const {
    // The notes are checked before any number, so a notes refusal is reported even when values are
    // out of range too.
    if (const QString refused = UnstorableText::refusal(kNotSaved, textBoxes()); !refused.isEmpty())
        return refused;
    return firstValueOutOfRange(update);
}

QString StatsSheet::firstValueOutOfRange(bool update) const {
    const StatGrid& g = m_grid;
    QString team = QStringLiteral("Own team"), opponent = QStringLiteral("Opponent");
    // The last schedule entry of the game gives the names; "Own team" and "Opponent" stay when
    // none matches.
    for (const ScheduleRecord& e : std::as_const(m_state.scheduleRecords))
        if (e.GameId == SelectedGameId) {
            team = RecordText::trimBlanks(e.TeamName.text());
            opponent = RecordText::trimBlanks(e.Opponent.text());
        }
    // Score boxes are checked before player cells, and only the first value that does not fit is
    // reported.
    for (StatGrid::Side side : {StatGrid::Home, StatGrid::Away})
        for (int box = 0; box < StatGrid::ScoreBoxes; ++box) {
            if (StatNumber::fitsInteger(StatNumber::Val(g.score(side, box)))) continue;
            const QString& who = side == StatGrid::Home ? team : opponent;
            if (box == StatGrid::TotalBox) return gameTotalOutOfRange(who, g.score(side, box));
            return outOfRange(who, kBoxNames[box], g.score(side, box), false, QStringLiteral("a score box"));
        }
    const StatView shown = g.view();
    for (int row = 0; row < playerRows(); ++row) {
        for (int c = 0; c < Count; ++c) {
            // In an update T13 is skipped, since its stored value is worked out again below.
            if (!StatFields::isShown(shown, c) || (update && c == T13)) continue;
            const StatField field = StatFields::field(shown, c);
            if (!field.fits(g.cellNumber(c, row)))
                return outOfRange(playerName(row), StatFields::code(shown, c), g.text(c, row),
                                  field.isSingle());
        }
        if (!update) continue;
        // The update works the points out again from goals and assists.
        const double points = shown == StatView::Skater ? g.cellNumber(T4, row) + g.cellNumber(T10, row)
                                                        : m_cache[T4][row] + m_cache[T10][row];
        if (!StatNumber::fitsInteger(points))
            return outOfRange(playerName(row), QStringLiteral("Pts"), StatNumber::doubleText(points), false);
    }
    return {};
}

void StatsSheet::fillScores(GameStatsRecord& record, bool allBoxes) const {
    for (StatGrid::Side side : {StatGrid::Home, StatGrid::Away}) {
        GameStatsRecord::Ints& goals = side == StatGrid::Home ? record.TeamGoals : record.OpponentGoals;
        for (int box = 0; box < StatGrid::ScoreBoxes; ++box) {
            const QString& text = m_grid.score(side, box);
            // With allBoxes false, empty boxes keep the value the record already holds.
            if (allBoxes || !text.isEmpty()) goals[box] = StatNumber::toInteger(StatNumber::Val(text));
        }
        // The hidden boxes 6 to 13 always showed 0.
        if (allBoxes)
            for (int box = StatGrid::ScoreBoxes; box < 13; ++box)
                goals[box] = 0;
    }
}

void StatsSheet::fillShownBlock(GameStatsRecord& record, int row) const {
    const StatView shown = m_grid.view();
    // Saves put each grid row's values in the slot with the row's number, so a saved record holds
    // its players in grid order.
    for (int c = 0; c < Count; ++c)
        if (StatFields::isShown(shown, c))
            StatFields::field(shown, c).set(record, row, m_grid.cellNumber(c, row));
}

StatsSheet::SaveOutcome StatsSheet::saveNew() {
    // With nothing entered the default outcome, NothingEntered, is returned and nothing is
    // written. The other view's kept values are not counted, and the new record's other block
    // keeps GameStatsRecord's defaults.
    if (!somethingEntered(false)) return {};
    if (const QString problem = whatCannotBeStored(false); !problem.isEmpty())
        return {SaveOutcome::Refused, problem};
    GameStatsRecord record;
    fillScores(record, false);
    record.GameId = SelectedGameId;
    record.GameNotes.set(notesForRecord(m_grid.notes()));
    for (int row = 0; row < playerRows(); ++row) {
        record.PlayerIds[row] = m_rowPlayerIds[row];
        fillShownBlock(record, row);
    }
    m_state.statsRecords.append(record);
    if (const FileResult written = StatsFile::WriteStatsFile(m_state, SelectedGameId); !written) {
        // Removing the appended record makes the table match the file again after a failed write.
        m_state.statsRecords.removeLast();
        return {SaveOutcome::Failed, written.error};
    }
    setStatsRecordIndex(m_state.statsCount() - 1);
    return {SaveOutcome::Created, {}};
}

StatsSheet::SaveOutcome StatsSheet::saveUpdate() {
    TeamState& s = m_state;
    // With exactly one record in the table, index 0 is tried whatever StatsRecordIndex says. Any
    // index that does not point at the game's record turns the update into a new record.
    const int k = s.statsCount() == 1 ? 0 : StatsRecordIndex;
    if (k < 0 || k >= s.statsCount() || s.statsRecords[k].GameId != SelectedGameId) return saveNew();
    if (!somethingEntered(true)) {
        // When nothing is left, even in the kept values, the record is removed rather than
        // rewritten.
        if (const FileResult removed = StatsFile::RemoveStatsRecord(s, k); !removed)
            return {SaveOutcome::Failed, removed.error};
        setStatsRecordIndex(-1);
        return {SaveOutcome::Deleted, {}};
    }
    if (const QString problem = whatCannotBeStored(true); !problem.isEmpty())
        return {SaveOutcome::Refused, problem};

    const StatView shown = m_grid.view();
    const StatView other = shown == StatView::Goalie ? StatView::Skater : StatView::Goalie;
    // A copy of the stored record, so fields not set below keep their stored values.
    GameStatsRecord record = s.statsRecords[k];
    fillScores(record, true);
    record.GameNotes.set(notesForRecord(m_grid.notes()));
    QList<qint16> points;
    for (int row = 0; row < playerRows(); ++row) {
        record.PlayerIds[row] = m_rowPlayerIds[row];
        // The other view's block as the record held it when the game was shown.
        for (int c = 0; c < Count; ++c) {
            const StatField field = StatFields::field(other, c);
            // The goalie block's T13 and T19 are stored as 0. The skater block's T13 is the cached
            // T4 plus T10.
            if (other == StatView::Goalie && (c == T13 || c == T19))
                field.set(record, row, 0);
            else if (other == StatView::Skater && c == T13)
                field.set(record, row, m_cache[T4][row] + m_cache[T10][row]);
            else
                field.set(record, row, m_cache[c][row]);
        }
        fillShownBlock(record, row);
        // Points are recomputed only in the skater view; in the goalie view the list stays empty.
        if (shown == StatView::Skater) {
            points.append(StatNumber::toInteger(m_grid.cellNumber(T4, row) + m_grid.cellNumber(T10, row)));
            record.Points[row] = points.last();
        }
    }
    const GameStatsRecord before = s.statsRecords[k];
    s.statsRecords[k] = record;
    if (const FileResult written = StatsFile::WriteStatsFile(s, SelectedGameId); !written) {
        // The stored record is put back so the table matches the file.
        s.statsRecords[k] = before;
        return {SaveOutcome::Failed, written.error};
    }
    setStatsRecordIndex(k);
    // After a successful write, the shown T13 cells take the points just stored. In the goalie
    // view points is empty, so nothing changes.
    for (int row = 0; row < points.size(); ++row)
        m_grid.setText(T13, row, QString::number(points[row]));
    return {SaveOutcome::Updated, {}};
}
