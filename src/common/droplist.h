// The program's drop-down list: a non-editable QComboBox whose field shows its back colour
// (colours::setBackColour) flat, as the boxes beside it do. Fusion draws a closed list as a
// button, lightening, desaturating and shading the colour it is given.
#pragma once

#include <QComboBox>

class DropList : public QComboBox
{
    Q_OBJECT
public:
    explicit DropList(const QString& objectName, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* e) override;
};
