// Building blocks of the three other-measure windows: frames, labels, boxes and buttons placed
// in twips at their design positions, and the windows' own 16 x 16 icons.
#pragma once

#include <QFont>
#include <QIcon>
#include <QString>

class QGroupBox;
class QLabel;
class QMainWindow;
class QPushButton;
class QWidget;
class TextBox;

namespace measures {

// The window's regular default font, set in full so that a frame's bold caption font does not
// reach the boxes and lists inside it.
QFont plainFont();

QGroupBox* addFrame(QWidget* parent, const QString& name, const QString& caption, int left, int top,
                    int width, int height);
// A label that sizes itself to its one line of text, its top left corner at (left, top).
QLabel* addLabel(QWidget* parent, const QString& name, const QString& text, const QFont& font,
                 int left, int top);
TextBox* addTextBox(QWidget* parent, const QString& name, int left, int top, int width, int height);
// A green result box in bold text that keeps at most five characters.
TextBox* addResultBox(QWidget* parent, const QString& name, int left, int top, int width,
                      int height);
// A command button that is neither the default nor the cancel button.
QPushButton* addButton(QWidget* parent, const QString& name, const QString& caption, int left,
                       int top, int width, int height);

// The window's frame: its name, caption, icon, sizable border with minimise and maximise boxes,
// deletion on close, and its client area (below the menu bar) at its place on the screen.
void setUpWindow(QMainWindow* window, const QString& name, const QString& caption,
                 const QIcon& icon, int left, int top, int width, int height);

QIcon bmiIcon();
QIcon whrIcon();
QIcon bsaIcon();

} // namespace measures
