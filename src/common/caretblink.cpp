/*
 * Steadies the caret by setting the application-wide cursor flash time to 0 when a single-shot
 * timer runs out, and puts back the period read at construction when input arrives. An event
 * filter on the application object sees that input and restarts the timer.
 */
#include "common/caretblink.h"

#include <QEvent>
#include <QGuiApplication>
#include <QStyleHints>

CaretBlinkLimiter::CaretBlinkLimiter(int idleMs, QObject* parent)
    : QObject(parent), flashTime_(QGuiApplication::styleHints()->cursorFlashTime())
{
    idle_.setSingleShot(true);
    idle_.setInterval(idleMs);
    connect(&idle_, &QTimer::timeout, this, &CaretBlinkLimiter::stopBlinking);
    qApp->installEventFilter(this);
    idle_.start();
}

CaretBlinkLimiter::~CaretBlinkLimiter()
{
    qApp->removeEventFilter(this);
    resumeBlinking();
}

bool CaretBlinkLimiter::blinking() const
{
    // Compares with the saved period instead of testing for 0, so where the platform's own period
    // is 0 this stays true and resumeBlinking changes nothing.
    return QGuiApplication::styleHints()->cursorFlashTime() == flashTime_;
}

bool CaretBlinkLimiter::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    case QEvent::Wheel:
    case QEvent::InputMethod:
        resumeBlinking();
        idle_.start();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

void CaretBlinkLimiter::stopBlinking()
{
    // A flash time of 0 gives a steady caret; line edits follow the change at once.
    QGuiApplication::styleHints()->setCursorFlashTime(0);
}

void CaretBlinkLimiter::resumeBlinking()
{
    if (!blinking())
        QGuiApplication::styleHints()->setCursorFlashTime(flashTime_);
}
