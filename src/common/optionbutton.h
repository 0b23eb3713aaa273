// An option button of a group that is a tab stop of its own (Qt's exclusive radio buttons
// share one), that the program can unset without it counting as a click, and that tells a
// choice from a click on the option already set.
#pragma once

#include <QRadioButton>

class OptionButton : public QRadioButton
{
    Q_OBJECT
public:
    OptionButton(const QString& objectName, const QString& caption, QWidget* parent);

    // Clears the option without a Click: no clicked() is emitted.
    void unset();

signals:
    // The user set this option (a click or Space), right after clicked(). Qt also
    // emits clicked() for a click on the option already set, which changes nothing: that is
    // no choice, and the windows' handlers must not run again for it.
    void chosen();

protected:
    void focusInEvent(QFocusEvent* e) override;
    void nextCheckState() override;

private:
    bool setByClick_ = false;
};
