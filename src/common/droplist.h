// The program's drop-down list: a non-editable QComboBox whose field shows its back colour
// (colours::setBackColour) flat, as the boxes beside it do, and whose opened list shows that
// colour too. A wheel turn changes its choice only while it has the focus.
#pragma once

#include <QComboBox>

class DropList : public QComboBox
{
    Q_OBJECT
public:
    explicit DropList(const QString& objectName, QWidget* parent = nullptr);

    void showPopup() override;

protected:
    void paintEvent(QPaintEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
};
