// The program's colours and the helpers that give a control its back or text colour.
#pragma once

#include <QColor>

class QWidget;

namespace colours {

inline const QColor RequiredColour{255, 255, 0};  // an input or list the current choice needs
inline const QColor InactiveColour{192, 192, 192}; // one it does not need
inline const QColor ResultColour{0, 255, 0};       // result boxes
inline const QColor DesirableColour{0, 128, 128};  // classification rows
inline const QColor Grade1Colour{192, 192, 0};
inline const QColor RiskColour{255, 0, 0};
inline const QColor Black{0, 0, 0};
inline const QColor White{255, 255, 255};
inline const QColor LightGrey{192, 192, 192};

// Back colour in every colour group (a closed, disabled box still shows its grey).
void setBackColour(QWidget* w, const QColor& c);
// Text colour of the active and inactive groups; a disabled control keeps the style's grey text.
void setTextColour(QWidget* w, const QColor& c);

QColor backColour(const QWidget* w);
QColor textColour(const QWidget* w);

} // namespace colours
