/*
 * Keeps at most one App as the shown one and connects its stage events to the viewer's handlers.
 * attach first removes a different App, then adds the new one and binds three events, unpacking
 * the payload where one is needed. The App is not owned, so it must live until it is removed or
 * replaced.
 */
#include "launcher/loader/app_objects/AppHosting.h"

#include "launcher/loader/app_objects/App.h"
#include "launcher/windows/ExternalEvent.h"
#include "platform/Trace.h"

namespace launcher {

AppHosting::AppHosting(IModuleContainer& container, std::function<void()> stopAllSounds)
    : m_container(container), m_stopAllSounds(std::move(stopAllSounds)) {}

void AppHosting::removeShown() {
    if (App* shown = m_shown) {
        // Cleared first, so a nested call during the removal finds nothing shown.
        m_shown = nullptr;
        shown->removeFromContainer();
    }
    // Runs even when no App was shown.
    if (m_stopAllSounds) m_stopAllSounds();
}

void AppHosting::attach(App& app, const ViewerHandlers& handlers) {
    // Attaching the same App again skips this step and its sound stop; addInContainer takes it out
    // and puts it back itself.
    if (m_shown && m_shown != &app) removeShown();
    m_shown = &app;
    app.addInContainer(m_container);
    // Binding must follow addInContainer, because bindEvent refuses without a container. Each
    // lambda holds its own copy of the handler, so the handlers argument need not outlive this
    // call.
    app.bindEvent(
        ExternalEvent::BANNER_PLACEMENT, [handler = handlers.bannerPlacement](platform::Event& event) {
            auto* external = dynamic_cast<ExternalEvent*>(&event);
            const auto* placement = external ? std::any_cast<BannerPlacement>(&external->param) : nullptr;
            if (!placement) {
                platform::trace("launcher", QStringLiteral("banner placement without its record ignored"));
                return;
            }
            if (handler) handler(*placement);
        });
    app.bindEvent(ExternalEvent::APP_CALL, [handler = handlers.appCall](platform::Event& event) {
        auto* external = dynamic_cast<ExternalEvent*>(&event);
        const auto* entryName = external ? std::any_cast<QString>(&external->param) : nullptr;
        if (!entryName) {
            platform::trace("launcher", QStringLiteral("app call without an entry name ignored"));
            return;
        }
        if (handler) handler(*entryName);
    });
    app.bindEvent(ExternalEvent::GO_TO_LOBBY, [handler = handlers.goToLobby](platform::Event&) {
        if (handler) handler();
    });
}

}  // namespace launcher
