#pragma once

#include <QString>

namespace kit {

// How a radio group lays out its items; "default" lays out as "horizontal".
class RadioAlignment {
public:
    inline static const QString HORIZONTAL = QStringLiteral("horizontal");
    inline static const QString VERTICAL = QStringLiteral("vertical");
    inline static const QString DEFAULT = QStringLiteral("default");
};

}  // namespace kit
