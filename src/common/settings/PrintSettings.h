#pragma once

#include <QString>

// What the printed pages take from rinkcfg.ini: the notice at the right of every header
// ([dELTA] Notice=, after a "©" on all but the player graph's page) and the telephone
// number the printing failure message gives ([dELTA] SupportPhone=). Missing or empty
// values take the defaults.
struct PrintSettings {
    QString notice;
    QString supportPhone;

    static inline const QString Section = QStringLiteral("dELTA");
    static inline const QString NoticeKey = QStringLiteral("Notice");
    static inline const QString SupportPhoneKey = QStringLiteral("SupportPhone");
    static inline const QString DefaultNotice = QStringLiteral(" Puckbook");
    // Reads well in "Call ... if the problem persists" while no number is set.
    static inline const QString DefaultSupportPhone = QStringLiteral("your printer's support line");

    static PrintSettings read(const QString& settingsFile);
};
