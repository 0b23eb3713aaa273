// Closing a window while a real message box runs its event loop over the program: a delayed
// access-key click, the title-bar box or File > Exit landing inside the box's loop is refused,
// and every window stays loaded with what was typed in it.
#include "app/application.h"
#include "app/mainwindow.h"
#include "app/startupwindow.h"
#include "app/windowregistry.h"
#include "common/messages.h"
#include "testregistry.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTextEdit>
#include <QTimer>
#include <QWindow>
#include <QtTest>

#include <functional>

namespace {

// Finds the application's modal message box from a timer, as its nested loop runs, runs
// `whileUp` inside that loop once the box has been up for a while, then presses its OK.
class BoxDismisser : public QObject
{
public:
    std::function<void()> whileUp;
    QStringList titles;
    int dismissed = 0;

    BoxDismisser()
    {
        timer_.setInterval(10);
        connect(&timer_, &QTimer::timeout, this, &BoxDismisser::poll);
        timer_.start();
    }

private:
    // Long enough for an access key's click, about 100 ms after its key, to land in the box.
    static constexpr int kRunAfterMs = 200;
    static constexpr int kDismissAfterMs = 400;

    void poll()
    {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        if (box != current_) {
            current_ = box;
            titles << box->windowTitle();
            shown_.start();
            ran_ = false;
        }
        if (!ran_ && shown_.elapsed() >= kRunAfterMs) {
            ran_ = true;
            if (whileUp)
                whileUp();
        }
        if (current_ && shown_.elapsed() >= kDismissAfterMs) {
            QAbstractButton* ok = current_->button(QMessageBox::Ok);
            current_.clear();
            ++dismissed;
            QTest::mouseClick(ok, Qt::LeftButton);
        }
    }

    QTimer timer_;
    QPointer<QMessageBox> current_;
    QElapsedTimer shown_;
    bool ran_ = false;
};

// The program's windows; a calculator raises its own box, and `typed` is a box given some text
// to see that nothing typed is lost.
const struct WindowCase
{
    const char* name;
    const char* label;
    bool calculator;
    const char* typed;
} kWindows[] = {
    {"frmForm7", "body mass index", true, "txtBmiwt"},
    {"frmForm8", "waist to hip ratio", true, "txtWhrwaist"},
    {"frmForm9", "body surface area", true, "txtBsawt"},
    {"frmForm4", "directions", false, ""},
    {"frmForm3", "site descriptions", false, "txtSite"},
    {"frmForm6", "body fat equations references", false, ""},
    {"frmForm10", "other references", false, ""},
};

QString boxText(QWidget* window, const QString& box)
{
    QWidget* w = window->findChild<QWidget*>(box);
    if (auto* line = qobject_cast<QLineEdit*>(w))
        return line->text();
    if (auto* area = qobject_cast<QTextEdit*>(w))
        return area->toPlainText();
    return {};
}

bool showActive(QWidget* w)
{
    w->show();
    w->raise();
    w->activateWindow();
    return QTest::qWaitForWindowActive(w);
}

void keyToFocus(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    QWidget* target = QApplication::focusWidget();
    if (!target)
        target = QApplication::activeWindow();
    QTest::keyClick(target, key, modifiers);
}

} // namespace

class TestCloseUnderBox : public QObject
{
    Q_OBJECT
private slots:
    void init() { QLocale::setDefault(QLocale::c()); }
    void cleanup() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    void closeWhileBoxIsUp_data();
    void closeWhileBoxIsUp();
};

void TestCloseUnderBox::closeWhileBoxIsUp_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<bool>("calculator");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("sequence");
    for (const WindowCase& c : kWindows) {
        const auto row = [&c](const char* what, const char* sequence) {
            QTest::addRow("%s: %s", c.label, what)
                << QString::fromLatin1(c.name) << c.calculator << QString::fromLatin1(c.typed)
                << QString::fromLatin1(sequence);
        };
        if (c.calculator) {
            row("Alt+A then Alt+C at once", "analyzeThenClose");
            row("Alt+C then Ctrl+V on Analyze", "closeThenPaste");
            row("Alt+C then Ctrl+C on Analyze", "closeThenCopy");
            row("Alt+C then Ctrl+X on Analyze", "closeThenCut");
        } else {
            row("Alt+C then a box from the main window at once", "closeThenMainBox");
        }
        row("its title-bar close while the box is up", "titleBar");
        row("the registry's closeWindow while the box is up", "closeWindow");
        row("File Exit and the main close box while the box is up", "exit");
    }
}

