#include "app/mainframe.h"

#include "app/mainwindow.h"
#include "app/pictures.h"
#include "app/statusclock.h"
#include "common/clipboard.h"
#include "common/fonts.h"
#include "common/textbox.h"
#include "common/twips.h"

#include <QAction>
#include <QIcon>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>

namespace {

// Lengths are in twips, 1440 to the inch: at 96 dots per inch, 360 twips are 24 pixels and 330 are
// 22.
constexpr int kMainClientLeftTwips = 810;
constexpr int kMainClientTopTwips = 630;
constexpr int kToolButtonWidthTwips = 360;
constexpr int kToolButtonHeightTwips = 330;
constexpr int kClockPanelMinWidthTwips = 1200;

// A menu entry runs a command (MainFrame::Command) or is a separator; the entries between a
// submenu's start and end go into that submenu.
struct MenuEntry
{
    const char* caption;
    const char* name;
    // Either a Command cast to int or one of the negative markers below, which is why the field is
    // not of type Command.
    int command;
    // The name the window is opened by; null in rows that open none.
    const char* window;
};
// These share a field with the Command values, so none of them may equal one of those.
constexpr int kSeparator = -1;
constexpr int kSubmenuStart = -2;
constexpr int kSubmenuEnd = -3;

// Gives a menu and the menu bar's (or parent menu's) entry for it the same object name.
QMenu* named(QMenu* menu, const QString& name)
{
    menu->setObjectName(name);
    menu->menuAction()->setObjectName(name);
    return menu;
}

} // namespace

void MainFrame::buildMenuBar()
{
    const int newSubject = static_cast<int>(Command::NewSubject);
    const int print = static_cast<int>(Command::Print);
    const int exit = static_cast<int>(Command::Exit);
    const int open = static_cast<int>(Command::OpenWindow);
    const MenuEntry file[] = {
        {"&New Subject", "mnuFileNew", newSubject, nullptr},
        {"&Print", "mnuFilePrint", print, nullptr},
        {"-", "SL", kSeparator, nullptr},
        {"E&xit", "mnuFileExit", exit, nullptr},
    };
    const MenuEntry measures[] = {
        {"Body &Mass Index", "mnuMeasBmi", open, "frmForm7"},
        {"&Waist to Hip Ratio", "mnuMeasWhr", open, "frmForm8"},
        {"Body &Surface Area", "mnuMeasBsa", open, "frmForm9"},
    };
    // The first two entries go into the menu itself. The References row then opens a submenu that
    // takes the next two, and the last row leads back to the menu.
    const MenuEntry information[] = {
        {"&Directions", "mnuInfoDir", open, "frmForm4"},
        {"&Site Descriptions", "mnuInfoSite", open, "frmForm3"},
        {"&References", "mnuInfoRef", kSubmenuStart, nullptr},
        {"&Body Fat Equations", "mnuRefBf", open, "frmForm6"},
        {"&Other References", "mnuRefOther", open, "frmForm10"},
        {nullptr, nullptr, kSubmenuEnd, nullptr},
    };

    QMenuBar* bar = window_.menuBar();
    // Walks the rows with `menu` as the place where the next entry goes. Only one level of submenu
    // works, since an end row returns to `top` and not to the parent of the current submenu.
    const auto fill = [this](QMenu* top, const MenuEntry* entries, int count) {
        QMenu* menu = top;
        for (int i = 0; i < count; ++i) {
            const MenuEntry& e = entries[i];
            // Tested before anything reads the caption or name, which are null in an end row.
            if (e.command == kSubmenuEnd) {
                menu = top;
                continue;
            }
            if (e.command == kSubmenuStart) {
                menu = named(menu->addMenu(QString::fromLatin1(e.caption)),
                             QString::fromLatin1(e.name));
                continue;
            }
            // A separator's "-" caption is not shown. It still gets its object name, but no
            // command is connected to it.
            QAction* action = e.command == kSeparator
                                  ? menu->addSeparator()
                                  : menu->addAction(QString::fromLatin1(e.caption));
            action->setObjectName(QString::fromLatin1(e.name));
            if (e.command == kSeparator)
                continue;
            // The handler runs long after the local tables are gone, so it captures copies of the
            // command and the pointer. The pointer stays valid because it refers to a string
            // literal.
            const auto command = static_cast<Command>(e.command);
            const char* window = e.window;
            connect(action, &QAction::triggered, this,
                    [this, command, window] { run(command, window); });
        }
    };
    const auto addMenu = [&](const char* caption, const char* name) {
        return named(bar->addMenu(QString::fromLatin1(caption)), QString::fromLatin1(name));
    };
    // The order of these calls is the order of the menus in the bar: File, Edit, Other Measures,
    // Information.
    fill(addMenu("&File", "mnuFile"), file, int(std::size(file)));
    const QString edit = QStringLiteral("mnuEdit"); // the menu and the prefix of its items
    named(clipboard::addEditMenu(bar, &window_, edit, edit), edit);
    fill(addMenu("&Other Measures", "mnuMeas"), measures, int(std::size(measures)));
    fill(addMenu("&Information", "mnuInfo"), information, int(std::size(information)));
}

