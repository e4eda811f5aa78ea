#pragma once

#include <QRgb>

#include <memory>

#include "kit/RadioItemBase.h"

namespace link {
class GameResourcesManager;
}
namespace platform {
class TextField;
}

namespace kit {

// A text-only radio item: its label, orange while selected, over a transparent hit area; a
// click picks it. It keeps its natural width (the group only spreads the items).
class RadioSkin2 : public RadioItemBase {
public:
    static constexpr double FONT_SIZE = 46;
    static constexpr double HIT_EXTRA = 60;
    static constexpr QRgb ACTIVE_COLOUR = 0xFF6600;
    static constexpr QRgb IDLE_COLOUR = 0x666666;

    explicit RadioSkin2(link::GameResourcesManager& texts);
    ~RadioSkin2() override;

    void setActive(bool on) override;
    void setData(const RadioRecord& record) override;
    void setUpdatedData(const RadioRecord& record) override;
    void refit() override { fit(); }

    platform::TextField* label() const { return m_label.get(); }
    platform::Sprite* hitArea() const { return m_hit.get(); }

private:
    void fit();

    link::GameResourcesManager& m_texts;
    std::shared_ptr<platform::TextField> m_label;
    std::shared_ptr<platform::Sprite> m_hit;
};

}  // namespace kit
