// The status bar's time and date panels: the system's short time and short date, refreshed by
// one single-shot timer armed for the next minute boundary, so an idle program sleeps.
#pragma once

#include <QDateTime>
#include <QLocale>
#include <QObject>
#include <QTimer>

#include <functional>

class QLabel;

class StatusClock : public QObject
{
    Q_OBJECT
public:
    using Clock = std::function<QDateTime()>;

    // Shows the current time and date at once. `clock` stands in for the system clock in tests.
    StatusClock(QLabel* timePanel, QLabel* datePanel, QObject* parent = nullptr, Clock clock = {});

    // Milliseconds from `now` to just past the next minute boundary.
    static int msecsToNextMinute(const QTime& now);
    // The locale's short time format without its seconds: the panel changes once a minute.
    static QString minuteFormat(const QLocale& locale);

    const QTimer& timer() const { return timer_; }

public slots:
    // Shows the time and date of now and arms the timer for the next minute.
    void refresh();

private:
    QLabel* timePanel_;
    QLabel* datePanel_;
    Clock clock_;
    QTimer timer_;
};
