#include "app/statusclock.h"

#include <QLabel>
#include <QLocale>
#include <QRegularExpression>

namespace {

// Fire a little after the boundary, so the clock read then is already in the new minute.
constexpr int kPastBoundaryMsecs = 25;
constexpr int kMsecsPerMinute = 60 * 1000;

} // namespace

StatusClock::StatusClock(QLabel* timePanel, QLabel* datePanel, QObject* parent, Clock clock)
    : QObject(parent), timePanel_(timePanel), datePanel_(datePanel), clock_(std::move(clock))
{
    if (!clock_)
        clock_ = [] { return QDateTime::currentDateTime(); };
    timer_.setSingleShot(true);
    timer_.setTimerType(Qt::PreciseTimer); // a coarse timer may fire seconds late
    connect(&timer_, &QTimer::timeout, this, &StatusClock::refresh);
    refresh();
}

int StatusClock::msecsToNextMinute(const QTime& now)
{
    return kMsecsPerMinute - now.msecsSinceStartOfDay() % kMsecsPerMinute + kPastBoundaryMsecs;
}

QString StatusClock::minuteFormat(const QLocale& locale)
{
    // Some locales (C among them) put seconds in their short format; a panel refreshed each
    // minute would show them stale. Drop the seconds field and the separator before it.
    QString format = locale.timeFormat(QLocale::ShortFormat);
    static const QRegularExpression seconds(QStringLiteral("[^hHmaApPt' ]*s+(\\.z+)?"));
    format.remove(seconds);
    return format.trimmed();
}

void StatusClock::refresh()
{
    const QDateTime now = clock_();
    const QLocale locale;
    timePanel_->setText(locale.toString(now.time(), minuteFormat(locale)));
    datePanel_->setText(locale.toString(now.date(), QLocale::ShortFormat));
    timer_.start(msecsToNextMinute(now.time()));
}
