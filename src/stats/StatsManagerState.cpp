#include "stats/StatsManagerState.h"

namespace {

QString rowCaptionOf(const PlayerRecord& p) {
    const auto trimmed = [](const auto& field) { return RecordText::trimBlanks(field.text()); };
    return trimmed(p.SweaterNumber) + QStringLiteral("  ") + trimmed(p.FirstName) + QStringLiteral("  ") +
           trimmed(p.LastName);
}

} // namespace

StatsManagerState::StatsManagerState(TeamState& team, QObject* parent) : QObject(parent), m_team(team) {
    setObjectName(QStringLiteral("statsManagerState"));
}

StatsManagerState::~StatsManagerState() = default;

void StatsManagerState::startSheet(QList<qint16> rowPlayerIds) {
    m_rowCaptions.clear();
    // The rows are the roster's first players, in its order.
    for (int r = 0; r < rowPlayerIds.size() && r < m_team.playerRecords.size(); ++r)
        m_rowCaptions.append(rowCaptionOf(m_team.playerRecords[r]));
    m_rowCaptions.append(QStringLiteral("TOTALS"));
    m_sheet = std::make_unique<StatsSheet>(m_team, std::move(rowPlayerIds));
    m_sheet->grid().setView(m_view);
}

QString StatsManagerState::cellText(int column, int row) const {
    return m_sheet ? m_sheet->grid().text(column, row) : QString();
}

QString StatsManagerState::scoreText(StatGrid::Side side, int box) const {
    return m_sheet ? m_sheet->grid().score(side, box) : QStringLiteral("0");
}

QString StatsManagerState::notesText() const {
    // Line breaks as the record keeps them (CR LF): the stat sheet counts each as two blanks.
    return m_sheet ? StatsSheet::notesForRecord(m_sheet->grid().notes()) : QString();
}

QString StatsManagerState::viewButtonCaption() const {
    return goalieView() ? QStringLiteral("Offense Stats") : QStringLiteral("Goalie Stats");
}

void StatsManagerState::setView(StatView view) {
    m_view = view;
    if (m_sheet) m_sheet->grid().setView(view);
}

void StatsManagerState::setGames(const QList<GameLists::SelectorItem>& games, bool withFilterItem) {
    m_games = games;
    m_itemTexts.clear();
    m_gameIndex = -1;
    if (!withFilterItem) return;
    m_itemTexts.append(GameLists::FilterItem);
    for (const GameLists::SelectorItem& item : games)
        m_itemTexts.append(item.caption);
}

void StatsManagerState::setShown(Content content, int index) {
    m_content = content;
    m_shownIndex = index;
}

void StatsManagerState::setDateAndTime(const QString& date, const QString& time) {
    m_date = date;
    m_time = time;
    emit captionsChanged();
}

void StatsManagerState::setTeams(const QString& home, const QString& away) {
    m_home = home;
    m_away = away;
    emit captionsChanged();
}

void StatsManagerState::setFilterDescription(const QString& description) {
    m_filterDescription = description;
    emit filterDescribed(description);
}

void StatsManagerState::setGameIndex(int index) {
    if (m_actions) m_actions->chooseGame(index);
}

void StatsManagerState::switchView() {
    if (m_actions && m_actions->switchView()) emit viewSwitched();
}

bool StatsManagerState::showFilterTotals(const FilterConditions& conditions) {
    return m_actions && m_actions->showFilterTotals(conditions);
}
