#include "common/textbox.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QKeySequence>

TextBox::TextBox(QWidget* parent) : QLineEdit(parent)
{
    // A change of text while unfocused (the program setting it) makes the kept selection void.
    connect(this, &QLineEdit::textChanged, this, [this] {
        if (!hasFocus())
            kept_ = false;
    });
}

TextBox::TextBox(const QString& objectName, QWidget* parent) : TextBox(parent)
{
    setObjectName(objectName);
}

bool TextBox::event(QEvent* e)
{
    if (e->type() == QEvent::ShortcutOverride) {
        auto* key = static_cast<QKeyEvent*>(e);
        if (key->matches(QKeySequence::Cut) || key->matches(QKeySequence::Copy) ||
            key->matches(QKeySequence::Paste)) {
            // Let the Edit menu's shortcut run the command, once, instead of the line edit.
            e->ignore();
            return true;
        }
    }
    return QLineEdit::event(e);
}

void TextBox::keyPressEvent(QKeyEvent* e)
{
    // An Alt+letter that no access key took would otherwise type its letter into the value.
    // (AltGr, which types characters on many layouts, is no Alt modifier here.)
    const Qt::KeyboardModifiers m = e->modifiers();
    if ((m & Qt::AltModifier) && !(m & Qt::ControlModifier) && !e->text().isEmpty()) {
        e->ignore();
        return;
    }
    QLineEdit::keyPressEvent(e);
}

void TextBox::keepSelection()
{
    kept_ = true;
    keptStart_ = selectionStart();
    keptLength_ = selectedText().size();
    keptCursor_ = cursorPosition();
}

void TextBox::restoreSelection()
{
    if (!kept_)
        return;
    if (keptStart_ >= 0 && keptLength_ > 0) {
        // Put the caret back where it was: at the end the user dragged or shifted to.
        if (keptCursor_ == keptStart_)
            setSelection(keptStart_ + keptLength_, -keptLength_);
        else
            setSelection(keptStart_, keptLength_);
    } else {
        setCursorPosition(keptCursor_);
    }
}

void TextBox::focusOutEvent(QFocusEvent* e)
{
    keepSelection();
    QLineEdit::focusOutEvent(e); // deselects
    restoreSelection();          // the selection stays while the box is unfocused
    emit lostFocus(this);
}

void TextBox::focusInEvent(QFocusEvent* e)
{
    const bool hadSelection = kept_ && keptLength_ > 0;
    QLineEdit::focusInEvent(e);
    // Coming back to the window (after a message box or another window) must not lose what
    // the user had selected. A click places the caret itself; Tab follows the line edit.
    if (e->reason() != Qt::MouseFocusReason && e->reason() != Qt::TabFocusReason &&
        e->reason() != Qt::BacktabFocusReason && hadSelection && !hasSelectedText())
        restoreSelection();
}
