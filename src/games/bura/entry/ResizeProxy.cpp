/*
 * Forwards stage resizes to the bus and answers size queries, treating a null stage as having no
 * size.
 */
#include "games/bura/entry/ResizeProxy.h"

#include "games/bura/game/notify.h"
#include "platform/bus/Facade.h"
#include "platform/display/EventTypes.h"
#include "platform/display/Stage.h"

namespace bura {

ResizeProxy::ResizeProxy(platform::Stage* stage) : platform::Proxy(NAME), m_stage(stage) {
    if (!m_stage) return;
    m_stage->addEventListener(platform::eventTypes::resize, this, [](platform::Event&) {
        platform::Facade::getInstance().sendNotification(notify::STAGE_RESIZE);
    });
}

ResizeProxy::~ResizeProxy() = default;

int ResizeProxy::stageWidth() const {
    // The cast drops any fraction, so a width of 1023.9 reads as 1023.
    return m_stage ? static_cast<int>(m_stage->stageWidth()) : 0;
}

int ResizeProxy::stageHeight() const {
    return m_stage ? static_cast<int>(m_stage->stageHeight()) : 0;
}

}  // namespace bura
