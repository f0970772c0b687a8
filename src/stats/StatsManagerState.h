#pragma once

#include "common/team/TeamState.h"
#include "stats/FilterConditions.h"
#include "stats/GameLists.h"
#include "stats/StatsHandOver.h"
#include "stats/StatsSheet.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

// The Stats Manager's values, without widgets, made once for the program's run.
//
// While a Stats Manager window is open (it attaches as it loads and lets go as it closes)
// they hold what it shows: the game selector's items and the item chosen, the game or the
// totals over filtered games the grid holds with their captions, the view, whether the
// game has a stored record, and the grid itself (a StatsSheet): each row's texts exactly
// as the boxes show them, the TOTALS row included, the score boxes and the notes. For the
// whole run they keep the selector's games and the filter last applied (its conditions,
// the games it matched and its description), so that the totals shown again in a later
// opening are over the same games and described as they were; a team change forgets them.
//
// This class is the face everyone reads, const: getters, and what they tell as they
// change (StatsManagerSignals, reached through listen()). It has no member that writes:
// it is no QObject, whose own members (deleteLater, setParent, blockSignals) Qt calls on
// a const receiver, and no reader holds the object that sends its signals, so that
// neither QTimer::singleShot nor QObject::connect with a member of either as the slot
// reaches them. What the other windows may ask of the Stats Manager (choose a game,
// switch the view, apply a filter) is a face of its own, Requests, which the open window
// carries out after its question about pending edits; the program context gives it to
// each window that asks, as it makes the window. Every write is on the Editor: the
// window writes what it shows through the one it makes from the values it was given,
// and the program context, which holds the values, makes them forget a team that is no
// longer the active one through its own; the other windows reach the values through
// StatsManagerLink as const, so no write of theirs to them compiles. The hand-over
// (StatsHandOver) is not part of these values: they read it, and each window writes its
// own part of it through its own face of steps (the Stats Manager's through the Editor).
// Rows are 0-based: the players in roster order, then the TOTALS row; columns are
// StatColumn values.
class StatsManagerSignals;
class StatsManagerState {
    Q_GADGET
public:
    // The grid holds at most this many players: a record's 30 slots less the TOTALS row.
    static constexpr int MaxGridPlayers = 29;

    // What the grid shows: a game loaded, or the totals over filtered games.
    enum class Content { Nothing, Game, Totals };

    // A filter as its Apply hands it over: the conditions, the games they matched, and the
    // description ("5  Games with All Teams from ...").
    struct AppliedFilter {
        FilterConditions conditions;
        int matchCount = 0;
        QString description;
    };

    // Which window's button switched the view: each graph follows its own switch only.
    enum class ViewSwitchBy { StatsManager, TeamGraph, PlayerGraph };
    Q_ENUM(ViewSwitchBy)

    class Requests;
    class Editor;

    // What the open window does for the requests of the other windows.
    class Actions {
    public:
        virtual ~Actions() = default;
        virtual void chooseGame(int index) = 0;
        // False when the switch did not happen (pending edits that could not be saved).
        virtual bool switchView(ViewSwitchBy by) = 0;
        virtual bool applyFilter(const AppliedFilter& filter) = 0;
    };

    StatsManagerState(TeamState& team, StatsHandOver& handOver);
    ~StatsManagerState();
    Q_DISABLE_COPY_MOVE(StatsManagerState)

    // Runs `slot` (a functor, or a member of `context`'s class) in `context` whenever the
    // values send `signal`, one of StatsManagerSignals'; the connection goes with `context`.
    template <typename Signal, typename Context, typename Slot>
    QMetaObject::Connection listen(Signal signal, const Context* context, Slot slot) const;

    // Whether a Stats Manager window is open on these values.
    bool isOpen() const { return m_actions != nullptr; }

