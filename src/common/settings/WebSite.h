#pragma once

#include <QString>
#include <QUrl>

// The maker's web page address: a setting in rinkcfg.ini, [dELTA] WebSite=. No address is
// built in; when the setting is missing the program says where to set it.
namespace WebSite {

inline const QString Section = QStringLiteral("dELTA");
inline const QString Key = QStringLiteral("WebSite");
inline const QString NameKey = QStringLiteral("WebSiteName");

// The address from the settings file, or an empty QUrl when the setting is missing or is
// not an http or https address.
QUrl address(const QString& settingsFile);
// The web site's name as the pages show it: [dELTA] WebSiteName=, by default the host of
// the address (empty when there is neither).
QString name(const QString& settingsFile);
// Tells the user how to set the address (why it is needed: missing or unusable).
QString howToSetMessage(const QString& settingsFile, bool missing);

} // namespace WebSite