namespace {

// The toolbar, left to right; a row without a key is a separator. `picture` numbers the image
// list from 1. Every button shows the program's own picture, never the desktop theme's: the
// eight are drawn in one style and belong together.
struct ToolItem
{
    const char* key;
    const char* tooltip;
    int picture;
};

constexpr ToolItem kToolItems[] = {
    {nullptr, nullptr, 0},
    {"New Subject", "New Subject", 1},
    {"Print", "Print", 2},
    {nullptr, nullptr, 0},
    {"Cut", "Cut", 3},
    {"Copy", "Copy", 4},
    {"Paste", "Paste", 5},
    {nullptr, nullptr, 0},
    {"Bmi", "Body Mass Index", 6},
    {"Whr", "Waist to Hip Ratio", 7},
    {"Bsa", "Body Surface Area", 8},
};

// What a screen reader calls the toolbar; its object name stays Toolbar1.
const char* const kToolbarSpokenName = "Toolbar";

} // namespace

void MainFrame::buildToolbar()
{
    // Qt's accessible toolbar takes its name from the title, ahead of the accessible name: both
    // carry the spoken word.
    toolbar_ = new QToolBar(QString::fromLatin1(kToolbarSpokenName), &window_);
    toolbar_->setAccessibleName(QString::fromLatin1(kToolbarSpokenName));
    toolbar_->setObjectName(QStringLiteral("Toolbar1"));
    toolbar_->setMovable(false);
    toolbar_->setFloatable(false);
    toolbar_->setAllowedAreas(Qt::TopToolBarArea);
    toolbar_->setContextMenuPolicy(Qt::PreventContextMenu); // no "hide the toolbar" menu
    toolbar_->toggleViewAction()->setVisible(false);
    toolbar_->setIconSize(QSize(16, 16));
    toolbar_->setToolButtonStyle(Qt::ToolButtonIconOnly);
    toolbar_->setFixedHeight(twips::toPixels(MainWindow::kToolbarHeightTwips));
    window_.addToolBar(Qt::TopToolBarArea, toolbar_);

    for (const ToolItem& item : kToolItems) {
        if (!item.key) {
            toolbar_->addSeparator();
            continue;
        }
        const QString key = QString::fromLatin1(item.key);
        const QString tooltip = QString::fromLatin1(item.tooltip);
        QAction* action =
            toolbar_->addAction(QIcon(pictures::imageListPicture(item.picture)), QString());
        action->setData(key);
        action->setToolTip(tooltip);
        auto* button = qobject_cast<QToolButton*>(toolbar_->widgetForAction(action));
        button->setObjectName(QStringLiteral("Toolbar1_") + QString(key).remove(QLatin1Char(' ')));
        // A button with a picture and no caption has no name of its own: a screen reader
        // speaks the words its tooltip shows.
        button->setAccessibleName(tooltip);
        button->setFixedSize(twips::size(kToolButtonWidthTwips, kToolButtonHeightTwips));
        // A click on Cut, Copy or Paste takes the focus, so the box the user is in loses it
        // and becomes the remembered box before the command runs.
        if (key == QLatin1String("Cut") || key == QLatin1String("Copy") ||
            key == QLatin1String("Paste"))
            button->setFocusPolicy(Qt::ClickFocus);
    }
    connect(toolbar_, &QToolBar::actionTriggered, this,
            [this](QAction* action) { dispatchToolbarButton(action->data().toString()); });
}

