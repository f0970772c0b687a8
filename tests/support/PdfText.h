#pragma once

#include <QString>
#include <QStringList>

// What a PDF file holds as text, page by page, read with poppler's pdftotext and pdfinfo.
// Runs of blanks are folded to one, so a test can look for a line whatever the spacing
// the layout produced.
class PdfText {
public:
    explicit PdfText(const QString& path);

    int pages() const { return int(m_pages.size()); }
    // Page n from 1; empty when there is no such page.
    QString page(int n) const { return n >= 1 && n <= pages() ? m_pages[n - 1] : QString(); }
    QString all() const { return m_pages.join(u'\n'); }
    bool contains(const QString& text) const { return all().contains(text); }
    // Wider than high.
    bool landscape(int n) const;

private:
    QString m_path;
    QStringList m_pages;
};
