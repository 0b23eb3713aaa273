// The reference windows that show fixed texts only: Directions and the two lists of references.
// Each is built from its table in texts.h; its one focus stop is its "&Close" button.
#pragma once

#include "reference/texts.h"

#include <QWidget>

namespace reference {

class TextWindow : public QWidget
{
    Q_OBJECT
public:
    explicit TextWindow(const TextWindowSpec& layout, QWidget* parent = nullptr);
};

// frmForm4
class DirectionsWindow : public TextWindow
{
    Q_OBJECT
public:
    explicit DirectionsWindow(QWidget* parent = nullptr) : TextWindow(directionsTexts(), parent) {}
};

// frmForm6
class EquationReferencesWindow : public TextWindow
{
    Q_OBJECT
public:
    explicit EquationReferencesWindow(QWidget* parent = nullptr)
        : TextWindow(equationReferencesTexts(), parent)
    {
    }
};

// frmForm10
class OtherReferencesWindow : public TextWindow
{
    Q_OBJECT
public:
    explicit OtherReferencesWindow(QWidget* parent = nullptr)
        : TextWindow(otherReferencesTexts(), parent)
    {
    }
};

} // namespace reference
