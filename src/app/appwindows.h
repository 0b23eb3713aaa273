// Tells the window registry how to build each of the program's seven secondary windows.
#pragma once

class WindowRegistry;

namespace measures {
struct MeasureValues;
}

// `values` are the other-measure windows' working values: they outlive every window.
void registerProgramWindows(WindowRegistry& registry, measures::MeasureValues& values);
