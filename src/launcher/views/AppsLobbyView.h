#pragma once

#include <QImage>
#include <QSizeF>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

#include "platform/display/Sprite.h"

namespace platform {
class Bitmap;
class Shape;
}  // namespace platform

namespace launcher {

class AppIcon;
class AppObject;

// The icon panel, a portrait frame turned -90 degrees: in its own frame the entries' icons run
// top to bottom with no gap (on the screen, left to right), scaled together to the panel's
// width. Dragging along the frame's vertical axis moves them by twice the pointer's travel; the
// shown position is clamped to the icons' extent and reached by a glide. Pointer events outside
// the icons are not seen. Icons are decoded only while they are within a margin of the shown
// part of the panel (as it glides, of both ends of the glide) and let go when far from it; an
// entry whose icon cannot be had, or does not decode, shows a placeholder tile. Build with
// std::make_shared.
class AppsLobbyView : public platform::Sprite {
public:
    using TapCallback = std::function<void(const QString& entryName)>;
    using IconDecoder = std::function<QImage(const AppIcon& icon)>;

    AppsLobbyView();
    ~AppsLobbyView() override;

    void setGameIcons(const std::vector<AppObject*>& entries, TapCallback onTap);
    // How an icon's pixels are had; AppIcon::decodeImage unless replaced (tests count with it).
    void setIconDecoder(IconDecoder decoder) { m_decoder = std::move(decoder); }
    // topOffset 0, width -1 and height -1 keep the stored value.
    void resize(double topOffset, double width, double height);

    platform::Sprite& iconContainer() const { return *m_icons; }
    double panelWidth() const { return m_width; }
    double panelHeight() const { return m_height; }
    double topOffset() const { return m_topOffset; }
    // The position the icons glide to (panel frame, vertical).
    int shownPosition() const { return m_shownPosition; }

    // Whether the entry's icon is decoded and on its tile now.
    bool iconDecoded(int index) const;

    static constexpr double minimumSide = 10;
    // Icons within this many panel lengths of the shown part are decoded; beyond releaseMargin
    // they are let go.
    static constexpr double decodeMargin = 1;
    static constexpr double releaseMargin = 3;

private:
    struct Tile {
        AppObject* entry = nullptr;
        platform::Sprite* holder = nullptr;
        std::shared_ptr<platform::Bitmap> bitmap;  // null once the tile shows a placeholder
        QSizeF size;
        double top = 0;
        bool decoded = false;
    };

    void layout();
    // Decodes the icons near the panel's positions from and to, and lets go of those far off.
    void updateDecoded(double from, double to);
    void showPlaceholder(Tile& tile);
    double iconsScale() const;
    // The pointer's position along the panel's vertical axis.
    double pointerAlongPanel(const platform::Event& event) const;
    void onPointerDown(const platform::Event& event);
    void onPointerMove(const platform::Event& event);
    void glideTo(int position);

    std::shared_ptr<platform::Sprite> m_icons;
    std::shared_ptr<platform::Shape> m_mask;
    TapCallback m_onTap;
    IconDecoder m_decoder;
    std::vector<Tile> m_tiles;
    QSizeF m_placeholderSize;
    double m_iconsWidth = 0;
    double m_iconsLength = 0;
    double m_width = 0;
    double m_height = 0;
    double m_topOffset = 0;
    bool m_dragging = false;
    double m_lastPointer = 0;
    double m_dragPosition = 0;
    int m_shownPosition = 0;
};

}  // namespace launcher
