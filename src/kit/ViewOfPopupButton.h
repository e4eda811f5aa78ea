#pragma once

#include <QString>

#include <memory>

#include "platform/display/Sprite.h"

namespace link {
class GameResourcesManager;
}
namespace platform {
class TextField;
}

namespace kit {

// A popup's text button: a nine-sliced skin under a centred white caption. The caption follows
// the key's text in the module's store, or shows the key itself when the store has none (so a
// caption such as "2X" shows unchanged). The caption takes no pointer input: touches go to the
// button.
class ViewOfPopupButton : public platform::Sprite {
public:
    static constexpr double kDefaultFontSize = 28;

    ViewOfPopupButton(link::GameResourcesManager& texts, std::shared_ptr<platform::DisplayObject> skin,
                      const QString& keyWord, double fontSize = kDefaultFontSize);
    ~ViewOfPopupButton() override;

    // A new caption key.
    void setText(const QString& keyWord);
    void resizeWidth(double w);
    void resizeHeight(double h);

    const QString& keyWord() const { return m_keyWord; }
    platform::TextField* label() const { return m_label.get(); }
    platform::DisplayObject* skin() const { return m_skin.get(); }

private:
    void centreLabel();
    // Draws a caption wider than the button smaller until it fits (a long translation).
    void fitLabel();

    link::GameResourcesManager& m_texts;
    std::shared_ptr<platform::DisplayObject> m_skin;
    std::shared_ptr<platform::TextField> m_label;
    QString m_keyWord;
    double m_fontSize;
};

}  // namespace kit
