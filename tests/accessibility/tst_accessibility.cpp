// Every control a person reaches with Tab, in every window of the program, has a name a screen
// reader speaks, and the names are the words of the labels beside the controls.
#include "app/appwindows.h"
#include "app/mainframe.h"
#include "app/mainwindow.h"
#include "app/startupwindow.h"
#include "app/windowregistry.h"
#include "measures/values.h"
#include "testregistry.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QToolBar>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

// Returns an empty string both for a widget without an accessible interface and for one whose name
// is empty, so a caller's isEmpty() check fails on either.
QString spokenName(QWidget* widget)
{
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(widget);
    return iface ? iface->text(QAccessible::Name) : QString();
}

// Adds the class to the object name so that a failure message still identifies a control whose
// object name is empty.
QString describe(QWidget* widget)
{
    return QStringLiteral("%1 (%2)").arg(widget->objectName(),
                                         QString::fromLatin1(widget->metaObject()->className()));
}

// Builds one window of the program as the program builds it.
using WindowMaker = std::function<QWidget*(WindowRegistry&)>;

// The window is loaded when the maker is called, not when the row is written: the data tables are
// filled before init() has made the registry for a row. The lambda keeps only the pointer, so
// `name` must outlive the table, as a string literal does.
WindowMaker registered(const char* name)
{
    return [name](WindowRegistry& registry) { return registry.load(QString::fromLatin1(name)); };
}

} // namespace

// Test data columns travel as QVariant, so addColumn and QFETCH need the type declared as a
// metatype. The macro specialises a Qt template and has to stand at global scope, outside the
// unnamed namespace.
Q_DECLARE_METATYPE(WindowMaker)

class TestAccessibility : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls this before every data row, so each row starts with a registry of its own.
    // `values_` is not renewed and is shared by the rows.
    void init()
    {
        registry_ = std::make_unique<WindowRegistry>();
        registerProgramWindows(*registry_, values_);
    }
    // Also runs after a failed check, so the tests themselves need no clean-up on their early
    // returns.
    void cleanup()
    {
        registry_->closeAll();
        // The QPointer is null when no window was kept or it is already gone, and deleting null
        // does nothing.
        delete own_.data();
        registry_.reset();
        // Closing a window that has WA_DeleteOnClose only posts its deletion. Delivering those
        // events here destroys such windows before the next row builds its own.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Qt Test pairs a slot with its table by the `_data` suffix: renaming one without the other
    // leaves the QFETCH calls without data.
    void everyTabStopHasASpokenName_data();
    void everyTabStopHasASpokenName();
    void controlsSpeakTheirLabels_data();
    void controlsSpeakTheirLabels();
    void classificationRowsSpeakTheirClass_data();
    void classificationRowsSpeakTheirClass();
    void toolbarKeysSpeakTheirTooltips_data();
    void toolbarKeysSpeakTheirTooltips();

private:
    // Decides who deletes the window: one whose object name the registry knows is left to it, any
    // other is kept in `own_` for cleanup(). Call it once per row, since a second unregistered
    // window would replace the first in `own_` and leave that one undeleted.
    QWidget* build(const WindowMaker& make)
    {
        QWidget* window = make(*registry_);
        if (!registry_->isRegistered(window->objectName()))
            own_ = window;
        return window;
    }

    // Declared before `registry_` and so destroyed after it, because the windows are registered
    // with a reference to these values.
    measures::MeasureValues values_;
    std::unique_ptr<WindowRegistry> registry_;
    QPointer<QWidget> own_;
};

void TestAccessibility::everyTabStopHasASpokenName_data()
{
    QTest::addColumn<WindowMaker>("make");
    QTest::newRow("start-up window")
        << WindowMaker([](WindowRegistry&) -> QWidget* { return new StartupWindow; });
    QTest::newRow("main window") << WindowMaker(
        [](WindowRegistry&) -> QWidget* { return new MainWindow; });
    QTest::newRow("body mass index") << registered("frmForm7");
    QTest::newRow("waist to hip ratio") << registered("frmForm8");
    QTest::newRow("body surface area") << registered("frmForm9");
    QTest::newRow("directions") << registered("frmForm4");
    QTest::newRow("site descriptions") << registered("frmForm3");
    QTest::newRow("body fat equation references") << registered("frmForm6");
    QTest::newRow("other references") << registered("frmForm10");
}

