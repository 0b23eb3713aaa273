// The program's one-line text box: a QLineEdit that keeps its selection and caret while it
// does not have the focus, reports when it loses the focus, leaves Ctrl+X, Ctrl+C and Ctrl+V
// to the window's Edit menu, and types nothing for an Alt+letter that is no access key.
#pragma once

#include <QLineEdit>

class TextBox : public QLineEdit
{
    Q_OBJECT
public:
    explicit TextBox(QWidget* parent = nullptr);
    TextBox(const QString& objectName, QWidget* parent);

signals:
    void lostFocus(TextBox* box);

protected:
    bool event(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

private:
    void keepSelection();
    void restoreSelection();

    // The selection (or caret) held while unfocused; Qt drops it on focus changes.
    int keptStart_ = -1;
    int keptLength_ = 0;
    int keptCursor_ = 0;
    bool kept_ = false;
};
