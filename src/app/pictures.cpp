/*
 * Builds the toolbar pixmaps from compiled-in XPM data and draws the start-up pictures as vector
 * shapes at fixed coordinates. Each paint function works from (0, 0) in its own natural size and
 * knows nothing of the widget. PaintedPicture keeps a pointer to such a function and, at each
 * paint event, sets up clip, offset and scale before calling it. The functions leave pen, brush
 * and hints changed, which is harmless there because every paint event starts a new painter.
 */
#include "app/pictures.h"

#include "common/fonts.h"

#include <QBitmap>
#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace {

#include "../../resources/app/tool_bmi.xpm"
#include "../../resources/app/tool_bsa.xpm"
#include "../../resources/app/tool_copy.xpm"
#include "../../resources/app/tool_cut.xpm"
#include "../../resources/app/tool_new.xpm"
#include "../../resources/app/tool_paste.xpm"
#include "../../resources/app/tool_print.xpm"
#include "../../resources/app/tool_whr.xpm"

// In the order of the toolbar's buttons: New Subject, Print, Cut, Copy, Paste, Bmi, Whr, Bsa.
const char* const* const kImageList[pictures::kImageListCount] = {
    tool_new_xpm,   tool_print_xpm, tool_cut_xpm, tool_copy_xpm,
    tool_paste_xpm, tool_bmi_xpm,   tool_whr_xpm, tool_bsa_xpm,
};

// The mask matches this colour exactly, so a grey that differs by one step stays opaque.
const QColor kTransparentColour(192, 192, 192);

} // namespace

