// Gives a window's controls the names a screen reader speaks, taken from the labels the window
// already shows: each box or list is named by the label that stands left of it on its line (or,
// failing that, just above it), and each line of labels alone in a frame (a classification row)
// is spoken whole by every label of the line. A control no label stands by is named for its
// frame or, outside any frame, for its window.
#pragma once

class QWidget;

namespace accessibility {

// Call once a window's controls are all placed. Controls that already carry a name (their own
// accessible name, a buddy label, a button's caption) are left as they are.
void nameControlsFromLabels(QWidget* window);

} // namespace accessibility
