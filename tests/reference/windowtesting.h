// Helpers shared by the reference window tests: owning a window that may delete itself, the
// focus stops of a window, and what a fixed dialog frame must look like.
#pragma once

#include <QApplication>
#include <QList>
#include <QPointer>
#include <QStringList>
#include <QTest>
#include <QWidget>

// Owns a window under test; a window that closed itself (WA_DeleteOnClose) is already gone.
template <typename Window> class Owned
{
public:
    Owned() : window_(new Window) {}
    ~Owned() { delete window_.data(); }
    Owned(const Owned&) = delete;
    Owned& operator=(const Owned&) = delete;
    Window* operator->() const { return window_.data(); }
    Window* get() const { return window_.data(); }
    QPointer<Window> pointer() const { return window_; }

private:
    QPointer<Window> window_;
};

// Runs the deferred deletions that WA_DeleteOnClose posted.
inline void runDeferredDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

// The object names of the controls that Tab reaches in `window`, in the order of its focus
// chain, starting after the window itself.
inline QStringList tabStops(QWidget* window)
{
    QStringList names;
    for (QWidget* w = window->nextInFocusChain(); w && w != window; w = w->nextInFocusChain()) {
        if ((w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && w->isEnabled() &&
            w->isVisibleTo(window))
            names << w->objectName();
    }
    return names;
}

// Shows `window` and waits until it has the keyboard.
inline bool showActive(QWidget* window)
{
    window->show();
    window->activateWindow();
    return QTest::qWaitForWindowActive(window);
}

// The object name of the focused control after `count` presses of Tab.
inline QStringList namesAlongTab(int count)
{
    QStringList names;
    for (int i = 0; i < count; ++i) {
        QWidget* focused = QApplication::focusWidget();
        if (!focused)
            break;
        QTest::keyClick(focused, Qt::Key_Tab);
        names << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName()
                                              : QStringLiteral("<none>"));
    }
    return names;
}
