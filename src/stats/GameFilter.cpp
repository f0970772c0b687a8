/*
 * Holds the game filter's rules as free functions plus the Match predicate. Match takes the
 * conditions once, trimming the opponent, and then tests each game on date, type and opponent.
 * recount runs Match over the game list, counting the matches and collecting their distinct
 * opponents in list order. Other helpers give the month and year ranges, clamp the typed year and
 * compose the description. Match keeps a reference to the conditions, so they must outlive it, as
 * they do inside recount.
 */
#include "stats/GameFilter.h"

#include "common/team/TeamState.h"
#include "common/text/LeadingNumber.h"

#include <QRegularExpression>
#include <QSet>

#include <algorithm>

using RecordText::trimBlanks;

namespace {}

QString GameFilter::listedName(const FixedText<40>& opponent) {
    QString name = opponent.raw();
    // Zero bytes in the stored 40 characters become blanks, so trimming and the opponent list
    // treat them like padding.
    name.replace(QChar(0), u' ');
    return name;
}

bool GameFilter::takesEveryOpponent(const QString& opponentText) {
    // The check trims first, so " ALL TEAMS" matches; the comparison is case-sensitive.
    return trimBlanks(opponentText) == QStringLiteral("ALL TEAMS");
}

// The wanted opponent is trimmed once here instead of once per game.
GameFilter::Match::Match(const Conditions& conditions)
    : m_conditions(conditions), m_everyOpponent(takesEveryOpponent(conditions.opponent)),
      m_wanted(trimBlanks(conditions.opponent)) {}

bool GameFilter::Match::operator()(const GameListEntry& g) const {
    const Conditions& c = m_conditions;
    // Both ends are included: with FROM Jan. 01 and TO Jan. 31, a game on Jan. 31 matches.
    if (!(g.GameDate >= c.from && g.GameDate <= c.to)) return false;
    if (c.type != AllTypes && g.GameType != c.type) return false;
    return m_everyOpponent || trimBlanks(listedName(g.Opponent)) == m_wanted;
}

GameFilter::Count GameFilter::recount(const QList<GameListEntry>& games, const Conditions& c) {
    const Match matches(c);
    Count result;
    QSet<QString> listed; // a lookup per game, not a walk of the names listed so far
    for (const GameListEntry& g : games) {
        if (!matches(g)) continue;
        const QString name = listedName(g.Opponent);
        ++result.games;
        // The game still counts, but with one type chosen a blank opponent is kept out of the
        // list.
        if (c.type != AllTypes && trimBlanks(name).isEmpty()) continue;
        if (!listed.contains(name)) {
            listed.insert(name);
            result.opponents.append(name);
        }
    }
    sortForList(result.opponents);
    return result;
}

void GameFilter::sortForList(QStringList& names) {
    // Names that are equal ignoring case fall back to a case-sensitive order, so "ABC" sorts
    // before "abc"; the stable sort keeps exact duplicates in order.
    std::stable_sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        const int folded = a.compare(b, Qt::CaseInsensitive);
        return folded != 0 ? folded < 0 : a.compare(b, Qt::CaseSensitive) < 0;
    });
}

std::array<bool, 12> GameFilter::monthsWithGames(const QList<GameListEntry>& games, const QDate& from,
                                                 const QDate& to) {
    std::array<bool, 12> months{};
    // A range across two years, such as Dec. 2003 to Jan. 2004, leaves every month false.
    if (!from.isValid() || !to.isValid() || from.year() != to.year()) return months;
    for (const GameListEntry& g : games)
        if (g.GameDate.isValid() && g.GameDate.year() == from.year())
            months[size_t(g.GameDate.month() - 1)] = true;
    return months;
}

GameFilter::Range GameFilter::monthRange(int year, int month) {
    const QDate first(year, month, 1);
    // daysInMonth gives the last day; for example February 2024 runs to Feb. 29.
    return {first, QDate(year, month, first.daysInMonth())};
}

GameFilter::Range GameFilter::yearRange(int year) {
    return {QDate(year, 1, 1), QDate(year, 12, 31)};
}

GameFilter::YearEntry GameFilter::readYear(const QString& typed) {
    YearEntry entry{trimBlanks(typed), std::nullopt};
    const double number = LeadingNumber::of(entry.text);
    // Out-of-range numbers take the nearer end: "3000" becomes "2100", and text with no leading
    // number reads as 0 and becomes "1980".
    if (number < FirstYear)
        entry.text = QString::number(FirstYear);
    else if (number > LastYear)
        entry.text = QString::number(LastYear);
    // Only 1 to 4 plain digits give a year; other text in range keeps year empty.
    static const QRegularExpression plainYear(QStringLiteral("^\\d{1,4}$"));
    if (plainYear.match(entry.text).hasMatch()) entry.year = entry.text.toInt();
    return entry;
}

double GameFilter::countValue(const QString& countText) {
    return LeadingNumber::of(countText);
}

QString GameFilter::typeWord(qint16 type) {
    switch (type) {
    case Regular:
        return QStringLiteral("Regular");
    case Playoff:
        return QStringLiteral("Playoff");
    case Tournament:
        return QStringLiteral("Tournament");
    default:
        return {};
    }
}

QString GameFilter::description(const QString& countText, qint16 type, const QString& opponentText,
                                const QString& fromCaption, const QString& toCaption) {
    const QString opponent =
        takesEveryOpponent(opponentText) ? QStringLiteral("All Teams") : trimBlanks(opponentText);
    // For every type typeWord is empty, which leaves two blanks, as in "5  Games"; a count of
    // exactly 1 gives "Game".
    return countText + u' ' + typeWord(type) + u' ' +
           (countValue(countText) == 1 ? QStringLiteral("Game ") : QStringLiteral("Games ")) +
           QStringLiteral("with ") + opponent + QStringLiteral(" from ") + fromCaption +
           QStringLiteral(" to ") + toCaption;
}

QString GameFilter::teamGraphTitle(const QString& teamName, StatView view, const QString& description) {
    return teamName +
           (view == StatView::Goalie ? QStringLiteral("  Goalie - ") : QStringLiteral("  Offensive - ")) +
           description;
}
