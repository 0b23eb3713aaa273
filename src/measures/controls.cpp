/*
 * Makes the controls of the measure windows, with positions and sizes given in twips and converted
 * on the way to Qt. The add functions create a child of the given parent and return a pointer that
 * the parent owns. setUpWindow() prepares the window itself and expects its menu bar to be filled
 * already, because the bar's height hint goes into the placement.
 */
#include "measures/controls.h"

#include "common/colours.h"
#include "common/fonts.h"
#include "common/textbox.h"
#include "common/twips.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QPixmap>
#include <QPushButton>

namespace measures {
namespace {

#include "measures/icons/bmi.xpm"
#include "measures/icons/bsa.xpm"
#include "measures/icons/whr.xpm"

} // namespace

QFont plainFont()
{
    QFont font = QApplication::font();
    // The mask marks all font properties as set explicitly, so Qt takes none of them from the
    // parent. Without it, unset ones would come from the frame's caption font.
    font.setResolveMask(QFont::AllPropertiesResolved);
    return font;
}

QGroupBox* addFrame(QWidget* parent, const QString& name, const QString& caption, int left, int top,
                    int width, int height)
{
    auto* frame = new QGroupBox(caption, parent);
    frame->setObjectName(name);
    frame->setFont(fonts::bold975());
    frame->setGeometry(twips::rect(left, top, width, height));
    return frame;
}

QLabel* addLabel(QWidget* parent, const QString& name, const QString& text, const QFont& font,
                 int left, int top)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setFont(font);
    label->move(twips::point(left, top));
    // Follows setFont(), since the size depends on the font. Callers read the label's right edge
    // straight after this returns.
    label->adjustSize();
    return label;
}

TextBox* addTextBox(QWidget* parent, const QString& name, int left, int top, int width, int height)
{
    auto* box = new TextBox(name, parent);
    box->setFont(plainFont());
    box->setGeometry(twips::rect(left, top, width, height));
    return box;
}

TextBox* addResultBox(QWidget* parent, const QString& name, int left, int top, int width,
                      int height)
{
    TextBox* box = addTextBox(parent, name, left, top, width, height);
    box->setMaxLength(5);
    box->setFont(fonts::bold825());
    colours::setBackColour(box, colours::ResultColour);
    return box;
}

QPushButton* addButton(QWidget* parent, const QString& name, const QString& caption, int left,
                       int top, int width, int height)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setFont(fonts::bold825());
    // Return on the focused button presses it; Return in a box presses nothing.
    button->setAutoDefault(true);
    button->setDefault(false);
    button->setGeometry(twips::rect(left, top, width, height));
    return button;
}

void setUpWindow(QMainWindow* window, const QString& name, const QString& caption,
                 const QIcon& icon, int left, int top, int width, int height)
{
    window->setObjectName(name);
    window->setWindowTitle(caption);
    window->setWindowIcon(icon);
    // Closing frees the window, so it must be created with new, and no pointer to it may be used
    // after the close.
    window->setAttribute(Qt::WA_DeleteOnClose);
    // This replaces the whole set of flags, and Qt hides a widget when its flags change, so it
    // belongs before the window is shown.
    window->setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                           Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    twips::placeClientArea(window, left, top, width, height,
                           window->menuBar()->sizeHint().height());
}

// Each window's icon is decoded once and shared by every opening of the window, as the program
// icon is: a window opened and closed all day must not leave a copy behind each time.
QIcon bmiIcon()
{
    // Built on the first call, because a QPixmap needs the application object to exist. Returning
    // by value copies a handle to shared data, not the image.
    static const QIcon icon{QPixmap(bmi_xpm)};
    return icon;
}

QIcon whrIcon()
{
    static const QIcon icon{QPixmap(whr_xpm)};
    return icon;
}

QIcon bsaIcon()
{
    static const QIcon icon{QPixmap(bsa_xpm)};
    return icon;
}

} // namespace measures