// Checks twice: first the whole focus chain, which includes disabled controls that Tab would skip
// now, then the stops that real key presses reach.
void TestAccessibility::everyTabStopHasASpokenName()
{
    QFETCH(WindowMaker, make);
    QWidget* window = build(make);
    QVERIFY(window);
    window->show();
    window->activateWindow();
    // Without an active window focusWidget() may be null and the Tab presses below would have no
    // starting point.
    QVERIFY(QTest::qWaitForWindowActive(window));

    // Every stop of the focus chain, enabled or not yet: lists and sites open up later.
    int stops = 0;
    QWidget* w = window;
    // The focus chain is a ring, so the walk starts after the window and ends when it comes back
    // to it, with the window itself examined last.
    do {
        w = w->nextInFocusChain();
        // isVisibleTo() leaves out controls hidden on purpose. A widget with a focus proxy hands
        // its focus on, so the proxy is the one that needs the name.
        if (w->window() == window && (w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(window) &&
            !w->focusProxy()) {
            ++stops;
            QVERIFY2(!spokenName(w).isEmpty(), qPrintable(describe(w) + " has no spoken name"));
        }
    } while (w != window);
    // Keeps the test from passing on a window where the filter matched nothing.
    QVERIFY(stops > 0);

    // And the stops Tab really reaches now, as a person pressing it would.
    QWidget* first = QApplication::focusWidget();
    QVERIFY(first);
    QWidget* current = first;
    // The limit turns a focus trap into a failure instead of an endless loop. With stops A, B and
    // C, three presses check each once and return to A; with a single stop the first press already
    // ends the loop.
    for (int i = 0; i < 100; ++i) {
        QVERIFY2(!spokenName(current).isEmpty(),
                 qPrintable(describe(current) + " is reached by Tab and has no spoken name"));
        QTest::keyClick(current, Qt::Key_Tab);
        current = QApplication::focusWidget();
        QVERIFY(current);
        if (current == first)
            break;
    }
    // Fails when Tab never came back to its start, for example because a text area kept the key
    // for itself.
    QCOMPARE(current, first);
}

void TestAccessibility::controlsSpeakTheirLabels_data()
{
    QTest::addColumn<WindowMaker>("make");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("name");
    const WindowMaker main([](WindowRegistry&) -> QWidget* { return new MainWindow; });
    QTest::newRow("weight box by the label on its left") << main << "txtWeight"
                                                         << "Weight";
    QTest::newRow("a skinfold site keeps its site code") << main << "txtTriceps"
                                                         << "Triceps (T)";
    QTest::newRow("result box in the results frame") << main << "txtResults"
                                                     << "Body Fat";
    QTest::newRow("label left of the box, not the unit of the box before") << main << "txtBiceps"
                                                                           << "Biceps (B)";
    QTest::newRow("button speaks its caption without the access key") << main << "Command1"
                                                                      << "Analyze";
    QTest::newRow("body mass index weight") << registered("frmForm7") << "txtBmiwt"
                                            << "Bodyweight";
    QTest::newRow("body mass index result") << registered("frmForm7") << "txtBmires"
                                            << "Body Mass Index";
    // The expected words are the caption that SiteDescriptionsWindow passes to makeFixedDialog, so
    // the two must change together.
    QTest::newRow("a text area without a label speaks its window")
        << registered("frmForm3") << "txtSite"
        << "Site Descriptions";
}

// The window is not shown or activated here, so the names must be in place as soon as it is built.
void TestAccessibility::controlsSpeakTheirLabels()
{
    QFETCH(WindowMaker, make);
    QFETCH(QString, control);
    QFETCH(QString, name);
    QWidget* window = build(make);
    auto* widget = window->findChild<QWidget*>(control);
    QVERIFY(widget);
    QCOMPARE(spokenName(widget), name);
}

void TestAccessibility::classificationRowsSpeakTheirClass_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("label");
    QTest::newRow("body mass index, first row's range") << "frmForm7"
                                                        << "lblClass1";
    QTest::newRow("body mass index, first row's class") << "frmForm7"
                                                        << "lblClass3";
    QTest::newRow("body mass index, last row's range") << "frmForm7"
                                                       << "lblClass10";
}

