#include "PdfText.h"

#include <QProcess>
#include <QRegularExpression>

#include <algorithm>

namespace {

QString run(const QString& program, const QStringList& arguments) {
    QProcess p;
    p.start(program, arguments);
    if (!p.waitForFinished(30000)) return QString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

QString folded(const QString& text) {
    static const QRegularExpression blanks(QStringLiteral("[ \\t]+"));
    QStringList lines;
    for (const QString& line : text.split(u'\n'))
        lines.append(QString(line).replace(blanks, QStringLiteral(" ")).trimmed());
    return lines.join(u'\n').trimmed();
}

} // namespace

PdfText::PdfText(const QString& path) {
    static const QRegularExpression pagesLine(QStringLiteral("^Pages:\\s+(\\d+)"),
                                              QRegularExpression::MultilineOption);
    const auto match = pagesLine.match(run(QStringLiteral("pdfinfo"), {path}));
    const int count = match.hasMatch() ? match.captured(1).toInt() : 0;
    for (int n = 1; n <= count; ++n)
        m_pages.append(folded(run(QStringLiteral("pdftotext"),
                                  {QStringLiteral("-layout"), QStringLiteral("-f"), QString::number(n),
                                   QStringLiteral("-l"), QString::number(n), path, QStringLiteral("-")})));
    // Where things stand: each page's size and the right edge of every word on it.
    static const QRegularExpression page(QStringLiteral("<page width=\"([\\d.]+)\" height=\"([\\d.]+)\""));
    static const QRegularExpression word(QStringLiteral("<word [^>]*xMax=\"([\\d.]+)\""));
    const QString boxes =
        run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), path, QStringLiteral("-")});
    for (const QString& part : boxes.split(QStringLiteral("</page>"))) {
        const auto size = page.match(part);
        if (!size.hasMatch()) continue;
        m_sizes.append(QSizeF(size.captured(1).toDouble(), size.captured(2).toDouble()));
        double right = 0;
        for (auto it = word.globalMatch(part); it.hasNext();)
            right = std::max(right, it.next().captured(1).toDouble());
        m_rightmost.append(right);
    }
}

bool PdfText::landscape(int n) const {
    const QSizeF s = size(n);
    return s.width() > s.height();
}
