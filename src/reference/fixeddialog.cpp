#include "reference/fixeddialog.h"

#include "common/appicon.h"
#include "common/twips.h"

#include <QFont>
#include <QPushButton>
#include <QWidget>

namespace reference {
namespace {

constexpr int kCloseWidth = 1215; // twips
constexpr int kCloseHeight = 390;

} // namespace

void makeFixedDialog(QWidget* window, const QString& name, const QString& caption, int clientWidth,
                     int clientHeight)
{
    window->setObjectName(name);
    window->setWindowTitle(caption);
    window->setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                           Qt::MSWindowsFixedSizeDialogHint);
    window->setWindowIcon(programIcon());
    window->setFixedSize(twips::size(clientWidth, clientHeight));
    window->setAttribute(Qt::WA_DeleteOnClose);
}

QPushButton* addCloseButton(QWidget* window, const QFont& font, int top)
{
    auto* button = new QPushButton(QStringLiteral("&Close"), window);
    button->setObjectName(QStringLiteral("Command1"));
    button->setFont(font);
    button->setAutoDefault(true); // Return on the focused button presses it
    const QSize size = twips::size(kCloseWidth, kCloseHeight);
    // Centred in pixels, so both margins are equal whatever the rounding of the twips.
    button->setGeometry((window->width() - size.width()) / 2, twips::toPixels(top), size.width(),
                        size.height());
    // The registry sees the close and forgets the window; WA_DeleteOnClose unloads it.
    QObject::connect(button, &QPushButton::clicked, window, &QWidget::close);
    return button;
}

} // namespace reference
