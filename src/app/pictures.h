// The program's own pictures: the toolbar's image list and the start-up window's background,
// illustration and title, drawn by us (16 x 16 XPM files in resources/app, the rest painted).
#pragma once

#include <QIcon>
#include <QPixmap>

namespace pictures {

constexpr int kImageListCount = 8;

// Picture `index` (1 to 8) of the toolbar's image list: 16 x 16 pixels, light grey
// (192, 192, 192) made transparent.
QPixmap imageListPicture(int index);

// The desktop theme's icon `themeName` when the theme has one, else picture `index`.
QIcon toolbarIcon(const char* themeName, int index);

// The start-up window's background bitmap: 640 x 480 pixels, drawn unscaled.
QPixmap startupBackground();
// An illustration of a skinfold caliper on a subject, to be stretched over its rectangle.
QPixmap startupIllustration();
// The title picture "Plimetra", to be stretched over its rectangle.
QPixmap startupTitle();

} // namespace pictures