    // ---- The grid
    bool hasSheet() const { return m_sheet != nullptr; }
    const StatsSheet& sheet() const { return *m_sheet; }
    int playerRows() const { return m_sheet ? m_sheet->playerRows() : 0; }
    int totalsRow() const { return playerRows(); }
    QString cellText(int column, int row) const;
    QString rowCaption(int row) const { return m_rowCaptions.value(row); }
    QString scoreText(StatGrid::Side side, int box) const;
    QString notesText() const; // trimmed, line breaks as CR LF (as stored)
    // The games of the totals shown that were won, lost and tied.
    int filterWins() const { return m_sheet ? m_sheet->FilterWins : 0; }
    int filterLosses() const { return m_sheet ? m_sheet->FilterLosses : 0; }
    int filterTies() const { return m_sheet ? m_sheet->FilterTies : 0; }

    // ---- The view: skaters or goalies, the grid's own (skaters while no window is open)
    StatView view() const { return m_sheet ? m_sheet->grid().view() : StatView::Skater; }
    bool goalieView() const { return view() == StatView::Goalie; }
    // The view button's caption: the view it switches to.
    QString viewButtonCaption() const;

    // ---- The game selector: "Game Filter" (index 0), then one item per game, each
    // captioned by its game; with no schedule entry, no item at all
    const QList<GameLists::SelectorItem>& games() const { return m_games; }
    int itemCount() const { return m_filterItem ? int(m_games.size()) + 1 : 0; }
    QString itemText(int index) const;
    QStringList itemTexts() const;
    int gameIndex() const { return m_gameIndex; } // -1: nothing chosen since the window opened
    QString gameText() const { return itemText(m_gameIndex); }
    // An item has been chosen (the hint over the selector is gone).
    bool gameChosen() const { return m_gameIndex >= 0; }
    // The selector stands on "Game Filter": the grid shows the totals, or still what it
    // showed before the filter is applied; the stat sheet is titled by the filter.
    bool filterChosen() const { return m_gameIndex == 0; }

    // ---- What the grid shows, the selector index it was chosen at (0 for the totals),
    // and whether the game shown has a stored record (which Save the window offers).
    Content content() const;
    int shownIndex() const { return m_shownIndex; }
    bool totalsShown() const { return content() == Content::Totals; }
    // The sheet's own fact: its record index names a record.
    bool storedRecord() const { return m_sheet && m_sheet->hasStoredRecord(); }

    // ---- Captions above the grid
    QString dateCaption() const { return m_date; }
    QString timeCaption() const { return m_time; }
    QString homeCaption() const { return m_home; }
    QString awayCaption() const { return m_away; }

    // ---- The filter last applied during the run (none before the first Apply)
    const std::optional<AppliedFilter>& appliedFilter() const { return m_applied; }
    QString filterDescription() const { return m_applied ? m_applied->description : QString(); }
    int filterMatchCount() const { return m_applied ? m_applied->matchCount : 0; }

    // What the Stats Manager, the graphs and the game filter hand each other, read-only.
    const StatsHandOver& handOver() const { return m_handOver; }
    // The selector index the game filter's Cancel goes back to: the game a Filter button
    // kept while it names a game of this selector; else (a team change forgot it, or
    // none was kept) the game shown, so that "Game Filter" never stands over one game's
    // values; over the totals, or with no game shown, "Game Filter".
    int filterCancelIndex() const;

private:
    TeamState& m_team;
    StatsHandOver& m_handOver;
    Actions* m_actions = nullptr;
    const std::unique_ptr<StatsManagerSignals> m_signals;

    // Kept for the run.
    QList<GameLists::SelectorItem> m_games;
    bool m_filterItem = false; // the selector has items: "Game Filter" before the games
    std::optional<AppliedFilter> m_applied;

    // Only while a window is open.
    std::unique_ptr<StatsSheet> m_sheet;
    QStringList m_rowCaptions;
    int m_gameIndex = -1;
    int m_shownIndex = -1;
    QString m_date, m_time, m_home, m_away;
};

// What the other windows may ask of the Stats Manager, carried out by the open window
// (nothing while none is open). Made from the values themselves, which only the program
// context and the Stats Manager's window hold writable; it writes nothing itself.
class StatsManagerState::Requests {
public:
    explicit Requests(StatsManagerState& values) : m_v(values) {}

