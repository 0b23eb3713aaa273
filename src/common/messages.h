// The program's message boxes. Each box is drawn by a QMessageBox (exclamation icon, OK button)
// through a presenter that tests replace with a recorder.
#pragma once

#include <QList>
#include <QMessageBox>
#include <QPointer>
#include <QString>
#include <QWidget>

namespace messages {

inline const QString kUnableToAnalyzeTitle = QStringLiteral("Plimetra Unable To Analyze Data");
inline const QString kInvalidSelectionTitle = QStringLiteral("Invalid Selection");
inline const QString kInvalidSelectionText = QStringLiteral(
    "Text must be selected or cursor must be in data box to use cut, copy, or paste commands");
inline const QString kPrintFailedTitle = QStringLiteral("Plimetra Unable To Print");

struct Message
{
    QPointer<QWidget> parent;
    QMessageBox::Icon icon = QMessageBox::Warning;
    QString title;
    QString text;
};

class Presenter
{
public:
    virtual ~Presenter() = default;
    // Shows the box and returns when the user has closed it.
    virtual void present(const Message& message) = 0;
};

// Replaces the presenter (nullptr restores the real message boxes); returns the one before.
Presenter* setPresenter(Presenter* presenter);

// Keeps every box instead of showing it.
class Recorder : public Presenter
{
public:
    Recorder() { previous_ = setPresenter(this); }
    ~Recorder() override { setPresenter(previous_); }
    Recorder(const Recorder&) = delete;
    Recorder& operator=(const Recorder&) = delete;
    void present(const Message& message) override { messages.append(message); }
    QList<Message> messages;

private:
    Presenter* previous_ = nullptr;
};

void show(QWidget* parent, const QString& title, const QString& text);

} // namespace messages

// The analysis of `window` failed: its fixed message under "Plimetra Unable To Analyze Data".
void reportInvalidData(QWidget* window, const QString& message);
// A clipboard command found no text box to act on.
void reportInvalidSelection(QWidget* window);
