#include "common/plaintextarea.h"

#include <QMimeData>

PlainTextArea::PlainTextArea(QWidget* parent) : QTextEdit(parent)
{
    setAcceptRichText(false);
}

bool PlainTextArea::canInsertFromMimeData(const QMimeData* source) const
{
    return source && source->hasText();
}

void PlainTextArea::insertFromMimeData(const QMimeData* source)
{
    // Qt 6.4's own insertion crashes on data that carries no format at all, which is what a
    // clipboard or primary selection that nobody owns gives: only plain text is read here.
    if (!source || !source->hasText())
        return;
    const QString text = source->text();
    if (text.isEmpty())
        return;
    insertPlainText(text);
    ensureCursorVisible();
}
