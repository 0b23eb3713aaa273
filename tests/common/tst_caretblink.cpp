// The caret of a focused text box stops blinking once the user leaves the program alone, and
// blinks again at the next key.
#include "common/caretblink.h"
#include "common/textbox.h"
#include "testregistry.h"

#include <QGuiApplication>
#include <QStyleHints>
#include <QVBoxLayout>
#include <QtTest>

namespace {

// Counts the timer events of the box's internals: the caret's blink timer among them.
class TimerCounter : public QObject
{
public:
    explicit TimerCounter(QObject* box)
    {
        for (QObject* child : box->children())
            child->installEventFilter(this);
    }
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Timer)
            ++count;
        return false;
    }
};

int timersDuring(TimerCounter& counter, int ms)
{
    counter.count = 0;
    QTest::qWait(ms);
    return counter.count;
}

} // namespace

class TestCaretBlink : public QObject
{
    Q_OBJECT
private slots:
    void idleStopsTheBlinkAndAKeyBringsItBack();
};

void TestCaretBlink::idleStopsTheBlinkAndAKeyBringsItBack()
{
    const int flashTime = QGuiApplication::styleHints()->cursorFlashTime();
    QVERIFY(flashTime > 0);
    QWidget w;
    auto* layout = new QVBoxLayout(&w);
    auto* box = new TextBox(QStringLiteral("txtName"), &w);
    layout->addWidget(box);
    box->setFocus();
    w.show();
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QTRY_VERIFY(box->hasFocus());
    TimerCounter counter(box);
    {
        CaretBlinkLimiter limiter(flashTime);
        QVERIFY(limiter.blinking());
        QVERIFY(timersDuring(counter, flashTime) > 0); // blinking while the user is busy

        QTRY_VERIFY_WITH_TIMEOUT(!limiter.blinking(), 3 * flashTime);
        QCOMPARE(timersDuring(counter, 2 * flashTime), 0); // idle: nothing wakes

        QTest::keyClick(box, Qt::Key_A);
        QVERIFY(limiter.blinking());
        QCOMPARE(box->text(), QStringLiteral("a"));
        QVERIFY(timersDuring(counter, flashTime / 2 + 100) > 0);
    }
    QCOMPARE(QGuiApplication::styleHints()->cursorFlashTime(), flashTime);
}

#include "tst_caretblink.moc"
PLIMETRA_REGISTER_TEST(TestCaretBlink);
