#include "roster/RosterPrintouts.h"

#include "common/print/FittedText.h"
#include "common/print/PrintSurface.h"

#include <array>
#include <iterator>

namespace {

using Advance = PrintSurface::Advance;

template <int N> QString trimmed(const FixedText<N>& field) {
    return RecordText::trimBlanks(field.text());
}

QString trimmed(const QString& text) {
    return RecordText::trimBlanks(text);
}

void printAt(PrintSurface& s, double x, const QString& text, Advance advance = Advance::NextLine) {
    s.setCurrentX(x);
    s.print(text, advance);
}

void emptyLines(PrintSurface& s, int count) {
    for (int i = 0; i < count; ++i)
        s.printLine();
}

constexpr double ContactColumns[] = {1100, 4000, 7500, 9500};
constexpr double SheetLeft = 1200;

// A line that never passes the right edge of the page; the lines below keep their places
// (a player's sheet keeps its block, seven and eight to a page).
void printWithinPage(PrintSurface& s, double x, const QString& text) {
    FittedText::print(s, x, text, s.scaleWidth() - x);
}

// One line of the contact list's columns: each text ends a blank before the next column
// (the last one before the right edge of the page), so that no name runs into the
// contact beside it and no phone number off the page.
void printColumns(PrintSurface& s, const std::array<QString, std::size(ContactColumns)>& texts) {
    const double gap = s.textWidth(QStringLiteral(" "));
    for (size_t i = 0; i < texts.size(); ++i) {
        const bool last = i + 1 == texts.size();
        const double end = last ? s.scaleWidth() : ContactColumns[i + 1] - gap;
        FittedText::print(s, ContactColumns[i], texts[i], end - ContactColumns[i],
                          last ? Advance::NextLine : Advance::KeepPosition);
    }
}

constexpr int NotesLineBreakAt = 75; // a blank past this many characters ends a line
constexpr int NotesScanEnd = 600;
constexpr int NotesMaxLines = 4;

} // namespace

namespace RosterPrintouts {

QString contactListTitle(const QString& teamName) {
    return QStringLiteral("Contact List for  ") + teamName;
}

QString playerSheetsTitle(const QString& teamName) {
    return QStringLiteral("Player Information for  ") + teamName;
}

void printContactList(PrintSurface& s, const TeamInfoBoxes& boxes, const QList<PlayerRecord>& players) {
    s.setFontSize(12);
    s.printLine();
    s.setFontBold(false);
    const QString gap = QStringLiteral("    ");
    const std::pair<QString, QString> coaches[] = {
        {QStringLiteral("HEAD COACH:      ") + trimmed(boxes.headCoach), trimmed(boxes.headPhone)},
        {QStringLiteral("ASSISTANT COACH: ") + trimmed(boxes.ass1), trimmed(boxes.ass1Phone)},
        {QStringLiteral("ASSISTANT COACH: ") + trimmed(boxes.ass2), trimmed(boxes.ass2Phone)}};
    for (const auto& [coach, phone] : coaches)
        printWithinPage(s, ContactColumns[0], coach + gap + phone);
    emptyLines(s, 3);

    s.setFontBold(true);
    printColumns(s, {QStringLiteral("PLAYER"), QStringLiteral("CONTACT NAME"), QStringLiteral("PHONE #1"),
                     QStringLiteral("PHONE #2")});
    // The rule under the headings reaches to the last column's texts on a Letter or an A4
    // page: it is printed as it is.
    printAt(s, ContactColumns[0], QString(120, u'-'));
    s.setFontBold(false);
    s.printLine();

    for (int i = 0; i < players.size(); ++i) {
        const PlayerRecord& p = players[i];
        printColumns(s, {trimmed(p.SweaterNumber) + QStringLiteral("  ") + trimmed(p.FirstName) +
                             QStringLiteral("  ") + trimmed(p.LastName),
                         trimmed(p.ContactName), trimmed(p.Phone1), trimmed(p.Phone2)});
        if ((i + 1) % 3 == 0) s.printLine();
    }
}

QString sheetNameLine(const PlayerRecord& p) {
    return trimmed(p.FirstName) + QStringLiteral("   ") + trimmed(p.LastName) + QStringLiteral(" -- ") +
           trimmed(p.Address) + QStringLiteral(", ") + trimmed(p.City) + QStringLiteral(", ") +
           trimmed(p.PostalCode) + QStringLiteral("          Sweater#  ") + trimmed(p.SweaterNumber);
}

QString sheetContactLine(const PlayerRecord& p) {
    return QStringLiteral("Contact #1:  ") + trimmed(p.ContactName) + QStringLiteral("  ") +
           trimmed(p.Phone1) + QStringLiteral("   Contact #2:  ") + trimmed(p.AltContact) +
           QStringLiteral("  ") + trimmed(p.Phone2) + QString(9, u' ') + trimmed(p.Email);
}

QString sheetBirthLine(const PlayerRecord& p) {
    return QStringLiteral("Birthdate:  ") + trimmed(p.BirthDate) + QStringLiteral("   Age:  ") +
           trimmed(p.Age);
}

QString sheetEquipmentLine(const PlayerRecord& p) {
    QString line = QStringLiteral("Equipment Issued:");
    const std::pair<qint16, const char*> items[] = {
        {p.PadsIssued, "  Pads"},       {p.HelmetIssued, "  Helmet"}, {p.GlovesIssued, "  Gloves"},
        {p.SweaterIssued, "  Sweater"}, {p.PantsIssued, "  Pants"},   {p.SocksIssued, "  Socks"},
    };
    for (const auto& [flag, word] : items)
        if (flag == -1) line += QLatin1String(word); // only -1 means issued
    return line;
}

QStringList notesLines(const QString& notes) {
    const QString s = trimmed(notes);
    QStringList lines;
    int p = 0; // 0-based position in s
    for (int line = 0; line < NotesMaxLines; ++line) {
        QString buffer;
        int n = 0;
        for (;;) {
            QChar c;
            const bool any = p < s.size(); // past the end there is no character at all
            if (any) {
                c = s[p];
                if (c == u'\r' || c == u'\n' || c == u'\b' || c == u'\t') c = u' ';
                buffer.append(c);
            }
            ++p;
            ++n;
            if ((any && c == u' ' && n > NotesLineBreakAt) || p >= NotesScanEnd) break;
        }
        if (!trimmed(buffer).isEmpty()) lines.append(buffer);
    }
    return lines;
}

void printPlayerSheets(PrintSurface& s, const QList<PlayerRecord>& players) {
    for (int i = 0; i < players.size(); ++i) {
        const PlayerRecord& p = players[i];
        const int number = i + 1;
        // Players 8, 16, 24, ... open a page: the first page, below the title, holds seven.
        if (number % SheetPlayersPerPage == 0) {
            s.newPage();
            emptyLines(s, 2);
        }
        s.setFontBold(true);
        emptyLines(s, 2);
        printWithinPage(s, SheetLeft, sheetNameLine(p));
        s.setFontBold(false);
        printWithinPage(s, SheetLeft, sheetContactLine(p));
        printWithinPage(s, SheetLeft, sheetBirthLine(p));
        printWithinPage(s, SheetLeft, sheetEquipmentLine(p));
        printWithinPage(s, SheetLeft, QStringLiteral("PLAYER NOTES:"));
        for (const QString& line : notesLines(p.Notes.text()))
            printWithinPage(s, SheetLeft, line);
    }
}

} // namespace RosterPrintouts
