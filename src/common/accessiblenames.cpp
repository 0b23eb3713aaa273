#include "common/accessiblenames.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QList>
#include <QRect>
#include <QWidget>

#include <algorithm>
#include <limits>
#include <vector>

namespace accessibility {
namespace {

struct Placed
{
    QLabel* label;
    QRect rect; // in window coordinates
    QString text;
};

QRect windowRect(const QWidget* widget, const QWidget* window)
{
    return QRect(widget->mapTo(window, QPoint(0, 0)), widget->size());
}

// The words of a label as spoken: access-key ampersands out, a closing colon and blanks trimmed.
QString spokenText(const QString& caption)
{
    QString text;
    for (int i = 0; i < caption.size(); ++i) {
        if (caption[i] == QLatin1Char('&') && i + 1 < caption.size())
            ++i;
        text += caption[i];
    }
    text = text.simplified();
    while (text.endsWith(QLatin1Char(':')))
        text.chop(1);
    return text.trimmed();
}

bool sameLine(const QRect& a, const QRect& b)
{
    // One rectangle's vertical middle lies within the other's height.
    return (a.center().y() >= b.top() && a.center().y() <= b.bottom()) ||
           (b.center().y() >= a.top() && b.center().y() <= a.bottom());
}

bool overlapsHorizontally(const QRect& a, const QRect& b)
{
    return a.left() <= b.right() && b.left() <= a.right();
}

bool namedAlready(QWidget* control, const std::vector<Placed>& labels)
{
    if (!control->accessibleName().isEmpty())
        return true;
    if (const auto* button = qobject_cast<QAbstractButton*>(control))
        return !spokenText(button->text()).isEmpty();
    if (const auto* frame = qobject_cast<QGroupBox*>(control))
        return !spokenText(frame->title()).isEmpty();
    return std::any_of(labels.begin(), labels.end(),
                       [control](const Placed& p) { return p.label->buddy() == control; });
}

// The label that names a control: the nearest one ending left of it on its line, else the
// nearest one just above it, over the same columns.
const Placed* namingLabel(const QRect& control, const std::vector<Placed>& labels)
{
    constexpr int kSlack = 2; // pixels a label may reach into its control
    const Placed* best = nullptr;
    int bestGap = std::numeric_limits<int>::max();
    for (const Placed& p : labels) {
        if (p.rect.right() <= control.left() + kSlack && sameLine(p.rect, control)) {
            const int gap = control.left() - p.rect.right();
            if (gap < bestGap) {
                best = &p;
                bestGap = gap;
            }
        }
    }
    if (best)
        return best;
    const int reach = 2 * control.height();
    for (const Placed& p : labels) {
        const int gap = control.top() - p.rect.bottom();
        if (gap >= -kSlack && gap <= reach && overlapsHorizontally(p.rect, control) &&
            gap < bestGap) {
            best = &p;
            bestGap = gap;
        }
    }
    return best;
}

// A line of two or more labels inside a frame with no control on it, such as a classification
// row ("25 - 29.9" "2" "Overweight"): every label of the line speaks the whole line.
void nameLabelLines(const std::vector<Placed>& labels, const std::vector<QRect>& controls)
{
    std::vector<bool> done(labels.size(), false);
    for (std::size_t i = 0; i < labels.size(); ++i) {
        if (done[i] || !qobject_cast<QGroupBox*>(labels[i].label->parentWidget()))
            continue;
        std::vector<std::size_t> line;
        for (std::size_t j = i; j < labels.size(); ++j)
            if (!done[j] && labels[j].label->parentWidget() == labels[i].label->parentWidget() &&
                sameLine(labels[j].rect, labels[i].rect))
                line.push_back(j);
        for (const std::size_t j : line)
            done[j] = true;
        const bool hasControl = std::any_of(controls.begin(), controls.end(), [&](const QRect& c) {
            return sameLine(c, labels[i].rect) &&
                   windowRect(labels[i].label->parentWidget(), labels[i].label->window())
                       .intersects(c);
        });
        if (line.size() < 2 || hasControl)
            continue;
        std::sort(line.begin(), line.end(), [&](std::size_t a, std::size_t b) {
            return labels[a].rect.left() < labels[b].rect.left();
        });
        QString spoken;
        int lastRight = std::numeric_limits<int>::min();
        for (const std::size_t j : line) {
            // A label set tight against the one before it continues its word ("kg/m" "2").
            if (!spoken.isEmpty() && labels[j].rect.left() - lastRight > 3)
                spoken += QLatin1Char(' ');
            spoken += labels[j].text;
            lastRight = labels[j].rect.right();
        }
        for (const std::size_t j : line)
            if (labels[j].label->accessibleName().isEmpty())
                labels[j].label->setAccessibleName(spoken);
    }
}

} // namespace

void nameControlsFromLabels(QWidget* window)
{
    std::vector<Placed> labels;
    const auto allLabels = window->findChildren<QLabel*>();
    for (QLabel* label : allLabels) {
        const QString text = spokenText(label->text());
        if (!text.isEmpty() && label->isVisibleTo(window) && label->window() == window)
            labels.push_back({label, windowRect(label, window), text});
    }

    std::vector<QRect> controls;
    const auto widgets = window->findChildren<QWidget*>();
    for (QWidget* widget : widgets) {
        if (!(widget->focusPolicy() & Qt::TabFocus) || widget->window() != window ||
            !widget->isVisibleTo(window) || widget->focusProxy())
            continue;
        const QRect rect = windowRect(widget, window);
        controls.push_back(rect);
        if (namedAlready(widget, labels))
            continue;
        if (const Placed* label = namingLabel(rect, labels))
            widget->setAccessibleName(label->text);
        else if (!qobject_cast<QGroupBox*>(widget->parentWidget()))
            // A control no label speaks for, such as a window's one text area, is named for
            // the window (inside a frame, the frame's caption already names it).
            widget->setAccessibleName(spokenText(window->windowTitle()));
    }
    nameLabelLines(labels, controls);
}

} // namespace accessibility
