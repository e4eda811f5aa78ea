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

// What differs between the modules' bar items.
struct RadioSkin1Settings {
    double fontSize = 28;
    double indent = 20;
    // The hit area is the label's height plus this.
    double hitExtra = 20;
    // true: the label is centred on hit area and bar together (the table); false: on the hit
    // area alone (the lobby).
    bool labelCentredWithBar = true;
};

// A bar item: a grey bar with its label under it, orange while selected. A click on the label's
// area picks it. The first label sits at the indent, the last ends at the indent from the right,
// and with a length the middle ones are centred.
class RadioSkin1 : public RadioItemBase {
public:
    static constexpr double BAR_WIDTH = 500;
    static constexpr double BAR_HEIGHT = 10;
    static constexpr QRgb ACTIVE_COLOUR = 0xFF6600;
    static constexpr QRgb IDLE_COLOUR = 0x666666;
    static constexpr double TINT_SECONDS = 0.3;

    RadioSkin1(link::GameResourcesManager& texts, RadioSkin1Settings settings = {});
    ~RadioSkin1() override;

    void setActive(bool on) override;
    void setData(const RadioRecord& record) override;
    void resizeWidth(double w) override;

    platform::TextField* label() const { return m_label.get(); }
    platform::Sprite* bar() const { return m_bar.get(); }
    platform::Sprite* hitArea() const { return m_hit.get(); }
    // The colour the bar is tinted towards.
    QRgb barColour() const { return m_barColour; }

private:
    void drawBar(double w, QRgb colour);
    void placeLabelX();

    link::GameResourcesManager& m_texts;
    RadioSkin1Settings m_settings;
    std::shared_ptr<platform::TextField> m_label;
    std::shared_ptr<platform::Sprite> m_bar;
    std::shared_ptr<platform::Sprite> m_hit;
    double m_barWidth = BAR_WIDTH;
    QRgb m_barColour = IDLE_COLOUR;
};

}  // namespace kit
