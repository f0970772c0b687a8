/*
 * Checks the single-byte code page conversions. Sample strings are paired with their exact bytes
 * and must convert both ways, and all 256 byte values must survive decoding then encoding.
 * Characters outside the page encode as question marks. unstorable() lists each refused character
 * once, in first-seen order. toUpper() maps within the page and never changes a text's length.
 */
#include "common/text/Win1252.h"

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

    // This covers every byte value, including those no sample row pairs with a character.
    void everyByteSurvivesDecodeAndEncode() {
        QByteArray all;
        for (int b = 0; b < 256; ++b)
            all.append(char(b));
        QCOMPARE(Win1252::encode(Win1252::decode(all)), all);
    }

    void charactersOutsideTheCodePageBecomeQuestionMarks() {
        QCOMPARE(Win1252::encode(QStringLiteral("Ω→a")), QByteArray("??a"));
    }

    // What a save refuses: each character the code page lacks, once, in order.
    void unstorable_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("refused");
        // A real '?' in the text is not refused, even though encode() writes '?' for characters it
        // cannot hold.
        QTest::newRow("plain") << "Eagles 7?"
                               << "";
        QTest::newRow("Western European") << "Montr\u00e9al \u0152uvre \u20ac"
                                          << "";
        // Across the repeated "Łódź", only Ł and ź are refused, each once, in the order first met.
        // ó is in the page.
        QTest::newRow("Polish") << "\u0141\u00f3d\u017a \u0141\u00f3d\u017a"
                                << "\u0141\u017a";
        // The character appears twice but is returned once and whole, not as two surrogate halves.
        QTest::newRow("beyond 16 bits") << "Go \U0001F3D2 \U0001F3D2!"
                                        << "\U0001F3D2";
    }
    void unstorable() {
        QFETCH(QString, text);
        QFETCH(QString, refused);
        QCOMPARE(Win1252::unstorable(text), refused);
    }

    // Upper case within the code page keeps every character's place.
    void toUpper_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("upper");
        QTest::newRow("ASCII") << "smith jr."
                               << "SMITH JR.";
        QTest::newRow("Latin-1") << "\u00e9l\u00e8ve \u00fe"
                                 << "\u00c9L\u00c8VE \u00de";
        QTest::newRow("capitals above 0x7F") << "\u0161\u0153\u017e\u00ff"
                                             << "\u0160\u0152\u017d\u0178";
        // ß and µ have no capital of their own in the page, so they stay as they are. Full Unicode
        // upper casing would turn ß into "SS" and lengthen the text.
        QTest::newRow("no capital of its own") << "stra\u00dfe \u00b5"
                                               << "STRA\u00dfE \u00b5";
    }
    void toUpper() {
        QFETCH(QString, text);
        QFETCH(QString, upper);
        QCOMPARE(Win1252::toUpper(text), upper);
        // A mapping that turned one character into two would change the size and fail here.
        QCOMPARE(Win1252::toUpper(text).size(), text.size());
    }
};

QTEST_GUILESS_MAIN(TestWin1252)
#include "tst_win1252.moc"
