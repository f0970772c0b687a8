// The contact list and the player information sheets, their print dialog, and their
// path through the page frame to a recording surface and to a real PDF file.
#include "PdfText.h"
#include "PrintingTeam.h"
#include "WaitFor.h"
#include "app/HelpWindow.h"
#include "roster/FrmPrint.h"
#include "roster/FrmTeam.h"
#include "roster/RosterPrintouts.h"
#include "shell/Help.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>

#include <memory>

using Advance = PrintSurface::Advance;
using Font = PrintSurface::Font;

namespace {

constexpr double kBodyTop = PrintingTeam::BodyTop;
// The contact list's 12 pt lines are 276 twips: one empty line, the coaches, three empty
// lines, the headings, the hyphens, one empty line, the players.
constexpr double kCoachesTop = kBodyTop + 276;
constexpr double kFirstPlayerTop = kCoachesTop + 9 * 276;

PlayerRecord player(int n) {
    PlayerRecord p =
        TeamFixture::player(QStringLiteral("First%1").arg(n), QStringLiteral("Last%1").arg(n), qint16(n));
    p.SweaterNumber.set(QString::number(n));
    p.ContactName.set(QStringLiteral("Parent %1").arg(n));
    p.Phone1.set(QStringLiteral("555-01%1").arg(n, 2, 10, QLatin1Char('0')));
    p.Phone2.set(QStringLiteral("555-02%1").arg(n, 2, 10, QLatin1Char('0')));
    return p;
}

QList<PlayerRecord> players(int count) {
    QList<PlayerRecord> list;
    for (int i = 1; i <= count; ++i)
        list.append(player(i));
    return list;
}

// Players whose every printed field is as long as its field allows; the first name tells
// them apart (the letter after n in the alphabet, 25 times).
QList<PlayerRecord> longestPlayers(int count) {
    QList<PlayerRecord> list;
    for (int n = 1; n <= count; ++n) {
        PlayerRecord p = TeamFixture::player(QString(25, QChar(u'A' + n)), QString(25, u'W'), qint16(n));
        p.ContactName.set(QString(25, u'm'));
        for (FixedText<50>* f : {&p.AltContact, &p.Address, &p.Email})
            f->set(QString(50, u'm'));
        for (FixedText<14>* f : {&p.Phone1, &p.Phone2})
            f->set(QString(14, u'5'));
        p.PostalCode.set(QString(20, u'K'));
        p.City.set(QString(20, u'C'));
        p.SweaterNumber.set(QStringLiteral("9999"));
        p.BirthDate.set(QStringLiteral("September 30, 2012"));
        p.Age.set(QStringLiteral("12"));
        p.PadsIssued = p.HelmetIssued = p.GlovesIssued = p.SweaterIssued = p.PantsIssued = p.SocksIssued = -1;
        p.Notes.set(QString(200, u'W'));
        list.append(p);
    }
    return list;
}

TeamInfoBoxes coaches() {
    TeamInfoBoxes b;
    b.teamName = QStringLiteral("Eagles");
    b.headCoach = QStringLiteral("  Pat Quinn ");
    b.headPhone = QStringLiteral("555-0001");
    b.ass1 = QStringLiteral("Sam Lee");
    b.ass1Phone = QStringLiteral("555-0002");
    b.ass2 = QString();
    b.ass2Phone = QString();
    return b;
}

// The coach boxes as full as they go: 50 characters a name, 14 a phone.
TeamInfoBoxes longestCoaches() {
    TeamInfoBoxes b;
    b.teamName = QStringLiteral("Eagles");
    for (QString* name : {&b.headCoach, &b.ass1, &b.ass2})
        *name = QString(50, u'W');
    for (QString* phone : {&b.headPhone, &b.ass1Phone, &b.ass2Phone})
        *phone = QString(14, u'5');
    return b;
}

// A text printed within `room` twips from its left: whole in `size` points (0: the largest
// size that still fits, to a tenth of a point, between 6 points and `fullSize`), or, when
// `cut`, the longest beginning of `full` that fits at 6 points, with "\u2026" after it.
void verifyFitted(const RecordingSurface::Text& t, const QString& full, double room, double fullSize,
                  double size, bool cut) {
    const auto widthAt = [&t](double points, const QString& text) {
        return RecordingSurface::widthOf({QStringLiteral("arial"), points, t.font.bold, false}, text);
    };
    QVERIFY2(widthAt(t.font.size, t.text) <= room, qPrintable(t.text));
    if (size == 0) {
        QVERIFY2(t.font.size > 6 && t.font.size < fullSize, qPrintable(QString::number(t.font.size)));
        QVERIFY2(widthAt(t.font.size + 0.1, full) > room, qPrintable(QString::number(t.font.size)));
    } else {
        QCOMPARE(t.font.size, size);
    }
    if (cut) {
        QVERIFY(t.text.endsWith(QChar(0x2026)));
        const QString kept = t.text.chopped(1);
        QVERIFY(full.startsWith(kept));
        // Not one character more would have fitted.
        QVERIFY(widthAt(t.font.size, full.left(kept.size() + 1) + QChar(0x2026)) > room);
    } else {
        QCOMPARE(t.text, full);
    }
}

// A surface with the position where the frame leaves it: below the title, 10 pt bold.
void afterTitle(RecordingSurface& s, ScriptedPrompter& prompter) {
    prompter.expectPrinter(true);
    s.chooseDevice(prompter, QStringLiteral("Test"));
    s.setCurrentY(kBodyTop);
    s.setFontBold(true);
}

// A team with its roster, and the Team Manager open.
struct Program : PrintingTeam {
    FrmTeam* team = nullptr;

