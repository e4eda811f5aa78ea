/*
 * Builds the shared overlay on the first call and returns the same one afterwards. The tween owner
 * is taken once, at that moment, so it has to be ready before the first call.
 */
#include "games/backgammon_lobby/view/popups/PopupWindow.h"

#include <memory>

#include "games/backgammon_lobby/connection/LobbyDiagnostics.h"
#include "games/backgammon_lobby/model/Config.h"
#include "games/backgammon_lobby/view/LobbyLook.h"
#include "kit/PopupWindow.h"

namespace bglobby {

kit::PopupWindow& PopupWindow::instance() {
    static const std::shared_ptr<kit::PopupWindow> overlay = [] {
        kit::PopupWindowSettings settings;
        settings.turned = true;
        settings.tweenOwner = LobbyLook::tweenOwner();
        // Given as a function, so offsets that change in Config after the overlay is built are
        // still picked up when it asks.
        settings.stageOffsets = [] {
            const Config& config = Config::instance();
            return QPointF(config.xOffset, config.yOffset);
        };
        settings.reportError = [](const QString& message, const QString&) {
            LobbyDiagnostics::reportError(QStringLiteral("popup overlay: ") + message);
        };
        return std::make_shared<kit::PopupWindow>(std::move(settings));
    }();
    return *overlay;
}

}  // namespace bglobby
