#include "common/appicon.h"

// The resource lives in this static library; nothing else references its initialiser, so the
// linker would drop it unless it is pulled in explicitly.
static void initAppIconResource()
{
    Q_INIT_RESOURCE(appicon);
}

QIcon programIcon()
{
    initAppIconResource();
    QIcon icon;
    icon.addFile(QStringLiteral(":/icons/plimetra-32.png"), QSize(32, 32));
    icon.addFile(QStringLiteral(":/icons/plimetra-48.png"), QSize(48, 48));
    return icon;
}
