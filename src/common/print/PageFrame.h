#pragma once

#include "common/print/PrintSurface.h"
#include "common/settings/PrintSettings.h"

#include <QString>

#include <functional>
#include <memory>

class BusyCursor;
class Clock;
class Prompter;

// How every printout opens and closes: the print dialog, the header line ("Printed by
// Puckbook" with the date and time on the left, "©" and the notice ending at 94 % of the
// width), two empty lines and the centred bold title; at the end the document is sent,
// `onEnd` runs (the program closes the roster print dialog there) and the pointer comes
// back. Cancel ends silently; any other failure shows one message and still sends what
// was printed.
//
//     PageFrame frame = ctx.pageFrame();
//     if (!frame.begin(PrintSurface::Orientation::Portrait, title, 10)) return;
//     ...body on frame.surface()...
//     frame.finish();
//
// A frame left without finish() finishes as it goes.
class PageFrame {
public:
    PageFrame(PrintSurface& surface, Prompter& prompter, const Clock& clock, PrintSettings settings,
              std::function<void()> onEnd);
    ~PageFrame();
    PageFrame(const PageFrame&) = delete;
    PageFrame& operator=(const PageFrame&) = delete;

    PrintSurface& surface() { return m_surface; }

    // The header puts "©" before the notice unless told otherwise before begin(): the
    // player graph's page prints the notice alone.
    void setNoticeMark(bool shown) { m_noticeMark = shown; }

    // Empty lines between the header line and the title (2 unless told otherwise before
    // begin(); the printed line of a lineup has none).
    void setEmptyLinesAfterHeader(int lines) { m_emptyLinesAfterHeader = lines; }

    // Told before begin(), a title wider than the page is printed smaller to fit it
    // (FittedText, still centred) instead of running past its edges: the roster printouts,
    // whose titles hold the team name, ask for it.
    void setTitleWithinPage(bool within) { m_titleWithinPage = within; }

    // The dialog, the header and the title. True when the body can follow (the position
    // at the left edge below the title, the title font in force); false when the user
    // cancelled or printing failed, which has then been dealt with.
    // The print dialog proposes `documentName` (the title when none is given) as the name
    // of a PDF file: give a plain name where the title holds characters a file name cannot.
    bool begin(PrintSurface::Orientation orientation, const QString& title, double titleSize,
               const QString& documentName = QString());
    // Sends the document; a failure anywhere since begin() is reported here, once.
    void finish();
    // Ends the printout: the message unless the user cancelled, the pointer, `onEnd`,
    // and the end of the document with whatever it holds.
    void abort(bool cancelled);

    static inline const QString PrintedBy = QStringLiteral("Printed by Puckbook    ");
    static constexpr double HeaderSize = 8;
    static constexpr double NoticeEnd = 0.94; // of the printable width
    static QString failureMessage(const QString& supportPhone);

private:
    PrintSurface& m_surface;
    Prompter& m_prompter;
    const Clock& m_clock;
    PrintSettings m_settings;
    std::function<void()> m_onEnd;
    std::unique_ptr<BusyCursor> m_busy;
    bool m_active = false;
    bool m_noticeMark = true;
    int m_emptyLinesAfterHeader = 2;
    bool m_titleWithinPage = false;
};
