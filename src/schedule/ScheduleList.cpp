/*
 * Turns schedule entries into the list's text, one entry at a time, and counts the standings as it
 * goes. build fills a Columns for each entry and appends its location, teams and result to three
 * parallel tables. It also lays the six parts out into one fixed-width line with column and
 * ColumnWidths. points then turns the counted wins and ties into a points total.
 */
#include "schedule/ScheduleList.h"

namespace {

using RecordText::trimBlanks;

// One entry's columns before they are laid out.
struct Columns {
    // word is WIN, TIE or LOSS, and stays empty for a practice or a game with no result.
    QString date, time, teams, location, score, word;
};

} // namespace

QString ScheduleListTables::points() const {
    return ScheduleList::points(wins, ties);
}

// Two points per win and one per tie: 3 wins and 1 tie give "7"; no wins and no ties give an empty
// text, even when there are losses.
QString ScheduleList::points(int wins, int ties) {
    if (wins + ties <= 0) return QString();
    return QString::number(2 * wins + ties);
}

// Cuts or pads to exactly width characters: "Lions" at width 8 becomes "Lions   ", and a longer
// text keeps only its first 8.
QString ScheduleList::column(const QString& text, int width) {
    if (text.size() >= width) return text.left(width);
    return text + QString(width - text.size(), u' ');
}

QString ScheduleList::listDate(const QDate& date, const QLocale& locale) {
    return locale.toString(date, QStringLiteral("dd-MMM-yy"));
}

ScheduleListTables ScheduleList::build(const QList<ScheduleRecord>& entries, const QLocale& locale) {
    ScheduleListTables t;
    const qsizetype n = entries.size();
    t.listLines.reserve(n);
    t.listTeams.reserve(n);
    t.listLocations.reserve(n);
    t.listResults.reserve(n);

    for (const ScheduleRecord& e : entries) {
        Columns c;
        const bool played = e.TeamScore != ScheduleRecord::NotPlayed;
        const bool byDefault = e.DefaultWin == 1 || e.DefaultLoss == 1;
        // Only a played game without either default flag is counted here; for example, a score of
        // 3 to 1 gives d = 2 and a WIN.
        if (played && !e.isPractice() && !byDefault) {
            const int d = e.TeamScore - e.OpponentScore;
            if (d > 0) {
                c.word = QStringLiteral("WIN");
                ++t.wins;
            } else if (d == 0) {
                c.word = QStringLiteral("TIE");
                ++t.ties;
            } else {
                c.word = QStringLiteral("LOSS");
                ++t.losses;
            }
        }

        // The visiting side comes first, and the score gives the visitor's goals first.
        const bool home = e.HomeGame == 1;
        QString homeSide = home ? e.TeamName.text() : e.Opponent.text();
        QString visitor = home ? e.Opponent.text() : e.TeamName.text();
        // For a home game the team won 4 to 2, the visitor's 2 comes first, giving "2-4".
        const qint16 visitorGoals = home ? e.OpponentScore : e.TeamScore;
        const qint16 homeGoals = home ? e.TeamScore : e.OpponentScore;
        c.score = e.OpponentScore == ScheduleRecord::NotPlayed
                      ? QString()
                      : QString::number(visitorGoals) + u'-' + QString::number(homeGoals);

        // Only games count in the standings: a practice ticked Default Win or Loss does not.
        // A record ticking both (the program never writes one) is the loss its line shows,
        // and counts once.
        if (byDefault && !e.isPractice()) {
            // A default replaces any score, and the entry is counted here instead of above, so it
            // counts once.
            c.score = QStringLiteral("DEF -");
            if (e.DefaultLoss == 1) {
                c.word = QStringLiteral("LOSS");
                ++t.losses;
            } else {
                c.word = QStringLiteral("WIN");
                ++t.wins;
            }
        }

        // A practice shows no result.
        if (e.isPractice()) {
            homeSide = QStringLiteral("Practice");
            visitor.clear();
            c.score.clear();
            c.word.clear();
        }

        c.time = trimBlanks(e.GameTime.text());
        c.location = trimBlanks(e.Location.text());
        c.teams = e.isPractice() ? QStringLiteral("Practice")
                                 : trimBlanks(visitor) + QStringLiteral(" at ") + trimBlanks(homeSide);
        c.date = listDate(e.GameDate.date(), locale);

        t.listLocations.append(c.location);
        t.listTeams.append(c.teams);
        // The score and the word are joined by two blanks; a practice, having neither, gives just
        // the two blanks.
        t.listResults.append(trimBlanks(c.score) + QStringLiteral("  ") + trimBlanks(c.word));

        const std::array<QString, 6> parts{
            c.date, c.time, c.teams, c.location, trimBlanks(c.score), trimBlanks(c.word)};
        QString line;
        line.reserve(LineLength);
        // Each of the six parts is cut or padded to its own width, so the columns line up from
        // entry to entry.
        for (std::size_t k = 0; k < parts.size(); ++k)
            line += column(parts[k], ColumnWidths[k]);
        t.listLines.append(line);
    }
    return t;
}
