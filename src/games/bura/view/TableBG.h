#pragma once

#include <QString>

#include <memory>

#include "platform/display/Sprite.h"

namespace platform {
class MovieClip;
}

namespace bura {

// The table area's background: the felt stretched to the area, and the logo taken out of it so
// that it keeps its proportions, scaled by the felt's horizontal stretch and centred.
class TableBG : public platform::Sprite {
public:
    inline static const QString SYMBOL = QStringLiteral("BuraTableBG");
    static constexpr double designWidth = 1500;
    static constexpr double designHeight = 1000;

    TableBG();
    ~TableBG() override;

    void resize(double width, double height);

    platform::MovieClip* background() const { return m_background.get(); }
    platform::DisplayObject* logo() const { return m_logo.get(); }

private:
    std::shared_ptr<platform::MovieClip> m_background;
    std::shared_ptr<platform::DisplayObject> m_logo;
};

}  // namespace bura
