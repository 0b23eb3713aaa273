// Times the program's two heavy operations through their public interfaces: one body composition
// analysis and one data sheet drawn into a PDF file. Prints one line per figure:
//   analysis_us=<median microseconds per analysis> printout_first_ms=<..> printout_ms=<median>
#include "common/numbers.h"
#include "composition/analysis.h"
#include "composition/catalogue.h"
#include "printout/datasheet.h"
#include "printout/pdfpageprinter.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace composition;

namespace {

// A subject as the main window would hand it in: a male 3-site density equation, the first
// conversion, every box holding a plausible number.
class TypicalSubject : public AnalysisInputs
{
public:
    // The third male entry is the one the sheet names too, so both figures describe the same
    // subject.
    std::string maleEquationText() const override
    {
        // The catalogue gives views, and the interface returns strings, so the text is copied on
        // each call; that copy is part of the measured time.
        return std::string(equationTexts(Gender::Male)[2]);
    }
    std::string femaleEquationText() const override { return {}; }
    std::string conversionText() const override { return std::string(conversionTexts()[0]); }
    bool conversionListEnabled() const override { return true; }
    // Each site gets the same reading, parsed from text on every call, so the cost of reading
    // numbers counts in the analysis figure.
    std::optional<float> readSite(Site) override
    {
        return numbers::readNumber(QStringLiteral("14.5"));
    }
    std::optional<std::int16_t> readAge() override
    {
        return numbers::readAge(QStringLiteral("34"));
    }
    std::optional<float> readWeight() override
    {
        return numbers::readNumber(QStringLiteral("78.2"));
    }
};

class TypicalSheet : public printout::SheetSource
{
public:
    // Lists are told from boxes by the prefix of the control name: "cboMeq" yields "Siri", while a
    // name without "cbo" yields "23.75".
    QString controlText(const char*, const char* control) override
    {
        return QString::fromUtf8(control).startsWith(QLatin1String("cbo"))
                   ? QStringLiteral("Siri")
                   : QStringLiteral("23.75");
    }
    QString recordText(printout::RecordField field) override
    {
        switch (field) {
        case printout::RecordField::GenderText:
            return QStringLiteral("Male");
        case printout::RecordField::DensityEquationName:
            // A view need not end in a zero byte, so the length is passed along with the pointer.
            return QString::fromUtf8(equationTexts(Gender::Male)[2].data(),
                                     static_cast<qsizetype>(equationTexts(Gender::Male)[2].size()));
        case printout::RecordField::FatEquationName:
            return QStringLiteral("Siri");
        }
        // Reached only by a value outside the three fields above; it gives an empty text.
        return {};
    }
};

// Takes its own copy because sorting reorders it, and needs at least one value. With 15 values it
// returns v[7]; with 4 it returns the mean of v[1] and v[2].
double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

// Times opening the file and drawing the sheet, but not building the source, printer and layout.
// When the file cannot be opened, ms keeps the caller's value.
bool printOnce(const QString& path, double& ms)
{
    TypicalSheet source;
    printout::PdfPagePrinter printer;
    const QPageLayout layout(QPageSize(QPageSize::Letter), QPageLayout::Portrait,
                             QMarginsF(0.25, 0.25, 0.25, 0.25), QPageLayout::Inch);
    QElapsedTimer timer;
    timer.start();
    if (!printer.open(path, layout, 600))
        return false;
    const printout::PrintResult result = printout::printDataSheet(source, printer);
    ms = timer.nsecsElapsed() / 1e6;
    // A sheet reported as printed still fails if its file is missing or empty.
    return result.printed && QFileInfo(path).size() > 0;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);

    // Analysis: batches of many calls, so the clock's resolution does not count.
    constexpr int kBatches = 15, kCalls = 20000;
    std::vector<double> perCall;
    // Every call gets this same untouched record, so no analysis builds on the result of the one
    // before.
    const SubjectValues start;
    // Adding up the results and printing their mean at the end keeps the compiler from dropping
    // the calls as unused.
    float sink = 0;
    for (int b = 0; b < kBatches; ++b) {
        QElapsedTimer timer;
        timer.start();
        for (int i = 0; i < kCalls; ++i) {
            TypicalSubject subject;
            const AnalysisOutcome outcome = analyze(subject, start);
            if (!outcome) {
                std::fprintf(stderr, "operations: the analysis failed\n");
                return 1;
            }
            sink += outcome.shownPercentFat;
        }
        // One entry is a batch's mean: 40,000,000 ns become 40,000 us, and over 20000 calls that
        // is 2 us each. The median over the batches then discounts one that was disturbed.
        perCall.push_back(timer.nsecsElapsed() / 1e3 / kCalls);
    }

    // The directory and the PDF in it are removed when main returns, on the failure paths as well.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sheet.pdf"));
    // The first print is timed apart because one-time work, such as loading fonts, falls on it and
    // would distort the median.
    double first = 0;
    if (!printOnce(path, first)) {
        std::fprintf(stderr, "operations: the data sheet was not printed\n");
        return 1;
    }
    std::vector<double> prints;
    for (int i = 0; i < 15; ++i) {
        double ms = 0;
        if (!printOnce(path, ms))
            return 1;
        prints.push_back(ms);
    }
    std::printf("analysis_us=%.3f printout_first_ms=%.3f printout_ms=%.3f percent_fat=%.4g\n",
                median(perCall), first, median(prints),
                static_cast<double>(sink / (kBatches * kCalls)));
    return 0;
}
