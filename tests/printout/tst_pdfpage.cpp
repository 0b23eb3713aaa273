// The Qt drawing of the data sheet (the renderer the default printer uses), written to a PDF
// file and read back with poppler: texts at their places, rules and box at theirs.
#include "printerreport.h"
#include "printout/datasheet.h"
#include "printout/pdfpageprinter.h"
#include "printout/printerpage.h"
#include "sheetcheck.h"
#include "testregistry.h"

#include <QApplication>
#include <QFile>
#include <QPageLayout>
#include <QTemporaryDir>
#include <QtTest>

using namespace sheettest;

// Draws sheets through PdfPagePrinter and measures the finished PDF against the table of
// expectedSheet(). Values go into a ValuesSource, printDataSheet() sends them to the page, and
// once the document has ended the file is read back as words in points and as pixels for the
// rules. Three scales meet here: the table is in twips, words are at twips / 20 points, and rules
// at twips * dpi / 1440 pixels, each shifted by the printable area's corner. The tests keep no
// members, so what they share is the application font, which one of them changes for a while and
// puts back.
class TestPdfPage : public QObject
{
    Q_OBJECT

    static bool printSheet(const QString& pdf, const QPageLayout& layout, int dpi,
                           const Values& values)
    {
        // The printer is local to this call, so it is gone by the time the caller reads the file,
        // and each call starts from a fresh one. A failure's text goes out as a warning, because
        // the caller sees only the bool.
        printout::PdfPagePrinter page;
        if (!page.open(pdf, layout, dpi)) {
            qWarning("%s", qPrintable(page.message()));
            return false;
        }
        ValuesSource source(values);
        const printout::PrintResult result = printout::printDataSheet(source, page);
        if (!result.printed)
            qWarning("%s", qPrintable(result.message));
        return result.printed;
    }

private slots:
    // Qt Test runs sheetOnThePage() once per row added here. The column names and types must match
    // its QFETCH lines, or the fetch fails at run time.
    void sheetOnThePage_data()
    {
        QTest::addColumn<QPageLayout>("layout");
        QTest::addColumn<int>("dpi");
        QTest::addColumn<Values>("values");

        const QPageLayout a4(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                             QMarginsF(10, 10, 10, 10), QPageLayout::Point);
        // QMarginsF takes left, top, right, bottom, so the sheet's corner lies 36 pt in and 54 pt
        // down. Unequal values make a swap of the two axes show up as misplaced text.
        const QPageLayout letter(QPageSize(QPageSize::Letter), QPageLayout::Portrait,
                                 QMarginsF(36, 54, 18, 18), QPageLayout::Point);
        QTest::newRow("full sheet on A4 at 1200 dpi, the 10 pt printable-area offset of cups-pdf")
            << a4 << 1200 << fullSheet();
        QTest::newRow("full sheet on Letter at 300 dpi, uneven offsets of 36 and 54 pt")
            << letter << 300 << fullSheet();
        // With no values the texts read from windows and the record are empty. checkSheetWords()
        // skips those entries and reports any word left over, so this row also proves that nothing
        // is printed in their place.
        QTest::newRow("fresh start: labels, rules and box only") << a4 << 600 << Values{};
    }

    void sheetOnThePage()
    {
        QFETCH(QPageLayout, layout);
        QFETCH(int, dpi);
        QFETCH(Values, values);
        QTemporaryDir folder;
        const QString pdf = folder.filePath("sheet.pdf");

        // Opens the page here instead of through printSheet(), so that the printer's own message
        // becomes the text of the test failure.
        printout::PdfPagePrinter page;
        QVERIFY2(page.open(pdf, layout, dpi), qPrintable(page.message()));
        ValuesSource source(values);
        const printout::PrintResult result = printout::printDataSheet(source, page);
        QVERIFY2(result.printed, qPrintable(result.message));

        const PdfPage read = readPdfWords(pdf);
        QVERIFY2(read.error.isEmpty(), qPrintable(read.error));
        const QSizeF size = layout.fullRect(QPageLayout::Point).size();
        QCOMPARE(qRound(read.width), qRound(size.width()));
        QCOMPARE(qRound(read.height), qRound(size.height()));
        const QMarginsF margins = layout.margins(QPageLayout::Point);
        // The margins are the printable area's corner. With 10 pt margins the heading at 100 twips
        // is expected at 10 + 100 / 20 = 15 pt.
        const QStringList wordProblems =
            checkSheetWords(read, values, margins.left(), margins.top());
        QVERIFY2(wordProblems.isEmpty(), qPrintable(wordProblems.join('\n')));
        // The corner goes in as pixels here: 36 pt at 300 dpi is 150, and 54 pt is 225.
        // Rasterising at the dpi the page was drawn with makes one pixel one printer dot, so the
        // pen widths in the table can be compared directly.
        const QStringList ruleProblems =
            checkSheetRules(pdf, dpi, margins.left() * dpi / 72, margins.top() * dpi / 72);
        QVERIFY2(ruleProblems.isEmpty(), qPrintable(ruleProblems.join('\n')));
    }

