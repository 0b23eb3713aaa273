// A wheel turn as the window system delivers it: a spontaneous event to the window, which Qt
// routes to the widget under the pointer and lets give that widget the focus, as a real mouse
// does. An event sent straight to a widget skips both.
#pragma once

#include <QCoreApplication>
#include <QWidget>
#include <QWindow>
#include <qpa/qwindowsysteminterface.h>

namespace platformwheel {

// One notch is 120 eighths of a degree; a positive count turns the wheel towards the user
// (down a list). False when `over` has no window shown to turn it in.
inline bool turn(QWidget* over, int notches)
{
    QWidget* top = over->window();
    QWindow* window = top->windowHandle();
    if (!window)
        return false;
    const QPoint centre = over->rect().center();
    const QPointF local = over->mapTo(top, centre);
    const QPointF global = over->mapToGlobal(centre);
    QWindowSystemInterface::handleWheelEvent(window, local, global, QPoint(),
                                             QPoint(0, -120 * notches), Qt::NoModifier);
    QWindowSystemInterface::flushWindowSystemEvents();
    QCoreApplication::processEvents();
    return true;
}

} // namespace platformwheel
