#pragma once

#include <QString>

#include <memory>

#include "platform/display/Sprite.h"

namespace kit {
class ViewOfPopupBackground;
}
namespace platform {
class TextField;
}

namespace bglobby {

// A lobby message: the text of a key (or a ready text) centred in the frame; the first "|" is a
// line break, and each change of language turns the next one into a break.
class PopupOfErrorMessages : public platform::Sprite {
public:
    static constexpr int FONT_SIZE = 18;

    explicit PopupOfErrorMessages(const QString& message);
    ~PopupOfErrorMessages() override;

    platform::TextField* label() const { return m_label.get(); }
    void resize(double, double) {}

private:
    void breakNextBar();
    void fit();

    QString m_message;
    std::shared_ptr<kit::ViewOfPopupBackground> m_frame;
    std::shared_ptr<platform::TextField> m_label;
};

}  // namespace bglobby
