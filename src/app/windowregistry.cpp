#include "app/windowregistry.h"

#include "common/nestedloop.h"

#include <QEvent>

WindowRegistry::WindowRegistry(QObject* parent) : QObject(parent) {}

WindowRegistry::~WindowRegistry()
{
    closeAll();
}

void WindowRegistry::registerWindow(const QString& name, Factory factory)
{
    factories_.insert(name, std::move(factory));
}

bool WindowRegistry::isRegistered(const QString& name) const
{
    return factories_.contains(name);
}

QWidget* WindowRegistry::window(const QString& name) const
{
    const auto it = loaded_.constFind(name);
    return it == loaded_.constEnd() ? nullptr : it->data();
}

QWidget* WindowRegistry::load(const QString& name)
{
    if (QWidget* loaded = window(name))
        return loaded;
    loaded_.remove(name); // a stale entry whose window is gone
    const auto factory = factories_.constFind(name);
    if (factory == factories_.constEnd() || !*factory)
        return nullptr;
    QWidget* w = (*factory)();
    if (!w)
        return nullptr;
    // Closing a window unloads it, whoever closes it: its Close button or its title bar.
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->installEventFilter(this);
    connect(w, &QObject::destroyed, this, [this, name](QObject* gone) { forget(name, gone); });
    loaded_.insert(name, w);
    emit windowLoaded(name, w);
    return w;
}

void WindowRegistry::openWindow(const QString& name)
{
    QWidget* w = load(name);
    if (!w)
        return;
    const bool shownAlready = w->isVisible();
    // setVisible rather than show(): a minimised or maximised window keeps its state, and
    // nothing moves or resizes it.
    w->setVisible(true);
    // A window already shown would otherwise stay behind the main window, and the command
    // would look dead. A minimised one stays minimised: activating it would restore it.
    if (shownAlready && !w->isMinimized()) {
        w->raise();
        w->activateWindow();
    }
}

QWidget* WindowRegistry::release(const QString& name)
{
    QWidget* w = loaded_.take(name).data();
    if (!w)
        return nullptr;
    w->removeEventFilter(this);
    disconnect(w, &QObject::destroyed, this, nullptr);
    return w;
}

void WindowRegistry::closeWindow(const QString& name)
{
    if (nestedloop::running())
        return; // its deletion would run inside the loop, under the box on the stack
    if (QWidget* w = release(name)) {
        w->hide();
        w->deleteLater(); // the caller may be one of the window's own handlers
    }
}

void WindowRegistry::closeAll()
{
    const QStringList names = loaded_.keys();
    for (const QString& name : names) {
        // At once: the program is ending, and no handler of the window runs any more.
        if (QWidget* w = release(name)) {
            w->hide();
            delete w;
        }
    }
}

void WindowRegistry::forget(const QString& name, QObject* gone)
{
    const auto it = loaded_.find(name);
    if (it == loaded_.end() || (!it->isNull() && it->data() != gone))
        return; // a newer instance under the same name
    loaded_.erase(it);
}

bool WindowRegistry::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Close) {
        if (nestedloop::refuseClose(event))
            return true; // the window stays loaded, as it was
        // Forget the window now, so an open right after the close builds it afresh even
        // though the closed instance is only deleted at the next deferred-delete pass.
        for (auto it = loaded_.begin(); it != loaded_.end(); ++it) {
            if (it->data() == watched) {
                const QString name = it.key(); // a copy: release() erases the entry
                release(name);
                break;
            }
        }
    }
    return QObject::eventFilter(watched, event);
}
