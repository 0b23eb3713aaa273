// The Qt drawing of the data sheet (the renderer the default printer uses), written to a PDF
// file and read back with poppler: texts at their places, rules and box at theirs.
#include "printout/datasheet.h"
#include "printout/pdfpageprinter.h"
#include "sheetcheck.h"
#include "testregistry.h"

#include <QFile>
#include <QPageLayout>
#include <QTemporaryDir>
#include <QtTest>

using namespace sheettest;

// Drives a real PdfPagePrinter and judges it by the file it leaves on disk and by what its calls
// return. The order relied on is open with a layout and a resolution, then positions and output,
// then endDocument or discard. sheetOnThePage runs once for each row of its data function and
// leaves the drawing to printDataSheet, while the other tests call the printer themselves. Each
// test builds its own printer, so none depends on a page left open by another.
class TestPdfPage : public QObject
{
    Q_OBJECT

private slots:
    void sheetOnThePage_data()
    {
        // Column names and types must match the QFETCH lines of sheetOnThePage, which look the
        // values up by name.
        QTest::addColumn<QPageLayout>("layout");
        QTest::addColumn<int>("dpi");
        QTest::addColumn<Values>("values");

        const QPageLayout a4(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                             QMarginsF(10, 10, 10, 10), QPageLayout::Point);
        // The left and top margins differ, so swapped x and y offsets would show: at 300 dpi 36 pt
        // is 150 pixels and 54 pt is 225.
        const QPageLayout letter(QPageSize(QPageSize::Letter), QPageLayout::Portrait,
                                 QMarginsF(36, 54, 18, 18), QPageLayout::Point);
        QTest::newRow("full sheet on A4 at 1200 dpi, the 10 pt printable-area offset of cups-pdf")
            << a4 << 1200 << fullSheet();
        QTest::newRow("full sheet on Letter at 300 dpi, uneven offsets of 36 and 54 pt")
            << letter << 300 << fullSheet();
        QTest::newRow("fresh start: labels, rules and box only") << a4 << 600 << Values{};
    }

    void sheetOnThePage()
    {
        QFETCH(QPageLayout, layout);
        QFETCH(int, dpi);
        QFETCH(Values, values);
        QTemporaryDir folder;
        const QString pdf = folder.filePath("sheet.pdf");

        printout::PdfPagePrinter page;
        QVERIFY2(page.open(pdf, layout, dpi), qPrintable(page.message()));
        ValuesSource source(values);
        const printout::PrintResult result = printout::printDataSheet(source, page);
        QVERIFY2(result.printed, qPrintable(result.message));

        const PdfPage read = readPdfWords(pdf);
        QVERIFY2(read.error.isEmpty(), qPrintable(read.error));
        // fullRect is the whole paper with its margins, because the PDF page has to be as large as
        // the sheet and not as its printable area.
        const QSizeF size = layout.fullRect(QPageLayout::Point).size();
        QCOMPARE(qRound(read.width), qRound(size.width()));
        QCOMPARE(qRound(read.height), qRound(size.height()));
        // The printable area begins on a whole device pixel.
        const QPoint origin = layout.paintRectPixels(dpi).topLeft();
        // Words are measured in points, so the pixel origin is converted back: 225 pixels at 300
        // dpi give 225 * 72 / 300 = 54 pt. On A4 the 10 pt margin is 166.67 pixels at 1200 dpi, so
        // the expected offset comes from the whole-pixel origin and not from the nominal 10.
        const QStringList wordProblems =
            checkSheetWords(read, values, origin.x() * 72.0 / dpi, origin.y() * 72.0 / dpi);
        QVERIFY2(wordProblems.isEmpty(), qPrintable(wordProblems.join('\n')));
        const QStringList ruleProblems = checkSheetRules(pdf, dpi, origin.x(), origin.y());
        QVERIFY2(ruleProblems.isEmpty(), qPrintable(ruleProblems.join('\n')));
    }

    void textTopIsAtY()
    {
        // The top of a line lies at its Y whatever the font's size: its baseline moves down by
        // the font's ascent (a word's top in poppler's box is the baseline less the ascent).
        QTemporaryDir folder;
        const QString pdf = folder.filePath("line.pdf");
        // Without margins the printable area starts at the paper's corner, so positions convert
        // directly at 20 units to the point: x 1440 is 72 pt, y 2880 is 144 pt and y 4320 is 216
        // pt.
        const QPageLayout layout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(),
                                 QPageLayout::Point);
        printout::PdfPagePrinter page;
        QVERIFY(page.open(pdf, layout, 1200));
        QVERIFY(page.setX(1440) && page.setY(2880) && page.writeLine("Top"));
        QVERIFY(page.setX(1440) && page.setY(4320) && page.writeLine("Second"));
        QVERIFY(page.endDocument());
        const PdfPage read = readPdfWords(pdf);
        QVERIFY2(read.error.isEmpty(), qPrintable(read.error));
        // A wrong count ends the test here, so the indexing below stays inside the list.
        QCOMPARE(read.words.size(), 2);
        QVERIFY(std::abs(read.words[0].xMin - 72) < 0.05);
        QVERIFY2(read.words[0].yMin >= 144 && read.words[0].yMin <= 146,
                 qPrintable(QString::number(read.words[0].yMin)));
        QVERIFY2(read.words[1].yMin >= 216 && read.words[1].yMin <= 218,
                 qPrintable(QString::number(read.words[1].yMin)));
    }

    void discardedPageLeavesNoFile()
    {
        QTemporaryDir folder;
        const QString pdf = folder.filePath("thrown.pdf");
        printout::PdfPagePrinter page;
        QVERIFY(page.open(
            pdf, QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()), 300));
        // Something is drawn first, so that discard has a started page to throw away.
        QVERIFY(page.writeLine("half a page"));
        page.discard();
        QVERIFY(!page.isOpen());
        QVERIFY(!QFile::exists(pdf));
    }

    void unwritableFileFailsAtOpen()
    {
        printout::PdfPagePrinter page;
        // The parent folder does not exist, so the file cannot be created; open itself has to
        // report that, before any output is tried.
        QVERIFY(!page.open(
            "/nonexistent-folder/sheet.pdf",
            QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()), 300));
        QVERIFY(!page.message().isEmpty());
        // Output without a page fails instead of drawing nowhere.
        QVERIFY(!page.writeLine("x"));
        QVERIFY(!page.drawLine(0, 0, 10, 10));
        QVERIFY(!page.endDocument());
    }
};

#include "tst_pdfpage.moc"
PLIMETRA_REGISTER_TEST(TestPdfPage);
