#pragma once

#include <QByteArray>
#include <QString>
#include <QTest>

// Rows of a page's hostile-text table (columns "value" and "shown"): texts holding
// control characters, and what a page shows of each, the control characters left out
// but for tab, CR and LF. Each ends in "." so that no file name made of it holds it whole.
inline void addControlCharacterRows() {
    QTest::newRow("a bell") << QStringLiteral("Haw\aks.") << QStringLiteral("Hawks.");
    QTest::newRow("an escape sequence") << QStringLiteral("\x1b[31mOwls.") << QStringLiteral("[31mOwls.");
    QTest::newRow("a zero") << QStringLiteral("Lo") + QChar(0) + QStringLiteral("ons.")
                            << QStringLiteral("Loons.");
    QString every = QStringLiteral("A");
    for (char16_t c = 1; c < 0x20; ++c)
        every += QChar(c);
    QTest::newRow("every control character") << every + QStringLiteral("B.") << QStringLiteral("A\t\n\rB.");
}

// Where a page's bytes first hold a control character other than tab, CR and LF; -1
// when they hold none.
inline qsizetype firstControlByte(const QByteArray& bytes) {
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const char b = bytes[i];
        if (uchar(b) < 0x20 && b != '\t' && b != '\r' && b != '\n') return i;
    }
    return -1;
}
