// What a CUPS server reports of a printer's default page, built as libcups builds it from a
// response (media-col-default, media-default, printer-resolution-default), so the code that
// reads it can be fed without a server.
#pragma once

#include <QByteArray>
#include <QMarginsF>

#include <cups/cups.h>

#include <cmath>

namespace sheettest {

struct PrinterReport
{
    PrinterReport() : ipp(ippNew()) {}
    ~PrinterReport() { ippDelete(ipp); }
    PrinterReport(const PrinterReport&) = delete;
    PrinterReport& operator=(const PrinterReport&) = delete;

    // A media-col-default of `width` x `length` hundredths of a millimetre; margins likewise,
    // left by `withMargins` = false to leave them out of the collection altogether.
    void mediaCol(int width, int length, QMargins margins = {}, bool withMargins = true)
    {
        ipp_t* size = ippNew();
        ippAddInteger(size, IPP_TAG_ZERO, IPP_TAG_INTEGER, "x-dimension", width);
        ippAddInteger(size, IPP_TAG_ZERO, IPP_TAG_INTEGER, "y-dimension", length);
        ipp_t* col = ippNew();
        ippAddCollection(col, IPP_TAG_ZERO, "media-size", size);
        if (withMargins) {
            ippAddInteger(col, IPP_TAG_ZERO, IPP_TAG_INTEGER, "media-left-margin", margins.left());
            ippAddInteger(col, IPP_TAG_ZERO, IPP_TAG_INTEGER, "media-top-margin", margins.top());
            ippAddInteger(col, IPP_TAG_ZERO, IPP_TAG_INTEGER, "media-right-margin",
                          margins.right());
            ippAddInteger(col, IPP_TAG_ZERO, IPP_TAG_INTEGER, "media-bottom-margin",
                          margins.bottom());
        }
        ippAddCollection(ipp, IPP_TAG_PRINTER, "media-col-default", col);
        ippDelete(size);
        ippDelete(col);
    }
    void media(const char* keyword)
    {
        ippAddString(ipp, IPP_TAG_PRINTER, IPP_TAG_KEYWORD, "media-default", nullptr, keyword);
    }
    void resolution(int across, int down, ipp_res_t units = IPP_RES_PER_INCH)
    {
        ippAddResolution(ipp, IPP_TAG_PRINTER, "printer-resolution-default", units, across, down);
    }

    ipp_attribute_t* mediaColAttribute() const
    {
        return ippFindAttribute(ipp, "media-col-default", IPP_TAG_BEGIN_COLLECTION);
    }
    ipp_attribute_t* mediaAttribute() const
    {
        return ippFindAttribute(ipp, "media-default", IPP_TAG_ZERO);
    }
    ipp_attribute_t* resolutionAttribute() const
    {
        return ippFindAttribute(ipp, "printer-resolution-default", IPP_TAG_ZERO);
    }

    ipp_t* ipp;
};

// Points to hundredths of a millimetre, as a printer reports a length given in points.
inline int hundredthsMm(double points)
{
    return int(std::lround(points * 2540 / 72));
}

} // namespace sheettest
