#pragma once

#include <QRectF>
#include <QString>

#include <memory>

#include "platform/display/Sprite.h"

namespace platform {
class DisplayObject;
class Event;
class MovieClip;
class TextField;
}  // namespace platform

namespace kit {

// What differs between the modules' number spinners.
struct UpAndDownBoxSettings {
    // Parts: `label` (an input field), `back`, `upButton`, `downButton`.
    QString symbol = QStringLiteral("VisualOfUpAndDownBox");
    QRectF backGrid = QRectF(60, 20, 160, 20);
};

// A number spinner: an input field between up and down buttons. In integer mode it steps by 1
// and takes digits only; in money mode it steps by 0.5, shows two decimals and takes one dot.
// Steps stay within the bounds and never commit; leaving the field with the pointer clamps the
// text to the bounds (and, in money mode, commits it). Owners hear "click" (after a button's
// step) and "focusOut" bubbling up from the parts.
class ViewOfUpAndDownBox : public platform::Sprite {
public:
    explicit ViewOfUpAndDownBox(UpAndDownBoxSettings settings = {});
    ~ViewOfUpAndDownBox() override;

    // The mode (true: money) and the bounds; clamps at once.
    void setRestrictions(bool dotCanBeUsed = false, double lowerBound = 0, double higherBound = 100);
    // Shows the value and commits it, unclamped.
    void setInitialValue(double value);
    // One step by d, within the bounds.
    void increase(double d);
    // The shown text as a number: 0 when empty; a text that reads as no number reads as the
    // committed text.
    double value() const;
    void resizeWidth(double w);
    // Turns pointer input and the hand cursors on or off.
    void setLocked(bool locked);
    // Stops listening to its parts and drops the committed text; not used again afterwards.
    void clear();

    bool moneyMode() const { return m_money; }
    double lowerBound() const { return m_lower; }
    double upperBound() const { return m_upper; }
    const QString& committedText() const { return m_committed; }
    QString text() const;
    platform::TextField* label() const { return m_label; }
    platform::DisplayObject* upButton() const { return m_up; }
    platform::DisplayObject* downButton() const { return m_down; }

private:
    void step(double d);
    void clampOnLeave();
    void onKeyDown(platform::Event& event);
    void onTyped();
    QString format(double value) const;
    void show(const QString& text);

    UpAndDownBoxSettings m_settings;
    std::shared_ptr<platform::MovieClip> m_art;
    platform::TextField* m_label = nullptr;
    platform::DisplayObject* m_back = nullptr;
    platform::DisplayObject* m_up = nullptr;
    platform::DisplayObject* m_down = nullptr;
    bool m_money = false;
    double m_lower = 1;
    double m_upper = 100;
    QString m_committed = QStringLiteral("1");
    bool m_dotAllowed = false;
};

}  // namespace kit
