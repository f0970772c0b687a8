/*
 * Builds team folders for tests inside a temporary folder that is removed along with the fixture.
 * The constructor points AppPaths at program and configuration folders inside it and creates them.
 * makeTeam and activate then write into those folders, so they need a constructed fixture. The
 * static helpers build records with only the fields the tests depend on set, and encode or read
 * raw file bytes.
 */
#include "TeamFixture.h"

#include "common/files/IniFile.h"
#include "common/files/TeamFolder.h"
#include "common/records/LineRecord.h"

#include <QDir>
#include <QFile>
#include <QTest>

TeamFixture::TeamFixture() {
    // m_dir is declared before m_paths, so it already exists here.
    m_paths.programFolder = m_dir.path() + QStringLiteral("/program");
    m_paths.configFolder = m_dir.path() + QStringLiteral("/config");
    m_paths.ensureFolders();
}

QString TeamFixture::makeTeam(const QString& name, const TeamInfoRecord* info) {
    const QString folder = m_paths.teamFolder(name);
    QDir().mkpath(folder);
    // With no info, admin.dah is still written, as an empty file.
    writeFile(folder + QStringLiteral("admin.dah"), info ? encodeRecord(*info) : QByteArray());
    return folder;
}

void TeamFixture::activate(const QString& name) {
    // A failed write fails the test and returns from activate; the caller carries on unless it
    // checks.
    QVERIFY(PutIniValue(QStringLiteral("TEAMS"), QStringLiteral("TEAMNAME"), TeamFolder::storedValue(name),
                        m_paths.teamsIni()));
}

void TeamFixture::writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    // A file that cannot be opened is skipped without notice; an existing one is replaced.
    if (f.open(QIODevice::WriteOnly)) f.write(bytes);
}

QByteArray TeamFixture::readFile(const QString& path) {
    QFile f(path);
    // A missing or unreadable file reads the same as an empty one.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

PlayerRecord TeamFixture::player(const QString& first, const QString& last, qint16 id) {
    PlayerRecord p;
    p.FirstName.set(first);
    p.LastName.set(last);
    p.PlayerId = id;
    return p;
}

ScheduleRecord TeamFixture::game(qint16 id, const QDate& date, const QString& opponent) {
    ScheduleRecord r;
    r.GameId = id;
    r.GameDate.setDate(date);
    r.Opponent.set(opponent);
    r.GameType = ScheduleRecord::Game;
    // Both scores are NotPlayed, so the game starts unplayed.
    r.TeamScore = r.OpponentScore = ScheduleRecord::NotPlayed;
    return r;
}

ScheduleRecord TeamFixture::homeGame(qint16 id, const QDate& date, const QString& opponent,
                                     const QString& time, const QString& team) {
    ScheduleRecord r = game(id, date, opponent);
    r.TeamName.set(team);
    r.HomeGame = 1;
    r.GameTime.set(time);
    return r;
}

TeamInfoRecord TeamFixture::teamInfo(const QString& teamName, qint16 minutes) {
    TeamInfoRecord t;
    t.TeamName.set(teamName);
    t.GameMinutes = minutes;
    return t;
}

GameStatsRecord TeamFixture::gameStats(qint16 gameId, char fill) {
    GameStatsRecord s;
    s.GameId = gameId;
    s.ReservedText.bytes.fill(fill);
    return s;
}

QByteArray TeamFixture::lineupFile(qint16 gameId) {
    LineRecord line;
    line.GameId = gameId;
    line.LineNumber = 1;
    return encodeRecord(line);
}
