// The one refusal of a save whose boxes hold characters the team files cannot hold: what
// was not saved, each box to change with its characters, what to do; shown in one form.
#include "ScriptedPrompter.h"
#include "common/text/UnstorableText.h"

#include <QTest>

using Boxes = QList<UnstorableText::Box>;
// Registers the list of boxes as a meta-type so that a QTest data column can hold it.
Q_DECLARE_METATYPE(Boxes)

class TestUnstorableText : public QObject {
    Q_OBJECT
private slots:
    // Each box is a name and its text, listed in the screen's order. The refusal is empty when
    // every character fits. Otherwise each offending box gets one line with each refused character
    // once, separated by spaces. The closing sentence says "that box" or "those boxes" depending
    // on the count.
    void refusal_data() {
        QTest::addColumn<Boxes>("boxes");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("every box held")
            << Boxes{{"City", "Montr\u00e9al \u20ac5 \u0152uvre"}, {"Notes", ""}} << "";
        // In "Łódź Ł", ó fits the code page and Ł repeats, so only "Ł ź" is listed. The First Name
        // box holds nothing refused and gets no line.
        QTest::newRow("one box")
            << Boxes{{"First Name", "Ola"}, {"City", "\u0141\u00f3d\u017a \u0141"}}
            << "The player was not saved.\nThe team files cannot hold these characters:\n"
               "City: \u0141 \u017a\nChange them in that box and save again.";
        QTest::newRow("two boxes, in the screen's order")
            << Boxes{{"Last Name", "\u03a9mega"}, {"Phone", "555"}, {"City", "\u0141\u00f3d\u017a"}}
            << "The player was not saved.\nThe team files cannot hold these characters:\n"
               "Last Name: \u03a9\nCity: \u0141 \u017a\nChange them in those boxes and save again.";
        // A combining accent, an em space and a zero-width joiner are listed as U+ codes rather
        // than as themselves.
        QTest::newRow("characters that do not show, by their code")
            << Boxes{{"Notes", "a\u0301 b\u2003c\u200dd"}}
            << "The player was not saved.\nThe team files cannot hold these characters:\n"
               "Notes: U+0301 U+2003 U+200D\nChange them in that box and save again.";
        // A character beyond 16 bits is listed whole, as one character.
        QTest::newRow("beyond 16 bits")
            << Boxes{{"Notes", "Go \U0001F3D2!"}}
            << "The player was not saved.\nThe team files cannot hold these "
               "characters:\nNotes: \U0001F3D2\nChange them in that box and save again.";
    }
    void refusal() {
        QFETCH(Boxes, boxes);
        QFETCH(QString, refusal);
        QCOMPARE(UnstorableText::refusal(QStringLiteral("The player was not saved."), boxes), refusal);
    }

    // Refused: a beep, then the refusal with the exclamation icon under the screen's title;
    // held, nothing at all.
    void refuseShowsItOnce() {
        // refuse() returns false when nothing is refused, and then neither beeps nor prompts.
        ScriptedPrompter prompter;
        QVERIFY(!UnstorableText::refuse(prompter, QStringLiteral("The game/practice was not saved."),
                                        {{"Versus", "Hawks"}}, QStringLiteral("Schedule Manager")));
        QCOMPARE(prompter.beeps, 0);
        prompter.expect(
            {.text = QStringLiteral("The game/practice was not saved.\nThe team files cannot hold these "
                                    "characters:\nVersus: \u03a9\nChange them in that box and save "
                                    "again."),
             .style = Prompter::Exclamation,
             .title = QStringLiteral("Schedule Manager"),
             .beep = true});
        // With "Ωmega", only Ω is refused, so refuse() returns true after the one scripted prompt.
        QVERIFY(UnstorableText::refuse(prompter, QStringLiteral("The game/practice was not saved."),
                                       {{"Versus", "\u03a9mega"}}, QStringLiteral("Schedule Manager")));
        // clean() checks the scripted prompt against what refuse() showed. report() explains any
        // mismatch.
        QVERIFY2(prompter.clean(), qPrintable(prompter.report()));
    }
};

QTEST_GUILESS_MAIN(TestUnstorableText)
#include "tst_unstorabletext.moc"
