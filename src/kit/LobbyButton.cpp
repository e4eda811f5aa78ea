#include "kit/LobbyButton.h"

#include <QString>

#include "link/resources/GameResourcesManager.h"
#include "platform/display/ArtLibrary.h"
#include "platform/display/MovieClip.h"
#include "platform/display/TextField.h"

namespace kit {

namespace {
constexpr double kCaptionSize = 40;
const QString kKey = QStringLiteral("words.lobby");
}  // namespace

std::shared_ptr<platform::MovieClip> makeLobbyButton(link::GameResourcesManager& texts) {
    auto button = platform::art().create(QStringLiteral("VisualOfButtonYellowNarrow"));
    if (auto* label = button->getChildByName<platform::TextField>(QStringLiteral("label"))) {
        label->setMouseEnabled(false);
        label->setSelectable(false);
        label->setText(kKey);
        texts.registerObject(label, kCaptionSize, QStringLiteral("text"), QStringLiteral("resources"), kKey);
    }
    button->setButtonMode(true);
    return button;
}

}  // namespace kit
