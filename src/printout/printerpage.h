// The page a printer says it takes by default, from the attributes its CUPS server reports:
// the paper of media-col-default (or, failing that, the size named by media-default) with its
// margins as the printable area, and printer-resolution-default. Kept apart from any server so
// that what a printer reports can be turned into a page without one.
#pragma once

#include <QLocale>
#include <QPageLayout>

#include <cups/ipp.h>

namespace printout {

struct PrinterPage
{
    // Portrait; the margins are the printable area (none reported: the whole page).
    QPageLayout layout;
    int dotsPerInch = 0;
};

// The paper and its printable area. `mediaColDefault` is a media-col collection attribute and
// `mediaDefault` a media keyword (either may be null). A printer that names no paper (a raw
// queue reports none) gets the paper usual under `locale`, Letter where US measures are used
// and A4 elsewhere, as the whole page.
QPageLayout pageLayoutFromMedia(ipp_attribute_t* mediaColDefault, ipp_attribute_t* mediaDefault,
                                const QLocale& locale = QLocale());

// Dots per inch of a printer-resolution attribute; of a resolution that differs across and
// down the page, the coarser, so that a pen never comes out thinner than its dots. 0 when
// `resolution` is null or not a resolution.
int dotsPerInchFromResolution(ipp_attribute_t* resolution);

} // namespace printout
