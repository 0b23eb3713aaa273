#include "common/appicon.h"

#include <QPixmap>

namespace {

// The icon's two drawn sizes, compiled in: the title bars need them before anything else is
// shown, and reading them from pictures in a file format would first load the image plugins.
#include "../../resources/icons/plimetra-32.xpm"
#include "../../resources/icons/plimetra-48.xpm"

QIcon drawnIcon()
{
    QIcon icon;
    icon.addPixmap(QPixmap(plimetra_32_xpm));
    icon.addPixmap(QPixmap(plimetra_48_xpm));
    return icon;
}

} // namespace

QIcon programIcon()
{
    // Built once and shared by every window: a window opened a thousand times in a day must
    // not decode (and leave behind) a thousand copies of the same pictures.
    static const QIcon icon = drawnIcon();
    return icon;
}
