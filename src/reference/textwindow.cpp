/*
 * Builds a text window from its table in one pass: the fixed frame first, then one label per table
 * entry, then the Close button, which takes the focus, and last the accessible names.
 */
#include "reference/textwindow.h"

#include "common/accessiblenames.h"
#include "common/fonts.h"
#include "common/twips.h"
#include "reference/fixeddialog.h"

#include <QLabel>
#include <QPushButton>

namespace reference {

TextWindow::TextWindow(const TextWindowSpec& layout, QWidget* parent) : QWidget(parent)
{
    makeFixedDialog(this, QString::fromLatin1(layout.name), QString::fromLatin1(layout.caption),
                    layout.clientWidth, layout.clientHeight);

    for (const LabelSpec& l : layout.labels) {
        auto* label = new QLabel(this);
        label->setObjectName(QString::fromLatin1(l.name));
        label->setTextFormat(Qt::PlainText);
        label->setFont(l.style == TextStyle::Heading ? fonts::bold825() : fonts::regular825());
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        label->setText(QString::fromLatin1(l.text));
        // A block takes its whole rectangle and wraps inside it; a label without width is placed
        // first and then grows to fit its one line.
        if (l.isBlock()) {
            label->setWordWrap(true);
            label->setGeometry(twips::rect(l.left, l.top, l.width, l.height));
        } else {
            label->move(twips::point(l.left, l.top));
            label->adjustSize();
        }
    }

    auto* close =
        addCloseButton(this, fonts::msSansSerif(layout.closePoints, true), layout.closeTop);
    close->setFocus();
    // Comes last because the labels and the button must exist before names can be drawn from them.
    accessibility::nameControlsFromLabels(this);
}

} // namespace reference
