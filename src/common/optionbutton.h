// An option button of a group that is a tab stop of its own (Qt's exclusive radio buttons
// share one) and that the program can unset without it counting as a click.
#pragma once

#include <QRadioButton>

class OptionButton : public QRadioButton
{
    Q_OBJECT
public:
    OptionButton(const QString& objectName, const QString& caption, QWidget* parent);

    // Clears the option without a Click: no clicked() is emitted.
    void unset();

protected:
    void focusInEvent(QFocusEvent* e) override;
};
