// The program's own pictures: the toolbar's image list and the start-up window's background,
// illustration and title, drawn by us (16 x 16 XPM files in resources/app, the rest painted).
#pragma once

#include <QFrame>
#include <QPixmap>

class QPainter;

namespace pictures {

constexpr int kImageListCount = 8;

// Picture `index` (1 to 8) of the toolbar's image list: 16 x 16 pixels, light grey
// (192, 192, 192) made transparent.
QPixmap imageListPicture(int index);

// The start-up window's pictures, painted straight onto the window (no bitmap is built first,
// so the window comes up as fast as a plain one): each paints itself in its own natural size.
constexpr QSize kStartupBackgroundSize(640, 480);
constexpr QSize kStartupIllustrationSize(414, 520);
constexpr QSize kStartupTitleSize(594, 138);
// The background: drawn unscaled.
void paintStartupBackground(QPainter& p);
// An illustration of a skinfold caliper on a subject, stretched over its rectangle.
void paintStartupIllustration(QPainter& p);
// The title picture "Plimetra", stretched over its rectangle.
void paintStartupTitle(QPainter& p);

// A picture area that paints a picture of `naturalSize`: unscaled from its top-left corner and
// cut off at its edges, or stretched to fill the area.
class PaintedPicture : public QFrame
{
public:
    enum class Fit { Unscaled, Stretched };
    using Painter = void (*)(QPainter&);

    PaintedPicture(const QString& objectName, QSize naturalSize, Painter paint, Fit fit,
                   QWidget* parent);
    QSize naturalSize() const { return naturalSize_; }
    Fit fit() const { return fit_; }

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    QSize naturalSize_;
    Painter paint_;
    Fit fit_;
};

} // namespace pictures
