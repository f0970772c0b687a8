#include "DamagedBytes.h"

#include <QStringList>

namespace {

// ctest runs a long test program in shares side by side (scripts/run-test-share.sh), a
// function that tries damaged forms in every share: each share then checks its own part
// of the forms, every count-th one, and the shares together check each once. Without a
// share (the program run by hand) every form is checked.
struct Share {
    int index = 0;
    int count = 1;
};

Share share() {
    const QStringList parts = qEnvironmentVariable("PUCKBOOK_TEST_SHARE").split(u'/');
    bool indexRead = false, countRead = false;
    const int index = parts.size() == 2 ? parts[0].toInt(&indexRead) : 0;
    const int count = parts.size() == 2 ? parts[1].toInt(&countRead) : 0;
    if (!indexRead || !countRead || count < 1 || index < 1 || index > count) return {};
    return {index - 1, count};
}

} // namespace

DamageRun tryDamaged(const QByteArray& whole, const std::function<QString(const QByteArray&)>& check) {
    DamageRun run;
    const Share mine = share();
    int form = 0;
    const auto checked = [&] { return form++ % mine.count == mine.index; };
    for (qsizetype n = 0; n < whole.size(); ++n) {
        ++run.cut;
        if (!checked()) continue;
        if (const QString why = check(whole.left(n)); !why.isEmpty()) {
            run.failure = QStringLiteral("cut to %1 bytes: %2").arg(n).arg(why);
            return run;
        }
    }
    for (qsizetype k = 0; k < whole.size(); ++k)
        for (const char bit : {'\x01', '\x20'}) {
            ++run.changed;
            if (!checked()) continue;
            QByteArray changed = whole;
            changed[k] = char(changed[k] ^ bit);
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
