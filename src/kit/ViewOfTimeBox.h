#pragma once

#include <QString>

#include <memory>

#include "platform/display/Sprite.h"

namespace platform {
class MovieClip;
class TextField;
}  // namespace platform

namespace kit {

// A clock bar: editor art whose fill (`green`) is masked by `masker`, so the mask's width is the
// bar's visible length, with a minutes-and-seconds label. An update tweens the mask to the new
// fraction of the full width over one second; a newer update replaces a tween still running.
// The colour index is kept but every index draws alike (the art's own fill).
class ViewOfTimeBox : public platform::Sprite {
public:
    static constexpr int GREEN = 0;
    static constexpr int RED = 1;
    static constexpr int ORANGE = 2;
    inline static const QString SYMBOL = QStringLiteral("VisualOfTimeBox");

    // tweenOwner groups the bar's tweens with the module's (may be null).
    explicit ViewOfTimeBox(int colorIndex = GREEN, const void* tweenOwner = nullptr);
    ~ViewOfTimeBox() override;

    // time in seconds; the reset flag changes nothing.
    void updateTime(double ratio, int time, bool isReset = false);
    void swapColorTo(int colorIndex);
    // The bar full again at once, the first colour index back.
    void reset();
    void initWidth(double width);
    void initHeight(double height);

    // "m:ss": whole minutes unpadded, seconds in two digits; negative times read 0:00.
    static QString formatTime(int seconds);

    double fullWidth() const { return m_fullWidth; }
    int colorIndex() const { return m_colorIndex; }
    platform::DisplayObject* masker() const { return m_masker; }
    platform::TextField* label() const { return m_label; }

private:
    std::shared_ptr<platform::MovieClip> m_art;
    platform::DisplayObject* m_back = nullptr;
    platform::DisplayObject* m_masker = nullptr;
    platform::DisplayObject* m_fill = nullptr;
    platform::TextField* m_label = nullptr;
    double m_fullWidth = 0;
    int m_initialColor;
    int m_colorIndex;
    const void* m_tweenOwner;
};

}  // namespace kit