void TestAccessibility::classificationRowsSpeakTheirClass()
{
    QFETCH(QString, window);
    QFETCH(QString, label);
    QWidget* w = registry_->load(window);
    QVERIFY(w);
    auto* shown = w->findChild<QLabel*>(label);
    QVERIFY(shown);
    // The row's labels in order: its range, the raised "2" and its class.
    const int row = (label.mid(8).toInt() - 1) / 3;
    QStringList words;
    // Label numbers start at 1 with three to a row: lblClass10 gives row (10 - 1) / 3 = 3 and so
    // labels 10, 11 and 12, while lblClass1 and lblClass3 both give row 0 and labels 1 to 3.
    for (int k = 1; k <= 3; ++k) {
        auto* part = w->findChild<QLabel*>(QStringLiteral("lblClass%1").arg(row * 3 + k));
        QVERIFY(part);
        words << part->text();
    }
    const QString name = spokenName(shown);
    // Whichever label of the row is asked, its name must cover the whole row: range and raised "2"
    // joined without a space, the class last after a space. Anything between the two is left
    // unchecked.
    QVERIFY2(name.startsWith(words[0] + words[1]), qPrintable(name));
    QVERIFY2(name.endsWith(QLatin1Char(' ') + words[2]), qPrintable(name));
}

// In the first five rows key and tooltip are the same words, so only the last three can tell which
// of them is spoken.
void TestAccessibility::toolbarKeysSpeakTheirTooltips_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("name");
    QTest::newRow("New Subject") << "New Subject"
                                 << "New Subject";
    QTest::newRow("Print") << "Print"
                           << "Print";
    QTest::newRow("Cut") << "Cut"
                         << "Cut";
    QTest::newRow("Copy") << "Copy"
                          << "Copy";
    QTest::newRow("Paste") << "Paste"
                           << "Paste";
    QTest::newRow("Bmi speaks its tooltip, not its key") << "Bmi"
                                                         << "Body Mass Index";
    QTest::newRow("Whr speaks its tooltip, not its key") << "Whr"
                                                         << "Waist to Hip Ratio";
    QTest::newRow("Bsa speaks its tooltip, not its key") << "Bsa"
                                                         << "Body Surface Area";
}

void TestAccessibility::toolbarKeysSpeakTheirTooltips()
{
    QFETCH(QString, key);
    QFETCH(QString, name);
    MainWindow window;
    // The commands stay default-constructed, as the test only reads names and triggers no key.
    auto* frame = new MainFrame(window, FrameCommands{});
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    // Down the window's accessible tree, as a screen reader walks it, to the toolbar.
    QAccessibleInterface* root = QAccessible::queryAccessibleInterface(&window);
    QVERIFY(root);
    QAccessibleInterface* toolbar = nullptr;
    for (int i = 0; i < root->childCount() && !toolbar; ++i)
        if (root->child(i) && root->child(i)->role() == QAccessible::ToolBar)
            toolbar = root->child(i);
    QVERIFY(toolbar);
    // Ties the toolbar found through the accessible tree to the frame's own, so that the actions
    // searched below belong to it.
    QCOMPARE(toolbar->object(), frame->toolbar());
    QCOMPARE(toolbar->object()->objectName(), QStringLiteral("Toolbar1"));
    QCOMPARE(toolbar->text(QAccessible::Name), QStringLiteral("Toolbar"));

    QAction* action = nullptr;
    // The key is stored as the action's data, which is what links a table row to its button.
    for (QAction* a : frame->toolbar()->actions())
        if (a->data().toString() == key)
            action = a;
    QVERIFY(action);
    QWidget* button = frame->toolbar()->widgetForAction(action);
    QAccessibleInterface* spoken = nullptr;
    // Compares the underlying objects, not the names, so a wrong name shows up in the comparison
    // below and not as a missing button.
    for (int i = 0; i < toolbar->childCount() && !spoken; ++i)
        if (toolbar->child(i) && toolbar->child(i)->object() == button)
            spoken = toolbar->child(i);
    QVERIFY2(spoken, "the button is not a child of the toolbar in the accessible tree");
    QCOMPARE(spoken->role(), QAccessible::Button);
    QCOMPARE(spoken->text(QAccessible::Name), name);
    // Together with the line above this holds the table, the tooltip and the spoken name equal;
    // changing a tooltip means changing its row too.
    QCOMPARE(spoken->text(QAccessible::Name), action->toolTip());
}

#include "tst_accessibility.moc"
PLIMETRA_REGISTER_TEST(TestAccessibility);
