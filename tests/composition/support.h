// Helpers shared by the composition tests: exact digit forms of singles and text conversions.
#pragma once

#include "composition/catalogue.h"

#include <QMetaType>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <cstring>
#include <optional>
#include <string_view>

Q_DECLARE_METATYPE(composition::Gender)

namespace testsupport {

// A single written with `significant` digits: equal texts at nine digits mean equal bits.
inline QString digits(float value, int significant = 8)
{
    return QString::asprintf("%.*g", significant, static_cast<double>(value));
}

inline QString digits(const std::optional<float>& value, int significant = 8)
{
    return value ? digits(*value, significant) : QStringLiteral("none");
}

inline std::uint32_t bits(float value)
{
    std::uint32_t b;
    std::memcpy(&b, &value, sizeof b);
    return b;
}

inline QString text(std::string_view s)
{
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

inline std::string utf8(const QString& s)
{
    return s.toStdString();
}

inline composition::Site siteByCode(const QString& code)
{
    for (const auto& info : composition::siteTable()) {
        if (text(info.code) == code)
            return info.site;
    }
    qFatal("unknown site code %s", qPrintable(code));
}

} // namespace testsupport
