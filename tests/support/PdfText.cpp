#include "PdfText.h"

#include <QProcess>
#include <QRegularExpression>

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

PdfText::PdfText(const QString& path) : m_path(path) {
    static const QRegularExpression pagesLine(QStringLiteral("^Pages:\\s+(\\d+)"),
                                              QRegularExpression::MultilineOption);
    const auto match = pagesLine.match(run(QStringLiteral("pdfinfo"), {path}));
    const int count = match.hasMatch() ? match.captured(1).toInt() : 0;
    for (int n = 1; n <= count; ++n)
        m_pages.append(folded(run(QStringLiteral("pdftotext"),
                                  {QStringLiteral("-layout"), QStringLiteral("-f"), QString::number(n),
                                   QStringLiteral("-l"), QString::number(n), path, QStringLiteral("-")})));
}

bool PdfText::landscape(int n) const {
    static const QRegularExpression size(QStringLiteral("size:\\s+([\\d.]+) x ([\\d.]+)"));
    const auto match =
        size.match(run(QStringLiteral("pdfinfo"), {QStringLiteral("-f"), QString::number(n),
                                                   QStringLiteral("-l"), QString::number(n), m_path}));
    return match.hasMatch() && match.captured(1).toDouble() > match.captured(2).toDouble();
}
