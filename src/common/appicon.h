// The program's own icon: the title bars of the start-up, main and reference windows.
#pragma once

#include <QIcon>

// One icon for the whole run: every call returns the same shared icon data.
QIcon programIcon();
