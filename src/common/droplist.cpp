#include "common/droplist.h"

#include <QStyleOptionComboBox>
#include <QStylePainter>

DropList::DropList(const QString& objectName, QWidget* parent) : QComboBox(parent)
{
    setObjectName(objectName);
    setEditable(false);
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
