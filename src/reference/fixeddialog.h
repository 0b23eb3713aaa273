// The frame shared by the reference windows: a fixed dialog that cannot be resized, with a
// close box and no minimise or maximise box, and its "&Close" button.
#pragma once

#include <QString>

class QFont;
class QPushButton;
class QWidget;

namespace reference {

// Names and captions `window`, gives it the program's icon and a fixed client area in twips,
// and makes closing it delete it.
void makeFixedDialog(QWidget* window, const QString& name, const QString& caption, int clientWidth,
                     int clientHeight);

// `Command1`, "&Close", centred across `window` with its top at `top` twips; a click closes
// the window.
QPushButton* addCloseButton(QWidget* window, const QFont& font, int top);

} // namespace reference
