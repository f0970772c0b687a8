#pragma once

#include "common/seams/Prompter.h"

#include <QPrinter>
#include <QString>

// The benchmarks ask nothing: every box is answered Ok, every file dialog cancelled, and
// a print dialog, when a PDF path is given, prints into that file.
class BenchPrompter : public Prompter {
public:
    explicit BenchPrompter(QString pdfPath = QString()) : m_pdfPath(std::move(pdfPath)) {}
    int message(const QString&, int, const QString&) override { return Ok; }
    void beep() override {}
    QString openFileName(const QString&, const QString&, const QString&) override { return {}; }
    QString saveFileName(const QString&, const QString&, const QString&, const QString&) override {
        return {};
    }
    bool choosePrinter(QPrinter& printer) override {
        if (m_pdfPath.isEmpty()) return false;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(m_pdfPath);
        return true;
    }

private:
    QString m_pdfPath;
};
