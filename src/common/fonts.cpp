#include "common/fonts.h"

#include <QFontDatabase>
#include <QStringList>

namespace fonts {

QFont msSansSerif(double points, bool bold)
{
    static const bool registered = [] {
        const QString sans = QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
        QFont::insertSubstitutions("MS Sans Serif", {sans, "DejaVu Sans", "Sans Serif"});
        return true;
    }();
    Q_UNUSED(registered);
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

} // namespace fonts
