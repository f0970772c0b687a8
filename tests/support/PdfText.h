#pragma once

#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>

// What a PDF file holds as text, page by page, read with poppler's pdftotext and pdfinfo.
// Runs of blanks are folded to one, so a test can look for a line whatever the spacing
// the layout produced.
class PdfText {
public:
    explicit PdfText(const QString& path);

    // The reader takes the file as it stands, without a complaint or a repair: it ends in
    // its trailer and its cross-reference table holds.
    static bool readsCleanly(const QString& path);

    int pages() const { return int(m_pages.size()); }
    // Page n from 1; empty when there is no such page.
    QString page(int n) const { return n >= 1 && n <= pages() ? m_pages[n - 1] : QString(); }
    QString all() const { return m_pages.join(u'\n'); }
    bool contains(const QString& text) const { return all().contains(text); }
    // Wider than high.
    bool landscape(int n) const;
    // The size of page n in points.
    QSizeF size(int n) const { return n >= 1 && n <= m_sizes.size() ? m_sizes[n - 1] : QSizeF(); }
    // How far from the left edge of page n, in points, its text reaches at the most.
    double rightmostText(int n) const;
    // The words of page n, as the reader finds them, each with its box in points from
    // the page's top-left corner.
    struct Word {
        QString text;
        QRectF box;
    };
    QList<Word> words(int n) const { return n >= 1 && n <= m_words.size() ? m_words[n - 1] : QList<Word>(); }

private:
    QStringList m_pages;
    QList<QSizeF> m_sizes;
    QList<QList<Word>> m_words;
};
