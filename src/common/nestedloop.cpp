#include "common/nestedloop.h"

#include <QEvent>

namespace nestedloop {
namespace {

int depth = 0; // the GUI thread's nested loops, innermost last

} // namespace

Scope::Scope()
{
    ++depth;
}

Scope::~Scope()
{
    --depth;
}

bool running()
{
    return depth > 0;
}

bool refuseClose(QEvent* closeEvent)
{
    if (!running())
        return false;
    closeEvent->ignore();
    return true;
}

} // namespace nestedloop