void TestCloseUnderBox::closeWhileBoxIsUp()
{
    QFETCH(QString, window);
    QFETCH(bool, calculator);
    QFETCH(QString, typed);
    QFETCH(QString, sequence);

    int ended = 0;
    Application app{[&ended] { ++ended; }};
    app.showStartupWindow();
    QTest::mouseClick(app.startupWindow()->beginButton(), Qt::LeftButton);
    QPointer<MainWindow> main = app.mainWindow();
    QVERIFY(main);
    app.registry().openWindow(window);
    QPointer<QWidget> w = app.registry().window(window);
    QVERIFY(w);
    QVERIFY(showActive(w));

    // Something typed, which a close would throw away.
    if (!typed.isEmpty()) {
        QWidget* box = w->findChild<QWidget*>(typed);
        QVERIFY(box);
        box->setFocus();
        QTest::keyClicks(box, QStringLiteral("70"));
    }

    BoxDismisser dismisser;
    // A box over the window (a calculator's own Edit command on a button) or, for a reference
    // window, over the main window (its Analyze with nothing entered).
    const auto raiseBox = [&] {
        if (calculator) {
            w->findChild<QPushButton*>(QStringLiteral("Command1"))->setFocus();
            keyToFocus(Qt::Key_V, Qt::ControlModifier);
        } else {
            QTest::mouseClick(main->findChild<QPushButton*>(QStringLiteral("Command1")),
                              Qt::LeftButton);
        }
    };

    if (sequence == QLatin1String("analyzeThenClose")) {
        keyToFocus(Qt::Key_A, Qt::AltModifier);
        keyToFocus(Qt::Key_C, Qt::AltModifier);
    } else if (sequence.startsWith(QLatin1String("closeThen"))) {
        if (calculator)
            w->findChild<QPushButton*>(QStringLiteral("Command1"))->setFocus();
        keyToFocus(Qt::Key_C, Qt::AltModifier); // Close's click lands about 100 ms later
        if (sequence == QLatin1String("closeThenPaste"))
            keyToFocus(Qt::Key_V, Qt::ControlModifier);
        else if (sequence == QLatin1String("closeThenCopy"))
            keyToFocus(Qt::Key_C, Qt::ControlModifier);
        else if (sequence == QLatin1String("closeThenCut"))
            keyToFocus(Qt::Key_X, Qt::ControlModifier);
        else
            raiseBox();
    } else if (sequence == QLatin1String("titleBar")) {
        // What the window system's close request does, short of the modal block.
        dismisser.whileUp = [w] {
            if (w && w->windowHandle())
                w->windowHandle()->close();
        };
        raiseBox();
    } else if (sequence == QLatin1String("closeWindow")) {
        dismisser.whileUp = [&app, window] { app.registry().closeWindow(window); };
        raiseBox();
    } else if (sequence == QLatin1String("exit")) {
        dismisser.whileUp = [main] {
            if (!main)
                return;
            main->findChild<QAction*>(QStringLiteral("mnuFileExit"))->trigger();
            if (main && main->windowHandle())
                main->windowHandle()->close();
        };
        raiseBox();
    }

    QTRY_COMPARE(dismisser.dismissed, 1);
    QVERIFY(!QApplication::activeModalWidget());
    QCOMPARE(dismisser.titles.size(), 1);
    QTest::qWait(150); // any deferred deletion would run now
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // Refused: every window is where it was, with its text.
    QVERIFY(w);
    QVERIFY(w->isVisible());
    QCOMPARE(app.registry().window(window), w.data());
    if (!typed.isEmpty())
        QCOMPARE(boxText(w, typed), QStringLiteral("70"));
    QVERIFY(main);
    QVERIFY(main->isVisible());
    QCOMPARE(ended, 0);

    // Once the box is gone, closing works again.
    const QString close = calculator ? QStringLiteral("Command2") : QStringLiteral("Command1");
    QTest::mouseClick(w->findChild<QPushButton*>(close), Qt::LeftButton);
    QCOMPARE(app.registry().window(window), nullptr);
    QTRY_VERIFY(w.isNull());
    if (sequence == QLatin1String("exit")) {
        main->findChild<QAction*>(QStringLiteral("mnuFileExit"))->trigger();
        QCOMPARE(ended, 1);
    }
}

#include "tst_closeunderbox.moc"
PLIMETRA_REGISTER_TEST(TestCloseUnderBox);
