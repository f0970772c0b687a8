#include "roster/RosterPrintouts.h"

#include "common/PrintSurface.h"

#include <cmath>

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
constexpr double SmallestPoints = 6;
constexpr double PointStep = 0.1; // how finely a line is made smaller

// The largest size, in steps of PointStep, at which `text` takes no more than `room`, or
// 0 when even SmallestPoints is too large.
double sizeThatFits(PrintSurface& s, const QString& text, double room) {
    const double size = s.font().size;
    const double width = s.textWidth(text);
    if (width <= room) return size;
    // A text's width grows with its size; measuring again covers what rounding does.
    int tenths = int(std::floor(size * room / width / PointStep));
    const int smallest = int(std::lround(SmallestPoints / PointStep));
    for (; tenths >= smallest; --tenths) {
        s.setFontSize(tenths * PointStep);
        const bool fits = s.textWidth(text) <= room;
        s.setFontSize(size);
        if (fits) return tenths * PointStep;
    }
    return 0;
}

// The longest beginning of `text` that, with "…" after it, takes no more than `room`.
QString cutToFit(const PrintSurface& s, const QString& text, double room) {
    const QString mark(QChar(0x2026));
    int lo = 0, hi = int(text.size()); // the answer lies in [lo, hi]
    while (lo < hi) {
        const int mid = (lo + hi + 1) / 2;
        if (s.textWidth(text.left(mid) + mark) <= room)
            lo = mid;
        else
            hi = mid - 1;
    }
    return text.left(lo) + mark;
}

// A line of a player's sheet never passes the right edge of the page: a line too long for
// it is printed in a smaller size of the same font, just small enough (not below 6
// points), and past that cut with "…". It stands at the foot of its line, and the next
// line comes where it would have come anyway, so the blocks keep their places.
void printWithinPage(PrintSurface& s, double x, const QString& text) {
    const double room = s.scaleWidth() - x;
    const double size = s.font().size;
    double fitted = sizeThatFits(s, text, room);
    if (fitted == size) {
        printAt(s, x, text);
        return;
    }
    // The page break the full-size line would take, taken first.
    const double lineHeight = s.textHeight();
    if (s.currentY() > 0 && s.currentY() + lineHeight > s.scaleHeight()) s.newPage();
    const double top = s.currentY();
    QString shown = text;
    if (fitted == 0) {
        fitted = SmallestPoints;
        s.setFontSize(fitted);
        shown = cutToFit(s, text, room);
    }
    s.setFontSize(fitted);
    s.setCurrentY(top + lineHeight - s.textHeight());
    printAt(s, x, shown, Advance::KeepPosition);
    s.setFontSize(size);
    s.setCurrentX(0);
    s.setCurrentY(top + lineHeight);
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
    printAt(s, ContactColumns[0],
            QStringLiteral("HEAD COACH:      ") + trimmed(boxes.headCoach) + gap + trimmed(boxes.headPhone));
    printAt(s, ContactColumns[0],
            QStringLiteral("ASSISTANT COACH: ") + trimmed(boxes.ass1) + gap + trimmed(boxes.ass1Phone));
    printAt(s, ContactColumns[0],
            QStringLiteral("ASSISTANT COACH: ") + trimmed(boxes.ass2) + gap + trimmed(boxes.ass2Phone));
    emptyLines(s, 3);

    s.setFontBold(true);
    printAt(s, ContactColumns[0], QStringLiteral("PLAYER"), Advance::KeepPosition);
    printAt(s, ContactColumns[1], QStringLiteral("CONTACT NAME"), Advance::KeepPosition);
    printAt(s, ContactColumns[2], QStringLiteral("PHONE #1"), Advance::KeepPosition);
    printAt(s, ContactColumns[3], QStringLiteral("PHONE #2"));
    printAt(s, ContactColumns[0], QString(120, u'-'));
    s.setFontBold(false);
    s.printLine();

    for (int i = 0; i < players.size(); ++i) {
        const PlayerRecord& p = players[i];
        printAt(s, ContactColumns[0],
                trimmed(p.SweaterNumber) + QStringLiteral("  ") + trimmed(p.FirstName) +
                    QStringLiteral("  ") + trimmed(p.LastName),
                Advance::KeepPosition);
        printAt(s, ContactColumns[1], trimmed(p.ContactName), Advance::KeepPosition);
        printAt(s, ContactColumns[2], trimmed(p.Phone1), Advance::KeepPosition);
        printAt(s, ContactColumns[3], trimmed(p.Phone2));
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
