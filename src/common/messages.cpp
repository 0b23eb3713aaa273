/*
 * Both report functions pass through show(), which hands a Message to the current presenter and
 * returns only when that presenter does.
 */
#include "common/messages.h"

#include "common/nestedloop.h"

namespace messages {
namespace {

class BoxPresenter : public Presenter
{
public:
    void present(const Message& m) override
    {
        QMessageBox box(m.icon, m.title, m.text, QMessageBox::Ok, m.parent);
        box.setObjectName(QStringLiteral("messageBox"));
        const nestedloop::Scope loop; // no window closes under the box
        box.exec();
    }
};

BoxPresenter boxPresenter;
// Never null, as setPresenter() turns nullptr into boxPresenter; show() therefore calls it
// unchecked.
Presenter* current = &boxPresenter;

} // namespace

Presenter* setPresenter(Presenter* presenter)
{
    Presenter* before = current;
    current = presenter ? presenter : &boxPresenter;
    // The built-in presenter is reported as nullptr, which restores it when passed back, as
    // Recorder's destructor does.
    return before == &boxPresenter ? nullptr : before;
}

void show(QWidget* parent, const QString& title, const QString& text)
{
    current->present(Message{parent, QMessageBox::Warning, title, text});
}

} // namespace messages

void reportInvalidData(QWidget* window, const QString& message)
{
    messages::show(window, messages::kUnableToAnalyzeTitle, message);
}

void reportInvalidSelection(QWidget* window)
{
    messages::show(window, messages::kInvalidSelectionTitle, messages::kInvalidSelectionText);
}
