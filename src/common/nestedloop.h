// A message box's exec() runs a nested event loop that serves every window, so a delayed
// access-key click or a close request can land while the box is still on a window's stack.
// Deleting that window then frees the box under its own loop. While such a loop runs, the
// program's windows refuse to close: each stays with everything typed in it, and a new close
// works once the box is gone.
#pragma once

class QEvent;

namespace nestedloop {

// Held for as long as a nested event loop runs over the program's windows.
class Scope
{
public:
    Scope();
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;
};

// True while any Scope is held.
bool running();

// For a window's close event: while a nested loop runs, ignores the event (the close is
// refused) and returns true.
bool refuseClose(QEvent* closeEvent);

} // namespace nestedloop
