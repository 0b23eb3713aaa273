#include "common/droplist.h"

#include <QAbstractItemView>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <QWheelEvent>

DropList::DropList(const QString& objectName, QWidget* parent) : QComboBox(parent)
{
    setObjectName(objectName);
    setEditable(false);
    // Not Qt's wheel focus: a wheel turn over the list while the user is in a box would take
    // the focus and choose another entry unseen.
    setFocusPolicy(Qt::StrongFocus);
}

void DropList::wheelEvent(QWheelEvent* e)
{
    if (!hasFocus()) {
        e->ignore(); // nothing here scrolls; the window beside it may
        return;
    }
    QComboBox::wheelEvent(e);
}

void DropList::showPopup()
{
    // Fusion draws the opened list as a menu, in the menu palette's grey: each role the view
    // sets explicitly wins over it. Set on every opening, since the back colour changes.
    QAbstractItemView* list = view();
    QPalette p = list->palette();
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        const QColor back = palette().color(group, QPalette::Base);
        p.setColor(group, QPalette::Base, back);
        p.setColor(group, QPalette::Window, back);
    }
    list->setPalette(p);
    QComboBox::showPopup();
}

void DropList::paintEvent(QPaintEvent*)
{
    QStylePainter p(this);
    p.setPen(palette().color(QPalette::Text));
    QStyleOptionComboBox option;
    initStyleOption(&option);
    p.drawComplexControl(QStyle::CC_ComboBox, option); // frame, focus outline and arrow
    // The field, from inside the frame to the arrow, in the back colour of the group the user
    // sees (the option's palette is set to the current group: active, inactive or disabled).
    const int frame = style()->pixelMetric(QStyle::PM_ComboBoxFrameWidth, &option, this);
    const QRect arrow =
        style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, this);
    QRect field = option.rect.adjusted(frame, frame, -frame, -frame);
    if (arrow.isValid()) {
        if (option.direction == Qt::RightToLeft)
            field.setLeft(arrow.right() + 1);
        else
            field.setRight(arrow.left() - 1);
    }
    p.fillRect(field, option.palette.brush(QPalette::Base));
    p.drawControl(QStyle::CE_ComboBoxLabel, option);
}
