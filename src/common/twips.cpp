/*
 * Converts lengths between twips and pixels by the primary screen's vertical logical resolution;
 * at 96 dots per inch, 15 twips make one pixel.
 */
#include "common/twips.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <cmath>

namespace twips {
namespace {

double logicalDpi()
{
    if (const QScreen* s = QGuiApplication::primaryScreen())
        return s->logicalDotsPerInchY();
    return 96.0;
}

} // namespace

int toPixels(int t)
{
    return static_cast<int>(std::lround(t * logicalDpi() / kPerInch));
}

int fromPixels(int px)
{
    return static_cast<int>(std::lround(px * kPerInch / logicalDpi()));
}

void placeClientArea(QWidget* window, int left, int top, int width, int height, int menuBarHeight)
{
    // Raising the top by the menu bar's height leaves the area below it at the requested place.
    const QPoint topLeft = point(left, top) - QPoint(0, menuBarHeight);
    window->setGeometry(QRect(topLeft, size(width, height) + QSize(0, menuBarHeight)));
}

} // namespace twips