namespace pictures {

QPixmap imageListPicture(int index)
{
    // Indexes start at 1: 1 gives the New Subject picture, 8 the Bsa one, while 0 or 9 gives a
    // null pixmap.
    if (index < 1 || index > kImageListCount)
        return {};
    QPixmap picture(kImageList[index - 1]);
    picture.setMask(picture.createMaskFromColor(kTransparentColour, Qt::MaskInColor));
    return picture;
}

void paintStartupBackground(QPainter& p)
{
    const QRect picture(QPoint(0, 0), kStartupBackgroundSize);
    QLinearGradient sky(0, 0, 0, 480);
    sky.setColorAt(0.0, QColor(24, 64, 112));
    sky.setColorAt(1.0, QColor(120, 176, 208));
    p.fillRect(picture, sky);
    // A faint grid, like the squared paper of a measurement chart.
    p.setPen(QPen(QColor(255, 255, 255, 40), 1));
    // Lines fall at x = 0 to 624 and, below, y = 0 to 464, so none lies on the right or bottom
    // edge.
    for (int x = 0; x < 640; x += 16)
        p.drawLine(x, 0, x, 480);
    for (int y = 0; y < 480; y += 16)
        p.drawLine(0, y, 640, y);
}

void paintStartupIllustration(QPainter& p)
{
    p.fillRect(QRect(QPoint(0, 0), kStartupIllustrationSize), QColor(250, 246, 232));
    p.setRenderHint(QPainter::Antialiasing);

    // The subject, front view.
    const QColor skin(232, 188, 150);
    const QColor outline(120, 72, 48);
    p.setPen(QPen(outline, 3));
    p.setBrush(skin);
    p.drawEllipse(QPointF(150, 70), 38, 46);
    // The outline runs clockwise from the left of the neck and its last curve ends at the starting
    // point, closing it. Drawn after the head, it covers the chin: the head reaches y = 116, the
    // neck starts at 112.
    QPainterPath body;
    body.moveTo(128, 112);
    body.lineTo(172, 112);
    body.cubicTo(230, 122, 246, 140, 250, 200); // right shoulder and arm
    body.lineTo(262, 330);
    body.lineTo(240, 334);
    body.lineTo(222, 214);
    body.cubicTo(214, 260, 206, 290, 214, 330); // right flank to the hip
    body.lineTo(206, 500);
    body.lineTo(164, 500);
    body.lineTo(152, 350);
    body.lineTo(140, 500);
    body.lineTo(96, 500);
    body.lineTo(88, 330);
    body.cubicTo(96, 290, 88, 260, 80, 214);
    body.lineTo(60, 334);
    body.lineTo(38, 330);
    body.lineTo(50, 200);
    body.cubicTo(54, 140, 72, 122, 128, 112);
    p.drawPath(body);

    // The marked site on the flank.
    p.setPen(QPen(QColor(200, 0, 0), 2));
    // At y = 262 the flank curve passes x = 213 or so, the middle of this line; a change to the
    // curve must move this mark and `jaws` too.
    p.drawLine(QPointF(206, 262), QPointF(220, 262));

    // The caliper: a dial on a beam, two arms meeting in jaws at the skinfold.
    const QPointF jaws(214, 262);
    const QColor steel(90, 96, 108);
    p.setPen(QPen(steel, 9, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(jaws + QPointF(8, -10), QPointF(330, 150));
    p.drawLine(jaws + QPointF(8, 10), QPointF(350, 260));
    p.setPen(QPen(steel, 12, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(330, 150), QPointF(384, 120));
    p.drawLine(QPointF(350, 260), QPointF(396, 300));
    p.setPen(QPen(QColor(40, 40, 48), 3));
    p.setBrush(QColor(236, 236, 240));
    const QPointF dial(332, 196);
    p.drawEllipse(dial, 44, 44);
    // Ticks stand 9 degrees apart, and every fifth, at multiples of 45, is longer and thicker.
    for (int tick = 0; tick < 40; ++tick) {
        const double angle = tick * 2 * 3.14159265358979 / 40;
        const double inner = tick % 5 == 0 ? 32 : 37;
        p.setPen(QPen(QColor(40, 40, 48), tick % 5 == 0 ? 2 : 1));
        p.drawLine(dial + QPointF(inner * std::cos(angle), inner * std::sin(angle)),
                   dial + QPointF(41 * std::cos(angle), 41 * std::sin(angle)));
    }
    p.setPen(QPen(QColor(200, 0, 0), 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(dial, dial + QPointF(-24, -20));
    p.setBrush(QColor(40, 40, 48));
    p.drawEllipse(dial, 4, 4);
}

void paintStartupTitle(QPainter& p)
{
    const QRect picture(QPoint(0, 0), kStartupTitleSize);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient band(0, 0, 0, 138);
    band.setColorAt(0.0, QColor(16, 40, 88));
    band.setColorAt(1.0, QColor(40, 96, 160));
    p.fillRect(picture, band);
    // The window's own bold face, drawn large: no further font has to be loaded for it.
    QFont font = fonts::msSansSerif(8.25, true);
    // The pixel size replaces the font's own size, so the title keeps its proportion to the
    // 138-high picture at any screen resolution.
    font.setPixelSize(96);
    p.setFont(font);
    const QRect text = picture.adjusted(0, -8, 0, -8);
    p.setPen(QColor(0, 0, 0, 150));
    // The shadow goes first, so the light text covers it except at the offset.
    p.drawText(text.translated(5, 5), Qt::AlignCenter, QStringLiteral("Plimetra"));
    p.setPen(QColor(255, 248, 220));
    p.drawText(text, Qt::AlignCenter, QStringLiteral("Plimetra"));
    p.setPen(QPen(QColor(232, 184, 48), 5));
    p.drawLine(60, 124, 534, 124);
}

// `paint` must not be null, and a stretched picture needs a `naturalSize` without zeros, since
// painting calls the one and divides by the other.
PaintedPicture::PaintedPicture(const QString& objectName, QSize naturalSize, Painter paint, Fit fit,
                               QWidget* parent)
    : QFrame(parent), naturalSize_(naturalSize), paint_(paint), fit_(fit)
{
    setObjectName(objectName);
}

void PaintedPicture::paintEvent(QPaintEvent* e)
{
    {
        // The block ends this painter before QFrame opens its own: a widget takes one active
        // painter at a time.
        QPainter p(this);
        // Set before the translation and scaling, the clip is in widget coordinates and keeps the
        // picture off the frame.
        p.setClipRect(contentsRect());
        p.translate(contentsRect().topLeft());
        if (fit_ == Fit::Stretched)
            p.scale(double(contentsRect().width()) / naturalSize_.width(),
                    double(contentsRect().height()) / naturalSize_.height());
        paint_(p);
    }
    QFrame::paintEvent(e); // the frame, over the picture
}

} // namespace pictures
