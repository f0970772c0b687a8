/*
 * Checks the INI helpers GetIniValue and PutIniValue by writing raw bytes with TeamFixture,
 * calling the helpers, and comparing the strings read back and the exact bytes left on disk. Each
 * test uses the one path from file() inside the fixture's config folder. init() deletes that file
 * before every test, so each case starts with no file unless it writes one. The cases cover reads
 * that find nothing, Windows-style parsing, value length, keeping the rest of the file on write,
 * failed writes, text encodings and odd line ends.
 */
#include "RightsBind.h"
#include "TeamFixture.h"
#include "common/files/IniFile.h"

#include <QTest>

class TestIniFile : public QObject {
    Q_OBJECT
private:
    // Supplies the config folder that every path in these tests is built on.
    TeamFixture fx;
    QString file() const { return fx.paths().configFolder + QStringLiteral("/test.ini"); }

private slots:
    // Qt Test calls init before each test function and before each data row, so no case sees a
    // file left by an earlier one.
    void init() { QFile::remove(file()); }

    // Each row is a different way for a lookup to find nothing, and every one must read back the
    // string "600".
    void missingReadsAs600_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::newRow("no file") << QByteArray() << QStringLiteral("TEAMS") << QStringLiteral("TEAMNAME");
        QTest::newRow("no section") << QByteArray("[LOCO]\nLASE=x\n") << QStringLiteral("TEAMS")
                                    << QStringLiteral("TEAMNAME");
        QTest::newRow("no key") << QByteArray("[TEAMS]\nOTHER=x\n") << QStringLiteral("TEAMS")
                                << QStringLiteral("TEAMNAME");
        QTest::newRow("empty value") << QByteArray("[TEAMS]\nTEAMNAME=\n") << QStringLiteral("TEAMS")
                                     << QStringLiteral("TEAMNAME");
        // A TEAMNAME under LOCO must not be found when TEAMS is asked for, even though TEAMS comes
        // later and is empty.
        QTest::newRow("key in another section") << QByteArray("[LOCO]\nTEAMNAME=x\n[TEAMS]\n")
                                                << QStringLiteral("TEAMS") << QStringLiteral("TEAMNAME");
        // A stored 600 reads the same as a missing key, so callers cannot tell the two apart.
        QTest::newRow("literal 600") << QByteArray("[TEAMS]\nTEAMNAME=600\n") << QStringLiteral("TEAMS")
                                     << QStringLiteral("TEAMNAME");
    }
    void missingReadsAs600() {
        QFETCH(QByteArray, content);
        QFETCH(QString, section);
        QFETCH(QString, key);
        // Only the "no file" row has empty content, so that row reads a path that init has already
        // deleted.
        if (!content.isEmpty()) TeamFixture::writeFile(file(), content);
        QCOMPARE(GetIniValue(file(), section, key), QStringLiteral("600"));
    }

    // Backslashes stay literal, section and key names ignore case, blanks and CR LF are trimmed,
    // and one pair of surrounding quotes is dropped.
    void readsTheWindowsWay_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("expected");
        QTest::newRow("backslashes kept")
            << QByteArray("[TEAMS]\nTEAMNAME=\\Eagles\\\n") << QStringLiteral("\\Eagles\\");
        QTest::newRow("names ignore case")
            << QByteArray("[teams]\nteamname=\\Eagles\\\n") << QStringLiteral("\\Eagles\\");
        QTest::newRow("blanks around")
            << QByteArray("  [TEAMS]  \r\n TEAMNAME =  C:\\Rink\\  \r\n") << QStringLiteral("C:\\Rink\\");
        QTest::newRow("quotes dropped") << QByteArray("[TEAMS]\nTEAMNAME=\"a b\"\n") << QStringLiteral("a b");
        // The lone bytes here are not valid UTF-8, and the expected string shows they are read as
        // Windows-1252.
        QTest::newRow("latin text") << QByteArray("[TEAMS]\nTEAMNAME=\\Mont-Royal \xe9t\xe9\\\n")
                                    << QStringLiteral("\\Mont-Royal été\\");
    }
    void readsTheWindowsWay() {
        QFETCH(QByteArray, content);
        QFETCH(QString, expected);
        TeamFixture::writeFile(file(), content);
        QCOMPARE(GetIniValue(file(), QStringLiteral("TEAMS"), QStringLiteral("TEAMNAME")), expected);
    }

    // A 127-character value comes back whole, while a 129-character one comes back as its first
    // 127 characters.
    void longValuesAreCutAt127() {
        const QString v127(127, u'x');
        QVERIFY(PutIniValue(QStringLiteral("dELTA"), QStringLiteral("ddir"), v127, file()).ok());
        QCOMPARE(GetIniValue(file(), QStringLiteral("dELTA"), QStringLiteral("ddir")), v127);
        QVERIFY(
            PutIniValue(QStringLiteral("dELTA"), QStringLiteral("ddir"), v127 + QStringLiteral("yz"), file())
                .ok());
        QCOMPARE(GetIniValue(file(), QStringLiteral("dELTA"), QStringLiteral("ddir")), v127);
    }

    // The comment lines, the blank line between sections and the order of the other keys must all
    // survive three writes.
    void writeKeepsEverythingElse() {
        const QByteArray before = "; our settings\n[LOCO]\nLASE=/media/usb\n\n[TEAMS]\n; the active "
                                  "team\nTEAMNAME=\\Old\\\nOther=1\n";
        TeamFixture::writeFile(file(), before);
        // Matching ignores case, but the rewritten line takes the spelling passed in, which is why
        // "teamname=" appears below.
        QVERIFY(PutIniValue(QStringLiteral("teams"), QStringLiteral("teamname"), QStringLiteral("\\Eagles\\"),
                            file())
                    .ok());
        // A new key in an existing section goes after that section's last key and before its
        // trailing blank line.
        QVERIFY(PutIniValue(QStringLiteral("LOCO"), QStringLiteral("NEW"), QStringLiteral("v"), file()).ok());
        // A section that is not there yet is added at the end after a blank line, and an empty
        // value is still written as "ddir=".
        QVERIFY(PutIniValue(QStringLiteral("dELTA"), QStringLiteral("ddir"), QString(), file()).ok());
        const QByteArray after = TeamFixture::readFile(file());
        QCOMPARE(after,
                 QByteArray("; our settings\n[LOCO]\nLASE=/media/usb\nNEW=v\n\n[TEAMS]\n; the active team\n"
                            "teamname=\\Eagles\\\nOther=1\n\n[dELTA]\nddir=\n"));
        QCOMPARE(GetIniValue(file(), QStringLiteral("TEAMS"), QStringLiteral("TEAMNAME")),
                 QStringLiteral("\\Eagles\\"));
        // The empty value written above reads back as "600", as in the "empty value" row.
        QCOMPARE(GetIniValue(file(), QStringLiteral("dELTA"), QStringLiteral("ddir")), QStringLiteral("600"));
    }

    void writeCreatesTheFile() {
        QVERIFY(PutIniValue(QStringLiteral("TEAMS"), QStringLiteral("TEAMNAME"), QStringLiteral("\\Eagles\\"),
                            file())
                    .ok());
        // A new file gets no leading blank line and no byte-order mark.
        QCOMPARE(TeamFixture::readFile(file()), QByteArray("[TEAMS]\nTEAMNAME=\\Eagles\\\n"));
    }

    void unreadableFileIsNotOverwritten() {
        // RightsBind::unavailable returns a reason when the case cannot run, and the test is
        // skipped with that text.
        if (const QString why = RightsBind::unavailable(); !why.isEmpty()) QSKIP(qPrintable(why));
        TeamFixture::writeFile(file(), "[LOCO]\nLASE=/media/usb\n");
        // With write permission only, the write must fail because it cannot read the content it
        // would need to keep.
        QFile::setPermissions(file(), QFile::WriteOwner);
        // Declared outside the block so the result can be checked after rights goes out of scope.
        FileResult r;
        {
            const RightsBind rights; // root too
            r = PutIniValue(QStringLiteral("TEAMS"), QStringLiteral("TEAMNAME"), QStringLiteral("x"), file());
        }
        // Read permission is restored before the checks so readFile can read the file, and so a
        // failing QVERIFY, which returns early, does not leave it unreadable.
        QFile::setPermissions(file(), QFile::ReadOwner | QFile::WriteOwner);
        QVERIFY(!r.ok());
        QCOMPARE(TeamFixture::readFile(file()), QByteArray("[LOCO]\nLASE=/media/usb\n"));
    }

    // Settings are written as UTF-8, so that a path with letters Windows-1252 lacks
    // survives; a file in Windows-1252 still reads right and is
    // written back as UTF-8 with its other lines unchanged.
    void textEncodings_data() {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QString>("written");
        QTest::addColumn<QByteArray>("after");
        QTest::addColumn<QString>("kept");
        // An empty "before" means no file is written, and an empty "kept" skips the TEAMS checks;
        // the Polish letter comes out as two UTF-8 bytes.
        QTest::newRow("path beyond Windows-1252")
            << QByteArray() << QStringLiteral("/home/\u0142ukasz/Reports/")
            << QByteArray("[dELTA]\nddir=/home/\xc5\x82ukasz/Reports/\n") << QString();
        // The Windows-1252 byte in TEAMNAME is written back as its two-byte UTF-8 form, and the
        // value still reads the same. The \x61 splits the hex escape, since \xe9a would be read as
        // one escape.
        QTest::newRow("Windows-1252 file")
            << QByteArray("[TEAMS]\nTEAMNAME=\\Montr\xe9\x61l\\\n") << QStringLiteral("/tmp/r\u00e9p/")
            << QByteArray("[TEAMS]\nTEAMNAME=\\Montr\xc3\xa9\x61l\\\n\n[dELTA]\nddir=/tmp/r\xc3\xa9p/\n")
            << QStringLiteral("\\Montr\u00e9al\\");
        QTest::newRow("UTF-8 file") << QByteArray("[TEAMS]\nTEAMNAME=\\Montr\xc3\xa9\x61l\\\n")
                                    << QStringLiteral("/x/")
                                    << QByteArray(
                                           "[TEAMS]\nTEAMNAME=\\Montr\xc3\xa9\x61l\\\n\n[dELTA]\nddir=/x/\n")
                                    << QStringLiteral("\\Montr\u00e9al\\");
    }
    void textEncodings() {
        QFETCH(QByteArray, before);
        QFETCH(QString, written);
        QFETCH(QByteArray, after);
        QFETCH(QString, kept);
        if (!before.isEmpty()) TeamFixture::writeFile(file(), before);
        if (!kept.isEmpty())
            QCOMPARE(GetIniValue(file(), QStringLiteral("TEAMS"), QStringLiteral("TEAMNAME")), kept);
        QVERIFY(PutIniValue(QStringLiteral("dELTA"), QStringLiteral("ddir"), written, file()).ok());
        QCOMPARE(TeamFixture::readFile(file()), after);
        QCOMPARE(GetIniValue(file(), QStringLiteral("dELTA"), QStringLiteral("ddir")), written);
        if (!kept.isEmpty())
            QCOMPARE(GetIniValue(file(), QStringLiteral("TEAMS"), QStringLiteral("TEAMNAME")), kept);
    }

    // Files edited elsewhere: a line end of the other kind, or a doubled byte-order mark,
    // must not change what the file holds once the program has written to it.
    void oddLineEndsSurviveWrites_data() {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QByteArray>("after");
        // A lone CR on the last line becomes LF to match the file's other lines.
        QTest::newRow("last line ends in a carriage return")
            << QByteArray("[TEAMS]\nTEAMNAME=\\Eagles\\\nOther=1\r")
            << QByteArray("[TEAMS]\nTEAMNAME=\\Eagles\\\nOther=1\n\n[LOCO]\nLASE=/b\n");
        // The single bare LF is changed to CR LF, the style of every other line in this file.
        QTest::newRow("a line feed alone among CR LF")
            << QByteArray("[TEAMS]\r\nTEAMNAME=\\Eagles\\\nOther=1\r\n")
            << QByteArray("[TEAMS]\r\nTEAMNAME=\\Eagles\\\r\nOther=1\r\n\r\n[LOCO]\r\nLASE=/b\r\n");
        // Both byte-order marks are stripped and none is written back.
        QTest::newRow("byte-order mark twice")
            << QByteArray("\xef\xbb\xbf\xef\xbb\xbf[TEAMS]\nTEAMNAME=\\Eagles\\\n")
            << QByteArray("[TEAMS]\nTEAMNAME=\\Eagles\\\n\n[LOCO]\nLASE=/b\n");
    }
    void oddLineEndsSurviveWrites() {
        QFETCH(QByteArray, before);
        QFETCH(QByteArray, after);
        TeamFixture::writeFile(file(), before);
        const auto teamName = [&] {
            return GetIniValue(file(), QStringLiteral("TEAMS"), QStringLiteral("TEAMNAME"));
        };
        QCOMPARE(teamName(), QStringLiteral("\\Eagles\\"));
        // The second write runs on a file this program has already rewritten, so "after" must hold
        // /b and show that repeated writes leave the file unchanged apart from the value.
        for (const QString& folder : {QStringLiteral("/a"), QStringLiteral("/b")}) {
            QVERIFY(PutIniValue(QStringLiteral("LOCO"), QStringLiteral("LASE"), folder, file()).ok());
            QCOMPARE(teamName(), QStringLiteral("\\Eagles\\"));
            QCOMPARE(GetIniValue(file(), QStringLiteral("LOCO"), QStringLiteral("LASE")), folder);
        }
        QCOMPARE(TeamFixture::readFile(file()), after);
    }

    // PutIniValue does not create missing folders, and it must report the failure rather than pass
    // silently.
    void writeIntoMissingFolderIsReported() {
        const QString bad = fx.paths().configFolder + QStringLiteral("/no/such/folder/x.ini");
        QVERIFY(!PutIniValue(QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), bad).ok());
    }
};

// Builds main on QCoreApplication, and the moc include is needed because the Q_OBJECT class is
// declared in this .cpp file.
QTEST_GUILESS_MAIN(TestIniFile)
#include "tst_inifile.moc"
