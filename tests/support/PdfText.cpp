/*
 * Turns a PDF into text a test can check, by running the poppler tools as child processes. The
 * constructor asks pdfinfo for the page count, extracts each page's layout text one page at a
 * time, then reads every word's box from one bounding-box run. The accessors then read only the
 * stored lists.
 */
#include "PdfText.h"

#include <QProcess>
#include <QRegularExpression>

#include <algorithm>

namespace {

QString run(const QString& program, const QStringList& arguments) {
    QProcess p;
    p.start(program, arguments);
    // A tool that cannot start or runs past 30 seconds gives empty text, which in turn gives no
    // pages.
    if (!p.waitForFinished(30000)) return QString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Each line loses its ends and has runs of blanks cut to one, so "  a \t b " becomes "a b"; empty
// lines at the start and end go too.
QString folded(const QString& text) {
    static const QRegularExpression blanks(QStringLiteral("[ \\t]+"));
    QStringList lines;
    for (const QString& line : text.split(u'\n'))
        lines.append(QString(line).replace(blanks, QStringLiteral(" ")).trimmed());
    return lines.join(u'\n').trimmed();
}

// The characters the reader writes as entities in its word list.
QString unescaped(QString text) {
    // "&amp;" is replaced last, so "&amp;lt;" becomes the text "&lt;" rather than "<".
    return text.replace(QStringLiteral("&lt;"), QStringLiteral("<"))
        .replace(QStringLiteral("&gt;"), QStringLiteral(">"))
        .replace(QStringLiteral("&quot;"), QStringLiteral("\""))
        .replace(QStringLiteral("&apos;"), QStringLiteral("'"))
        .replace(QStringLiteral("&amp;"), QStringLiteral("&"));
}

} // namespace

PdfText::PdfText(const QString& path) {
    static const QRegularExpression pagesLine(QStringLiteral("^Pages:\\s+(\\d+)"),
                                              QRegularExpression::MultilineOption);
    const auto match = pagesLine.match(run(QStringLiteral("pdfinfo"), {path}));
    // Without a "Pages:" line the count is 0 and m_pages stays empty.
    const int count = match.hasMatch() ? match.captured(1).toInt() : 0;
    // Extracting page by page keeps each page's text apart, with no page-break character to split
    // on.
    for (int n = 1; n <= count; ++n)
        m_pages.append(folded(run(QStringLiteral("pdftotext"),
                                  {QStringLiteral("-layout"), QStringLiteral("-f"), QString::number(n),
                                   QStringLiteral("-l"), QString::number(n), path, QStringLiteral("-")})));
    // Where things stand: each page's size and the box of every word on it.
    static const QRegularExpression page(QStringLiteral("<page width=\"([\\d.]+)\" height=\"([\\d.]+)\""));
    static const QRegularExpression word(
        QStringLiteral("<word xMin=\"(-?[\\d.]+)\" yMin=\"(-?[\\d.]+)\" "
                       "xMax=\"(-?[\\d.]+)\" yMax=\"(-?[\\d.]+)\">([^<]*)</word>"));
    const QString boxes =
        run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), path, QStringLiteral("-")});
    // The piece after the last "</page>" has no page header and is skipped, so m_sizes and m_words
    // stay in page order.
    for (const QString& part : boxes.split(QStringLiteral("</page>"))) {
        const auto size = page.match(part);
        if (!size.hasMatch()) continue;
        m_sizes.append(QSizeF(size.captured(1).toDouble(), size.captured(2).toDouble()));
        QList<Word> onPage;
        for (auto it = word.globalMatch(part); it.hasNext();) {
            const auto w = it.next();
            const QPointF from(w.captured(1).toDouble(), w.captured(2).toDouble());
            const QPointF to(w.captured(3).toDouble(), w.captured(4).toDouble());
            onPage.append({unescaped(w.captured(5)), QRectF(from, to)});
        }
        m_words.append(onPage);
    }
}

bool PdfText::readsCleanly(const QString& path) {
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {path});
    // A crash, a non-zero exit or a timeout already means the file does not read cleanly.
    if (!p.waitForFinished(30000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return false;
    // A file cut short is read by rebuilding its table, which the reader reports.
    return p.readAllStandardError().trimmed().isEmpty();
}

double PdfText::rightmostText(int n) const {
    // Starts at 0, so a missing page or one without words gives 0.
    double right = 0;
    for (const Word& w : words(n))
        right = std::max(right, w.box.right());
    return right;
}

bool PdfText::landscape(int n) const {
    // A missing page has an empty size of -1 by -1, which reads as not landscape.
    const QSizeF s = size(n);
    return s.width() > s.height();
}
