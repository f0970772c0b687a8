#pragma once

#include "schedule/ScheduleList.h"

#include <QByteArray>
#include <QList>
#include <QLocale>
#include <QString>
#include <QStringList>

// The schedule as an HTML page: a title, the "Created by" line, the standings and one
// table row per entry (oldest first). The page's own text is fixed to the character; every
// value from the team's data is escaped. Written in Windows-1252 with CR LF after every
// line.
struct SchedulePageInput {
    QString teamName;       // the page's title is this, trimmed, and "-Schedule"
    QString ownTeamCaption; // the heading "Schedule for ..."
    QString creditCell;     // ReportPage::creditCell
    QList<ScheduleRecord> entries;
    ScheduleListTables tables; // built from the same entries
    QLocale locale;            // the dates' month names
};

namespace SchedulePage {

// The page's title: the team's name trimmed and "-Schedule".
QString titleStem(const QString& teamName);
QStringList lines(const SchedulePageInput& input);
QByteArray bytes(const SchedulePageInput& input);

} // namespace SchedulePage
