/*
 * Implements the Stats Manager's values in three parts. The getters derive selector texts, cell
 * texts and what the grid shows from the kept fields. Requests forward to whichever window is
 * attached. The Editor writes fields and then emits the matching StatsManagerSignals. The Editor's
 * loadGame and showTotals dereference the sheet without checking, so startSheet must come first,
 * and release clears only the per-window fields: the games and the applied filter go only with
 * forgetTeam.
 */
#include "stats/StatsManagerState.h"

namespace {

// Joins the trimmed sweater number, first name and last name, with two spaces between each.
QString rowCaptionOf(const PlayerRecord& p) {
    const auto trimmed = [](const auto& field) { return RecordText::trimBlanks(field.text()); };
    return trimmed(p.SweaterNumber) + QStringLiteral("  ") + trimmed(p.FirstName) + QStringLiteral("  ") +
           trimmed(p.LastName);
}

} // namespace

StatsManagerState::StatsManagerState(TeamState& team, StatsHandOver& handOver)
    : m_team(team), m_handOver(handOver), m_signals(new StatsManagerSignals) {}

StatsManagerState::~StatsManagerState() = default;

QString StatsManagerState::cellText(int column, int row) const {
    return m_sheet ? m_sheet->grid().text(column, row) : QString();
}

QString StatsManagerState::scoreText(StatGrid::Side side, int box) const {
    // Without a sheet, every score box reads "0" rather than empty.
    return m_sheet ? m_sheet->grid().score(side, box) : QStringLiteral("0");
}

QString StatsManagerState::notesText() const {
    // Line breaks as the record keeps them (CR LF): the stat sheet counts each as two blanks.
    return m_sheet ? StatsSheet::notesForRecord(m_sheet->grid().notes()) : QString();
}

QString StatsManagerState::viewButtonCaption() const {
    return goalieView() ? QStringLiteral("Offense Stats") : QStringLiteral("Goalie Stats");
}

StatsManagerState::Content StatsManagerState::content() const {
    if (!m_sheet) return Content::Nothing;
    if (m_sheet->totalsShown()) return Content::Totals;
    // Index 0 is the Game Filter item and -1 means nothing is loaded, so only a positive shown
    // index counts as a game.
    return m_shownIndex > 0 ? Content::Game : Content::Nothing;
}

QString StatsManagerState::itemText(int index) const {
    // With no filter item, itemCount is 0 and every index gives an empty text; otherwise item k
    // above 0 is games[k-1].
    if (index < 0 || index >= itemCount()) return QString();
    return index == 0 ? GameLists::FilterItem : m_games[index - 1].caption;
}

QStringList StatsManagerState::itemTexts() const {
    QStringList texts;
    texts.reserve(itemCount());
    for (int i = 0; i < itemCount(); ++i)
        texts.append(itemText(i));
    return texts;
}

int StatsManagerState::filterCancelIndex() const {
    const int kept = m_handOver.filterGameIndex();
    // Example: a kept 3 with 5 items is returned as is. A kept 0, or one past the list, falls
    // through: it gives the shown game, e.g. 2, if one is shown, else 0.
    if (kept > 0 && kept < itemCount()) return kept;
    return m_shownIndex > 0 ? m_shownIndex : 0;
}

// ---------------------------------------------------------------------------------------
// The requests

void StatsManagerState::Requests::chooseGame(int index) {
    if (m_v.m_actions) m_v.m_actions->chooseGame(index);
}

bool StatsManagerState::Requests::switchView(ViewSwitchBy by) {
    // False both when no window is attached and when the attached window refuses the switch.
    return m_v.m_actions && m_v.m_actions->switchView(by);
}

bool StatsManagerState::Requests::applyFilter(const AppliedFilter& filter) {
    return m_v.m_actions && m_v.m_actions->applyFilter(filter);
}

// ---------------------------------------------------------------------------------------
// The writing side

void StatsManagerState::Editor::forgetTeam() {
    m_v.m_games.clear();
    m_v.m_filterItem = false;
    m_v.m_applied.reset();
}

void StatsManagerState::Editor::attach(Actions& window) {
    m_v.m_actions = &window;
}

void StatsManagerState::Editor::release() {
    m_v.m_actions = nullptr;
    m_v.m_sheet.reset();
    m_v.m_rowCaptions.clear();
    m_v.m_gameIndex = -1;
    m_v.m_shownIndex = -1;
    m_v.m_date.clear();
    m_v.m_time.clear();
    m_v.m_home.clear();
    m_v.m_away.clear();
    // Emitted after the fields are cleared, so readers reacting to it already see the emptied
    // values.
    emit m_v.m_signals->released();
}

