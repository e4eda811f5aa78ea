#pragma once

#include <QString>

#include <memory>

#include "platform/display/Sprite.h"

namespace platform {
class MovieClip;
class TextField;
}  // namespace platform

namespace bglobby {

// The lobby's title bar: the back button at its top-left corner and a centred localised title.
// The owner listens for the back button's clicks.
class Header : public platform::Sprite {
public:
    static constexpr int TITLE_FONT_SIZE = 70;

    Header(double width, const QString& titleKey);
    ~Header() override;

    platform::MovieClip* backButton() const { return m_back.get(); }
    platform::TextField* title() const { return m_title.get(); }
    void resizeWidth(double w);
    void clear();

private:
    std::shared_ptr<platform::MovieClip> m_back;
    std::shared_ptr<platform::TextField> m_title;
};

}  // namespace bglobby
