#pragma once

#include "common/AppPaths.h"

#include <QDate>
#include <QLocale>
#include <QString>
#include <QUrl>

// What every saved HTML page shares: the reports folder ("ddir" in rinkcfg.ini), the
// proposed file name, and the "Created by" line with the maker's web page.
namespace ReportPage {

inline const QString FolderSection = QStringLiteral("dELTA");
inline const QString FolderKey = QStringLiteral("ddir");

// The reports folder as the setting holds it (ending in '/'), or the default reports
// folder when the setting is missing or empty. Nothing is written.
QString folder(const AppPaths& paths);
// Stores the folder of `file` (with a final '/') as the reports folder.
bool storeFolderOf(const AppPaths& paths, const QString& file);

// A file name from a page's title: letters A-Z and a-z, digits, '-' and blanks kept in
// order, everything else dropped ("St. Mary's-Schedule" gives "St Marys-Schedule").
QString proposedName(const QString& stem);

// The page's credit cell:
//   <td ALIGN=CENTER><b>Created by <a href="ADDRESS"target="_blank">Puckbook for Zududi
//   (NAME) </a>DATE</b></td>
// The address is used only when it is an http or https address, else href="". Address and
// name are escaped; the date is today in the locale's short format.
QString creditCell(const QUrl& address, const QString& siteName, const QDate& today,
                   const QLocale& locale = QLocale());
// The same with the address and name from the settings file.
QString creditCell(const AppPaths& paths, const QDate& today, const QLocale& locale = QLocale());

// A value as a page shows it: & < > " escaped, nothing else.
QString escaped(const QString& value);

} // namespace ReportPage
