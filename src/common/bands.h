// One row of a classification table: its range and class texts and the colour it lights in.
#pragma once

#include <QColor>
#include <QString>

struct ClassificationBand
{
    QString rangeText;
    QString classText;
    QColor highlight;
};
