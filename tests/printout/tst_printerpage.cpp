// The default page as a printer reports it, turned into the page the sheet is drawn on: paper
// upright, margins as the printable area, the resolution in dots per inch; and the language
// tag every request to the print server carries.
#include "printerreport.h"
#include "printout/printerpage.h"
#include "printout/printserver.h"
#include "testregistry.h"

#include <QtTest>

using namespace sheettest;

// Qt Test keeps table cells as QVariants, so the libcups enum needs a meta-type for the "units"
// column. The macro specialises a Qt template and has to stand outside the anonymous namespace.
Q_DECLARE_METATYPE(ipp_res_t)

namespace {

// Empty when `layout` is a portrait page of `paper` points, to the whole point as Qt writes a
// PDF's page box.
QString uprightPaperProblem(const QPageLayout& layout, QSizeF paper)
{
    // Checked first, so that a missing page is reported as such and not as a wrong size.
    if (!layout.isValid())
        return "no page";
    const QRectF full = layout.fullRect(QPageLayout::Point);
    // Orientation is compared as well as size, so a page with the right measurements but marked
    // landscape still fails. Half a point of slack lets 595 x 842 pass for A4's 595.28 x 841.89.
    if (layout.orientation() != QPageLayout::Portrait ||
        std::abs(full.width() - paper.width()) > 0.5 ||
        std::abs(full.height() - paper.height()) > 0.5)
        return QString("%1 x %2 pt%3")
            .arg(full.width())
            .arg(full.height())
            .arg(layout.orientation() == QPageLayout::Portrait ? "" : ", landscape");
    // The helper returns a text instead of asserting, because a failed QVERIFY returns just from
    // the function it stands in: the test slot would run on. Callers check for an empty string.
    return {};
}

} // namespace

// Qt Test pairs a slot with the one of the same name ending in _data and runs it once per row, so
// column names and types must match the QFETCH lines exactly.
class TestPrinterPage : public QObject
{
    Q_OBJECT

private slots:
    void paperAndPrintableArea_data()
    {
        // Points come from hundredths of a millimetre by 72 / 2540: 21590 is 8.5 inches, or 612
        // pt.
        QTest::addColumn<QSize>("reported");   // media-size, hundredths of a millimetre
        QTest::addColumn<QMargins>("margins"); // left, top, right, bottom, likewise
        QTest::addColumn<bool>("withMargins");
        QTest::addColumn<QSizeF>("paper");        // points
        QTest::addColumn<QMarginsF>("printable"); // points

        QTest::newRow("Letter, whole page")
            << QSize(21590, 27940) << QMargins() << true << QSizeF(612, 792) << QMarginsF();
        QTest::newRow("A4, whole page")
            << QSize(21000, 29700) << QMargins() << true << QSizeF(595.28, 841.89) << QMarginsF();
        // 20990 comes to 594.99 pt and 29704 to 842.00 pt, so the size is a hair off true A4 and
        // must still be accepted as a page.
        QTest::newRow("A4 as a PPD's 595 x 842 pt rounds it")
            << QSize(20990, 29704) << QMargins() << true << QSizeF(595, 842) << QMarginsF();
        QTest::newRow("Letter, 18 pt on every side")
            << QSize(21590, 27940) << QMargins(635, 635, 635, 635) << true << QSizeF(612, 792)
            << QMarginsF(18, 18, 18, 18);
        // Four different values, so that two swapped sides cannot go unnoticed. 423 comes to 11.99
        // pt, which the comparison's 0.01 pt tolerance still takes for 12.
        QTest::newRow("uneven margins keep their sides")
            << QSize(21000, 29700) << QMargins(423, 1270, 635, 2540) << true
            << QSizeF(595.28, 841.89) << QMarginsF(12, 36, 18, 72);
        // The margins of 1 are there to be withheld: they would come to 0.028 pt, more than the
        // tolerance, if they reached the layout.
        QTest::newRow("no margins reported: the whole page")
            << QSize(21590, 27940) << QMargins(1, 1, 1, 1) << false << QSizeF(612, 792)
            << QMarginsF();
        // Long edge first: upright, the paper's left edge becomes its top.
        QTest::newRow("landscape default turned portrait")
            << QSize(27940, 21590) << QMargins(100, 200, 300, 400) << true << QSizeF(612, 792)
            << QMarginsF(400, 100, 200, 300) * (72 / 2540.0);
    }

