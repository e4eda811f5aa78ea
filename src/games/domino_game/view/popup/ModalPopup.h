#pragma once

#include <QString>

#include <memory>
#include <vector>

#include "platform/display/Sprite.h"
#include "platform/display/TextFormat.h"

namespace kit {
class ViewOfPopupBackground;
}
namespace platform {
class TextField;
}

namespace dom {

// The table's modal popup: a 1920 x 1080 black layer at alpha 0.6 that takes the pointer, and over
// it a content container with the 500 x 250 frame, centred. The fields lie in the frame's space.
// Text fields it registers with the module's text store are unregistered when it goes.
class ModalPopup : public platform::Sprite {
public:
    static constexpr double kWidth = 1920;
    static constexpr double kHeight = 1080;
    static constexpr double kFrameWidth = 500;
    static constexpr double kFrameHeight = 250;

    explicit ModalPopup(bool frameShadow);
    ~ModalPopup() override;

    platform::Sprite* content() const { return m_content.get(); }
    kit::ViewOfPopupBackground* frame() const { return m_frame.get(); }
    double contentHeight() const;

    // Registers the field with the text store under the key at size 26; a key without text shows
    // the key itself.
    void registerKey(platform::TextField& field, const QString& key);
    // Registers the field at size 26 without a key (it takes the language's font); the owner sets
    // its text.
    void registerPlain(platform::TextField& field);

protected:
    // A message field: not selectable, ignoring the pointer, in the format given.
    std::shared_ptr<platform::TextField> addField(const platform::TextFormat& format, bool multiline,
                                                  double width = 0);
    void centreContent();
    // The field as high as its text plus 5.
    static void fitHeight(platform::TextField& field);

private:
    std::shared_ptr<platform::Sprite> m_dim;
    std::shared_ptr<platform::Sprite> m_content;
    std::shared_ptr<kit::ViewOfPopupBackground> m_frame;
    std::vector<platform::TextField*> m_registered;
};

}  // namespace dom
