// Driving the other-measure windows from the tests: typing into boxes, clicking buttons and
// reading back labels, as a user at the keyboard and mouse would.
#pragma once

#include "common/colours.h"
#include "common/messages.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

namespace measuretest {

template <class T> T* child(QWidget* window, const QString& name)
{
    T* w = window->findChild<T*>(name);
    if (!w)
        qWarning("no control named %s", qPrintable(name));
    return w;
}

// Shows the window and waits until it has the keyboard.
inline bool showActive(QWidget* window)
{
    window->show();
    window->activateWindow();
    return QTest::qWaitForWindowActive(window);
}

// Replaces the box's text as a user would: click into it, select all, delete, type. A long
// text is pasted with Ctrl+V (the window's Edit menu) instead of typed key by key.
inline void type(QWidget* window, const QString& box, const QString& text)
{
    auto* edit = child<QLineEdit>(window, box);
    QTest::mouseClick(edit, Qt::LeftButton);
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_Delete);
    if (text.size() > 100) {
        QGuiApplication::clipboard()->setText(text);
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(edit->text(), text);
        return;
    }
    for (const QChar c : text) {
        // A key beyond ASCII (a Pashto keyboard's decimal separator) carries only its text.
        if (c.unicode() < 0x80)
            QTest::keyClick(edit, c.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

inline void click(QWidget* window, const QString& name)
{
    QTest::mouseClick(child<QAbstractButton>(window, name), Qt::LeftButton);
}

inline QString text(QWidget* window, const QString& box)
{
    return child<QLineEdit>(window, box)->text();
}

// What a classification label shows: its enabled state and its text colour.
struct LabelLook
{
    bool enabled;
    QColor colour;
    friend bool operator==(const LabelLook& a, const LabelLook& b)
    {
        return a.enabled == b.enabled && a.colour == b.colour;
    }
};

inline LabelLook look(QWidget* window, const QString& label)
{
    QLabel* l = child<QLabel>(window, label);
    return {l->isEnabled(), colours::textColour(l)};
}

inline QList<LabelLook> looks(QWidget* window, const QString& prefix, int count)
{
    QList<LabelLook> all;
    for (int i = 1; i <= count; ++i)
        all.append(look(window, prefix + QString::number(i)));
    return all;
}

inline QString describe(const QList<LabelLook>& all)
{
    QStringList parts;
    for (const auto& l : all)
        parts << QStringLiteral("%1/%2").arg(l.enabled ? "on" : "off", l.colour.name());
    return parts.join(' ');
}

} // namespace measuretest
