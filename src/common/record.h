// The main window's working values: what the analysis computed, the sex chosen and the text
// box that last lost the focus.
#pragma once

#include "common/textbox.h"
#include "composition/types.h"

#include <QPointer>
#include <QString>

using composition::Gender;
using composition::Site;

struct SubjectRecord : composition::SubjectValues
{
    QString genderText;            // "Male" or "Female": the last sex chosen
    QPointer<TextBox> lastTextBox; // the main-window text box that last lost the focus
};
