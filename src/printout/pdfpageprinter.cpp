#include "printout/pdfpageprinter.h"

#include <QFile>
#include <QFont>
#include <QFontMetricsF>
#include <QPdfWriter>
#include <QPen>

#include <cmath>

namespace printout {

namespace {
constexpr int kTwipsPerInch = 1440;
}

QFont PdfPagePrinter::sheetFont()
{
    // A CUPS printer names no default font, so one plain face stands in for it. At 10 pt its
    // widest label, "Waist Circumference(cm):", takes about 131 pt of the 180 pt the layout
    // leaves before the value.
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSize(10);
    return font;
}

PdfPagePrinter::PdfPagePrinter() = default;

PdfPagePrinter::~PdfPagePrinter()
{
    // A painter still active here means endDocument did not finish the page, so the partial file
    // goes too.
    if (painter_.isActive())
        discard();
}

bool PdfPagePrinter::open(const QString& filePath, const QPageLayout& layout, int dotsPerInch)
{
    if (dotsPerInch <= 0)
        return fail(QStringLiteral("The printer reports no resolution."));
    // A plain PDF writer: QPrinter would ask CUPS about its own default printer, over libcups's
    // shared connection that has no time limit.
    writer_ = std::make_unique<QPdfWriter>(filePath);
    writer_->setResolution(dotsPerInch);
    // The painter works from the paper's corner: Qt would round the printable area's corner to a
    // whole device pixel, which at 150 dpi moves the sheet by up to a quarter point.
    QPageLayout paper = layout;
    paper.setMinimumMargins(QMarginsF());
    if (!paper.setMargins(QMarginsF()) || !writer_->setPageLayout(paper))
        return fail(QStringLiteral("The printer's page layout cannot be used."));
    filePath_ = filePath;
    dotsPerInch_ = dotsPerInch;
    const QMarginsF margins = layout.margins(QPageLayout::Point);
    origin_ = QPointF(margins.left(), margins.top()) * (dotsPerInch / 72.0);
    if (!painter_.begin(writer_.get()))
        return fail(QStringLiteral("The page could not be begun in %1.").arg(filePath));
    // Never the application's font, which follows the desktop.
    painter_.setFont(sheetFont());
    return true;
}

void PdfPagePrinter::discard()
{
    if (painter_.isActive())
        painter_.end();
    if (!filePath_.isEmpty())
        QFile::remove(filePath_);
}

QPointF PdfPagePrinter::toDevice(int x, int y) const
{
    return origin_ + QPointF(x, y) * (qreal(dotsPerInch_) / kTwipsPerInch);
}

bool PdfPagePrinter::fail(const QString& message)
{
    message_ = message;
    discard();
    return false;
}

bool PdfPagePrinter::setX(int twips)
{
    x_ = twips;
    return true;
}

bool PdfPagePrinter::setY(int twips)
{
    y_ = twips;
    return true;
}

bool PdfPagePrinter::writeLine(const QString& text)
{
    if (!painter_.isActive())
        return fail(QStringLiteral("No page is open."));
    // The line's top is at Y.
    const QFontMetricsF metrics(painter_.font(), painter_.device());
    painter_.drawText(toDevice(x_, y_) + QPointF(0, metrics.ascent()), text);
    // The line end: the start of the next line.
    x_ = 0;
    y_ += int(std::lround(metrics.lineSpacing() * kTwipsPerInch / dotsPerInch_));
    return true;
}

bool PdfPagePrinter::setPenWidth(int pixels)
{
    penWidth_ = pixels;
    return true;
}

bool PdfPagePrinter::drawLine(int x1, int y1, int x2, int y2)
{
    if (!painter_.isActive())
        return fail(QStringLiteral("No page is open."));
    painter_.setPen(QPen(Qt::black, penWidth_));
    painter_.drawLine(toDevice(x1, y1), toDevice(x2, y2));
    return true;
}

bool PdfPagePrinter::endDocument()
{
    if (!painter_.isActive())
        return fail(QStringLiteral("No page is open."));
    if (!painter_.end())
        return fail(QStringLiteral("The page could not be finished in %1.").arg(filePath_));
    return true;
}

} // namespace printout
