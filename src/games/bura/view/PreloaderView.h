#pragma once

#include <QString>

#include <memory>

#include "games/bura/game/view/ILoadingView.h"
#include "kit/lobbyview/BaseView.h"

namespace platform {
class DisplayObject;
class MovieClip;
}  // namespace platform

namespace bura {

// The loading screen that covers the module while it connects or changes windows: the artwork
// stretched over the screen, and its logo taken out of it so that it keeps its proportions,
// centred and scaled by the artwork's horizontal stretch. Vertical turns the logo for the portrait
// lobby.
class PreloaderView : public kit::BaseView, public ILoadingView {
public:
    inline static const QString SYMBOL = QStringLiteral("bura.preloaderView");
    static constexpr double designWidth = 1280;
    static constexpr double designHeight = 720;
    static constexpr double verticalRotation = -90;

    PreloaderView();
    ~PreloaderView() override;

    // IScreen
    void setActive(bool active, bool removeOthers) override;
    bool viewActive() const override { return kit::BaseView::viewActive(); }
    void stopMove() override { kit::BaseView::stopMove(); }
    // Sizes below 0 and a vertical offset of 0 keep the stored ones.
    void resize(double width, double height, double top) override;

    // ILoadingView
    void setPortrait(bool portrait) override;

    bool isVertical() const { return m_vertical; }
    platform::MovieClip* artwork() const { return m_artwork.get(); }
    platform::DisplayObject* logo() const { return m_logo.get(); }

private:
    void layout();

    std::shared_ptr<platform::MovieClip> m_artwork;
    std::shared_ptr<platform::DisplayObject> m_logo;
    bool m_vertical = false;
};

}  // namespace bura
