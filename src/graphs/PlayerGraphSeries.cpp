#include "graphs/PlayerGraphSeries.h"

#include "graphs/SystemSeparators.h"

#include <QHash>

#include <array>
#include <cmath>

namespace PlayerGraphSeries {

namespace {

using R = GameStatsRecord;

// One per-slot array of the record, whole numbers or single precision.
struct Field {
    R::Ints R::*ints = nullptr;
    R::Singles R::*singles = nullptr;
    bool isSingle() const { return singles != nullptr; }
    double at(const R& r, int slot) const {
        return singles ? double((r.*singles)[size_t(slot)]) : double((r.*ints)[size_t(slot)]);
    }
};
constexpr Field I(R::Ints R::*f) {
    return Field{f, nullptr};
}
constexpr Field S(R::Singles R::*f) {
    return Field{nullptr, f};
}

enum class Kind { Total, PlusMinus, FaceoffPercent, ShootingPercent, GoalsAgainstAverage, SavePercent };

struct Member {
    const char* title = nullptr;
    Field field;
    Kind kind = Kind::Total;
};

constexpr std::array<Member, 20> kSkater = {{
    {"Points for #", I(&R::Points)},
    {"Periods Played for #", S(&R::PeriodsPlayed)},
    {"Minutes Played for #", I(&R::MinutesPlayed)},
    {"Shots on Goal for #", I(&R::ShotsOnGoal)},
    {"Goals Scored for #", I(&R::Goals)},
    {"Power-Play Goals for #", I(&R::PowerPlayGoals)},
    {"Short-Handed Goals for #", I(&R::ShortHandedGoals)},
    {"Empty Net Goals for #", I(&R::EmptyNetGoals)},
    {"Overtime Goals for #", I(&R::OvertimeGoals)},
    {"Unassisted Goals for #", I(&R::UnassistedGoals)},
    {"Assists for #", I(&R::Assists)},
    {"Penalties for #", I(&R::Penalties)},
    {"Penalty Minutes for #", I(&R::PenaltyMinutes)},
    {},
    {"Face-Offs Won for #", I(&R::FaceoffsWon)},
    {"Face-Offs Lost for #", I(&R::FaceoffsLost)},
    {"Plus/Minus for #", S(&R::PlusMinus), Kind::PlusMinus},
    {"Face-Off % for #", S(&R::FaceoffPercent), Kind::FaceoffPercent},
    {"Game Winning Goals for #", I(&R::GameWinningGoals)},
    {"Shooting % for #", I(&R::ShootingPercent), Kind::ShootingPercent},
}};

constexpr std::array<Member, 20> kGoalie = {{
    {},
    {"Periods Played for #", S(&R::GoaliePeriodsPlayed)},
    {"Minutes Played for #", I(&R::GoalieMinutesPlayed)},
    {"Goals Against Period 1 for #", I(&R::GoalsAgainstP1)},
    {"Goals Against Period 2 -", I(&R::GoalsAgainstP2)},
    {"Goals Against Period 3 for #", I(&R::GoalsAgainstP3)},
    {"Goals Against Overtime for #", S(&R::GoalsAgainstOT)},
    {"Saves in Period 2 for #", S(&R::SavesP2)},
    {"Saves in Period 3 for #", I(&R::SavesP3)},
    {"Saves in Overtime for #", I(&R::SavesOT)},
    {"Games Won for #", I(&R::GoalieWins)},
    {"Games Lost for #", I(&R::GoalieLosses)},
    {"Games Tied for #", S(&R::GoalieTies)},
    {},
    {"Total Goals Against for #", I(&R::GoalsAgainst)},
    {"Goals Against Average for #", S(&R::GoalsAgainstAverage), Kind::GoalsAgainstAverage},
    {"Total Saves for #", I(&R::Saves)},
    {"Save % for #", I(&R::SavePercent), Kind::SavePercent},
    {"Saves in Period 1 for #", I(&R::SavesP1)},
    {},
}};

const Member* memberOf(int index, bool goalieView) {
    if (index < 0 || index >= 20) return nullptr;
    const Member& m = (goalieView ? kGoalie : kSkater)[size_t(index)];
    return m.title ? &m : nullptr;
}

bool isRatio(Kind k) {
    return k == Kind::FaceoffPercent || k == Kind::ShootingPercent || k == Kind::GoalsAgainstAverage ||
           k == Kind::SavePercent;
}

double halfEven(double v) {
    return std::nearbyint(v); // the default rounding mode: halves to the even neighbour
}

// "#000": whole, halves away from zero, at least three digits.
QString format000(double v) {
    const double r = std::round(v);
    const QString digits = QString::number(std::abs(r), 'f', 0).rightJustified(3, u'0');
    return r < 0 ? u'-' + digits : digits;
}

// A single-precision total as the footer shows it: up to 7 significant digits, the
// locale's decimal separator.
QString singleText(float v, const QLocale& locale) {
    if (v == 0) v = 0;
    return SystemSeparators::withDecimalSeparator(QString::number(double(v), 'g', 7), locale);
}

QString labelWith(const QDate& date, const QLocale& locale, const QString& dateSeparator) {
    return locale.monthName(date.month(), QLocale::ShortFormat).left(3) +
           QStringLiteral("%1").arg(date.day(), 2, 10, QChar(u'0')) + dateSeparator +
           QStringLiteral("%1").arg(date.year() % 100, 2, 10, QChar(u'0'));
}

} // namespace

QString pointLabel(const QDate& date, const QLocale& locale) {
    return labelWith(date, locale, SystemSeparators::dateSeparator(locale));
}

int roundedTop(int largest) {
    const int r = largest % 10;
    return r != 0 ? largest + (10 - r) : largest;
}

Series fill(const Input& in) {
    Series s;
    const QList<GameStatsRecord>& stats = *in.stats;
    const QList<GameListEntry>& games = *in.games;
    s.pointCount = int(games.size());
    const Member* m = memberOf(in.index, in.goalieView);
    if (!m) return s; // an empty graph on the reset scale

    s.drawn = true;
    // Every fill writes its own title, even when no game holds the player.
    s.title = QString::fromLatin1(m->title) + in.playerCaption.trimmed();

    // The axis: the largest value any player has in any record, so that every player's
    // graph of one statistic shares one scale; Plus/Minus also reaches down. Every slot
    // counts, since a player held in any of them is drawn.
    int largest = 0;
    double lowest = 0;
    for (const R& r : stats)
        for (int j = 0; j < GameStatsRecord::Slots; ++j) {
            const double v = m->field.at(r, j);
            if (v > largest) largest = m->field.isSingle() ? int(halfEven(v)) : int(v);
            if (v < lowest) lowest = v;
        }
    if (m->kind == Kind::PlusMinus) s.scaleBottom = lowest - 1;
    s.scaleTop = roundedTop(largest);

    bool added = false;
    qint64 wholeTotal = 0;
    float singleTotal = 0;
    double sumA = 0, sumB = 0; // the ratio members' two sums
    const bool ratio = isRatio(m->kind);
    // Each game's records in file order, found at once rather than by a pass over every
    // record per game.
    QHash<qint16, QList<const R*>> recordsOf;
    for (const R& r : stats)
        recordsOf[r.GameId].append(&r);
    const QList<const R*> none;
    const QString dateSeparator = SystemSeparators::dateSeparator(in.locale);
    for (const GameListEntry& game : games)
        for (const R* record : recordsOf.value(game.GameId, none)) {
            const R& r = *record;
            s.labels.append(labelWith(game.GameDate, in.locale, dateSeparator));
            s.values.append(std::nullopt);
            for (int j = 0; j < GameStatsRecord::Slots; ++j) {
                if (r.PlayerIds[size_t(j)] != in.playerId) continue;
                const double v = m->field.at(r, j);
                s.values.last() = v;
                if (!ratio) {
                    added = true;
                    if (m->field.isSingle())
                        singleTotal += float(v);
                    else
                        wholeTotal += qint64(v);
                    break; // the first slot holding the player
                }
                // Ratio members add every slot that holds the player.
                const size_t k = size_t(j);
                switch (m->kind) {
                case Kind::FaceoffPercent:
                    sumA += r.FaceoffsWon[k];
                    sumB += r.FaceoffsLost[k];
                    break;
                case Kind::ShootingPercent:
                    sumA += r.Goals[k];
                    sumB += r.ShotsOnGoal[k];
                    break;
                case Kind::GoalsAgainstAverage:
                    sumA += r.GoalsAgainst[k];
                    sumB += r.GoalieMinutesPlayed[k];
                    break;
                case Kind::SavePercent:
                    sumA += r.Saves[k];
                    sumB += r.GoalsAgainst[k];
                    break;
                default:
                    break;
                }
            }
        }

    // The ratio footers: "#000" of the rate over every graphed game; a zero divisor
    // gives 000. Skater rates in single precision, goalie ones in double.
    const auto ratio000 = [](const QString& prefix, double divisor, double value) {
        return prefix + (divisor != 0 ? format000(value) : QStringLiteral("000"));
    };
    const QString total = !added                ? QString()
                          : m->field.isSingle() ? singleText(singleTotal, in.locale)
                                                : QString::number(wholeTotal);
    switch (m->kind) {
    case Kind::Total:
        s.footer = QStringLiteral("Total = ") + total;
        break;
    case Kind::PlusMinus:
        s.footer = QStringLiteral("Current = ") + total;
        break;
    case Kind::FaceoffPercent: {
        const float won = float(sumA), taken = float(sumA + sumB);
        s.footer =
            ratio000(QStringLiteral("Current Average = "), taken, taken != 0 ? won / taken * 1000.0f : 0);
        break;
    }
    case Kind::ShootingPercent: {
        const float goals = float(sumA), shots = float(sumB);
        s.footer = ratio000(QStringLiteral("Current Shooting % = "), shots,
                            shots != 0 ? goals / shots * 1000.0f : 0);
        break;
    }
    case Kind::GoalsAgainstAverage: {
        // Games of minutesPerGame minutes; a game length of 0 counts no games rather
        // than dividing by it.
        const double gamesPlayed = in.minutesPerGame != 0 ? sumB / in.minutesPerGame : 0;
        s.footer = ratio000(QStringLiteral("Average = "), gamesPlayed,
                            gamesPlayed != 0 ? 100 * sumA / gamesPlayed : 0);
        break;
    }
    case Kind::SavePercent: {
        const double shots = sumA + sumB;
        s.footer = ratio000(QStringLiteral("Average = "), shots, shots != 0 ? 1000 * sumA / shots : 0);
        break;
    }
    }
    return s;
}

} // namespace PlayerGraphSeries