    // Selects a selector item and runs its handling even when the index does not change;
    // an index that names no item (a stale one kept from an earlier list) changes nothing.
    void chooseGame(int index);
    // The skater/goalie switch of the button of `by`: asks about pending edits, flips the
    // view and fills the grid again for it (the game shown, or the totals over the same
    // filtered games).
    bool switchView(ViewSwitchBy by);
    // The game filter's Apply: each player's totals over the games that meet the
    // conditions, described. Pending edits of the game still shown are asked about first;
    // false when they could not be saved (nothing changes then, the filter kept before
    // included).
    bool applyFilter(const AppliedFilter& filter);

private:
    StatsManagerState& m_v;
};

// What the values tell as they change, sent by the values alone: a reader connects to
// these through StatsManagerState::listen, and never holds the object.
class StatsManagerSignals : public QObject {
    Q_OBJECT
signals:
    // The selector's index changed.
    void gameIndexChanged(int index);
    // A game was loaded into the grid, or the totals were shown.
    void shownChanged();
    // The view was switched by the button of `by`, and the grid is filled for the new view.
    void viewSwitched(StatsManagerState::ViewSwitchBy by);
    // A cell, score box or the notes changed, typed or written by the program.
    void cellChanged(int column, int row);
    void scoreChanged(StatGrid::Side side, int box);
    void notesChanged();
    // A caption above the grid changed.
    void captionsChanged();
    // Whether the game shown has a stored record changed.
    void storedRecordChanged(bool stored);
    // The window let go: what only it showed is cleared, and the windows that read it go.
    void released();

private:
    friend class StatsManagerState;
    StatsManagerSignals() = default;
};

template <typename Signal, typename Context, typename Slot>
QMetaObject::Connection StatsManagerState::listen(Signal signal, const Context* context, Slot slot) const {
    return QObject::connect(m_signals.get(), signal, context, std::move(slot));
}

// The writing side of the values: the open Stats Manager window's, and the program
// context's, which forgets a team. Made from the values themselves, which the others never
// hold but as const.
class StatsManagerState::Editor {
public:
    explicit Editor(StatsManagerState& values) : m_v(values) {}

    // The team changed: the selector's games and the filter last applied were the old
    // team's.
    void forgetTeam();

    // The window opens: it carries out the requests from now on. As it closes it lets go,
    // which clears what only the open window had (released() tells the readers).
    void attach(Actions& window);
    void release();

    // Builds the grid for these players, in the skater view, one row each in roster order,
    // with the caption of each row ("4  Al  Adams", the last "TOTALS").
    void startSheet(QList<qint16> rowPlayerIds);
    StatsSheet& sheet() { return *m_v.m_sheet; }
    // The grid, whose view is the view of these values.
    StatGrid& grid() { return m_v.m_sheet->grid(); }

    // The Stats Manager's own steps of the hand-over.
    StatsHandOver::StatsManagerSteps handOver() { return StatsHandOver::StatsManagerSteps(m_v.m_handOver); }

    // The view switch of the button of `by`: the window sets the grid's view, fills the
    // grid afterwards and then tells the readers.
    void switchDone(ViewSwitchBy by);
    // The games of a schedule; with no schedule entry the selector has no item at all.
    void setGames(const QList<GameLists::SelectorItem>& games, bool withFilterItem);
    // The team's tables were read again: the games of its schedule as they are now, the item
    // chosen and the game shown kept by their game number (-1 when theirs is gone), the
    // grid as it is, and the shown game's record found again.
    void rereadGames(const QList<GameLists::SelectorItem>& games, bool withFilterItem);
    // The selector moved (a pick, or code); -1 chooses nothing.
    void setGameIndex(int index);

    // Loads the game of selector item `index` from its record; true when it has one.
    bool loadGame(int index, qint16 gameId);
    // A filter applied: kept, with its description, for the run.
    void keepAppliedFilter(const AppliedFilter& filter);
    // The totals over the filter last applied (before any: over no game).
    void showTotals();

    void setDateAndTime(const QString& date, const QString& time);
    void setTeams(const QString& home, const QString& away);

private:
    StatsManagerState& m_v;
};
