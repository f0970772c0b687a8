/*
 * Checks that game date captions ignore the desktop's default locale. Each row sets the default
 * QLocale, builds the caption and puts the old default back before comparing. The month test also
 * checks the numbers just outside 1 to 12.
 */
#include "common/text/GameDateCaption.h"

#include <QLocale>
#include <QTest>

// A game's date reads the same on every desktop: English months, a point, two-digit day.
class TestGameDateCaption : public QObject {
    Q_OBJECT
private slots:
    void caption_data() {
        QTest::addColumn<QString>("language"); // the desktop's locale while the caption is made
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("caption");
        // The same five dates under each of four locales, so a caption that followed the locale's
        // month names would fail outside en_US.
        for (const char* language : {"en_US", "de_DE", "fr_FR", "fi_FI"}) {
            const QString l = QString::fromLatin1(language);
            QTest::addRow("%s october", language) << l << QDate(2003, 10, 5) << "Oct. 05, 2003";
            QTest::addRow("%s march", language) << l << QDate(2004, 3, 1) << "Mar. 01, 2004";
            QTest::addRow("%s may", language) << l << QDate(1999, 5, 31) << "May. 31, 1999";
            QTest::addRow("%s december", language) << l << QDate(2100, 12, 24) << "Dec. 24, 2100";
            QTest::addRow("%s no date", language) << l << QDate() << "";
        }
    }
    void caption() {
        QFETCH(QString, language);
        QFETCH(QDate, date);
        QFETCH(QString, caption);
        const QLocale before;
        QLocale::setDefault(QLocale(language));
        const QString made = gameDateCaption(date);
        // Restored before QCOMPARE, which returns on failure and would otherwise leave the locale
        // set for later rows.
        QLocale::setDefault(before);
        QCOMPARE(made, caption);
    }

    void monthAbbreviations() {
        QStringList all;
        // The range 0 to 13 reaches one past each end of 1 to 12; the expected leading and
        // trailing commas show that 0 and 13 give empty text.
        for (int m = 0; m <= 13; ++m)
            all.append(englishMonthAbbreviation(m));
        QCOMPARE(all.join(u','), QStringLiteral(",Jan,Feb,Mar,Apr,May,Jun,Jul,Aug,Sep,Oct,Nov,Dec,"));
    }
};

QTEST_GUILESS_MAIN(TestGameDateCaption)
#include "tst_gamedatecaption.moc"
