/*
 * Checks the number rules the stat grid builds on: reading typed text into a value, storing values
 * as 16-bit integers or singles, writing them back as text, padding to three digits, and turning a
 * part of a whole into a rate per thousand. Each data function pairs an input with its exact
 * result, so the rounding modes can be told apart: half to even when storing an integer, half away
 * from zero in format000 and roundedRate.
 */
#include "stats/StatNumber.h"

#include <QTest>

#include <cfloat>
#include <cmath>
#include <limits>

using namespace StatNumber;

class TestStatNumbers : public QObject {
    Q_OBJECT
private slots:
    // Reading stops at a comma, a letter or a second point, but blanks, tabs and line feeds
    // between digits are skipped. D works as an exponent letter like E. &H and &O read hex and
    // octal, with &HFFFF wrapping to -1 in 16 bits. An overflowing 1e400, a lone sign or a lone
    // ampersand give 0.
    void val_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("value");
        QTest::newRow("comma ends the number") << "1,5" << 1.0;
        QTest::newRow("letters after digits") << "12abc" << 12.0;
        QTest::newRow("blank between digits") << "1 2" << 12.0;
        QTest::newRow("tab and line feed skipped") << "\t3\n4" << 34.0;
        QTest::newRow("letters") << "abc" << 0.0;
        QTest::newRow("empty") << "" << 0.0;
        QTest::newRow("sign alone") << "-" << 0.0;
        QTest::newRow("negative half") << "-2.5" << -2.5;
        QTest::newRow("plus sign") << "+7" << 7.0;
        QTest::newRow("leading point") << " .5" << 0.5;
        QTest::newRow("second point ends it") << "1.2.3" << 1.2;
        QTest::newRow("exponent E") << "1e3" << 1000.0;
        QTest::newRow("exponent D") << "1D2" << 100.0;
        QTest::newRow("exponent without digits") << "2e" << 2.0;
        QTest::newRow("negative exponent") << "25E-1x" << 2.5;
        QTest::newRow("hexadecimal") << "&H1F" << 31.0;
        QTest::newRow("hexadecimal 16-bit wraps") << "&HFFFF" << -1.0;
        QTest::newRow("octal") << "&O17" << 15.0;
        QTest::newRow("ampersand alone") << "&" << 0.0;
        QTest::newRow("past a double") << "1e400" << 0.0;
    }
    void val() {
        QFETCH(QString, text);
        QFETCH(double, value);
        QCOMPARE(Val(text), value);
    }

    // toInteger rounds half to even and clamps to -32768..32767; fitsInteger tells whether the
    // rounded value is in range, so 32767.5 rounds to 32768 and does not fit, though it is stored
    // as 32767.
    void integerStoring_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("stored");
        QTest::addColumn<bool>("fits");
        QTest::newRow("2.5 to even") << 2.5 << 2 << true;
        QTest::newRow("3.5 to even") << 3.5 << 4 << true;
        QTest::newRow("-2.5 to even") << -2.5 << -2 << true;
        QTest::newRow("-3.5 to even") << -3.5 << -4 << true;
        QTest::newRow("0.4") << 0.4 << 0 << true;
        QTest::newRow("upper bound") << 32767.4 << 32767 << true;
        QTest::newRow("rounds past it") << 32767.5 << 32767 << false;
        QTest::newRow("lower bound") << -32768.0 << -32768 << true;
        QTest::newRow("below it") << -32769.0 << -32768 << false;
    }
    void integerStoring() {
        QFETCH(double, value);
        QFETCH(int, stored);
        QFETCH(bool, fits);
        QCOMPARE(int(toInteger(value)), stored);
        QCOMPARE(fitsInteger(value), fits);
    }

    // fitsSingle accepts 3e38 but rejects 1e39 and infinity, both past float's largest finite
    // value.
    void singles() {
        QCOMPARE(toSingle(2.5), 2.5f);
        QCOMPARE(toSingle(0.1), 0.1f);
        QVERIFY(fitsSingle(3.0e38));
        QVERIFY(!fitsSingle(1.0e39));
        QVERIFY(!fitsSingle(std::numeric_limits<double>::infinity()));
    }

    // Singles print up to seven significant digits and switch to exponent form at eight, as
    // 1.234568E+07. Doubles use fifteen, so 2.5 plus the float 0.1 shows its binary error while
    // 0.1 + 0.2 rounds to 0.3. Negative zero prints as 0; infinity and NaN give empty text.
    void numberTexts_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<bool>("single");
        QTest::addColumn<QString>("text");
        QTest::newRow("single half") << 2.5 << true << "2.5";
        QTest::newRow("single whole") << 12.0 << true << "12";
        QTest::newRow("single zero") << 0.0 << true << "0";
        QTest::newRow("single negative zero") << -0.0 << true << "0";
        QTest::newRow("single tenth") << 0.1 << true << "0.1";
        QTest::newRow("single seven digits") << 1234567.0 << true << "1234567";
        QTest::newRow("single eight digits") << 12345678.0 << true << "1.234568E+07";
        QTest::newRow("single negative") << -2.0 << true << "-2";
        QTest::newRow("single infinite") << double(std::numeric_limits<float>::infinity()) << true << "";
        QTest::newRow("double sum") << 0.1 + 0.2 << false << "0.3";
        QTest::newRow("double sum of singles") << 2.5 + double(0.1f) << false << "2.60000000149012";
        QTest::newRow("double whole") << 6.0 << false << "6";
        QTest::newRow("double not a number") << std::nan("") << false << "";
    }
    void numberTexts() {
        QFETCH(double, value);
        QFETCH(bool, single);
        QFETCH(QString, text);
        QCOMPARE(single ? singleText(float(value)) : doubleText(value), text);
    }

    // Rounds half away from zero and pads to at least three digits after the sign: 62.5 gives 063,
    // -0.5 gives -001, 999.5 gives 1000.
    void format000_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("half up") << 62.5 << "063";
        QTest::newRow("five") << 5.0 << "005";
        QTest::newRow("four digits") << 1250.0 << "1250";
        QTest::newRow("negative") << -5.0 << "-005";
        QTest::newRow("half of one") << 0.5 << "001";
        QTest::newRow("negative half away from zero") << -0.5 << "-001";
        QTest::newRow("below half") << 0.4 << "000";
        QTest::newRow("zero") << 0.0 << "000";
        QTest::newRow("to a thousand") << 999.5 << "1000";
        QTest::newRow("infinite") << std::numeric_limits<double>::infinity() << "";
    }
    void format000() {
        QFETCH(double, value);
        QFETCH(QString, text);
        QCOMPARE(StatNumber::format000(value), text);
    }

    // part / whole × 1000, rounded: 1 of 16 is 62.5, giving 63; 6 of 23 is 260.87, giving 261. A
    // zero whole gives 0.
    void roundedRate_data() {
        QTest::addColumn<double>("part");
        QTest::addColumn<double>("whole");
        QTest::addColumn<int>("rate");
        QTest::newRow("1 of 16") << 1.0 << 16.0 << 63;
        QTest::newRow("2 of 3") << 2.0 << 3.0 << 667;
        QTest::newRow("1 of 3") << 1.0 << 3.0 << 333;
        QTest::newRow("1 of 6") << 1.0 << 6.0 << 167;
        QTest::newRow("6 of 23") << 6.0 << 23.0 << 261;
        QTest::newRow("3 of 4") << 3.0 << 4.0 << 750;
        QTest::newRow("none") << 0.0 << 5.0 << 0;
        QTest::newRow("all") << 4.0 << 4.0 << 1000;
        QTest::newRow("no whole") << 1.0 << 0.0 << 0;
    }
    void roundedRate() {
        QFETCH(double, part);
        QFETCH(double, whole);
        QFETCH(int, rate);
        QCOMPARE(StatNumber::roundedRate(part, whole), qint64(rate));
    }
};

QTEST_APPLESS_MAIN(TestStatNumbers)
#include "tst_statnumbers.moc"
