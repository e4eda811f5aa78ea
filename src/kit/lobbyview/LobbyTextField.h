#pragma once

#include <QRgb>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

#include "kit/lobbyview/LobbyKitSettings.h"
#include "platform/display/Sprite.h"
#include "platform/tween/Tweens.h"

namespace platform {
class MovieClip;
class TextField;
}  // namespace platform

namespace kit {

// A labelled stepper with up and down arrows. In "numbers" the value is an amount held within a
// range, stepped by the minimum in exact hundredths and shown with two decimals; in "switch" it
// is one of a list of keys, the arrows wrapping past either end.
class LobbyTextField : public platform::Sprite {
public:
    inline static const QString NUMBERS = QStringLiteral("numbers");
    inline static const QString SWITCH = QStringLiteral("switch");
    static constexpr int kLabelSize = 51;
    // A caption wider than the field is drawn smaller, down to this share of its size.
    static constexpr double kSmallestLabelShare = 0.5;
    static constexpr int kSwitchSize = 55;
    static constexpr int kMaxChars = 12;
    static constexpr double kTypingPassSeconds = 1;

    LobbyTextField(const LobbyKitSettings& settings, const QString& type, const QString& label,
                   std::function<void()> onClick = {});
    ~LobbyTextField() override;

    void setColors(QRgb labelColor, QRgb fieldColor, QRgb strokeColor = 0xFFFFFF);
    void setSwitchValues(const QStringList& list);
    void setNumberValues(double min, double max, bool updateField = true);
    void updateAmount(double amount);
    void updateSwitchValue();
    // The value text as shown.
    QString field() const;
    int index() const { return m_index; }
    // Stores the index only; what is shown changes at the next updateSwitchValue.
    void setIndex(int index) { m_index = index; }
    // Lays the field out at that width; its caption is drawn smaller when it would run past it.
    void resize(double width);

    const QString& type() const { return m_type; }
    double minimum() const { return m_min; }
    double maximum() const { return m_max; }
    platform::TextField* valueField() const { return m_field; }
    platform::TextField* labelField() const { return m_label; }
    platform::DisplayObject* arrowUp() const { return m_up; }
    platform::DisplayObject* arrowDown() const { return m_down; }

private:
    void arrowClicked(bool up);
    void fitLabel();
    void scheduleTypingPass();

    const LobbyKitSettings& m_settings;
    QString m_type;
    std::function<void()> m_onClick;
    std::shared_ptr<platform::MovieClip> m_art;
    platform::TextField* m_label = nullptr;
    platform::TextField* m_field = nullptr;
    platform::DisplayObject* m_stroke = nullptr;
    platform::DisplayObject* m_up = nullptr;
    platform::DisplayObject* m_down = nullptr;
    double m_width = 0;
    double m_min = 0;
    double m_max = 0;
    QStringList m_values;
    int m_index = 0;
    platform::TweenId m_typingPass = 0;
};

}  // namespace kit