    // The page a printer reports, turned into the page the sheet is drawn on: its size, the
    // heading at (100, 100) twips from the printable area's corner, the rules in the printer's
    // dots, every text at its place.
    void sheetOnThePrintersOwnPage_data()
    {
        QTest::addColumn<QSizeF>("paper");  // points
        QTest::addColumn<double>("margin"); // points, on every side
        QTest::addColumn<int>("dpi");
        QTest::newRow("Letter, 300 dpi, whole page") << QSizeF(612, 792) << 0.0 << 300;
        QTest::newRow("A4, 600 dpi, whole page") << QSizeF(595.28, 841.89) << 0.0 << 600;
        QTest::newRow("Letter, 150 dpi, 18 pt margins") << QSizeF(612, 792) << 18.0 << 150;
    }

    void sheetOnThePrintersOwnPage()
    {
        QFETCH(QSizeF, paper);
        QFETCH(double, margin);
        QFETCH(int, dpi);
        PrinterReport report;
        // Media sizes and margins are reported in hundredths of a millimetre: 18 pt is a quarter
        // inch, or 635, and a 612 pt width is 21590.
        const int m = hundredthsMm(margin);
        report.mediaCol(hundredthsMm(paper.width()), hundredthsMm(paper.height()),
                        QMargins(m, m, m, m));
        report.resolution(dpi, dpi);
        const QPageLayout layout =
            printout::pageLayoutFromMedia(report.mediaColAttribute(), report.mediaAttribute());
        const int dots = printout::dotsPerInchFromResolution(report.resolutionAttribute());
        // Must hold before going on: the page is drawn at `dots`, while the checks below scale by
        // `dpi`.
        QCOMPARE(dots, dpi);

        QTemporaryDir folder;
        const QString pdf = folder.filePath("sheet.pdf");
        const Values values = fullSheet();
        QVERIFY(printSheet(pdf, layout, dots, values));
        const PdfPage read = readPdfWords(pdf);
        QVERIFY2(read.error.isEmpty(), qPrintable(read.error));

        QCOMPARE(qRound(read.width), qRound(paper.width()));
        QCOMPARE(qRound(read.height), qRound(paper.height()));

        // Looks up the heading's first word by its text, so the check does not depend on the order
        // in which the words are read back. Its place is 100 twips, or 5 pt, inside the margin: 23
        // pt from both edges when the margin is 18 pt.
        const auto heading = std::find_if(read.words.begin(), read.words.end(),
                                          [](const PdfWord& w) { return w.text == "Plimetra"; });
        QVERIFY(heading != read.words.end());
        QVERIFY2(
            std::abs(heading->xMin - (margin + 5)) <= 1.5 &&
                std::abs(heading->yMin - (margin + 5)) <= 1.5,
            qPrintable(QString("heading at (%1, %2) pt").arg(heading->xMin).arg(heading->yMin)));

        // The first rule, across its middle, at the printer's own resolution.
        const double scale = dpi / 1440.0;
        const double origin = margin * dpi / 72;
        // The first rule runs from 360 to 10360 twips at height 3140, so its middle is at 5360. At
        // 300 dpi without a margin that is pixel (1116, 654).
        const int cx = int(origin + 5360 * scale), cy = int(origin + 3140 * scale);
        const QImage part = rasterise(pdf, dpi, cx - 10, cy - 30, 20, 60);
        QVERIFY(!part.isNull());
        // The crop starts 10 px left of and 30 px above the rule's middle, which puts that point
        // at (10, 30) in the image. Passing false scans the column, across the horizontal rule.
        const auto across = darkRun(part, 10, cy - (cy - 30), false);
        QVERIFY2(across.first >= 0, "no rule under the subject information");
        const int thickness = across.second - across.first + 1;
        // The pen is 7 dots at each of the tested resolutions, not a length that scales with dpi.
        // One dot of play allows for the edges when rasterising.
        QVERIFY2(std::abs(thickness - 7) <= 1, qPrintable(QString("%1 dots").arg(thickness)));

        const QStringList wordProblems = checkSheetWords(read, values, margin, margin);
        QVERIFY2(wordProblems.isEmpty(), qPrintable(wordProblems.join('\n')));
        const QStringList ruleProblems = checkSheetRules(pdf, dpi, origin, origin);
        QVERIFY2(ruleProblems.isEmpty(), qPrintable(ruleProblems.join('\n')));
    }

