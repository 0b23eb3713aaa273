/*
 * Builds the whole start-up window in its constructor, at a fixed size, from positions given in
 * twips. Qt's parent ownership deletes the children with the window. The button's click is not
 * connected here; the creator reaches it through beginButton().
 */
#include "app/startupwindow.h"

#include "app/pictures.h"
#include "common/accessiblenames.h"
#include "common/appicon.h"
#include "common/fonts.h"
#include "common/twips.h"

#include <QLabel>
#include <QPushButton>

namespace {

QLabel* addLabel(QWidget* parent, const char* name, const QRect& geometry)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(geometry);
    return label;
}

} // namespace

StartupWindow::StartupWindow(QWidget* parent)
    : QWidget(parent,
              Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    // A tool window stays off the task bar; the hints keep its close box and drop the
    // minimise and maximise boxes.
    setObjectName(QStringLiteral("frmForm2"));
    setWindowTitle(QStringLiteral("Plimetra"));
    setWindowIcon(programIcon());
    setFont(fonts::regular825());

    using pictures::PaintedPicture;
    // At 15 twips to the pixel this area is 232 x 282, so only the top-left part of the 640 x 480
    // background shows.
    auto* picture1 =
        new PaintedPicture(QStringLiteral("Picture1"), pictures::kStartupBackgroundSize,
                           pictures::paintStartupBackground, PaintedPicture::Fit::Unscaled, this);
    picture1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    picture1->setGeometry(twips::rect(135, 135, 3480, 4230));

    // A child of picture1, so its position is relative to that panel and it paints on top of it.
    // At 15 twips to the pixel it measures 207 x 260, exactly half the natural size in both
    // directions, so nothing is distorted.
    auto* image1 = new PaintedPicture(QStringLiteral("Image1"), pictures::kStartupIllustrationSize,
                                      pictures::paintStartupIllustration,
                                      PaintedPicture::Fit::Stretched, picture1);
    image1->setGeometry(twips::rect(165, 150, 3105, 3900));

    // Likewise 198 x 46, a third of 594 x 138.
    auto* image2 =
        new PaintedPicture(QStringLiteral("Image2"), pictures::kStartupTitleSize,
                           pictures::paintStartupTitle, PaintedPicture::Fit::Stretched, this);
    image2->setGeometry(twips::rect(3750, 135, 2970, 690));

    auto* label2 = addLabel(this, "Label2", twips::rect(3960, 1860, 2655, 885));
    label2->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    label2->setWordWrap(true);
    label2->setText(QStringLiteral("The author of this software bears no responsibility for any "
                                   "problems incurred as a result of installing or using this "
                                   "software."));

    auto* label3 = addLabel(this, "Label3", twips::rect(3990, 3045, 2775, 315));
    label3->setText(QStringLiteral("Visit the Plimetra web page at:"));

    auto* label4 = addLabel(this, "Label4", twips::rect(4065, 3315, 2460, 360));
    // Keeps the label from guessing the format and treating the text as markup.
    label4->setTextFormat(Qt::PlainText);
    label4->setTextInteractionFlags(Qt::NoTextInteraction);
    label4->setText(kWebPageAddress);

    cmdBegin_ = new QPushButton(QStringLiteral("&Begin"), this);
    cmdBegin_->setObjectName(QStringLiteral("CmdBegin"));
    cmdBegin_->setGeometry(twips::rect(3855, 3915, 1290, 450));
    cmdBegin_->setFont(fonts::bold975());
    // Has to be set by hand, since Qt turns it on by default only for buttons inside a dialog.
    cmdBegin_->setAutoDefault(true); // Return on the focused button presses it
    cmdBegin_->setFocus();           // the first and only tab stop

    twips::placeClientArea(this, kClientLeftTwips, kClientTopTwips, kClientWidthTwips,
                           kClientHeightTwips);
    setFixedSize(twips::size(kClientWidthTwips, kClientHeightTwips));
    // Comes last because it reads the labels' texts and positions and the window title. The button
    // keeps its caption as its name.
    accessibility::nameControlsFromLabels(this);
}
