#pragma once

#include <QString>

#include <memory>

#include "platform/bus/Proxy.h"

namespace platform {
class DisplayObject;
class Stage;
}  // namespace platform

namespace dom {

// Fits the table to the stage: the background stretched to the room left beside the launcher's
// side bar, the 1920 x 1080 design container scaled uniformly into it and centred.
class ResizeProxy : public platform::Proxy {
public:
    inline static const QString NAME = QStringLiteral("ResizeProxy");

    ResizeProxy(platform::Stage* stage, platform::DisplayObject* container, platform::DisplayObject* background);
    ~ResizeProxy() override;

    platform::Stage* stage() const;
    int stageWidth() const;
    int stageHeight() const;
    // A (new) stage: listens to its resizes and fits at once.
    void setStage(platform::Stage* stage);
    // Stops following the stage's resizes.
    void reset();
    // Fits on its first call only.
    void initResize();
    void fit();

private:
    void listen(platform::Stage* stage);

    platform::Stage* m_stage = nullptr;
    std::weak_ptr<const void> m_stageLife;
    platform::DisplayObject* m_container;
    platform::DisplayObject* m_background;
    bool m_firstFit = true;
};

}  // namespace dom
