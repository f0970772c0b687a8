/*
 * Reads the web site address and name from the settings file, and words the message telling the
 * user where to set the address.
 */
#include "common/settings/WebSite.h"

#include "common/files/IniFile.h"
#include "common/seams/Desktop.h"

QUrl WebSite::address(const QString& settingsFile) {
    const QString value = GetIniValue(settingsFile, Section, Key).trimmed();
    // Trimming first makes a value of only blanks count as missing; StrictMode refuses malformed
    // text, and isWebAddress turns anything else unusable into an empty QUrl.
    if (value == kIniMissing || value.isEmpty()) return {};
    const QUrl url(value, QUrl::StrictMode);
    return Desktop::isWebAddress(url) ? url : QUrl();
}

QString WebSite::name(const QString& settingsFile) {
    const QString value = GetIniValue(settingsFile, Section, NameKey).trimmed();
    if (value != kIniMissing && !value.isEmpty()) return value;
    return address(settingsFile).host();
}

QString WebSite::howToSetMessage(const QString& settingsFile, bool missing) {
    const QString why = missing
                            ? QStringLiteral("No web site address is set.")
                            : QStringLiteral("The web site address is not an http:// or https:// address.");
    return QStringLiteral(
               "%1\n\nSet it in the file %2, in the section [%3], for example:\n%4=https://www.example.org/")
        .arg(why, settingsFile, Section, Key);
}