    // Covers size and margins together, since turning a landscape page must move both. In the
    // turned row the reported bottom (400) becomes the left margin, left (100) the top, top (200)
    // the right and right (300) the bottom.
    void paperAndPrintableArea()
    {
        QFETCH(QSize, reported);
        QFETCH(QMargins, margins);
        QFETCH(bool, withMargins);
        QFETCH(QSizeF, paper);
        QFETCH(QMarginsF, printable);

        PrinterReport report;
        report.mediaCol(reported.width(), reported.height(), margins, withMargins);
        // Legal is 612 x 1008 pt, a height that none of the rows expects, so taking the name over
        // the size would fail them all.
        report.media("na_legal_8.5x14in"); // not used while media-col-default names a size
        const QPageLayout layout =
            printout::pageLayoutFromMedia(report.mediaColAttribute(), report.mediaAttribute());
        const QString paperProblem = uprightPaperProblem(layout, paper);
        QVERIFY2(paperProblem.isEmpty(), qPrintable(paperProblem));
        const QMarginsF got = layout.margins(QPageLayout::Point);
        // The side's name travels with its two values, so a failure tells which margin is wrong.
        for (const auto& [side, value, expected] :
             {std::tuple{"left", got.left(), printable.left()},
              std::tuple{"top", got.top(), printable.top()},
              std::tuple{"right", got.right(), printable.right()},
              std::tuple{"bottom", got.bottom(), printable.bottom()}})
            QVERIFY2(
                std::abs(value - expected) < 0.01,
                qPrintable(
                    QString("%1 margin %2 pt, expected %3").arg(side).arg(value).arg(expected)));
    }

    void paperFromTheMediaNameAlone_data()
    {
        // A null array and an empty one are different cases here: null leaves the media attribute
        // out of the report, while "" reports it with no text.
        QTest::addColumn<QByteArray>("media");
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QSizeF>("paper"); // points
        // Name and locale disagree on purpose, here and in the next row: if the locale decided,
        // Letter would come out as A4 and A4 as Letter.
        QTest::newRow("na_letter")
            << QByteArray("na_letter_8.5x11in") << "de_DE" << QSizeF(612, 792);
        QTest::newRow("iso_a4") << QByteArray("iso_a4_210x297mm") << "en_US"
                                << QSizeF(595.28, 841.89);
        // As a PPD queue with a default page of its own reports it: an empty keyword, beside a
        // media-col-default that names the size.
        QTest::newRow("empty name, US locale") << QByteArray("") << "en_US" << QSizeF(612, 792);
        QTest::newRow("unknown name, German locale")
            << QByteArray("no-such-paper") << "de_DE" << QSizeF(595.28, 841.89);
        // A raw queue names no paper at all: the paper usual where the user is.
        QTest::newRow("nothing, US locale") << QByteArray() << "en_US" << QSizeF(612, 792);
        // Qt gives Britain an imperial measurement system of its own, so a plain choice between
        // metric and not metric would wrongly end at Letter.
        QTest::newRow("nothing, British locale")
            << QByteArray() << "en_GB" << QSizeF(595.28, 841.89);
        QTest::newRow("nothing, C locale") << QByteArray() << "C" << QSizeF(595.28, 841.89);
    }

    void paperFromTheMediaNameAlone()
    {
        QFETCH(QByteArray, media);
        QFETCH(QString, locale);
        QFETCH(QSizeF, paper);
        PrinterReport report;
        if (!media.isNull())
            report.media(media.constData());
        // With no media-col attribute, the size has to come from the name or, failing that, from
        // the locale passed here. Naming the locale keeps the result independent of the machine
        // running the test.
        const QPageLayout layout =
            printout::pageLayoutFromMedia(nullptr, report.mediaAttribute(), QLocale(locale));
        const QString paperProblem = uprightPaperProblem(layout, paper);
        QVERIFY2(paperProblem.isEmpty(), qPrintable(paperProblem));
        // A name says nothing about margins, so the whole paper counts as printable.
        QCOMPARE(layout.margins(QPageLayout::Point), QMarginsF());
    }

    void sizelessMediaColFallsBackToTheName()
    {
        PrinterReport report;
        // One zero dimension is enough to make the size unusable, even though the height and the
        // margins are filled in.
        report.mediaCol(0, 27940, QMargins(635, 635, 635, 635));
        report.media("iso_a5_148x210mm");
        const QPageLayout layout =
            printout::pageLayoutFromMedia(report.mediaColAttribute(), report.mediaAttribute());
        // 148 x 210 mm is 419.53 x 595.28 pt, which toSize() rounds to 420 x 595.
        QCOMPARE(layout.fullRect(QPageLayout::Point).size().toSize(), QSize(420, 595));
    }

