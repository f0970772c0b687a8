#pragma once

#include "common/files/AppPaths.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QString>
#include <QStringList>
#include <QUrl>

// What every saved HTML page shares: the reports folder ("ddir" in rinkcfg.ini), the
// proposed file name, and the "Created by" line with the maker's web page.
namespace ReportPage {

inline const QString FolderSection = QStringLiteral("dELTA");
inline const QString FolderKey = QStringLiteral("ddir");

// The reports folder as the setting holds it (ending in '/'), or the default reports
// folder when the setting is missing. Only an absolute path is a folder: anything else
// (a relative path, a value cut short before its first '/', a Windows path) counts as
// missing. Nothing is written.
QString folder(const AppPaths& paths);
// The reports folder; when the setting is missing (as above) the default reports folder
// is stored first (so the next writer finds it, whatever the user does in the dialog).
QString folderStoringDefault(const AppPaths& paths);
// The folder a file dialog opens in for `folder`: itself when it is there, else the
// default reports folder, which alone is created when missing. No other folder is ever
// made: the setting may be a value cut short, or name a stick that was pulled.
QString dialogFolder(const AppPaths& paths, const QString& folder);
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

// The same cell stamped with a date and time (the locale's short date, a blank, its long
// time): the address and name from the settings file.
QString creditCellAt(const AppPaths& paths, const QDateTime& now, const QLocale& locale = QLocale());
QString creditCellAt(const QUrl& address, const QString& siteName, const QDateTime& now,
                     const QLocale& locale = QLocale());
// Short date, a blank, long time (without a time zone), always both.
QString dateAndTime(const QDateTime& at, const QLocale& locale = QLocale());

// The first lines of every page: the document type, "<htm>", "<head>" and the body's
// colours (every page opens its body inside the head).
QStringList openingLines();
// A page's lines as its file holds them: Windows-1252, CR LF after every line.
QByteArray fileBytes(const QStringList& lines);

// Control characters have no place in a page: every one below 0x20 but tab, CR and LF
// is left out of every text a page writes.
bool isLeftOut(char32_t code);
// A value as a page shows it: & < > " escaped, control characters left out.
QString escaped(const QString& value);
// A value as the statistics page shows it: & < > " ' escaped, control characters left
// out, and every character that Windows-1252 lacks as a numeric reference (&#8364; stays
// a byte, &#9731; does not), so the page's bytes hold the text whole.
QString pageText(const QString& value);

} // namespace ReportPage
