#pragma once

#include "common/TeamState.h"
#include "stats/FilterConditions.h"
#include "stats/GameLists.h"
#include "stats/StatsSheet.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

// What the Stats Manager shows, without widgets: the game selector's items and the item
// chosen, the game or the totals over filtered games the grid holds with their captions,
// the view, the filter's conditions and description, and the grid itself (a StatsSheet):
// each row's texts exactly as the boxes show them, the TOTALS row included, the score
// boxes and the notes. The Stats Manager window renders it and hands it what is typed;
// the graphs, the stat sheets, the statistics page and the game filter read it, and
// drive the window through its requests (setGameIndex, switchView, showFilterTotals),
// which the window carries out after its question about pending edits.
//
// It lives as long as the Stats Manager window, whose child it is; StatsManagerLink
// finds it while the window is open. Rows are 0-based: the players in roster order, then
// the TOTALS row; columns are StatColumn values.
class StatsManagerState : public QObject {
    Q_OBJECT
public:
    // The grid holds at most this many players: a record's 30 slots less the TOTALS row.
    static constexpr int MaxGridPlayers = 29;

    // What the grid shows: a game loaded, or the totals over filtered games.
    enum class Content { Nothing, Game, Totals };

    explicit StatsManagerState(TeamState& team, QObject* parent = nullptr);
    ~StatsManagerState() override;

    // ---- The grid
    // Builds the grid for these players, one row each in roster order, with the caption
    // of each row ("4  Al  Adams", the last "TOTALS").
    void startSheet(QList<qint16> rowPlayerIds);
    bool hasSheet() const { return m_sheet != nullptr; }
    StatsSheet& sheet() { return *m_sheet; }
    const StatsSheet& sheet() const { return *m_sheet; }
    int playerRows() const { return m_sheet ? m_sheet->playerRows() : 0; }
    int totalsRow() const { return playerRows(); }
    QString cellText(int column, int row) const;
    QString rowCaption(int row) const { return m_rowCaptions.value(row); }
    QString scoreText(StatGrid::Side side, int box) const;
    QString notesText() const; // trimmed, line breaks as CR LF (as stored)
    // Whether the grid shows the totals over filtered games (read-only), and the games of
    // those totals that were won, lost and tied.
    bool totalsShown() const { return m_sheet && m_sheet->totalsShown(); }
    int filterWins() const { return m_sheet ? m_sheet->FilterWins : 0; }
    int filterLosses() const { return m_sheet ? m_sheet->FilterLosses : 0; }
    int filterTies() const { return m_sheet ? m_sheet->FilterTies : 0; }

    // ---- The view: skaters or goalies
    StatView view() const { return m_view; }
    bool goalieView() const { return m_view == StatView::Goalie; }
    // The view button's caption: the view it switches to.
    QString viewButtonCaption() const;
    // Sets the view of the grid too; the window's switch fills the grid afterwards.
    void setView(StatView view);

    // ---- The game selector: "Game Filter" (index 0), then one item per game
    // The games of a schedule; with no schedule entry the selector has no item at all.
    void setGames(const QList<GameLists::SelectorItem>& games, bool withFilterItem);
    const QList<GameLists::SelectorItem>& games() const { return m_games; }
    QStringList itemTexts() const { return m_itemTexts; }
    int gameIndex() const { return m_gameIndex; } // -1: nothing chosen
    QString gameText() const { return m_itemTexts.value(m_gameIndex); }
    // The window's selector moved (a pick, or code).
    void setSelectorIndex(int index) { m_gameIndex = index; }

    // What the grid shows, and the selector index it was chosen at (0 for the totals).
    Content content() const { return m_content; }
    int shownIndex() const { return m_shownIndex; }
    void setShown(Content content, int index);

    // ---- Captions above the grid
    QString dateCaption() const { return m_date; }
    QString timeCaption() const { return m_time; }
    QString homeCaption() const { return m_home; }
    QString awayCaption() const { return m_away; }
    void setDateAndTime(const QString& date, const QString& time);
    void setTeams(const QString& home, const QString& away);
    // The description of the filter last applied ("5  Games with All Teams from ...").
    QString filterDescription() const { return m_filterDescription; }
    void setFilterDescription(const QString& description);

    // The conditions of the filter last applied (none before the first Apply).
    const std::optional<FilterConditions>& conditions() const { return m_conditions; }
    void setConditions(const FilterConditions& conditions) { m_conditions = conditions; }

    // ---- Requests, carried out by the Stats Manager window
    class Actions {
    public:
        virtual ~Actions() = default;
        virtual void chooseGame(int index) = 0;
        // False when the switch did not happen (pending edits that could not be saved).
        virtual bool switchView() = 0;
        virtual bool showFilterTotals(const FilterConditions& conditions) = 0;
    };
    void setActions(Actions* actions) { m_actions = actions; }
    // Selects a selector item and runs its handling even when the index does not change;
    // an index that names no item (a stale one kept from an earlier list) changes nothing.
    void setGameIndex(int index);
    // The skater/goalie switch: asks about pending edits, flips the view and fills the
    // grid again for it (the game shown, or the totals over the same filtered games).
    // viewSwitched() follows once the grid is filled.
    void switchView();
    // The game filter's Apply: each player's totals over the games that meet the
    // conditions. Pending edits of the game still shown are asked about first; false when
    // they could not be saved (nothing changes then).
    bool showFilterTotals(const FilterConditions& conditions);

    // ---- What the graphs and the game filter hand each other while the Stats Manager is open
    struct HandOver {
        qint16 graphStatIndex = 0;    // statistic button (0-19) the graphs show or are about to
        qint16 graphGameIndex = 0;    // selector index the graphs show
        bool graphSwitching = false;  // while one graph window hands over to the other
        qint16 graphPlayerIndex = 0;  // the player graph's player (1-based option)
        bool filterForGraph = false;  // while a game filter opened from the team graph may apply
        bool filterFromStats = false; // while the selector stands on "Game Filter"
        qint16 filterGameIndex = 0;   // the selector index the filter's Cancel goes back to
    };
    HandOver handOver;

signals:
    // The view switch has filled the grid for the new view.
    void viewSwitched();
    // A caption above the grid changed.
    void captionsChanged();
    // A filter was applied and described.
    void filterDescribed(const QString& description);

private:
    TeamState& m_team;
    std::unique_ptr<StatsSheet> m_sheet;
    QStringList m_rowCaptions;
    StatView m_view = StatView::Skater;
    QList<GameLists::SelectorItem> m_games;
    QStringList m_itemTexts;
    int m_gameIndex = -1;
    Content m_content = Content::Nothing;
    int m_shownIndex = -1;
    QString m_date, m_time, m_home, m_away;
    QString m_filterDescription;
    std::optional<FilterConditions> m_conditions;
    Actions* m_actions = nullptr;
};
