/*
 * Rebuilds the selectors' game lists from the schedule rows, in the same text a screen gives them.
 * `eachGame` turns each non-practice entry into an away-at-home caption with a date, which
 * `captions` and `lineupLists` format; `captionsListed` reuses the Stats Manager's items instead.
 * `Made` builds both Lineup Manager lists on the first lineup job and hands each out once. `jobOf`
 * finds a list's job by rebuilding every growing list and comparing.
 */
#include "PlainItems.h"

#include <QFile>
#include <QLocale>

#include <charconv>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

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
        // A HomeGame of 1 puts the opponent first: with team Eagles and opponent Hawks, a home
        // game gives "Hawks at Eagles" and an away game gives "Eagles at Hawks".
        const bool home = e.HomeGame == 1;
        use(e, MatchUp{(home ? opponent : team) + QStringLiteral(" at ") + (home ? team : opponent),
                       e.GameDate.date()});
    }
}

QStringList captions(const QList<ScheduleRecord>& schedule) {
    // The default locale is used here, while the lineup lists use the system locale.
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

// The games whose lineup file the team folder lists, from one listing: a file's name is
// its game's number, a blank before one that is not negative, then ".dah".
std::vector<bool> gamesWithFile(const QString& folder) {
    // There is one flag per 16-bit game number; ids pass through quint16, so -1 lands at 65535 and
    // never meets a positive id.
    std::vector<bool> with(1 << 16, false);
    std::error_code error;
    // A listing error ends the loop, so an unreadable folder leaves every flag false and the copy
    // list empty.
    for (std::filesystem::directory_iterator entry(QFile::encodeName(folder).toStdString(), error), end;
         !error && entry != end; entry.increment(error)) {
        const std::string name = entry->path().filename().native();
        if (name.size() < 5 || !name.ends_with(".dah")) continue;
        const char* first = name.data() + (name.front() == ' ' ? 1 : 0);
        const char* last = name.data() + name.size() - 4;
        int id = 0;
        const auto [stop, fault] = std::from_chars(first, last, id);
        // One leading blank is skipped first, so " 12.dah" and "12.dah" both mark game 12, while
        // "12a.dah" fails the end check and "70000.dah" fails the range check.
        if (fault == std::errc() && stop == last && id >= -32768 && id <= 32767)
            with[size_t(quint16(id))] = true;
    }
    return with;
}

} // namespace

// The Lineup Manager's two lists: every game, and the games with a lineup file.
struct LineupLists {
    QStringList games, copies;
};

namespace {

// The two lists in one pass over the schedule, each game's date written once.
LineupLists lineupLists(const QList<ScheduleRecord>& schedule, const QString& folder) {
    const QLocale locale = QLocale::system();
    const std::vector<bool> withFile = gamesWithFile(folder);
    LineupLists lists;
    lists.games.reserve(schedule.size());
    eachGame(schedule, [&](const ScheduleRecord& e, const MatchUp& m) {
        const QString date = locale.toString(m.date, QLocale::ShortFormat);
        lists.games.append(m.teams + QStringLiteral("  ") + date);
        if (withFile[size_t(quint16(e.GameId))]) lists.copies.append(m.teams + QStringLiteral("    ") + date);
    });
    return lists;
}

// Copied is left out, and the order decides which job wins when two of them build the same list.
constexpr Job Growing[] = {Job::Captions, Job::CaptionsListed, Job::LineupGames, Job::LineupCopies};

} // namespace

Made::Made(const Rows& rows) : m_rows(rows) {}

QStringList Made::items(Job job) {
    switch (job) {
    case Job::Captions:
        return captions(m_rows.schedule);
    case Job::CaptionsListed:
        return captionsListed(m_rows.madeByStats);
    case Job::LineupGames:
    case Job::LineupCopies:
        if (!m_lineup)
            m_lineup = std::make_shared<LineupLists>(lineupLists(m_rows.schedule, m_rows.dataFolder));
        // std::exchange leaves the cached list empty, so a second selector asking for the same
        // lineup job gets no items.
        return job == Job::LineupGames ? std::exchange(m_lineup->games, {})
                                       : std::exchange(m_lineup->copies, {});
    case Job::Copied:
        break;
    }
    return {};
}

// A fresh Made is built on each call, so a lineup job lists the folder again every time.
QStringList make(Job job, const Rows& rows) {
    return Made(rows).items(job);
}

Job jobOf(const QStringList& items, const Rows& rows) {
    // Each call rebuilds the growing lists until one matches; an empty list never matches and
    // counts as Copied, even when a job would also make it empty.
    for (const Job job : Growing)
        if (!items.isEmpty() && make(job, rows) == items) return job;
    return Job::Copied;
}

} // namespace PlainItems