    void resolution_data()
    {
        QTest::addColumn<int>("across");
        QTest::addColumn<int>("down");
        QTest::addColumn<ipp_res_t>("units");
        QTest::addColumn<int>("dotsPerInch");
        QTest::newRow("150 dpi") << 150 << 150 << IPP_RES_PER_INCH << 150;
        QTest::newRow("300 dpi") << 300 << 300 << IPP_RES_PER_INCH << 300;
        QTest::newRow("600 dpi") << 600 << 600 << IPP_RES_PER_INCH << 600;
        // This row and the next put the smaller figure on either axis, so returning always the
        // first or always the second number fails one of them.
        QTest::newRow("600 x 300 dpi: the coarser") << 600 << 300 << IPP_RES_PER_INCH << 300;
        QTest::newRow("300 x 1200 dpi: the coarser") << 300 << 1200 << IPP_RES_PER_INCH << 300;
        // 118 x 2.54 is 299.72, so the result has to be rounded; cutting off the fraction would
        // give 299.
        QTest::newRow("118 dots per cm") << 118 << 118 << IPP_RES_PER_CM << 300;
    }

    void resolution()
    {
        QFETCH(int, across);
        QFETCH(int, down);
        QFETCH(ipp_res_t, units);
        QFETCH(int, dotsPerInch);
        PrinterReport report;
        report.resolution(across, down, units);
        QCOMPARE(printout::dotsPerInchFromResolution(report.resolutionAttribute()), dotsPerInch);
    }

    void noResolutionReported()
    {
        // 0 stands for "no resolution known", both for a null attribute and, below, for an
        // attribute that holds something else. A caller has to handle it before dividing or
        // scaling by it.
        QCOMPARE(printout::dotsPerInchFromResolution(nullptr), 0);
        PrinterReport report;
        report.media("iso_a4_210x297mm"); // an attribute, but no resolution
        QCOMPARE(printout::dotsPerInchFromResolution(report.mediaAttribute()), 0);
    }

    void requestLanguage_data()
    {
        QTest::addColumn<QString>("libcups"); // the language libcups derives from the locale
        QTest::addColumn<QString>("sent");
        QTest::newRow("plain") << "en"
                               << "en";
        QTest::newRow("with a country") << "de-de"
                                        << "de-de";
        // What follows the @ is a locale modifier and no part of a language tag, so it is cut off
        // and "sr-rs" remains.
        QTest::newRow("sr_RS@latin") << "sr-rs@latin"
                                     << "sr-rs";
        QTest::newRow("de_DE@euro") << "de-de@euro"
                                    << "de-de";
        QTest::newRow("upper case") << "sr-RS@LATIN"
                                    << "sr-rs";
        // Cutting at the @ leaves an empty string, which is no tag either, so English stands in.
        QTest::newRow("nothing left") << "@latin"
                                      << "en";
        // Underscore and dot have no place in a language tag; the whole text is given up for "en",
        // not repaired piece by piece.
        QTest::newRow("no tag at all") << "x_y.z"
                                       << "en";
    }

    void requestLanguage()
    {
        QFETCH(QString, libcups);
        QFETCH(QString, sent);
        QCOMPARE(printout::requestLanguage(libcups), sent);
    }

    void everyRequestCarriesATag()
    {
        // The request is built and examined but not sent, so no print server is needed. The test
        // owns it and frees it with ippDelete.
        ipp_t* request = printout::PrintServer::newRequest(IPP_OP_CUPS_GET_DEFAULT);
        ipp_attribute_t* language =
            ippFindAttribute(request, "attributes-natural-language", IPP_TAG_LANGUAGE);
        QVERIFY(language);
        // Copied into a QString before the request is deleted, because the text returned by
        // ippGetString belongs to the request.
        const QString tag = QString::fromUtf8(ippGetString(language, 0, nullptr));
        ippDelete(request);
        // The tag depends on the machine's locale, so no fixed text can be expected. A proper tag
        // passes through requestLanguage unchanged, whereas "sr-rs@latin" would come back
        // shortened and fail.
        QCOMPARE(printout::requestLanguage(tag), tag);
    }
};

#include "tst_printerpage.moc"
PLIMETRA_REGISTER_TEST(TestPrinterPage);