    Program(TestProgram& p, const QList<PlayerRecord>& roster)
        : PrintingTeam(p, info(), {{QStringLiteral("teammem.dah"), TeamFixture::bytesOf(roster)}},
                       QDateTime(QDate(2024, 4, 2), QTime(21, 5, 7))) {
        team = qobject_cast<FrmTeam*>(ctx->registry.show(WindowName::frmTeam));
    }
    static TeamInfoRecord info() {
        TeamInfoRecord info = TeamFixture::teamInfo(QStringLiteral("Eagles"));
        info.HeadCoach.set(QStringLiteral("Pat Quinn"));
        info.HeadCoachPhone.set(QStringLiteral("555-0001"));
        return info;
    }
    FrmPrint* openPrint() {
        QTest::mouseClick(team->findChild<QPushButton*>(QStringLiteral("Command3")), Qt::LeftButton);
        return qobject_cast<FrmPrint*>(ctx->registry.find(WindowName::FrmPrint));
    }
    bool printOpen() const { return ctx->registry.find(WindowName::FrmPrint); }
    // The Team Manager's question before the print dialog opens over unsaved boxes.
    void expectSaveWarning(int answer) {
        prompter.expect({.text = QStringLiteral("Changes have been made...Do you want to save Changes?"),
                         .style = 36,
                         .title = QStringLiteral("Puckbook....Save Warning"),
                         .answer = answer,
                         .beep = true});
    }
    // Prints the chosen printout on the real printer surface into a PDF file and reads it.
    PdfText printToPdf(int option) {
        ctx->setPrintSurface(nullptr);
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("printout.pdf"));
        FrmPrint* dlg = openPrint();
        QTest::mouseClick(dlg->Option1[option], Qt::LeftButton);
        prompter.expectPrinter(true, pdf);
        QTest::mouseClick(dlg->cmdPrint, Qt::LeftButton);
        return PdfText(pdf);
    }
};

} // namespace

class TestRosterPrintouts : public WidgetTest {
    Q_OBJECT
private slots:
    void initTestCase() { PrintingTeam::prepareTests(); }

    // ------------------------------------------------------------------ contact list

