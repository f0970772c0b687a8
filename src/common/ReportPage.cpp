/*
 * Reads and stores the reports folder in the settings file, turns a page title into a file name,
 * and builds the credit cell that saved pages show, with every outside value escaped before it
 * goes into the HTML.
 */
#include "common/ReportPage.h"

#include "common/Desktop.h"
#include "common/IniFile.h"
#include "common/WebSite.h"

#include <QFileInfo>

QString ReportPage::folder(const AppPaths& paths) {
    QString value = GetIniValue(paths.settingsFile(), FolderSection, FolderKey);
    // A setting of only blanks counts as missing, and the default folder is returned as it stands.
    if (value == kIniMissing || value.trimmed().isEmpty()) return paths.defaultReportsFolder();
    // A stored folder may lack its final '/', which is added so that a file name can follow it
    // directly.
    if (!value.endsWith(u'/')) value += u'/';
    return value;
}

bool ReportPage::storeFolderOf(const AppPaths& paths, const QString& file) {
    // The folder is taken absolute, so a relative file name is stored against the current folder.
    const QString dir = QFileInfo(file).absolutePath() + u'/';
    return PutIniValue(FolderSection, FolderKey, dir, paths.settingsFile()).ok();
}

QString ReportPage::proposedName(const QString& stem) {
    QString out;
    for (QChar c : stem) {
        const char16_t u = c.unicode();
        if (u == u'-' || u == u' ' || (u >= u'0' && u <= u'9') || (u >= u'A' && u <= u'Z') ||
            (u >= u'a' && u <= u'z'))
            out.append(c);
    }
    return out;
}

QString ReportPage::escaped(const QString& value) {
    return value.toHtmlEscaped();
}

QString ReportPage::creditCell(const QUrl& address, const QString& siteName, const QDate& today,
                               const QLocale& locale) {
    // Any other scheme, such as file or javascript, leaves the href empty rather than linking to
    // it.
    const QString href = Desktop::isWebAddress(address) ? escaped(address.toString()) : QString();
    return QStringLiteral(
               "<td ALIGN=CENTER><b>Created by <a href=\"%1\"target=\"_blank\">Puckbook for Zududi (%2) "
               "</a>%3</b></td>")
        .arg(href, escaped(siteName), escaped(locale.toString(today, QLocale::ShortFormat)));
}

QString ReportPage::creditCell(const AppPaths& paths, const QDate& today, const QLocale& locale) {
    // Address and name are read from the settings file anew on every call.
    return creditCell(WebSite::address(paths.settingsFile()), WebSite::name(paths.settingsFile()), today,
                      locale);
}