// Case and blanks count, so "bmi" or "NewSubject" would match nothing, and an unknown key is
// ignored.
void MainFrame::dispatchToolbarButton(const QString& key)
{
    // Compared exactly and in this order; the first match runs, and only it.
    struct KeyAction
    {
        const char* key;
        Command command;
        const char* window;
    };
    static constexpr KeyAction kKeys[] = {
        {"New Subject", Command::NewSubject, nullptr},
        {"Print", Command::Print, nullptr},
        {"Cut", Command::Cut, nullptr},
        {"Copy", Command::Copy, nullptr},
        {"Paste", Command::Paste, nullptr},
        {"Bmi", Command::OpenWindow, "frmForm7"},
        {"Whr", Command::OpenWindow, "frmForm8"},
        {"Bsa", Command::OpenWindow, "frmForm9"},
    };
    for (const KeyAction& entry : kKeys) {
        if (key == QLatin1String(entry.key)) {
            run(entry.command, entry.window);
            return;
        }
    }
}

void MainFrame::run(Command command, const char* windowName)
{
    const auto call = [](const std::function<void()>& f) {
        if (f)
            f();
    };
    TextBox* remembered = window_.record().lastTextBox.data();
    switch (command) {
    case Command::NewSubject:
        return call(commands_.newSubject);
    case Command::Print:
        return call(commands_.printDataSheet);
    case Command::Exit:
        return call(commands_.exitProgram);
    case Command::OpenWindow:
        if (commands_.openWindow)
            commands_.openWindow(QString::fromLatin1(windowName));
        return;
    case Command::Cut:
        clipboard::cutSelection(&window_, remembered);
        return giveFocusBack(remembered);
    case Command::Copy:
        clipboard::copySelection(&window_, remembered);
        return giveFocusBack(remembered);
    case Command::Paste:
        clipboard::pasteSelection(&window_, remembered);
        return giveFocusBack(remembered);
    }
}

void MainFrame::giveFocusBack(TextBox* box)
{
    // The click gave the focus to the toolbar button, where a typed key goes nowhere: the user
    // goes on in the box the command acted on, with its selection and caret as it left them.
    if (box && box->isEnabled() && box->isVisible())
        box->setFocus(Qt::OtherFocusReason);
}

void MainFrame::buildStatusBar()
{
    statusBar_ = new QStatusBar(&window_);
    statusBar_->setObjectName(QStringLiteral("StatusBar1"));
    statusBar_->setFixedHeight(twips::toPixels(MainWindow::kStatusBarHeightTwips));
    statusBar_->setFont(fonts::bold825());
    // Makes one sunken panel and adds it after those already there, so the order of the calls is
    // the order on screen. A minimum width of 0 leaves the panel as wide as its text.
    const auto panel = [this](const char* name, int minWidthTwips) {
        auto* label = new QLabel(statusBar_);
        label->setObjectName(QString::fromLatin1(name));
        label->setAlignment(Qt::AlignCenter);
        label->setFont(fonts::bold825());
        label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        label->setContentsMargins(4, 0, 4, 0);
        if (minWidthTwips > 0)
            label->setMinimumWidth(twips::toPixels(minWidthTwips));
        statusBar_->addWidget(label); // left to right, each as wide as its text
        return label;
    };
    QLabel* title = panel("StatusBar1_Panel1", 0);
    title->setText(QStringLiteral("Plimetra"));
    // Both panels start blank and are handed to the clock below, so they must exist before it.
    // Their minimum width keeps a short text from narrowing them.
    QLabel* time = panel("StatusBar1_Panel2", kClockPanelMinWidthTwips);
    QLabel* date = panel("StatusBar1_Panel3", kClockPanelMinWidthTwips);
    clock_ = new StatusClock(time, date, this);
    window_.setStatusBar(statusBar_);
}

// The height comes from the size hint because the window is placed before it is shown, when the
// layout has not yet given the menu bar its real height. The menus must already be in the bar, or
// the hint would be too small.
void MainFrame::placeWindow()
{
    // The client area holds toolbar and status bar; the menu bar lies above it.
    const int menuBarHeight = window_.menuBar()->sizeHint().height();
    twips::placeClientArea(&window_, kMainClientLeftTwips, kMainClientTopTwips,
                           MainWindow::kClientWidthTwips, MainWindow::kClientHeightTwips,
                           menuBarHeight);
}

// As a child of the window, the frame is deleted with it, so the reference it keeps stays valid
// for as long as commands can arrive. The commands are stored before anything that can trigger
// them is built.
MainFrame::MainFrame(MainWindow& window, FrameCommands commands)
    : QObject(&window), window_(window), commands_(std::move(commands))
{
    setObjectName(QStringLiteral("mainFrame"));
    buildMenuBar();
    buildToolbar();
    buildStatusBar();
    placeWindow();
}
