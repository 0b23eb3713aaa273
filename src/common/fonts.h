// The program's one typeface: "MS Sans Serif", substituted by the system's sans-serif face.
#pragma once

#include <QFont>

namespace fonts {

// "MS Sans Serif" at the given size (8.25 or 9.75 points), bold or regular.
QFont msSansSerif(double points, bool bold);
inline QFont bold825() { return msSansSerif(8.25, true); }
inline QFont bold975() { return msSansSerif(9.75, true); }
inline QFont regular825() { return msSansSerif(8.25, false); }

} // namespace fonts
