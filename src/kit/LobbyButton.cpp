#include "kit/LobbyButton.h"

#include <QRectF>
#include <QString>

#include <algorithm>

#include "kit/TextFit.h"
#include "link/resources/GameResourcesManager.h"
#include "platform/display/ArtLibrary.h"
#include "platform/display/MovieClip.h"
#include "platform/display/TextField.h"

namespace kit {

namespace {
constexpr double kCaptionSize = 40;
const QString kKey = QStringLiteral("words.lobby");
// The caption's room inside the face, as the art leaves it on either side and above and below.
constexpr double kSideRoom = 8;
constexpr double kTopAndBottomRoom = 2;
// A box a few pixels taller than the line, as the other captions have.
constexpr double kBoxAboveText = 5;
constexpr double kSmallestShare = 0.6;

// The store sets the caption's size and text: the box follows the line so that nothing below the
// baseline is cut, a line too wide or too tall for the face is drawn smaller, and the box stays
// centred on the face.
void fitCaption(platform::TextField& label, const QRectF& face) {
    const double roomWidth = std::max(0.0, face.width() - 2 * kSideRoom);
    const double roomHeight = std::max(0.0, face.height() - 2 * kTopAndBottomRoom);
    label.setWidth(roomWidth);
    fitTextToWidth(label, roomWidth, kSmallestShare);
    platform::TextFormat format = label.defaultTextFormat();
    if (format.size) {
        const double smallest = std::max(1.0, *format.size * kSmallestShare);
        while (label.textHeight() > roomHeight && *format.size - 1 >= smallest) {
            format.size = *format.size - 1;
            label.setDefaultTextFormat(format);
            label.setTextFormat(format);
        }
    }
    // A few pixels above the line where the face has them, never less than the line.
    label.setHeight(std::max(label.textHeight(), std::min(label.textHeight() + kBoxAboveText, face.height())));
    label.setPosition(face.x() + (face.width() - label.width()) / 2,
                      face.y() + (face.height() - label.height()) / 2);
}

}  // namespace

std::shared_ptr<platform::MovieClip> makeLobbyButton(link::GameResourcesManager& texts) {
    auto button = platform::art().create(QStringLiteral("VisualOfButtonYellowNarrow"));
    if (auto* label = button->getChildByName<platform::TextField>(QStringLiteral("label"))) {
        // Measured while the art's own caption stands inside it.
        const QRectF face = button->getBounds(button.get());
        label->setMouseEnabled(false);
        label->setSelectable(false);
        label->addEventListener(link::LocaleTextStore::CHANGE, label,
                                [label, face](platform::Event&) { fitCaption(*label, face); });
        label->setText(kKey);
        // Applies the size and text at once and says "change" on the label.
        texts.registerObject(label, kCaptionSize, QStringLiteral("text"), QStringLiteral("resources"), kKey);
    }
    button->setButtonMode(true);
    return button;
}

}  // namespace kit
