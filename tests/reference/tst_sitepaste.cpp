// Pasting into the Site Descriptions box by every key and menu, with whatever the clipboard
// holds: data nobody owns (no format at all), nothing, empty text, a picture, a very long text.
// The box takes the clipboard's plain text and nothing else.
#include "windowtesting.h"

#include "reference/sitedescriptionswindow.h"
#include "testregistry.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QImage>
#include <QMenu>
#include <QMimeData>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QtTest>

using reference::SiteDescriptionsWindow;

namespace {

enum class Content {
    NoOwner,
    Cleared,
    EmptyText,
    Picture,
    PictureAndText,
    HtmlOnly,
    TwoLines,
    LongText
};
enum class Way { CtrlV, ShiftInsert, ContextMenu };

const QString kTyped = QStringLiteral("typed here");
const QString kShortText = QStringLiteral("a short note");
const QString kTwoLines = QStringLiteral("first line\nsecond line");

QString longText()
{
    QString text;
    text.reserve(100000);
    const QString words = QStringLiteral("skinfold caliper ");
    while (text.size() < 100000)
        text += words;
    text.truncate(100000);
    return text;
}

// Puts `content` on the in-process clipboard. "No owner" is what a desktop clipboard that
// nobody owns gives the program: data with no format at all.
void offer(Content content)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    auto* data = new QMimeData;
    QImage picture(16, 16, QImage::Format_RGB32);
    picture.fill(Qt::red);
    switch (content) {
    case Content::NoOwner:
        break;
    case Content::Cleared:
        delete data;
        clipboard->clear();
        return;
    case Content::EmptyText:
        data->setText(QString());
        break;
    case Content::Picture:
        data->setImageData(picture);
        break;
    case Content::PictureAndText:
        data->setImageData(picture);
        data->setText(kShortText);
        break;
    case Content::HtmlOnly:
        data->setHtml(QStringLiteral("<b>bold</b>"));
        break;
    case Content::TwoLines:
        data->setText(kTwoLines);
        break;
    case Content::LongText:
        data->setText(longText());
        break;
    }
    clipboard->setMimeData(data);
}

// Chooses Paste in the box's own context menu, opened from the keyboard (the caret stays).
void pasteFromContextMenu(QTextEdit* edit)
{
    QWidget* viewport = edit->viewport();
    const QPoint at = edit->cursorRect().center();
    QContextMenuEvent event(QContextMenuEvent::Keyboard, at, viewport->mapToGlobal(at));
    QApplication::sendEvent(viewport, &event);
    QTRY_VERIFY(qobject_cast<QMenu*>(QApplication::activePopupWidget()));
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    QAction* paste = menu->findChild<QAction*>(QStringLiteral("edit-paste"));
    QVERIFY(paste);
    if (paste->isEnabled()) {
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(paste).center());
    } else {
        QTest::keyClick(menu, Qt::Key_Escape);
    }
    QTRY_VERIFY(!QApplication::activePopupWidget());
}

} // namespace

Q_DECLARE_METATYPE(Content)
Q_DECLARE_METATYPE(Way)

class TestSitePaste : public QObject
{
    Q_OBJECT
private slots:
    void cleanup() { QGuiApplication::clipboard()->clear(); }

    void pasteIsHarmless_data();
    void pasteIsHarmless();
    void pasteReplacesTheSelection();
};

void TestSitePaste::pasteIsHarmless_data()
{
    QTest::addColumn<Way>("way");
    QTest::addColumn<Content>("content");
    QTest::addColumn<QString>("inserted");
    const struct
    {
        Way way;
        const char* name;
    } ways[] = {{Way::CtrlV, "Ctrl+V"},
                {Way::ShiftInsert, "Shift+Insert"},
                {Way::ContextMenu, "context menu Paste"}};
    const struct
    {
        Content content;
        const char* name;
        QString inserted;
    } contents[] = {{Content::NoOwner, "no owner", {}},
                    {Content::Cleared, "cleared", {}},
                    {Content::EmptyText, "empty text", {}},
                    {Content::Picture, "a picture only", {}},
                    {Content::PictureAndText, "a picture with text", kShortText},
                    {Content::HtmlOnly, "rich text only", {}},
                    {Content::TwoLines, "two lines of text", kTwoLines},
                    {Content::LongText, "100,000 characters", longText()}};
    for (const auto& w : ways)
        for (const auto& c : contents)
            QTest::addRow("%s, %s", w.name, c.name) << w.way << c.content << c.inserted;
}

// Whatever the clipboard holds, the paste ends normally and inserts its plain text at the
// caret, or nothing.
void TestSitePaste::pasteIsHarmless()
{
    QFETCH(Way, way);
    QFETCH(Content, content);
    QFETCH(QString, inserted);
    Owned<SiteDescriptionsWindow> w;
    QVERIFY(showActive(w.get()));
    auto* edit = w->findChild<QTextEdit*>(QStringLiteral("txtSite"));
    QVERIFY(edit);
    edit->setFocus();
    QTest::keyClicks(edit, kTyped);
    offer(content);

    switch (way) {
    case Way::CtrlV:
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        break;
    case Way::ShiftInsert:
        QTest::keyClick(edit, Qt::Key_Insert, Qt::ShiftModifier);
        break;
    case Way::ContextMenu:
        pasteFromContextMenu(edit);
        break;
    }

    QCOMPARE(edit->toPlainText().size(), kTyped.size() + inserted.size());
    QCOMPARE(edit->toPlainText(), kTyped + inserted);
    QCOMPARE(edit->textCursor().position(), kTyped.size() + inserted.size());
    // Pasted lines are centred like the rest of the box.
    for (QTextBlock b = edit->document()->begin(); b.isValid(); b = b.next())
        QVERIFY(b.blockFormat().alignment() & Qt::AlignHCenter);
    QVERIFY(w.get()); // the window is still there
}

// A paste of text replaces the selected characters, as typing would.
void TestSitePaste::pasteReplacesTheSelection()
{
    Owned<SiteDescriptionsWindow> w;
    QVERIFY(showActive(w.get()));
    auto* edit = w->findChild<QTextEdit*>(QStringLiteral("txtSite"));
    edit->setFocus();
    QTest::keyClicks(edit, QStringLiteral("one two three"));
    QTextCursor cursor = edit->textCursor();
    cursor.setPosition(4);
    cursor.setPosition(7, QTextCursor::KeepAnchor); // "two"
    edit->setTextCursor(cursor);
    QGuiApplication::clipboard()->setText(QStringLiteral("2"));
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(edit->toPlainText(), QStringLiteral("one 2 three"));

    // Data with no text leaves the selection and the text as they are.
    cursor.setPosition(0);
    cursor.setPosition(3, QTextCursor::KeepAnchor);
    edit->setTextCursor(cursor);
    offer(Content::NoOwner);
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(edit->toPlainText(), QStringLiteral("one 2 three"));
    QCOMPARE(edit->textCursor().selectedText(), QStringLiteral("one"));
}

#include "tst_sitepaste.moc"
PLIMETRA_REGISTER_TEST(TestSitePaste);
