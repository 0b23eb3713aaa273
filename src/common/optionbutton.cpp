#include "common/optionbutton.h"

#include <QFocusEvent>

#include <utility>

OptionButton::OptionButton(const QString& objectName, const QString& caption, QWidget* parent)
    : QRadioButton(caption, parent)
{
    setObjectName(objectName);
    setFocusPolicy(Qt::StrongFocus);
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (std::exchange(setByClick_, false))
            emit chosen();
    });
}

void OptionButton::unset()
{
    const bool exclusive = autoExclusive();
    setAutoExclusive(false);
    setChecked(false);
    setAutoExclusive(exclusive);
}

void OptionButton::focusInEvent(QFocusEvent* e)
{
    QRadioButton::focusInEvent(e);
    // The base class leaves only the focused option of the group in the tab chain.
    if (QWidget* p = parentWidget())
        for (auto* sibling : p->findChildren<QRadioButton*>(QString(), Qt::FindDirectChildrenOnly))
            sibling->setFocusPolicy(Qt::StrongFocus);
}

void OptionButton::nextCheckState()
{
    // Qt calls this on a click only when the click changes the state: never for the set
    // option of an exclusive group.
    QRadioButton::nextCheckState();
    setByClick_ = isChecked();
}
