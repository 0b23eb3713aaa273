#include "common/colours.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace colours {
namespace {

bool isEditField(const QWidget* w)
{
    return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QComboBox*>(w) ||
           qobject_cast<const QTextEdit*>(w) || qobject_cast<const QPlainTextEdit*>(w);
}

QPalette::ColorRole backRole(const QWidget* w)
{
    if (isEditField(w))
        return QPalette::Base;
    if (qobject_cast<const QAbstractButton*>(w))
        return QPalette::Button;
    return QPalette::Window;
}

} // namespace

void setBackColour(QWidget* w, const QColor& c)
{
    QPalette p = w->palette();
    // A closed list is drawn with the button colour by some styles and with the base colour
    // in its popup: give it both, so the list looks the same wherever it is drawn.
    const bool combo = qobject_cast<QComboBox*>(w) != nullptr;
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        p.setColor(group, backRole(w), c);
        if (combo)
            p.setColor(group, QPalette::Button, c);
    }
    w->setPalette(p);
    if (backRole(w) == QPalette::Window)
        w->setAutoFillBackground(true);
}

void setTextColour(QWidget* w, const QColor& c)
{
    QPalette p = w->palette();
    for (auto group : {QPalette::Active, QPalette::Inactive})
        for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
            p.setColor(group, role, c);
    w->setPalette(p);
}

QColor backColour(const QWidget* w)
{
    return w->palette().color(QPalette::Active, backRole(w));
}

QColor textColour(const QWidget* w)
{
    return w->palette().color(QPalette::Active, w->foregroundRole());
}

} // namespace colours