    void desktopFontLeavesTheSheetAsItIs()
    {
        const QPageLayout a4(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(),
                             QPageLayout::Point);
        QTemporaryDir folder;
        const QString plain = folder.filePath("plain.pdf");
        const QString large = folder.filePath("large.pdf");
        QVERIFY(printSheet(plain, a4, 300, fullSheet()));
        const QFont desktop = QApplication::font();
        QApplication::setFont(QFont(QStringLiteral("DejaVu Serif"), 16));
        QCOMPARE(QApplication::font().pointSize(), 16);
        // The result is kept and checked only after the desktop font is back: QVERIFY returns from
        // the test on failure, and the large font would then stay for the tests that follow.
        const bool printed = printSheet(large, a4, 300, fullSheet());
        QApplication::setFont(desktop);
        QVERIFY(printed);

        const PdfPage before = readPdfWords(plain);
        const PdfPage after = readPdfWords(large);
        QVERIFY2(before.error.isEmpty() && after.error.isEmpty(),
                 qPrintable(before.error + after.error));
        // The loop below indexes both lists with the same i, so their lengths must agree first.
        QCOMPARE(after.words.size(), before.words.size());
        for (int i = 0; i < before.words.size(); ++i) {
            const PdfWord& a = before.words[i];
            const PdfWord& b = after.words[i];
            QCOMPARE(b.text, a.text);
            QVERIFY2(std::abs(b.xMin - a.xMin) < 0.01 && std::abs(b.yMin - a.yMin) < 0.01 &&
                         std::abs(b.xMax - a.xMax) < 0.01 && std::abs(b.yMax - a.yMax) < 0.01,
                     qPrintable(QString("\"%1\" moved from (%2, %3)-(%4, %5) to (%6, %7)-(%8, %9)")
                                    .arg(a.text)
                                    .arg(a.xMin)
                                    .arg(a.yMin)
                                    .arg(a.xMax)
                                    .arg(a.yMax)
                                    .arg(b.xMin)
                                    .arg(b.yMin)
                                    .arg(b.xMax)
                                    .arg(b.yMax)));
        }
    }

    void everyLabelLeavesRoomBeforeWhatFollows()
    {
        // A fresh sheet prints only its own texts: each ends a space short of the next item on
        // its line at the least.
        const QPageLayout a4(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(),
                             QPageLayout::Point);
        QTemporaryDir folder;
        const QString pdf = folder.filePath("labels.pdf");
        QVERIFY(printSheet(pdf, a4, 300, Values{}));
        const PdfPage read = readPdfWords(pdf);
        QVERIFY2(read.error.isEmpty(), qPrintable(read.error));
        constexpr double kRoom = 3.0; // points
        int checked = 0;
        for (const Expected& row : expectedSheet()) {
            if (row.kind != Expected::Text || row.what.startsWith('='))
                continue;
            // Finds the nearest text to the right on the same line, counting value entries
            // although they are empty in this print. For "Weight(kg):" at 720 the candidates are
            // 2520, 3600 and 5400, so next is 2520, or 126 pt, and the label must end by 123 pt.
            int next = -1;
            for (const Expected& other : expectedSheet())
                if (other.kind == Expected::Text && other.y == row.y && other.x > row.x &&
                    (next < 0 || other.x < next))
                    next = other.x;
            // Nothing stands to the right, as with the sheet's title, so there is no gap to
            // measure.
            if (next < 0)
                continue;
            // Takes the right edge of the label's last word, since poppler splits a label at its
            // spaces. Words starting at or beyond the next item belong to that item and are left
            // out. If no word is found, end stays 0 and the check below fails.
            double end = 0;
            for (const PdfWord& w : read.words)
                if (std::abs(w.yMin - row.y / 20.0) < 2 && w.xMin >= row.x / 20.0 - 0.1 &&
                    w.xMin < next / 20.0)
                    end = std::max(end, w.xMax);
            QVERIFY2(end > 0, qPrintable(row.what));
            QVERIFY2(end <= next / 20.0 - kRoom,
                     qPrintable(QString("\"%1\" ends at %2 pt, the next item starts at %3 pt")
                                    .arg(row.what)
                                    .arg(end)
                                    .arg(next / 20.0)));
            ++checked;
        }
        // Guards against a loop that passes because it skipped nearly everything; the present
        // table has 39 labels with something to their right.
        QVERIFY(checked > 30);
    }

    void textTopIsAtY()
    {
        // The top of a line lies at its Y whatever the font's size: its baseline moves down by
        // the font's ascent (a word's top in poppler's box is the baseline less the ascent).
        QTemporaryDir folder;
        const QString pdf = folder.filePath("line.pdf");
        const QPageLayout layout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(),
                                 QPageLayout::Point);
        printout::PdfPagePrinter page;
        QVERIFY(page.open(pdf, layout, 1200));
        // With no margins, 1440 twips is 72 pt across and 2880 is 144 pt down; the second line, at
        // 4320, belongs at 216 pt. The checks below let a word's top lie up to 2 pt lower, but not
        // higher.
        QVERIFY(page.setX(1440) && page.setY(2880) && page.writeLine("Top"));
        QVERIFY(page.setX(1440) && page.setY(4320) && page.writeLine("Second"));
        QVERIFY(page.endDocument());
        const PdfPage read = readPdfWords(pdf);
        QVERIFY2(read.error.isEmpty(), qPrintable(read.error));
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
        // Draws something first, so that discard() has to throw away a page already begun and not
        // just an empty one.
        QVERIFY(page.writeLine("half a page"));
        page.discard();
        QVERIFY(!page.isOpen());
        QVERIFY(!QFile::exists(pdf));
    }

    void unwritableFileFailsAtOpen()
    {
        printout::PdfPagePrinter page;
        // The folder does not exist, so the failure must show at open(), with a message, and not
        // only when the document ends.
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
