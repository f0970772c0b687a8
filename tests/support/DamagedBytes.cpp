#include "DamagedBytes.h"

DamageRun tryDamaged(const QByteArray& whole, const std::function<QString(const QByteArray&)>& check) {
    DamageRun run;
    for (qsizetype n = 0; n < whole.size(); ++n) {
        ++run.cut;
        if (const QString why = check(whole.left(n)); !why.isEmpty()) {
            run.failure = QStringLiteral("cut to %1 bytes: %2").arg(n).arg(why);
            return run;
        }
    }
    for (qsizetype k = 0; k < whole.size(); ++k)
        for (const char bit : {'\x01', '\x20'}) {
            QByteArray changed = whole;
            changed[k] = char(changed[k] ^ bit);
            ++run.changed;
            if (const QString why = check(changed); !why.isEmpty()) {
                run.failure = QStringLiteral("byte %1 changed to 0x%2: %3")
                                  .arg(k)
                                  .arg(quint8(changed[k]), 2, 16, QLatin1Char('0'))
                                  .arg(why);
                return run;
            }
        }
    return run;
}
