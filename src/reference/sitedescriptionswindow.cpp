#include "reference/sitedescriptionswindow.h"

#include "common/accessiblenames.h"
#include "common/colours.h"
#include "common/fonts.h"
#include "common/optionbutton.h"
#include "common/plaintextarea.h"
#include "common/twips.h"
#include "reference/fixeddialog.h"
#include "reference/texts.h"

#include <QPushButton>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextOption>

namespace reference {
namespace {

// Twips within the client area.
constexpr int kClientWidth = 5880;
constexpr int kClientHeight = 4260;
constexpr int kColumnLeft[] = {210, 2280, 4785};
constexpr int kFirstRowTop = 120;
constexpr int kRowPitch = 465;
constexpr int kOptionHeight = 285;
constexpr int kBoxWidth = 5430;
constexpr int kBoxHeight = 2010;
constexpr int kBoxTop = 1500;
constexpr int kCloseTop = 3690;

} // namespace

SiteDescriptionsWindow::SiteDescriptionsWindow(QWidget* parent) : QWidget(parent)
{
    makeFixedDialog(this, QStringLiteral("frmForm3"), QStringLiteral("Site Descriptions"),
                    kClientWidth, kClientHeight);

    // The nine options share this window as parent and so form one exclusive group.
    QWidget* previous = nullptr;
    for (const SiteOption& o : siteOptions()) {
        auto* option =
            new OptionButton(QString::fromLatin1(o.name), QString::fromLatin1(o.caption), this);
        option->setFont(fonts::bold825());
        const int column = o.column - 1;
        // As wide as indicator and caption: Qt takes clicks on those alone.
        option->setGeometry(
            QRect(twips::point(kColumnLeft[column], kFirstRowTop + (o.row - 1) * kRowPitch),
                  QSize(option->sizeHint().width(), twips::toPixels(kOptionHeight))));
        const composition::Site site = o.site;
        connect(option, &OptionButton::clicked, this,
                [this, site](bool checked) { showSiteDescription(site, checked); });
        if (previous)
            setTabOrder(previous, option);
        previous = option;
    }

    txtSite_ = new PlainTextArea(this);
    txtSite_->setObjectName(QStringLiteral("txtSite"));
    txtSite_->setFont(fonts::bold825());
    txtSite_->setLineWrapMode(QTextEdit::WidgetWidth);
    txtSite_->setWordWrapMode(QTextOption::WordWrap);
    txtSite_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    txtSite_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Tab leaves the box for the Close button, as in the program's other boxes.
    txtSite_->setTabChangesFocus(true);
    colours::setBackColour(txtSite_, colours::InactiveColour);
    // What the user types into the empty box is centred too.
    QTextOption option = txtSite_->document()->defaultTextOption();
    option.setAlignment(Qt::AlignHCenter);
    txtSite_->document()->setDefaultTextOption(option);
    txtSite_->setAlignment(Qt::AlignHCenter);
    const int boxLeft = (width() - twips::toPixels(kBoxWidth)) / 2;
    txtSite_->setGeometry(
        QRect(QPoint(boxLeft, twips::toPixels(kBoxTop)), twips::size(kBoxWidth, kBoxHeight)));
    setTabOrder(previous, txtSite_);

    auto* close = addCloseButton(this, fonts::bold975(), kCloseTop);
    setTabOrder(txtSite_, close);
    accessibility::nameControlsFromLabels(this);
}

void SiteDescriptionsWindow::showSiteDescription(composition::Site site, bool checked)
{
    if (checked)
        setCentredText(QString::fromLatin1(siteOption(site).description));
}

void SiteDescriptionsWindow::setCentredText(const QString& text)
{
    txtSite_->setPlainText(text);
    // setPlainText leaves the new blocks without the alignment: centre every line, outside the
    // undo history so that Undo cannot take the centring away.
    QTextDocument* document = txtSite_->document();
    document->setUndoRedoEnabled(false);
    QTextCursor all(document);
    all.select(QTextCursor::Document);
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    all.mergeBlockFormat(centred);
    document->setUndoRedoEnabled(true);
}

} // namespace reference
