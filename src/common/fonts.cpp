#include "common/fonts.h"

#include <QFontDatabase>
#include <QStringList>

namespace fonts {

QFont msSansSerif(double points, bool bold)
{
    static const bool registered = [] {
        // The condensed face comes closest to the narrow dialog face the layouts were drawn for.
        const QString sans = QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
        QFont::insertSubstitutions("MS Sans Serif", {"DejaVu Sans Condensed", sans, "DejaVu Sans"});
        return true;
    }();
    Q_UNUSED(registered);
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

} // namespace fonts
