// Checks a printed data sheet read back from its PDF: each text where the layout puts it, no
// other text, and the rules and the box at their places and widths.
#pragma once

#include "pdfreader.h"
#include "sheetfixtures.h"

#include <QStringList>

#include <cmath>

namespace sheettest {

struct Tolerance
{
    double x = 0.05;    // points, left edge of the text
    double yLow = 0.05; // the word's top may lie this far above the line's top (rounding)...
    double yHigh = 2.0; // ...and this far below it
};

// Problems found; empty when every text of `values` stands at its place and nothing else is
// printed. `left`, `top`: the printable area's corner on the page, in points.
inline QStringList checkSheetWords(const PdfPage& page, const Values& values, double left,
                                   double top, const Tolerance& tolerance = {})
{
    QStringList problems;
    QList<bool> used(page.words.size(), false);
    for (const Expected& row : expectedSheet()) {
        if (row.kind != Expected::Text)
            continue;
        const QStringList words = textOf(row, values).split(' ', Qt::SkipEmptyParts);
        if (words.isEmpty())
            continue;
        const double x = left + row.x / 20.0;
        const double y = top + row.y / 20.0;
        int best = -1;
        for (int i = 0; i < page.words.size(); ++i) {
            const PdfWord& w = page.words[i];
            if (used[i] || w.text != words.first() || std::abs(w.yMin - y) > 6)
                continue;
            if (best < 0 || std::abs(w.xMin - x) < std::abs(page.words[best].xMin - x))
                best = i;
        }
        if (best < 0) {
            problems << QString("order %1: \"%2\" not found near (%3, %4) pt")
                            .arg(row.order)
                            .arg(words.first())
                            .arg(x)
                            .arg(y);
            continue;
        }
        const PdfWord& first = page.words[best];
        const double dx = first.xMin - x;
        const double dy = first.yMin - y;
        if (std::abs(dx) > tolerance.x || dy < -tolerance.yLow || dy > tolerance.yHigh)
            problems << QString("order %1: \"%2\" at (%3, %4) pt, %5 pt right and %6 pt below "
                                "its place")
                            .arg(row.order)
                            .arg(first.text)
                            .arg(first.xMin)
                            .arg(first.yMin)
                            .arg(dx)
                            .arg(dy);
        used[best] = true;
        // The rest of the text follows on the same line, left to right.
        double after = first.xMax;
        for (int k = 1; k < words.size(); ++k) {
            int next = -1;
            for (int i = 0; i < page.words.size() && next < 0; ++i)
                if (!used[i] && page.words[i].text == words[k] &&
                    std::abs(page.words[i].yMin - first.yMin) < 0.5 &&
                    page.words[i].xMin >= after - 0.5 && page.words[i].xMin < after + 20)
                    next = i;
            if (next < 0) {
                problems << QString("order %1: \"%2\" does not follow \"%3\"")
                                .arg(row.order)
                                .arg(words[k], words[k - 1]);
                break;
            }
            used[next] = true;
            after = page.words[next].xMax;
        }
    }
    for (int i = 0; i < page.words.size(); ++i)
        if (!used[i])
            problems << QString("unexpected text \"%1\" at (%2, %3) pt")
                            .arg(page.words[i].text)
                            .arg(page.words[i].xMin)
                            .arg(page.words[i].yMin);
    return problems;
}

// The dark run through (x, y) along a row (horizontal) or a column (vertical) of `image`,
// as [first, last] pixel; {-1, -1} when (x, y) is not dark.
inline std::pair<int, int> darkRun(const QImage& image, int x, int y, bool alongRow)
{
    if (x < 0 || y < 0 || x >= image.width() || y >= image.height() || !isDark(image, x, y))
        return {-1, -1};
    int a = alongRow ? x : y;
    int b = a;
    const int limit = alongRow ? image.width() : image.height();
    auto dark = [&](int i) { return alongRow ? isDark(image, i, y) : isDark(image, x, i); };
    while (a > 0 && dark(a - 1))
        --a;
    while (b + 1 < limit && dark(b + 1))
        ++b;
    return {a, b};
}

// Checks every rule of the sheet on the page rasterised at `dpi`: its width across the middle
// and where it starts and ends (a square cap reaches half the pen beyond each point).
// `left`, `top`: the printable area's corner in pixels at `dpi`. `slack`: pixels of play.
inline QStringList checkSheetRules(const QString& pdf, int dpi, double left, double top,
                                   double slack = 1.0)
{
    QStringList problems;
    const double scale = dpi / 1440.0;
    int pen = 0;
    for (const Expected& row : expectedSheet()) {
        if (row.kind != Expected::Rule)
            continue;
        if (row.pen)
            pen = row.pen;
        const bool horizontal = row.y == row.y2;
        const double x1 = left + row.x * scale, y1 = top + row.y * scale;
        const double x2 = left + row.x2 * scale, y2 = top + row.y2 * scale;
        // A frame around the whole line, with room around it.
        const int margin = 20 + pen;
        const int fx = int(std::floor(std::min(x1, x2))) - margin;
        const int fy = int(std::floor(std::min(y1, y2))) - margin;
        const int fw = int(std::abs(x2 - x1)) + 2 * margin;
        const int fh = int(std::abs(y2 - y1)) + 2 * margin;
        const QImage image = rasterise(pdf, dpi, fx, fy, fw, fh);
        if (image.isNull()) {
            problems << QString("order %1: could not rasterise").arg(row.order);
            continue;
        }
        const double mx = (x1 + x2) / 2 - fx, my = (y1 + y2) / 2 - fy;
        // Across the middle: the pen's width, centred on the line.
        const auto across = darkRun(image, int(mx), int(my), !horizontal);
        const double centre = (across.first + across.second + 1) / 2.0;
        const int width = across.second - across.first + 1;
        if (across.first < 0 || std::abs(width - pen) > slack ||
            std::abs(centre - (horizontal ? my : mx)) > slack)
            problems << QString("order %1: %2 px wide centred at %3 px; expected %4 px at %5")
                            .arg(row.order)
                            .arg(across.first < 0 ? 0 : width)
                            .arg(centre)
                            .arg(pen)
                            .arg(horizontal ? my : mx);
        // Along the line: from the first point to the second, half a pen beyond each.
        const auto along = darkRun(image, int(mx), int(my), horizontal);
        const double start =
            (horizontal ? std::min(x1, x2) : std::min(y1, y2)) - (horizontal ? fx : fy) - pen / 2.0;
        const double end =
            (horizontal ? std::max(x1, x2) : std::max(y1, y2)) - (horizontal ? fx : fy) + pen / 2.0;
        if (along.first < 0 || std::abs(along.first - start) > slack + 0.5 ||
            std::abs(along.second + 1 - end) > slack + 0.5)
            problems << QString("order %1: runs %2..%3 px; expected %4..%5")
                            .arg(row.order)
                            .arg(along.first)
                            .arg(along.second + 1)
                            .arg(start)
                            .arg(end);
    }
    return problems;
}

} // namespace sheettest
