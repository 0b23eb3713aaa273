// Twips (1440 to the inch) to device-independent pixels, from the screen's logical resolution.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

namespace twips {

constexpr int kPerInch = 1440;

int toPixels(int twips);
int fromPixels(int pixels);
inline QPoint point(int x, int y) { return {toPixels(x), toPixels(y)}; }
inline QSize size(int w, int h) { return {toPixels(w), toPixels(h)}; }
inline QRect rect(int left, int top, int w, int h) { return {point(left, top), size(w, h)}; }

// Gives a top-level window a client area (inside the borders, below the title bar and below
// `menuBarHeight` pixels of menu bar) of the given size and screen place, in twips.
void placeClientArea(QWidget* window, int left, int top, int width, int height, int menuBarHeight = 0);

} // namespace twips
