// The program's own icon: the title bars of the start-up, main and reference windows.
#pragma once

#include <QIcon>

QIcon programIcon();
