#pragma once

#include <QString>

namespace Product {
inline const QString Name = QStringLiteral("Puckbook");
// The main window's title; the active team's stored value ("\Eagles\") follows it.
inline const QString TitlePrefix = QStringLiteral("Zududi Puckbook Version 5.11 ");
inline QString mainTitle(const QString& teamValue) {
    return TitlePrefix + teamValue;
}
} // namespace Product
