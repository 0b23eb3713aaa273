// One instance of each of the program's secondary windows, by name: openWindow loads it when
// it is not loaded and shows it; closing it (its Close button or its title-bar close box)
// unloads it. The data sheet loads a window unseen by reading it.
#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

class WindowRegistry : public QObject
{
    Q_OBJECT
public:
    using Factory = std::function<QWidget*()>;

    explicit WindowRegistry(QObject* parent = nullptr);
    ~WindowRegistry() override;

    // Registers how to build the window whose object name is `name` ("frmForm7", ...). The
    // factory builds it afresh in its opening state (a load handler runs in it).
    void registerWindow(const QString& name, Factory factory);
    bool isRegistered(const QString& name) const;

    // The loaded window, or nullptr when it is not loaded.
    QWidget* window(const QString& name) const;
    // Loads the window unseen if it is not loaded; returns it (nullptr for an unknown name).
    QWidget* load(const QString& name);
    // Loads if needed and makes visible; a window shown already comes to the front with the
    // focus, a minimised one stays minimised, nothing is moved.
    void openWindow(const QString& name);
    // Unloads the window: its controls and everything in them are discarded. While a message
    // box (a nested event loop) runs, this and every close of a loaded window are refused.
    void closeWindow(const QString& name);
    // Unloads every loaded window, shown or unseen, at once (the windows are deleted before
    // it returns, so it must not run inside a handler of one of them).
    void closeAll();

signals:
    void windowLoaded(const QString& name, QWidget* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Takes the window out of the registry without deleting it.
    QWidget* release(const QString& name);
    void forget(const QString& name, QObject* gone);

    QHash<QString, Factory> factories_;
    QHash<QString, QPointer<QWidget>> loaded_;
};
