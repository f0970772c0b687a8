#pragma once

#include "common/records/GameListEntry.h"
#include "stats/FilterConditions.h"
#include "stats/StatColumns.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

// The rules of the game filter dialog: which games with statistics match its conditions,
// the opponents they name, the month buttons, the year box and the description the
// Stats Manager and the team graph show.
namespace GameFilter {

// The opponent text that stands for every opponent, leading blank included.
inline const QString AllTeams = QStringLiteral(" ALL TEAMS");

// The game type codes of the type buttons; AllTypes is All Games/Reset.
enum Type : qint16 { AllTypes = 0, Regular = 2, Playoff = 3, Tournament = 4 };

// What a recount reads off the dialog (the opponent box as typed: AllTeams or a name).
using Conditions = FilterConditions;

// Whether a game meets the conditions: dated FROM to TO (both included), of the type
// (AllTypes: any), against the opponent (every one when the opponent text, trimmed, reads
// "ALL TEAMS"; otherwise the stored opponent trimmed equals it trimmed, case counts).
class Match {
public:
    explicit Match(const Conditions& conditions);
    bool operator()(const GameListEntry& game) const;

private:
    const Conditions& m_conditions;
    bool m_everyOpponent;
    QString m_wanted;
};

struct Count {
    int games = 0;
    // The distinct opponents of the matching games, all 40 characters, in the order the
    // opponent list shows them.
    QStringList opponents;
};

// The dates FROM to TO (both included), the type (AllTypes: every type) and the opponent:
// every one when the box, trimmed, reads "ALL TEAMS", otherwise the games whose stored
// opponent, trimmed, is the box's text trimmed (case counts). With every type a blank
// opponent is listed too; with one type it is not.
Count recount(const QList<GameListEntry>& games, const Conditions& conditions);

// An opponent as the list shows it: the 40 stored characters, zero bytes as blanks.
QString listedName(const FixedText<40>& opponent);
bool takesEveryOpponent(const QString& opponentText);
// Alphabetical ignoring case; names differing only in case stay two, upper case first.
void sortForList(QStringList& names);

// The months of FROM's year that hold a game of any type and opponent, when FROM and TO
// lie in one year (none otherwise); index 0 is January.
std::array<bool, 12> monthsWithGames(const QList<GameListEntry>& games, const QDate& from, const QDate& to);

struct Range {
    QDate from, to;
};
// The first to the last day of a month (1 to 12) or of a year.
Range monthRange(int year, int month);
Range yearRange(int year);

// The years the year box accepts: older ones read as FirstYear, later ones as LastYear.
constexpr int FirstYear = 1980;
constexpr int LastYear = 2100;

struct YearEntry {
    QString text;            // what the box shows afterwards
    std::optional<int> year; // none when the text is not a plain year ("2e3")
};
// The year box's text after Enter or leaving it: its leading number outside the range is
// replaced by the nearer end.
YearEntry readYear(const QString& typed);

// The number in the "# of Games" box: its leading number, 0 when there is none.
double countValue(const QString& countText);
// "Regular", "Playoff", "Tournament"; empty for every type.
QString typeWord(qint16 type);
// "5  Games with All Teams from Oct. 05, 2003 to Feb. 01, 2025".
QString description(const QString& countText, qint16 type, const QString& opponentText,
                    const QString& fromCaption, const QString& toCaption);
// The team graph's title in the filter view: the goalie view says "Goalie", the skater
// view "Offensive".
QString teamGraphTitle(const QString& teamName, StatView view, const QString& description);

} // namespace GameFilter
