/*
 * Frames a printout: begin() runs the printer dialog, sets twips and Arial, prints the header line
 * and then the title, centred or fitted to the page. m_active marks a frame between begin() and
 * its end, so finish() and the destructor act only once, and abort() clears it. A failure the
 * surface latched while the body was drawn is found in finish() and handed to abort(false), which
 * still ends the document so that the printed pages go out.
 */
#include "common/print/PageFrame.h"

#include "common/print/FittedText.h"
#include "common/records/RecordFields.h"
#include "common/seams/Clock.h"
#include "common/seams/Prompter.h"
#include "common/text/GeneralDate.h"
#include "common/text/Product.h"
#include "common/widgets/BusyCursor.h"

PageFrame::PageFrame(PrintSurface& surface, Prompter& prompter, const Clock& clock, PrintSettings settings,
                     std::function<void()> onEnd)
    : m_surface(surface), m_prompter(prompter), m_clock(clock), m_settings(std::move(settings)),
      m_onEnd(std::move(onEnd)) {}

// A frame still active, begun but neither finished nor aborted, sends its document here; a frame
// that never began does nothing.
PageFrame::~PageFrame() {
    if (m_active) finish();
}

QString PageFrame::failureMessage(const QString& supportPhone) {
    return QStringLiteral("Please set printer to 300 dpi. (High Resolution)\nCall ") + supportPhone +
           QStringLiteral(" if the problem persists");
}

bool PageFrame::begin(PrintSurface::Orientation orientation, const QString& title, double titleSize,
                      const QString& documentName) {
    // Set first; every early return below goes through abort(), which clears it again.
    m_active = true;
    PrintSurface& s = m_surface;
    switch (s.chooseDevice(m_prompter, documentName.isEmpty() ? title : documentName)) {
    case PrintSurface::Choice::Cancelled:
        abort(true);
        return false;
    case PrintSurface::Choice::Failed:
        abort(false);
        return false;
    case PrintSurface::Choice::Chosen:
        break;
    }
    s.setOrientation(orientation);
    s.setScaleMode(PrintSurface::ScaleMode::Twips);
    s.setFontName(QStringLiteral("arial"));
    m_busy = std::make_unique<BusyCursor>();

    s.setFontSize(HeaderSize);
    s.setFontBold(false);
    s.setFontItalic(false);
    s.print(PrintedBy + generalDate(m_clock.now()), PrintSurface::Advance::KeepPosition);
    const QString notice = (m_noticeMark ? QString(QChar(0xA9)) : QString()) + m_settings.notice;
    // Right-aligned: with a printable width of 10,000 twips, the notice ends at 9,400 twips
    // whatever its length.
    s.setCurrentX(s.scaleWidth() * NoticeEnd - s.textWidth(notice));
    s.print(notice);
    for (int i = 0; i < m_emptyLinesAfterHeader; ++i)
        s.printLine();

    s.setFontSize(titleSize);
    s.setFontBold(true);
    const QString t = RecordText::trimBlanks(title);
    if (m_titleWithinPage) {
        FittedText::printCentred(s, 0, t, s.scaleWidth());
    } else {
        s.setCurrentX((s.scaleWidth() - s.textWidth(t)) / 2);
        s.print(t);
    }

    if (s.failed()) {
        abort(false);
        return false;
    }
    return true;
}

void PageFrame::finish() {
    if (!m_active) return;
    if (m_surface.failed()) {
        abort(false);
        return;
    }
    m_active = false;
    m_surface.endDoc();
    // Read before onEnd and the pointer reset, so the message box comes after both.
    const bool endFailed = m_surface.failed();
    if (m_onEnd) m_onEnd();
    m_busy.reset();
    if (endFailed)
        m_prompter.message(failureMessage(m_settings.supportPhone), Prompter::OkOnly, Product::Name);
}

void PageFrame::abort(bool cancelled) {
    m_active = false;
    // The pointer first, so that the box is not shown under the busy pointer.
    m_busy.reset();
    if (!cancelled)
        m_prompter.message(failureMessage(m_settings.supportPhone), Prompter::OkOnly, Product::Name);
    if (m_onEnd) m_onEnd();
    m_surface.endDoc();
}
