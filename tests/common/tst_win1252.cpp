#include "common/Win1252.h"

#include <QTest>

class TestWin1252 : public QObject {
    Q_OBJECT
private slots:
    void roundTrip_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("ascii") << QStringLiteral("Eagles 12") << QByteArray("Eagles 12");
        QTest::newRow("latin1 e-acute") << QStringLiteral("Mégane") << QByteArray("M\xe9gane");
        QTest::newRow("euro") << QStringLiteral("€5")
                              << QByteArray("\x80"
                                            "5");
        QTest::newRow("curly quotes") << QStringLiteral("“Ice”")
                                      << QByteArray("\x93"
                                                    "Ice\x94");
        QTest::newRow("copyright") << QStringLiteral("© 2003") << QByteArray("\xa9 2003");
        QTest::newRow("z caron, ellipsis") << QStringLiteral("Ž…") << QByteArray("\x8e\x85");
        QTest::newRow("y diaeresis") << QStringLiteral("ÿŸ") << QByteArray("\xff\x9f");
    }
    void roundTrip() {
        QFETCH(QString, text);
        QFETCH(QByteArray, bytes);
        QCOMPARE(Win1252::encode(text), bytes);
        QCOMPARE(Win1252::decode(bytes), text);
    }

    void everyByteSurvivesDecodeAndEncode() {
        QByteArray all;
        for (int b = 0; b < 256; ++b)
            all.append(char(b));
        QCOMPARE(Win1252::encode(Win1252::decode(all)), all);
    }

    void charactersOutsideTheCodePageBecomeQuestionMarks() {
        QCOMPARE(Win1252::encode(QStringLiteral("Ω→a")), QByteArray("??a"));
    }
};

QTEST_GUILESS_MAIN(TestWin1252)
#include "tst_win1252.moc"
