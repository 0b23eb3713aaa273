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

bool isCalculator(const QString& name)
{
    return name == QLatin1String("frmForm7") || name == QLatin1String("frmForm8") ||
           name == QLatin1String("frmForm9");
}

// The box each window can be given some text in, to see that nothing typed is lost.
QString typedBox(const QString& name)
{
    if (name == QLatin1String("frmForm7"))
        return QStringLiteral("txtBmiwt");
    if (name == QLatin1String("frmForm8"))
        return QStringLiteral("txtWhrwaist");
    if (name == QLatin1String("frmForm9"))
        return QStringLiteral("txtBsawt");
    if (name == QLatin1String("frmForm3"))
        return QStringLiteral("txtSite");
    return {};
}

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
    QTest::addColumn<QString>("sequence");
    const struct
    {
        const char* name;
        const char* label;
    } calculators[] = {{"frmForm7", "body mass index"},
                       {"frmForm8", "waist to hip ratio"},
                       {"frmForm9", "body surface area"}};
    for (const auto& c : calculators) {
        const QString name = QString::fromLatin1(c.name);
        QTest::addRow("%s: Alt+A then Alt+C at once", c.label) << name << "analyzeThenClose";
        QTest::addRow("%s: Alt+C then Ctrl+V on Analyze", c.label) << name << "closeThenPaste";
        QTest::addRow("%s: Alt+C then Ctrl+C on Analyze", c.label) << name << "closeThenCopy";
        QTest::addRow("%s: Alt+C then Ctrl+X on Analyze", c.label) << name << "closeThenCut";
        QTest::addRow("%s: its title-bar close while the box is up", c.label) << name << "titleBar";
        QTest::addRow("%s: File Exit and the main close box while the box is up", c.label)
            << name << "exit";
    }
    const struct
    {
        const char* name;
        const char* label;
    } references[] = {{"frmForm4", "directions"},
                      {"frmForm3", "site descriptions"},
                      {"frmForm6", "body fat equations references"},
                      {"frmForm10", "other references"}};
    for (const auto& r : references) {
        const QString name = QString::fromLatin1(r.name);
        QTest::addRow("%s: Alt+C then a box from the main window at once", r.label)
            << name << "closeThenMainBox";
        QTest::addRow("%s: its title-bar close while the box is up", r.label) << name << "titleBar";
        QTest::addRow("%s: File Exit and the main close box while the box is up", r.label)
            << name << "exit";
    }
}

void TestCloseUnderBox::closeWhileBoxIsUp()
{
    QFETCH(QString, window);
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
    const QString typed = typedBox(window);
    if (!typed.isEmpty()) {
        QWidget* box = w->findChild<QWidget*>(typed);
        QVERIFY(box);
        box->setFocus();
        QTest::keyClicks(box, QStringLiteral("70"));
    }

    BoxDismisser dismisser;
    const bool calculator = isCalculator(window);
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
