/*
 * Converts the paper, margins and resolution a printer reports into a Qt page in points and one
 * dots-per-inch number. The paper is sought in the media collection, then by media name, then by
 * locale. The first two routes share portraitLayout(), which turns wide paper upright.
 */
#include "printout/printerpage.h"

#include <QMarginsF>
#include <QPageSize>
#include <QSizeF>

#include <algorithm>
#include <cmath>
#include <utility>

#include <cups/cups.h>

namespace printout {
namespace {

// IPP gives lengths in hundredths of a millimetre.
constexpr qreal kPointsPerHundredthMm = 72.0 / 2540.0;

// A4's width of 21000 comes out as about 595.28 points.
qreal points(int hundredthsMm)
{
    return hundredthsMm * kPointsPerHundredthMm;
}

// Missing and negative values both become 0. For a margin that means none; for a dimension it
// makes portraitLayout() return an invalid layout.
int member(ipp_t* collection, const char* name)
{
    ipp_attribute_t* attribute = ippFindAttribute(collection, name, IPP_TAG_INTEGER);
    return attribute ? std::max(0, ippGetInteger(attribute, 0)) : 0;
}

QPageLayout portraitLayout(int width, int length, QMarginsF margins)
{
    if (width <= 0 || length <= 0)
        return {};
    if (width > length) {
        // Paper that feeds long edge first: turned upright, what was its left edge is the top.
        std::swap(width, length);
        // Each margin must move with its edge. QMarginsF takes left, top, right, bottom, so 10,
        // 20, 30, 40 becomes 40, 10, 20, 30.
        margins = QMarginsF(margins.bottom(), margins.left(), margins.top(), margins.right());
    }
    // The size exactly as the printer has it, so the page is never snapped to a neighbour.
    const QPageSize size(QSizeF(points(width), points(length)), QPageSize::Point, QString(),
                         QPageSize::ExactMatch);
    return QPageLayout(size, QPageLayout::Portrait, margins, QPageLayout::Point);
}

QPageLayout fromMediaCol(ipp_t* mediaCol)
{
    ipp_attribute_t* sizeAttribute =
        ippFindAttribute(mediaCol, "media-size", IPP_TAG_BEGIN_COLLECTION);
    ipp_t* size = sizeAttribute ? ippGetCollection(sizeAttribute, 0) : nullptr;
    if (!size)
        return {};
    const QMarginsF margins(points(member(mediaCol, "media-left-margin")),
                            points(member(mediaCol, "media-top-margin")),
                            points(member(mediaCol, "media-right-margin")),
                            points(member(mediaCol, "media-bottom-margin")));
    return portraitLayout(member(size, "x-dimension"), member(size, "y-dimension"), margins);
}

} // namespace

QPageLayout pageLayoutFromMedia(ipp_attribute_t* mediaColDefault, ipp_attribute_t* mediaDefault,
                                const QLocale& locale)
{
    if (mediaColDefault && ippGetValueTag(mediaColDefault) == IPP_TAG_BEGIN_COLLECTION) {
        const QPageLayout layout = fromMediaCol(ippGetCollection(mediaColDefault, 0));
        // A collection without a usable size falls through to the media name, and its margins are
        // dropped with it.
        if (layout.isValid())
            return layout;
    }
    if (mediaDefault) {
        const char* name = ippGetString(mediaDefault, 0, nullptr);
        // A media name carries no margins, so the whole page counts as printable. An unknown name
        // gives null and leaves the choice to the locale.
        if (pwg_media_t* media = name ? pwgMediaForPWG(name) : nullptr)
            return portraitLayout(media->width, media->length, QMarginsF());
    }
    const bool letter = locale.measurementSystem() == QLocale::ImperialUSSystem;
    return QPageLayout(QPageSize(letter ? QPageSize::Letter : QPageSize::A4), QPageLayout::Portrait,
                       QMarginsF(), QPageLayout::Point);
}

int dotsPerInchFromResolution(ipp_attribute_t* resolution)
{
    if (!resolution || ippGetValueTag(resolution) != IPP_TAG_RESOLUTION)
        return 0;
    int down = 0;
    ipp_res_t units = IPP_RES_PER_INCH;
    const int across = ippGetResolution(resolution, 0, &down, &units);
    // For 1200 by 600 this picks 600; a zero or negative value in either direction makes the
    // result 0.
    const int coarser = std::min(across, down);
    if (coarser <= 0)
        return 0;
    // 118 dots per centimetre is 299.72 per inch; rounding gives 300 where truncation would give
    // 299.
    return units == IPP_RES_PER_CM ? int(std::lround(coarser * 2.54)) : coarser;
}

} // namespace printout
