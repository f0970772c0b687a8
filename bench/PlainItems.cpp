#include "PlainItems.h"

#include <QFile>
#include <QLocale>
#include <QSet>

#include <filesystem>

namespace PlainItems {

namespace {

// "Hawks at Eagles" for each game, the home team second, beside its date.
struct MatchUp {
    QString teams;
    QDate date;
};

template <class Use> void eachGame(const QList<ScheduleRecord>& schedule, const Use& use) {
    for (const ScheduleRecord& e : schedule) {
        if (e.isPractice()) continue;
        const QString team = e.TeamName.text().trimmed(), opponent = e.Opponent.text().trimmed();
        const bool home = e.HomeGame == 1;
        use(e, MatchUp{(home ? opponent : team) + QStringLiteral(" at ") + (home ? team : opponent),
                       e.GameDate.date()});
    }
}

QStringList captions(const QList<ScheduleRecord>& schedule) {
    const QLocale locale;
    QStringList items;
    items.reserve(schedule.size() + 1);
    items.append(GameLists::FilterItem);
    eachGame(schedule, [&](const ScheduleRecord&, const MatchUp& m) {
        items.append(m.teams + QStringLiteral("  ") +
                     locale.toString(m.date, QLocale::ShortFormat).trimmed());
    });
    return items;
}

QStringList captionsListed(const QList<GameLists::SelectorItem>& made) {
    QStringList items;
    items.reserve(made.size() + 1);
    items.append(GameLists::FilterItem);
    for (const GameLists::SelectorItem& item : made)
        items.append(item.shortCaption.trimmed());
    return items;
}

QStringList lineupGames(const QList<ScheduleRecord>& schedule) {
    const QLocale locale = QLocale::system();
    QStringList items;
    items.reserve(schedule.size());
    eachGame(schedule, [&](const ScheduleRecord&, const MatchUp& m) {
        items.append(m.teams + QStringLiteral("  ") + locale.toString(m.date, QLocale::ShortFormat));
    });
    return items;
}

// The names the team folder lists, read once.
QSet<QString> folderNames(const QString& folder) {
    QSet<QString> names;
    std::error_code error;
    for (std::filesystem::directory_iterator entry(QFile::encodeName(folder).toStdString(), error), end;
         !error && entry != end; entry.increment(error))
        names.insert(QFile::decodeName(entry->path().filename().c_str()));
    return names;
}

QStringList lineupCopies(const QList<ScheduleRecord>& schedule, const QString& folder) {
    const QLocale locale = QLocale::system();
    const QSet<QString> names = folderNames(folder);
    QStringList items;
    eachGame(schedule, [&](const ScheduleRecord& e, const MatchUp& m) {
        // A game's lineup file: its number, a blank before one that is not negative, ".dah".
        const QString file = (e.GameId < 0 ? QString() : QStringLiteral(" ")) + QString::number(e.GameId) +
                             QStringLiteral(".dah");
        if (names.contains(file))
            items.append(m.teams + QStringLiteral("    ") + locale.toString(m.date, QLocale::ShortFormat));
    });
    return items;
}

constexpr Job Growing[] = {Job::Captions, Job::CaptionsListed, Job::LineupGames, Job::LineupCopies};

} // namespace

QStringList make(Job job, const Rows& rows) {
    switch (job) {
    case Job::Captions:
        return captions(rows.schedule);
    case Job::CaptionsListed:
        return captionsListed(rows.madeByStats);
    case Job::LineupGames:
        return lineupGames(rows.schedule);
    case Job::LineupCopies:
        return lineupCopies(rows.schedule, rows.dataFolder);
    case Job::Copied:
        break;
    }
    return {};
}

Job jobOf(const QStringList& items, const Rows& rows) {
    for (const Job job : Growing)
        if (!items.isEmpty() && make(job, rows) == items) return job;
    return Job::Copied;
}

} // namespace PlainItems
