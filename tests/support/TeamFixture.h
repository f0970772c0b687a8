#pragma once

#include "common/files/AppPaths.h"
#include "common/team/TeamState.h"

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

// A program folder and a configuration folder in a temporary place, with helpers to
// build team folders from records.
class TeamFixture {
public:
    TeamFixture();
    const AppPaths& paths() const { return m_paths; }

    // Creates programFolder/<name>/ with an admin.dah holding `info` (or an empty one).
    QString makeTeam(const QString& name, const TeamInfoRecord* info = nullptr);
    // Makes `name` the active team in Teams.ini.
    void activate(const QString& name);

    static void writeFile(const QString& path, const QByteArray& bytes);
    static QByteArray readFile(const QString& path);

    template <class R> static QByteArray bytesOf(const QList<R>& records);

    static PlayerRecord player(const QString& first, const QString& last, qint16 id);
    static ScheduleRecord game(qint16 id, const QDate& date,
                               const QString& opponent = QStringLiteral("Hawks"));
    // A game at home for `team`, at `time`.
    static ScheduleRecord homeGame(qint16 id, const QDate& date, const QString& opponent, const QString& time,
                                   const QString& team);
    static TeamInfoRecord teamInfo(const QString& teamName, qint16 minutes = 45);
    // A statistics record of a game whose reserved bytes are `fill`, which tells records
    // apart in a file.
    static GameStatsRecord gameStats(qint16 gameId, char fill);
    // A lineup file of one line, for a game.
    static QByteArray lineupFile(qint16 gameId);

private:
    QTemporaryDir m_dir;
    AppPaths m_paths;
};

template <class R> QByteArray TeamFixture::bytesOf(const QList<R>& records) {
    QByteArray out;
    for (const R& r : records)
        out.append(encodeRecord(r));
    return out;
}
