// Stops the text caret blinking once the user has left the program alone for a while, so an
// idle program does not wake twice a second to redraw it; the next key or click brings the
// blinking back. The caret stays visible, steady.
#pragma once

#include <QObject>
#include <QTimer>

class CaretBlinkLimiter : public QObject
{
    Q_OBJECT
public:
    static constexpr int kDefaultIdleMs = 10000;

    // Watches the application's input; the caret blinks for `idleMs` after the last input.
    explicit CaretBlinkLimiter(int idleMs = kDefaultIdleMs, QObject* parent = nullptr);
    ~CaretBlinkLimiter() override;

    bool blinking() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void stopBlinking();
    void resumeBlinking();

    int flashTime_; // the platform's caret flash period
    QTimer idle_;
};
