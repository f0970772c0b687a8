/*
 * Shared pieces of every saved HTML page: the reports folder setting, the proposed file name, the
 * opening lines, the file's bytes, text escaping and the credit cell. folder and
 * folderStoringDefault both read through storedFolder, so an unusable setting falls back to the
 * same default in both. Both credit-cell forms go through creditCellStamped and differ only in the
 * stamp and the escaping function.
 */
#include "common/settings/ReportPage.h"

#include "common/files/IniFile.h"
#include "common/seams/Desktop.h"
#include "common/settings/WebSite.h"
#include "common/text/GeneralDate.h"
#include "common/text/Win1252.h"

#include <QDir>
#include <QFileInfo>

#include <functional>

namespace {

// The setting when it names a folder; empty when it counts as missing.
QString storedFolder(const AppPaths& paths) {
    QString value = GetIniValue(paths.settingsFile(), ReportPage::FolderSection, ReportPage::FolderKey);
    // Anything not starting with '/' (such as "C:\Reports" or "reports/") is treated as unset; a
    // kept value gets a final '/' so a file name can be appended directly.
    if (value == kIniMissing || !value.startsWith(u'/')) return QString();
    if (!value.endsWith(u'/')) value += u'/';
    return value;
}

} // namespace

QString ReportPage::folder(const AppPaths& paths) {
    const QString stored = storedFolder(paths);
    return stored.isEmpty() ? paths.defaultReportsFolder() : stored;
}

QString ReportPage::folderStoringDefault(const AppPaths& paths) {
    // Nothing to tell when this fails: folder() below, like every reader, takes a missing
    // or unusable setting as this same default.
    if (storedFolder(paths).isEmpty())
        (void)PutIniValue(FolderSection, FolderKey, paths.defaultReportsFolder(), paths.settingsFile());
    return folder(paths);
}

QString ReportPage::dialogFolder(const AppPaths& paths, const QString& folder) {
    if (QFileInfo(folder).isDir()) return folder;
    const QString reports = paths.defaultReportsFolder();
    QDir().mkpath(reports);
    return reports;
}

bool ReportPage::storeFolderOf(const AppPaths& paths, const QString& file) {
    // absolutePath resolves a relative name against the current folder, so the stored value is
    // absolute and storedFolder accepts it on the next read.
    const QString dir = QFileInfo(file).absolutePath() + u'/';
    return PutIniValue(FolderSection, FolderKey, dir, paths.settingsFile()).ok();
}

QString ReportPage::proposedName(const QString& stem) {
    QString out;
    for (QChar c : stem) {
        const char16_t u = c.unicode();
        // Only ASCII letters and digits pass: accented letters are dropped, not folded, so "Élan"
        // gives "lan".
        if (u == u'-' || u == u' ' || (u >= u'0' && u <= u'9') || (u >= u'A' && u <= u'Z') ||
            (u >= u'a' && u <= u'z'))
            out.append(c);
    }
    return out;
}

QStringList ReportPage::openingLines() {
    return {QStringLiteral("<!doctype htm public\"-//w3c//dtd htm 4.0 transitional//en\">"),
            QStringLiteral("<htm>"), QStringLiteral("<head>"),
            QStringLiteral("<body text=\"#000000\"bgcolor=\"#CCCCCC\"link=\"#0000EE\" vlink=\"#551A8B\" "
                           "alink=\"#FF0000\">")};
}

QByteArray ReportPage::fileBytes(const QStringList& lines) {
    QByteArray out;
    for (const QString& line : lines)
        out += Win1252::encode(line) + "\r\n";
    return out;
}

bool ReportPage::isLeftOut(char32_t code) {
    // Tab, LF and CR stay; 0x07 or 0x1B is dropped, while 0x7F and everything above it is kept.
    return code < 0x20 && code != U'\t' && code != U'\n' && code != U'\r';
}

QString ReportPage::escaped(const QString& value) {
    QString kept = value;
    // toHtmlEscaped leaves the apostrophe as it is, unlike pageText.
    kept.removeIf([](QChar c) { return isLeftOut(c.unicode()); });
    return kept.toHtmlEscaped();
}

QString ReportPage::pageText(const QString& value) {
    QString out;
    out.reserve(value.size());
    // toUcs4 joins surrogate pairs, so a character beyond U+FFFF becomes one numeric reference
    // (U+1F600 gives "&#128512;") rather than two halves.
    for (const char32_t code : value.toUcs4()) {
        if (isLeftOut(code)) continue;
        switch (code) {
        case U'&':
            out += QStringLiteral("&amp;");
            break;
        case U'<':
            out += QStringLiteral("&lt;");
            break;
        case U'>':
            out += QStringLiteral("&gt;");
            break;
        case U'"':
            out += QStringLiteral("&quot;");
            break;
        case U'\'':
            out += QStringLiteral("&#39;");
            break;
        default:
            // A character Windows-1252 holds stays in the text for fileBytes to encode as one
            // byte; any other becomes a decimal reference, written only in ASCII.
            if (Win1252::holds(code))
                out += QChar(char16_t(code));
            else
                out += QStringLiteral("&#%1;").arg(quint32(code));
        }
    }
    return out;
}

namespace {

QString creditCellStamped(const QUrl& address, const QString& siteName, const QString& stamp,
                          const std::function<QString(const QString&)>& escape) {
    // An address that is not http or https with a host leaves href empty while the link text is
    // still written.
    const QString href = Desktop::isWebAddress(address) ? escape(address.toString()) : QString();
    return QStringLiteral(
               "<td ALIGN=CENTER><b>Created by <a href=\"%1\"target=\"_blank\">Puckbook for Zududi (%2) "
               "</a>%3</b></td>")
        .arg(href, escape(siteName), escape(stamp));
}

} // namespace

QString ReportPage::creditCell(const QUrl& address, const QString& siteName, const QDate& today,
                               const QLocale& locale) {
    // The date-only cell escapes with escaped, which keeps characters outside Windows-1252 as they
    // are; the timed cell uses pageText instead.
    return creditCellStamped(address, siteName, locale.toString(today, QLocale::ShortFormat), escaped);
}

QString ReportPage::dateAndTime(const QDateTime& at, const QLocale& locale) {
    return locale.toString(at.date(), QLocale::ShortFormat) + u' ' +
           locale.toString(at.time(), longTimeFormatWithoutZone(locale));
}

QString ReportPage::creditCellAt(const QUrl& address, const QString& siteName, const QDateTime& now,
                                 const QLocale& locale) {
    return creditCellStamped(address, siteName, dateAndTime(now, locale), pageText);
}

QString ReportPage::creditCellAt(const AppPaths& paths, const QDateTime& now, const QLocale& locale) {
    // Address and name are read from the settings file on each call; an unusable address comes
    // back empty and the name then falls back to its host.
    return creditCellAt(WebSite::address(paths.settingsFile()), WebSite::name(paths.settingsFile()), now,
                        locale);
}

QString ReportPage::creditCell(const AppPaths& paths, const QDate& today, const QLocale& locale) {
    return creditCell(WebSite::address(paths.settingsFile()), WebSite::name(paths.settingsFile()), today,
                      locale);
}
