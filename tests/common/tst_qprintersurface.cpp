// The print surface on a real QPrinter: page sizes in twips, fonts, measuring, and what
// the print dialog is offered.
#include "PdfText.h"
#include "ScriptedPrompter.h"
#include "common/print/QPrinterSurface.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QPageSize>
#include <QTemporaryDir>
#include <QTest>

using Orientation = PrintSurface::Orientation;
using Font = PrintSurface::Font;

// Needed so Orientation can be a QTest data column.
Q_DECLARE_METATYPE(PrintSurface::Orientation)

class TestQPrinterSurface : public QObject {
    Q_OBJECT
private slots:
    // The printable area keeps a quarter inch on every side.
    void pageSizes_data() {
        QTest::addColumn<QPageSize::PageSizeId>("paper");
        QTest::addColumn<Orientation>("orientation");
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("height");
        // Letter is 8.5 by 11 inches, which is 12240 by 15840 twips. Taking 360 twips off each
        // side leaves 11520 by 15120. Legal, at 14 inches, gives 20160 - 720 = 19440 in landscape.
        QTest::newRow("letter upright") << QPageSize::Letter << Orientation::Portrait << 11520.0 << 15120.0;
        QTest::newRow("letter landscape")
            << QPageSize::Letter << Orientation::Landscape << 15120.0 << 11520.0;
        QTest::newRow("legal landscape") << QPageSize::Legal << Orientation::Landscape << 19440.0 << 11520.0;
    }
    void pageSizes() {
        QFETCH(QPageSize::PageSizeId, paper);
        QFETCH(Orientation, orientation);
        QFETCH(double, width);
        QFETCH(double, height);
        QPrinterSurface surface;
        // PDF output lets the page size be set and measured without an installed printer.
        surface.printer().setOutputFormat(QPrinter::PdfFormat);
        surface.printer().setPageSize(QPageSize(paper));
        surface.setOrientation(orientation);
        // The sizes come out as doubles from the page layout, so they are compared rounded to
        // whole twips.
        QCOMPARE(qRound(surface.scaleWidth()), qRound(width));
        QCOMPARE(qRound(surface.scaleHeight()), qRound(height));
    }

    void fonts_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<double>("size");
        QTest::addColumn<QString>("family");
        QTest::addColumn<int>("pixels");
        QTest::addColumn<bool>("fixedPitch");
        // "arial" and "courier new" resolve to the Liberation families, in any letter case, and
        // other names are used as given. The pixel size is 20 times the point size, so 8 pt is
        // 160. The family check depends on these fonts being installed.
        QTest::newRow("arial") << QStringLiteral("arial") << 8.0 << QStringLiteral("Liberation Sans") << 160
                               << false;
        QTest::newRow("courier new") << QStringLiteral("courier new") << 9.0
                                     << QStringLiteral("Liberation Mono") << 180 << true;
        QTest::newRow("any case") << QStringLiteral("Arial") << 12.0 << QStringLiteral("Liberation Sans")
                                  << 240 << false;
        QTest::newRow("a name of its own")
            << QStringLiteral("DejaVu Sans") << 10.0 << QStringLiteral("DejaVu Sans") << 200 << false;
    }
    void fonts() {
        QFETCH(QString, name);
        QFETCH(double, size);
        QFETCH(QString, family);
        QFETCH(int, pixels);
        QFETCH(bool, fixedPitch);
        const QFont f = QPrinterSurface::qtFont(Font{name, size, true, false});
        QCOMPARE(QFontInfo(f).family(), family);
        QCOMPARE(f.pixelSize(), pixels);
        QVERIFY(f.bold());
        QCOMPARE(QFontInfo(f).fixedPitch(), fixedPitch);
    }

    // Widths and line heights in twips: a 10 pt Arial line is about 230 twips, and the
    // fixed-pitch font gives every character one width.
    void measuresInTwips() {
        QPrinterSurface surface;
        surface.setFontSize(10);
        // Allows 5 twips either way, since the measured height comes from the installed font's
        // metrics.
        QVERIFY(qAbs(surface.textHeight() - 230) < 5);
        surface.setFontName(QStringLiteral("courier new"));
        surface.setFontSize(9);
        const double one = surface.textWidth(QStringLiteral("W"));
        // 9 pt is 180 twips an em, and 0.6 em is 108 twips.
        QVERIFY(qAbs(one - 9 * 20 * 0.6) < 2); // Courier: 0.6 em
        // A narrow letter repeated 97 times must measure exactly 97 wide ones, which only a
        // fixed-pitch font gives.
        QCOMPARE(surface.textWidth(QString(97, u'i')), 97 * one);
    }

    // After a PDF, the next print dialog proposes the new document's name in the same folder.
    void theDialogProposesTheDocumentName() {
        QTemporaryDir dir;
        QPrinterSurface surface;
        ScriptedPrompter prompter;
        // The prompter answers the dialog with this PDF path as the chosen file.
        prompter.expectPrinter(true, dir.filePath(QStringLiteral("first.pdf")));
        QCOMPARE(surface.chooseDevice(prompter, QStringLiteral("Contact List for  Eagles")),
                 PrintSurface::Choice::Chosen);
        surface.print(QStringLiteral("one"));
        surface.endDoc();
        QVERIFY(!surface.failed());
        QCOMPARE(PdfText(dir.filePath(QStringLiteral("first.pdf"))).page(1), QStringLiteral("one"));

        prompter.expectPrinter(false);
        QCOMPARE(surface.chooseDevice(prompter, QStringLiteral("Schedule for  A/B ")),
                 PrintSurface::Choice::Cancelled);
        // The trailing space of the second name is dropped, while the double space inside it is
        // kept.
        QCOMPARE(prompter.printerDocNames, (QStringList{QStringLiteral("Contact List for  Eagles"),
                                                        QStringLiteral("Schedule for  A/B")}));
        // The first dialog is offered no file name, because no PDF had been written yet.
        QCOMPARE(prompter.printerFileNames[0], QString());
        // After first.pdf, the file is proposed in the same folder, named after the document with
        // "/" turned into "-" and ".pdf" added.
        QCOMPARE(prompter.printerFileNames[1], dir.filePath(QStringLiteral("Schedule for  A-B.pdf")));
        QVERIFY2(prompter.clean(), qPrintable(prompter.report()));
    }

    void aFileThatCannotBeWrittenFailsAtTheFirstOutput() {
        QPrinterSurface surface;
        ScriptedPrompter prompter;
        // A folder that does not exist at the filesystem root.
        prompter.expectPrinter(true, QStringLiteral("/nonexistent-folder/x.pdf"));
        QCOMPARE(surface.chooseDevice(prompter, QStringLiteral("T")), PrintSurface::Choice::Chosen);
        // Choosing the file does not fail; the failure appears only when the first text is drawn,
        // and it stays after endDoc.
        QVERIFY(!surface.failed());
        surface.print(QStringLiteral("one"));
        QVERIFY(surface.failed());
        surface.endDoc();
        QVERIFY(surface.failed());
    }
};

QTEST_MAIN(TestQPrinterSurface)
#include "tst_qprintersurface.moc"