    void contactListLines_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("y");
        QTest::addColumn<bool>("bold");
        // 12 pt lines are 276 twips: one empty line, the coaches, three empty lines, the
        // headings, the hyphens, one empty line, the players.
        const double coaches = kBodyTop + 276;
        const double heads = coaches + 6 * 276;
        QTest::newRow("head coach") << QStringLiteral("HEAD COACH:      Pat Quinn    555-0001") << 1100.0
                                    << coaches << false;
        QTest::newRow("assistant 1") << QStringLiteral("ASSISTANT COACH: Sam Lee    555-0002") << 1100.0
                                     << coaches + 276 << false;
        QTest::newRow("assistant 2, empty")
            << QStringLiteral("ASSISTANT COACH:     ") << 1100.0 << coaches + 552 << false;
        QTest::newRow("PLAYER") << QStringLiteral("PLAYER") << 1100.0 << heads << true;
        QTest::newRow("CONTACT NAME") << QStringLiteral("CONTACT NAME") << 4000.0 << heads << true;
        QTest::newRow("PHONE #1") << QStringLiteral("PHONE #1") << 7500.0 << heads << true;
        QTest::newRow("PHONE #2") << QStringLiteral("PHONE #2") << 9500.0 << heads << true;
        QTest::newRow("hyphens") << QString(120, u'-') << 1100.0 << heads + 276 << true;
        QTest::newRow("player 1") << QStringLiteral("1  First1  Last1") << 1100.0 << heads + 3 * 276 << false;
        QTest::newRow("contact 1") << QStringLiteral("Parent 1") << 4000.0 << heads + 3 * 276 << false;
        QTest::newRow("phone 1 of 1") << QStringLiteral("555-0101") << 7500.0 << heads + 3 * 276 << false;
        QTest::newRow("phone 2 of 1") << QStringLiteral("555-0201") << 9500.0 << heads + 3 * 276 << false;
        QTest::newRow("player 4 after an empty line")
            << QStringLiteral("4  First4  Last4") << 1100.0 << heads + 7 * 276 << false;
    }
    void contactListLines() {
        QFETCH(QString, text);
        QFETCH(double, x);
        QFETCH(double, y);
        QFETCH(bool, bold);
        ScriptedPrompter prompter;
        RecordingSurface s;
        afterTitle(s, prompter);
        RosterPrintouts::printContactList(s, coaches(), players(4));
        const RecordingSurface::Text* t = s.find(text);
        QVERIFY2(t, qPrintable(s.strings().join(u'|')));
        QCOMPARE(t->x, x);
        QCOMPARE(t->y, y);
        QCOMPARE(t->font, (Font{QStringLiteral("arial"), 12, bold, false}));
    }

    // After players 3, 6, 9, ... one empty line: eight of them for 25 players.
    void contactListGroupsPlayersByThree() {
        ScriptedPrompter prompter;
        RecordingSurface s;
        afterTitle(s, prompter);
        RosterPrintouts::printContactList(s, coaches(), players(25));
        QList<double> ys;
        for (const auto& t : s.texts)
            if (t.x == 1100 && t.text.contains(QStringLiteral("First"))) ys.append(t.y);
        QCOMPARE(ys.size(), 25);
        int wideGaps = 0;
        for (int i = 1; i < ys.size(); ++i) {
            const double gap = ys[i] - ys[i - 1];
            QVERIFY(gap == 276 || gap == 552);
            if (gap == 552) {
                ++wideGaps;
                QCOMPARE(i % 3, 0);
            }
        }
        QCOMPARE(wideGaps, 8);
        QCOMPARE(s.newPages, 0);
    }

    void anEmptyRosterPrintsCoachesAndHeadingsOnly() {
        ScriptedPrompter prompter;
        RecordingSurface s;
        afterTitle(s, prompter);
        RosterPrintouts::printContactList(s, coaches(), {});
        QCOMPARE(s.strings().last(), QString(120, u'-'));
        QCOMPARE(s.texts.size(), 3 + 4 + 1);
    }

    // A text of the contact list that would run into the next column, or off the page, is
    // printed in a smaller size of its font, just small enough to end a blank (120 twips
    // here) before the next column or at the right edge, but not below 6 points; past that
    // it is cut and ends with "\u2026". It stands at the foot of its line, and the other
    // texts keep their places.
    void contactListTextsStayInTheirColumns_data() {
        QTest::addColumn<PlayerRecord>("first");
        QTest::addColumn<QString>("headCoach");
        QTest::addColumn<QString>("headPhone");
        QTest::addColumn<double>("pageWidth");
        QTest::addColumn<QString>("text"); // the text as it would print whole
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("end");  // where the text must end
        QTest::addColumn<double>("top");  // the top of its line
        QTest::addColumn<double>("size"); // 0: just small enough, computed
        QTest::addColumn<bool>("cut");
        PlayerRecord longName = player(1);
        longName.SweaterNumber.set(QStringLiteral("99"));
        longName.FirstName.set(QString(10, u'B'));
        longName.LastName.set(QString(10, u'W'));
        const PlayerRecord longest = longestPlayers(1)[0];
        PlayerRecord longPhone = player(1);
        longPhone.Phone2.set(QString(14, u'5'));
        const QString coach = QStringLiteral("Pat Quinn"), phone = QStringLiteral("555-0001");
        QTest::newRow("a name that fits") << player(1) << coach << phone << 11520.0 << "1  First1  Last1"
                                          << 1100.0 << 3880.0 << kFirstPlayerTop << 12.0 << false;
        QTest::newRow("a long name, smaller")
            << longName << coach << phone << 11520.0 << "99  BBBBBBBBBB  WWWWWWWWWW" << 1100.0 << 3880.0
            << kFirstPlayerTop << 0.0 << false;
        QTest::newRow("the longest name, cut at 6 points")
            << longest << coach << phone << 11520.0 << "9999  " + QString(25, u'B') + "  " + QString(25, u'W')
            << 1100.0 << 3880.0 << kFirstPlayerTop << 6.0 << true;
        QTest::newRow("the second phone on a narrow page")
            << longPhone << coach << phone << 10800.0 << QString(14, u'5') << 9500.0 << 10800.0
            << kFirstPlayerTop << 0.0 << false;
        QTest::newRow("a coach on a narrow page")
            << player(1) << QString(50, u'W') << QString(14, u'5') << 10800.0
            << "HEAD COACH:      " + QString(50, u'W') + "    " + QString(14, u'5') << 1100.0 << 10800.0
            << kCoachesTop << 0.0 << false;
    }
    void contactListTextsStayInTheirColumns() {
        QFETCH(PlayerRecord, first);
        QFETCH(QString, headCoach);
        QFETCH(QString, headPhone);
        QFETCH(double, pageWidth);
        QFETCH(QString, text);
        QFETCH(double, x);
        QFETCH(double, end);
        QFETCH(double, top);
        QFETCH(double, size);
        QFETCH(bool, cut);
        ScriptedPrompter prompter;
        RecordingSurface s;
        s.portrait.setWidth(pageWidth);
        afterTitle(s, prompter);
        TeamInfoBoxes boxes = coaches();
        boxes.headCoach = headCoach;
        boxes.headPhone = headPhone;
        RosterPrintouts::printContactList(s, boxes, {first, player(2)});

        const RecordingSurface::Text* t = nullptr;
        for (const auto& candidate : s.texts)
            if (candidate.x == x && candidate.y + RecordingSurface::lineHeightOf(candidate.font.size) ==
                                        top + RecordingSurface::lineHeightOf(12))
                t = &candidate;
        QVERIFY2(t, qPrintable(s.strings().join(u'|')));
        QVERIFY(!t->font.bold);
        verifyFitted(*t, text, end - x, 12, size, cut);
        if (QTest::currentTestFailed()) return;
        // Every other text keeps its size, and the lines their places.
        for (const auto& other : s.texts)
            if (&other != t) QVERIFY2(other.font.size == 12, qPrintable(other.text));
        QCOMPARE(s.find(QStringLiteral("ASSISTANT COACH: Sam Lee"), true)->y, kCoachesTop + 276);
        QCOMPARE(s.find(QStringLiteral("PLAYER"))->y, kCoachesTop + 6 * 276);
        QCOMPARE(s.find(QStringLiteral("2  First2  Last2"))->y, kFirstPlayerTop + 276);
        QCOMPARE(s.newPages, 0);
    }

    // Every value as long as the records and the coach boxes allow, 25 players: every
    // text ends a blank before the next column, or before the right edge, in 6 points or
    // more; every block of three keeps its empty line, and the list keeps to one page.
    void theLongestContactListStaysInItsColumns() {
        ScriptedPrompter prompter;
        RecordingSurface s;
        afterTitle(s, prompter);
        RosterPrintouts::printContactList(s, longestCoaches(), longestPlayers(25));
        s.endDoc();
        const double headings = kCoachesTop + 6 * 276;
        const auto endOf = [&](const RecordingSurface::Text& t) {
            if (t.y < headings) return 11520.0; // the coaches, across the page
            const double columns[] = {4000, 7500, 9500, 11520 + 120};
            for (int i = 0; i < 3; ++i)
                if (t.x < columns[i]) return columns[i] - 120;
            return columns[3] - 120;
        };
        int names = 0;
        for (const auto& t : s.texts) {
            if (t.y < kBodyTop || t.text == QString(120, u'-')) continue; // the frame's, and the rule
            QVERIFY2(t.x + RecordingSurface::widthOf(t.font, t.text) <= endOf(t), qPrintable(t.text));
            QVERIFY2(t.font.size >= 6, qPrintable(t.text));
            if (t.text.startsWith(QStringLiteral("9999  "))) {
                ++names;
                QVERIFY(t.text.endsWith(QChar(0x2026)));
            }
        }
        QCOMPARE(names, 25);
        QCOMPARE(s.pageCount(), 1);
        QCOMPARE(s.find(QString(25, QChar(u'm')))->font.size, 12.0);
    }

    // ------------------------------------------------------------------ player sheets

    void sheetLines_data() {
        QTest::addColumn<PlayerRecord>("p");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("contact");
        QTest::addColumn<QString>("birth");
        QTest::addColumn<QString>("equipment");
        PlayerRecord full = player(7);
        full.Address.set(QStringLiteral(" 12 Main St"));
        full.City.set(QStringLiteral("Springfield"));
        full.PostalCode.set(QStringLiteral("K1A 0B1"));
        full.AltContact.set(QStringLiteral("Aunt May"));
        full.Email.set(QStringLiteral("p7@example.org"));
        full.BirthDate.set(QStringLiteral("March 05, 2012"));
        full.Age.set(QStringLiteral("12"));
        full.PadsIssued = -1;
        full.SocksIssued = -1;
        full.HelmetIssued = 1; // only -1 counts
        full.BallsIssued = -1; // never printed
        QTest::newRow("every field")
            << full
            << QStringLiteral("First7   Last7 -- 12 Main St, Springfield, K1A 0B1          Sweater#  7")
            << QStringLiteral("Contact #1:  Parent 7  555-0107   Contact #2:  Aunt May  555-0207         "
                              "p7@example.org")
            << QStringLiteral("Birthdate:  March 05, 2012   Age:  12")
            << QStringLiteral("Equipment Issued:  Pads  Socks");

        PlayerRecord blank = TeamFixture::player(QStringLiteral("Al"), QStringLiteral("Bo"), 1);
        blank.GlovesIssued = blank.HelmetIssued = blank.SweaterIssued = blank.PantsIssued = -1;
        QTest::newRow("blank fields") << blank << QStringLiteral("Al   Bo -- , ,           Sweater#  ")
                                      << QStringLiteral("Contact #1:       Contact #2:             ")
                                      << QStringLiteral("Birthdate:     Age:  ")
                                      << QStringLiteral("Equipment Issued:  Helmet  Gloves  Sweater  Pants");
    }
    void sheetLines() {
        QFETCH(PlayerRecord, p);
        QFETCH(QString, name);
        QFETCH(QString, contact);
        QFETCH(QString, birth);
        QFETCH(QString, equipment);
        QCOMPARE(RosterPrintouts::sheetNameLine(p), name);
        QCOMPARE(RosterPrintouts::sheetContactLine(p), contact);
        QCOMPARE(RosterPrintouts::sheetBirthLine(p), birth);
        QCOMPARE(RosterPrintouts::sheetEquipmentLine(p), equipment);
    }

    void notes_data() {
        QTest::addColumn<QString>("notes");
        QTest::addColumn<QStringList>("lines");
        const QString a75(75, u'a');
        QTest::newRow("a blank as 76th character ends the line")
            << a75 + QStringLiteral(" bb") << QStringList{a75 + u' ', QStringLiteral("bb")};
        QTest::newRow("a blank as 75th does not")
            << QString(74, u'a') + QStringLiteral(" ") + QString(10, u'c')
            << QStringList{QString(74, u'a') + u' ' + QString(10, u'c')};
        QTest::newRow("80 characters without a blank") << QString(80, u'x') << QStringList{QString(80, u'x')};
        QTest::newRow("line breaks only") << QStringLiteral("\r\n\r\n\t") << QStringList{};
        QTest::newRow("line break becomes two blanks")
            << QStringLiteral("Left shot\r\nFast") << QStringList{QStringLiteral("Left shot  Fast")};
        QTest::newRow("backspace and tab")
            << QStringLiteral("a\bb\tc") << QStringList{QStringLiteral("a b c")};
        QTest::newRow("leading blanks trimmed")
            << QStringLiteral("   note") << QStringList{QStringLiteral("note")};
        QString words;
        for (int i = 0; i < 25; ++i)
            words += QStringLiteral("word%1 ").arg(i, 4, 10, QLatin1Char('0'));
        words = words.left(200);
        // Blanks every 9 characters: the first one past 75 is the 81st.
        QTest::newRow("200 characters: three lines")
            << words << QStringList{words.left(81), words.mid(81, 81), words.mid(162)};
        QTest::newRow("empty") << QString() << QStringList{};
    }
    void notes() {
        QFETCH(QString, notes);
        QFETCH(QStringList, lines);
        QCOMPARE(RosterPrintouts::notesLines(notes), lines);
    }

    // Players 1-7, 8-15, 16-23 and 24-25: four pages, the later ones without header.
    void twentyFivePlayersOnFourPages() {
        ScriptedPrompter prompter;
        RecordingSurface s;
        afterTitle(s, prompter);
        RosterPrintouts::printPlayerSheets(s, players(25));
        s.endDoc();
        QCOMPARE(s.pageCount(), 4);
        const int firstOnPage[] = {1, 8, 16, 24};
        for (int n = 1; n <= 25; ++n) {
            const auto* name = s.find(QStringLiteral("First%1   Last%1 ").arg(n), true);
            QVERIFY(name);
            const int page = n < 8 ? 1 : n < 16 ? 2 : n < 24 ? 3 : 4;
            QCOMPARE(name->page, page);
            QCOMPARE(name->x, 1200.0);
            QVERIFY(name->font.bold);
            // Each block is seven 10 pt lines (two empty); a page after the first opens
            // with two empty lines.
            const int index = n - firstOnPage[page - 1];
            const double top = page == 1 ? kBodyTop : 2 * 230.0;
            QCOMPARE(name->y, top + 2 * 230 + index * 7 * 230);
        }
        const auto* contact = s.find(QStringLiteral("Contact #1:  Parent 1"), true);
        QVERIFY(contact);
        QVERIFY(!contact->font.bold);
        QCOMPARE(contact->font.size, 10.0);
        QCOMPARE(contact->y, kBodyTop + 3 * 230);
    }

    void notesPrintBelowTheirHeading() {
        ScriptedPrompter prompter;
        RecordingSurface s;
        afterTitle(s, prompter);
        PlayerRecord p = player(1);
        p.Notes.set(QString(75, u'a') + QStringLiteral(" bb"));
        RosterPrintouts::printPlayerSheets(s, {p});
        const QStringList all = s.strings();
        const int heading = all.indexOf(QStringLiteral("PLAYER NOTES:"));
        QCOMPARE(all.mid(heading + 1), (QStringList{QString(75, u'a') + u' ', QStringLiteral("bb")}));
        QCOMPARE(s.texts.last().x, 1200.0);
    }

    // Eight players with three lines of notes each need more than one page: the lines that
    // would run past the bottom go to the next page, none is lost.
    void longNotesContinueOnTheNextPage() {
        ScriptedPrompter prompter;
        RecordingSurface s;
        afterTitle(s, prompter);
        QList<PlayerRecord> list = players(8);
        QString notes;
        while (notes.size() < 200)
            notes += QStringLiteral("skates well ");
        for (PlayerRecord& p : list)
            p.Notes.set(notes.left(200));
        RosterPrintouts::printPlayerSheets(s, list);
        s.endDoc();
        for (const auto& t : s.texts)
            QVERIFY2(t.y + 230 <= 16440, qPrintable(t.text));
        QCOMPARE(s.strings().count(QStringLiteral("PLAYER NOTES:")), 8);
        QCOMPARE(int(s.texts.size()), 8 * (5 + 3));
        QCOMPARE(s.pageCount(), 3); // page 1 overflows during player 7; player 8 opens its own page
        QCOMPARE(s.find(QStringLiteral("First8"), true)->page, 3);
    }

    // A line of a sheet that would pass the right edge of the page is printed in a
    // smaller size of its font, just small enough to fit, but not below 6 points; past
    // that it is cut, and ends with "\u2026". It keeps its place in the block, and the
    // lines below keep theirs.
    void sheetLinesStayWithinThePage_data() {
        QTest::addColumn<QString>("contact");
        QTest::addColumn<QString>("alt");
        QTest::addColumn<QString>("email");
        QTest::addColumn<double>("size"); // 0: just small enough, computed
        QTest::addColumn<bool>("cut");
        QTest::newRow("fits as it is") << "Parent 1"
                                       << ""
                                       << "" << 10.0 << false;
        QTest::newRow("just fits") << QString(25, u'c') << QString(5, u'a') << QString(10, u'e') << 10.0
                                   << false;
        QTest::newRow("smaller") << QString(25, u'c') << QString(30, u'a') << QString(40, u'e') << 0.0
                                 << false;
        QTest::newRow("cut at 6 points")
            << QString(25, u'c') << QString(50, u'a') << QString(50, u'e') << 6.0 << true;
    }
    void sheetLinesStayWithinThePage() {
        QFETCH(QString, contact);
        QFETCH(QString, alt);
        QFETCH(QString, email);
        QFETCH(double, size);
        QFETCH(bool, cut);
        ScriptedPrompter prompter;
        RecordingSurface s;
        afterTitle(s, prompter);
        PlayerRecord p = player(1);
        p.Phone1.set(QStringLiteral("555-0101-1234"));
        p.ContactName.set(contact);
        p.AltContact.set(alt);
        p.Email.set(email);
        RosterPrintouts::printPlayerSheets(s, {p, player(2)});

        const QString full = RosterPrintouts::sheetContactLine(p);
        const double room = 11520 - 1200;
        const RecordingSurface::Text* t = s.find(QStringLiteral("Contact #1:  ") + contact, true);
        QVERIFY(t);
        QCOMPARE(t->x, 1200.0);
        QVERIFY(!t->font.bold);
        verifyFitted(*t, full, room, 10, size, cut);
        if (QTest::currentTestFailed()) return;
        // The line sits at the foot of its place; the block and the next one keep theirs.
        const double line = 230;
        QCOMPARE(t->y + RecordingSurface::lineHeightOf(t->font.size), kBodyTop + 4 * line);
        QCOMPARE(s.find(QStringLiteral("Birthdate:"), true)->y, kBodyTop + 4 * line);
        QCOMPARE(s.find(QStringLiteral("Birthdate:"), true)->font.size, 10.0);
        QCOMPARE(s.find(QStringLiteral("First2   Last2 "), true)->y, kBodyTop + (2 + 7) * line);
    }

    // Every field at its longest: nothing passes the right edge, nothing is smaller than
    // 6 points, and every block keeps its place, seven players on the first page and
    // eight on the next.
    void theLongestFieldsStayWithinThePage() {
        ScriptedPrompter prompter;
        RecordingSurface s;
        afterTitle(s, prompter);
        RosterPrintouts::printPlayerSheets(s, longestPlayers(16));
        s.endDoc();
        for (const auto& t : s.texts) {
            QVERIFY2(t.x + RecordingSurface::widthOf(t.font, t.text) <= 11520, qPrintable(t.text));
            QVERIFY2(t.font.size >= 6, qPrintable(t.text));
        }
        QCOMPARE(s.pageCount(), 3);
        for (int n = 1; n <= 16; ++n) {
            const auto* name = s.find(QString(25, QChar(u'A' + n)), true);
            QVERIFY(name);
            QVERIFY(name->text.endsWith(QChar(0x2026)));
            QVERIFY(name->font.bold);
            const int page = n < 8 ? 1 : n < 16 ? 2 : 3;
            QCOMPARE(name->page, page);
        }
        // Blocks of eight lines (two empty, five, one of notes) on the first page.
        const auto* second = s.find(QString(25, QChar(u'A' + 2)), true);
        const auto* first = s.find(QString(25, QChar(u'A' + 1)), true);
        QCOMPARE(second->y - first->y, 8 * 230.0);
    }

    // ------------------------------------------------------------------ the dialog

    void theDialog() {
        Program p(program(), players(2));
        FrmPrint* dlg = p.openPrint();
        QVERIFY(dlg);
        QVERIFY(dlg->isVisible());
        QVERIFY(!dlg->isModal());
        QCOMPARE(dlg->windowTitle(), QStringLiteral("Puckbook 2000... Print "));
        QCOMPARE(dlg->Option1[0]->text(), QStringLiteral("Print Team Contact List Only"));
        QCOMPARE(dlg->Option1[1]->text(), QStringLiteral("Print All Player Information"));
        QCOMPARE(dlg->Option1[0]->objectName(), QStringLiteral("Option1(0)"));
        QVERIFY(dlg->Option1[0]->isChecked());
        QVERIFY(!dlg->Option1[1]->isChecked());
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(dlg->Option1[0]));
        QVERIFY(dlg->cmdPrint->isDefault());
        QCOMPARE(dlg->cmdPrint->text(), QStringLiteral("Print"));
        QCOMPARE(dlg->cmdCancel->text(), QStringLiteral("Cancel"));
        // The choice is one group.
        QTest::mouseClick(dlg->Option1[1], Qt::LeftButton);
        QVERIFY(!dlg->Option1[0]->isChecked());
        QVERIFY(dlg->Option1[1]->isChecked());
        QCOMPARE(dlg->nextInFocusChain(), dlg->Option1[0]);
        QVERIFY2(p.prompter.clean(), qPrintable(p.prompter.report()));
    }

    void f1ShowsTheTeamManagersHelp() {
        Program p(program(), players(2));
        FrmPrint* dlg = p.openPrint();
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(dlg));
        QTest::keyClick(dlg, Qt::Key_F1);
        HelpWindow* help = findHelpWindow();
        QVERIFY(help);
        QCOMPARE(help->helpBrowser->source(), QUrl(helpPage(HelpContext::TeamManager)));
    }

    void cancelCloses() {
        Program p(program(), players(2));
        FrmPrint* dlg = p.openPrint();
        QTest::mouseClick(dlg->cmdCancel, Qt::LeftButton);
        QTRY_VERIFY(!p.printOpen());
        QVERIFY(p.surface.texts.isEmpty());
    }

    void turningToAnotherWindowClosesIt() {
        Program p(program(), players(2));
        FrmPrint* dlg = p.openPrint();
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(dlg));
        p.team->activateWindow();
        QTRY_VERIFY(!p.printOpen());
    }

    // Its own print dialog takes the activation without closing it: the printout goes on
    // and the end of the printout closes it.
    void thePrintDialogDoesNotCloseIt() {
        Program p(program(), players(2));
        FrmPrint* dlg = p.openPrint();
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(dlg));
        bool openUnderTheDialog = false;
        p.prompter.whilePrinterShown = [&] {
            QDialog printDialog(p.ctx->dialogParent());
            QTimer::singleShot(0, &printDialog, [&] {
                printDialog.activateWindow();
                const bool inFront =
                    QTest::qWaitFor([&] { return QApplication::activeWindow() == &printDialog; });
                // The deactivation is decided on the next turns of the loop.
                const bool decided = inFront && postedWorkRan();
                openUnderTheDialog = decided && QApplication::activeWindow() == &printDialog &&
                                     p.printOpen() && dlg->isVisible();
                printDialog.accept();
            });
            printDialog.exec();
        };
        p.prompter.expectPrinter(true);
        QTest::mouseClick(dlg->cmdPrint, Qt::LeftButton);
        QVERIFY2(p.prompter.clean(), qPrintable(p.prompter.report()));
        QVERIFY(openUnderTheDialog);
        QCOMPARE(p.surface.strings()[2], QStringLiteral("Contact List for  Eagles"));
        QCOMPARE(p.surface.ends, 1);
        QTRY_VERIFY(!p.printOpen());
    }

    // The printout reads the Team Manager's boxes as they stand (an unsaved team name and
    // coach), and the saved roster.
    void printingTheContactListFromTheDialog() {
        Program p(program(), players(3));
        QLineEdit* name = p.team->findChild<QLineEdit*>(QStringLiteral("Textteamname"));
        name->setText(QStringLiteral("Falcons  "));
        p.team->findChild<QLineEdit*>(QStringLiteral("Textheadcoach"))->setText(QStringLiteral("Kim Ray"));
        p.expectSaveWarning(Prompter::No);
        FrmPrint* dlg = p.openPrint();
        QVERIFY(dlg);
        p.prompter.expectPrinter(true);
        QTest::mouseClick(dlg->cmdPrint, Qt::LeftButton);
        QVERIFY2(p.prompter.clean(), qPrintable(p.prompter.report()));
        QCOMPARE(p.surface.documentName, QStringLiteral("Contact List for  Falcons  "));
        const QStringList all = p.surface.strings();
        QCOMPARE(all[0], QStringLiteral("Printed by Puckbook    4/2/24 9:05:07 PM"));
        QCOMPARE(all[1], QStringLiteral("\u00a9 Puckbook"));
        QCOMPARE(all[2], QStringLiteral("Contact List for  Falcons"));
        QVERIFY(all.contains(QStringLiteral("HEAD COACH:      Kim Ray    555-0001")));
        QVERIFY(all.contains(QStringLiteral("3  First3  Last3")));
        QCOMPARE(p.surface.ends, 1);
        QTRY_VERIFY(!p.printOpen());
        QVERIFY(!QGuiApplication::overrideCursor());
    }

    void printingThePlayerSheetsFromTheDialog() {
        Program p(program(), players(9));
        FrmPrint* dlg = p.openPrint();
        QTest::mouseClick(dlg->Option1[1], Qt::LeftButton);
        p.prompter.expectPrinter(true);
        QTest::mouseClick(dlg->cmdPrint, Qt::LeftButton);
        QVERIFY2(p.prompter.clean(), qPrintable(p.prompter.report()));
        QCOMPARE(p.surface.strings()[2], QStringLiteral("Player Information for  Eagles"));
        QCOMPARE(p.surface.pageCount(), 2);
        QCOMPARE(*p.surface.begunWith, PrintSurface::Orientation::Portrait);
        QTRY_VERIFY(!p.printOpen());
    }

    void cancelInThePrintDialogIsSilent() {
        Program p(program(), players(3));
        FrmPrint* dlg = p.openPrint();
        p.prompter.expectPrinter(false);
        QTest::mouseClick(dlg->cmdPrint, Qt::LeftButton);
        QVERIFY2(p.prompter.clean(), qPrintable(p.prompter.report()));
        QVERIFY(p.prompter.shown.isEmpty());
        QVERIFY(p.surface.texts.isEmpty());
        QTRY_VERIFY(!p.printOpen());
        QVERIFY(!QGuiApplication::overrideCursor());
    }

    // A failure at the third line of the body: the message once, nothing more printed,
    // the document still ended.
    void aFailureInTheBodyIsReportedOnce() {
        Program p(program(), players(3));
        FrmPrint* dlg = p.openPrint();
        p.surface.failAt(RecordingSurface::Op::Text, 3 + 3);
        p.prompter.expectPrinter(true);
        p.expectPrintFailure();
        QTest::mouseClick(dlg->cmdPrint, Qt::LeftButton);
        QVERIFY2(p.prompter.clean(), qPrintable(p.prompter.report()));
        QCOMPARE(p.prompter.shown.size(), 1);
        QCOMPARE(p.surface.texts.size(), 5);
        QCOMPARE(p.surface.ends, 1);
        QTRY_VERIFY(!p.printOpen());
        QVERIFY(!QGuiApplication::overrideCursor());
    }

    // ------------------------------------------------------------------ real PDF files

    void contactListToPdf() {
        Program p(program(), players(4));
        const PdfText text = p.printToPdf(0);
        QVERIFY2(p.prompter.clean(), qPrintable(p.prompter.report()));
        QCOMPARE(text.pages(), 1);
        QVERIFY(!text.landscape(1));
        QVERIFY2(text.contains(QStringLiteral("Contact List for Eagles")), qPrintable(text.all()));
        QVERIFY2(text.contains(QStringLiteral("HEAD COACH: Pat Quinn 555-0001")), qPrintable(text.all()));
        QVERIFY(text.contains(QStringLiteral("4 First4 Last4 Parent 4 555-0104 555-0204")));
    }

    // On a real page too: the text of the longest fields ends before the right margin
    // (at least a quarter inch), cut with "\u2026", and the blocks stay seven and eight
    // to a page.
    void theLongestFieldsToPdf() {
        Program p(program(), longestPlayers(9));
        const PdfText text = p.printToPdf(1);
        QVERIFY2(p.prompter.clean(), qPrintable(p.prompter.report()));
        QCOMPARE(text.pages(), 2);
        for (int n = 1; n <= 2; ++n) {
            // The file's reader measures glyph by glyph and may find a long line a fraction
            // of a point longer than the printer measured it.
            const double quarterInch = 18, rounding = 1;
            QVERIFY2(text.rightmostText(n) <= text.size(n).width() - quarterInch + rounding,
                     qPrintable(QStringLiteral("page %1: text reaches %2 of %3")
                                    .arg(n)
                                    .arg(text.rightmostText(n))
                                    .arg(text.size(n).width())));
        }
        QVERIFY(text.page(1).contains(QString(25, u'H')));
        QVERIFY(text.page(2).contains(QString(25, u'I')));
        QVERIFY(text.contains(QChar(0x2026)));
        QVERIFY(text.contains(QStringLiteral("Birthdate: September 30, 2012 Age: ")));
    }

    // On a real page: the longest values of the records and the coach boxes end before
    // the right margin (at least a quarter inch), no word runs into the next column, and
    // the list stays on one page.
    void theLongestContactListToPdf() {
        Program p(program(), longestPlayers(25));
        const auto box = [&p](const char* name) {
            return p.team->findChild<QLineEdit*>(QString::fromLatin1(name));
        };
        for (const char* name : {"Textheadcoach", "Textass1", "Textass2"})
            box(name)->setText(QString(box(name)->maxLength(), u'W'));
        for (const char* phone : {"Textheadphone", "Textass1phone", "Textass2phone"})
            box(phone)->setText(QString(box(phone)->maxLength(), u'5'));
        QCOMPARE(box("Textheadcoach")->text().size(), 50);
        QCOMPARE(box("Textheadphone")->text().size(), 14);
        p.expectSaveWarning(Prompter::No);
        const PdfText text = p.printToPdf(0);
        QVERIFY2(p.prompter.clean(), qPrintable(p.prompter.report()));
        QCOMPARE(text.pages(), 1);
        const double quarterInch = 18, rounding = 1;
        QVERIFY2(text.rightmostText(1) <= text.size(1).width() - quarterInch + rounding,
                 qPrintable(QStringLiteral("text reaches %1 of %2")
                                .arg(text.rightmostText(1))
                                .arg(text.size(1).width())));
        // The columns begin where their headings do.
        const QList<PdfText::Word> words = text.words(1);
        QList<double> columns;
        double headingsTop = 0;
        for (const PdfText::Word& w : words)
            if (w.text == QStringLiteral("CONTACT") || w.text == QStringLiteral("PHONE")) {
                columns.append(w.box.left());
                headingsTop = w.box.top();
            }
        QCOMPARE(columns.size(), 3);
        for (const PdfText::Word& w : words) {
            // Below the headings; the rule under them spans the columns.
            if (w.box.top() <= headingsTop || w.text.count(u'-') == w.text.size()) continue;
            for (double column : columns)
                QVERIFY2(w.box.left() >= column || w.box.right() < column - rounding,
                         qPrintable(QStringLiteral("%1 from %2 to %3 runs into the column at %4")
                                        .arg(w.text)
                                        .arg(w.box.left())
                                        .arg(w.box.right())
                                        .arg(column)));
        }
        QVERIFY(text.contains(QStringLiteral("HEAD COACH: ") + QString(50, u'W') + u' ' + QString(14, u'5')));
        QVERIFY(text.contains(QString(25, u'm') + u' ' + QString(14, u'5') + u' ' + QString(14, u'5')));
        QVERIFY(text.contains(QStringLiteral("9999 ") + QString(25, u'B')));
        QVERIFY(text.contains(QChar(0x2026)));
    }

    // A team name as long as the box takes, printed on a real page: either printout's
    // title stays between the margins (a quarter inch at least), centred, the name whole.
    void aLongTeamNameInTheTitleToPdf_data() {
        QTest::addColumn<int>("option");
        QTest::addColumn<QString>("title");
        QTest::newRow("contact list") << 0 << "Contact List for ";
        QTest::newRow("player sheets") << 1 << "Player Information for ";
    }
    void aLongTeamNameInTheTitleToPdf() {
        QFETCH(int, option);
        QFETCH(QString, title);
        Program p(program(), players(3));
        auto* name = p.team->findChild<QLineEdit*>(QStringLiteral("Textteamname"));
        name->setText(QString(name->maxLength(), u'W'));
        QCOMPARE(name->text().size(), 50);
        p.expectSaveWarning(Prompter::No);
        const PdfText text = p.printToPdf(option);
        QVERIFY2(p.prompter.clean(), qPrintable(p.prompter.report()));
        QVERIFY2(text.contains(title + QString(50, u'W')), qPrintable(text.all()));
        // The title's line: the words level with its first word.
        const QList<PdfText::Word> words = text.words(1);
        const QString first = title.section(u' ', 0, 0);
        const auto head =
            std::find_if(words.begin(), words.end(), [&](const PdfText::Word& w) { return w.text == first; });
        QVERIFY(head != words.end());
        double left = head->box.left(), right = head->box.right();
        for (const PdfText::Word& w : words)
            if (qAbs(w.box.center().y() - head->box.center().y()) < 1) {
                left = qMin(left, w.box.left());
                right = qMax(right, w.box.right());
            }
        const double quarterInch = 18, rounding = 1, page = text.size(1).width();
        QVERIFY2(left >= quarterInch - rounding && right <= page - quarterInch + rounding,
                 qPrintable(QStringLiteral("the title spans %1 to %2 of %3").arg(left).arg(right).arg(page)));
        QVERIFY2(qAbs(left - (page - right)) <= 2 * rounding,
                 qPrintable(QStringLiteral("the title spans %1 to %2 of %3").arg(left).arg(right).arg(page)));
    }

    void playerSheetsToPdf() {
        Program p(program(), players(25));
        const PdfText text = p.printToPdf(1);
        QCOMPARE(text.pages(), 4);
        QVERIFY(text.contains(QStringLiteral("Player Information for Eagles")));
        QVERIFY(text.page(4).contains(QStringLiteral("First25 Last25")));
        QVERIFY(!text.page(2).contains(QStringLiteral("Printed by")));
    }
};

QTEST_MAIN(TestRosterPrintouts)
#include "tst_rosterprintouts.moc"