void StatsManagerState::Editor::startSheet(QList<qint16> rowPlayerIds) {
    StatsManagerState& v = m_v;
    v.m_rowCaptions.clear();
    // The rows are the roster's first players, in its order.
    for (int r = 0; r < rowPlayerIds.size() && r < v.m_team.playerRecords.size(); ++r)
        v.m_rowCaptions.append(rowCaptionOf(v.m_team.playerRecords[r]));
    v.m_rowCaptions.append(QStringLiteral("TOTALS"));
    v.m_sheet = std::make_unique<StatsSheet>(v.m_team, std::move(rowPlayerIds));
    StatGrid& g = v.m_sheet->grid();
    // The grid tells these values alone; they tell whoever listens.
    StatsManagerSignals* tell = v.m_signals.get();
    // The callbacks capture the raw signals pointer. It stays valid for the sheet's whole life:
    // m_signals is a const unique_ptr declared before m_sheet, so it is destroyed after the sheet.
    g.cellChanged = [tell](int column, int row) { emit tell->cellChanged(column, row); };
    g.scoreChanged = [tell](StatGrid::Side side, int box) { emit tell->scoreChanged(side, box); };
    g.notesChanged = [tell] { emit tell->notesChanged(); };
    v.m_sheet->storedRecordChanged = [tell](bool stored) { emit tell->storedRecordChanged(stored); };
}

void StatsManagerState::Editor::switchDone(ViewSwitchBy by) {
    emit m_v.m_signals->viewSwitched(by);
}

void StatsManagerState::Editor::setGames(const QList<GameLists::SelectorItem>& games, bool withFilterItem) {
    m_v.m_games = games;
    m_v.m_filterItem = withFilterItem;
    // Resets the selector to nothing chosen; gameIndexChanged goes out only if an item was chosen
    // before.
    setGameIndex(-1);
}

void StatsManagerState::Editor::rereadGames(const QList<GameLists::SelectorItem>& games,
                                            bool withFilterItem) {
    StatsManagerState& v = m_v;
    // Maps an index in the old list to the same game's index in the new list by game id. Example:
    // old games [7, 9], index 2 (game 9), new games [9] gives 1; a game no longer listed gives -1.
    const auto moved = [&v, &games](int index) {
        if (index <= 0 || index > v.m_games.size()) return index; // nothing, or the filter item
        const qint16 game = v.m_games[index - 1].gameId;
        for (int k = 0; k < games.size(); ++k)
            if (games[k].gameId == game) return k + 1;
        return -1;
    };
    // Both indices are mapped before m_games is replaced, since the lambda reads the old list.
    const int chosen = moved(v.m_gameIndex);
    v.m_shownIndex = moved(v.m_shownIndex);
    v.m_games = games;
    v.m_filterItem = withFilterItem;
    v.m_gameIndex = -2; // told afresh below
    // With m_gameIndex at -2, setGameIndex's early return cannot fire, so readers hear the index
    // even when the number is unchanged.
    setGameIndex(chosen);
    if (v.m_sheet) v.m_sheet->findStoredRecord();
    emit v.m_signals->shownChanged();
}

void StatsManagerState::Editor::setGameIndex(int index) {
    if (index == m_v.m_gameIndex) return;
    m_v.m_gameIndex = index;
    emit m_v.m_signals->gameIndexChanged(index);
}

bool StatsManagerState::Editor::loadGame(int index, qint16 gameId) {
    m_v.m_shownIndex = index;
    // The shown index is set and shownChanged is emitted whether or not the game had a record;
    // only the return value tells the two cases apart.
    const bool found = m_v.m_sheet->loadGame(gameId);
    emit m_v.m_signals->shownChanged();
    return found;
}

void StatsManagerState::Editor::keepAppliedFilter(const AppliedFilter& filter) {
    m_v.m_applied = filter;
}

void StatsManagerState::Editor::showTotals() {
    const std::optional<AppliedFilter>& applied = m_v.m_applied;
    // Before any Apply, the sheet gets a null condition set. Shown index 0 then ties the totals to
    // the Game Filter item.
    m_v.m_sheet->showFilterTotals(applied ? &applied->conditions : nullptr);
    m_v.m_shownIndex = 0;
    emit m_v.m_signals->shownChanged();
}

void StatsManagerState::Editor::setDateAndTime(const QString& date, const QString& time) {
    m_v.m_date = date;
    m_v.m_time = time;
    emit m_v.m_signals->captionsChanged();
}

void StatsManagerState::Editor::setTeams(const QString& home, const QString& away) {
    m_v.m_home = home;
    m_v.m_away = away;
    emit m_v.m_signals->captionsChanged();
}
