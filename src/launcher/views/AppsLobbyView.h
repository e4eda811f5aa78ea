#pragma once

#include <QString>

#include <functional>
#include <memory>
#include <vector>

#include "platform/display/Sprite.h"

namespace platform {
class Shape;
}

namespace launcher {

class AppObject;

// The icon panel, a portrait frame turned -90 degrees: in its own frame the entries' icons run
// top to bottom with no gap (on the screen, left to right), scaled together to the panel's
// width. Dragging along the frame's vertical axis moves them by twice the pointer's travel; the
// shown position is clamped to the icons' extent and reached by a glide. Pointer events outside
// the icons are not seen. Build with std::make_shared.
class AppsLobbyView : public platform::Sprite {
public:
    using TapCallback = std::function<void(const QString& entryName)>;

    AppsLobbyView();
    ~AppsLobbyView() override;

    void setGameIcons(const std::vector<AppObject*>& entries, TapCallback onTap);
    // topOffset 0, width -1 and height -1 keep the stored value.
    void resize(double topOffset, double width, double height);

    platform::Sprite& iconContainer() const { return *m_icons; }
    double panelWidth() const { return m_width; }
    double panelHeight() const { return m_height; }
    double topOffset() const { return m_topOffset; }
    // The position the icons glide to (panel frame, vertical).
    int shownPosition() const { return m_shownPosition; }

    static constexpr double minimumSide = 10;

private:
    void layout();
    // The pointer's position along the panel's vertical axis.
    double pointerAlongPanel(const platform::Event& event) const;
    void onPointerDown(const platform::Event& event);
    void onPointerMove(const platform::Event& event);
    void glideTo(int position);

    std::shared_ptr<platform::Sprite> m_icons;
    std::shared_ptr<platform::Shape> m_mask;
    TapCallback m_onTap;
    double m_width = 0;
    double m_height = 0;
    double m_topOffset = 0;
    bool m_dragging = false;
    double m_lastPointer = 0;
    double m_dragPosition = 0;
    int m_shownPosition = 0;
};

}  // namespace launcher
