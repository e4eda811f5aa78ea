#pragma once

#include <QString>

#include <array>
#include <functional>
#include <memory>

#include "platform/display/Sprite.h"

namespace launcher {

// The flag bar: one flag per language ("ka_GE", "en_US", "ru_RU"; each flag's name is its code)
// and the marker under the chosen one. A tap on a flag moves the marker to the flag's x and
// reports the code. At start the marker stays where the artwork puts it.
class LobbyLangBar : public platform::Sprite {
public:
    using Callback = std::function<void(const QString& code)>;

    // Reports "ka_GE" at once. Build with std::make_shared.
    explicit LobbyLangBar(Callback callback);

    static inline const QString startLanguage = QStringLiteral("ka_GE");
    static inline const std::array<QString, 3> languages = {QStringLiteral("ka_GE"), QStringLiteral("en_US"),
                                                            QStringLiteral("ru_RU")};
    // The artwork stands this far below the bar's origin.
    static constexpr double artOffsetY = 10;
    // Frames at which the twelve parts of the decoration start, so that they run out of phase.
    static constexpr std::array<int, 12> shineStartFrames = {1, 5, 10, 20, 25, 30, 35, 40, 45, 50, 60, 65};

    platform::DisplayObject* flag(const QString& code) const;
    platform::DisplayObject* marker() const;

private:
    void onFlagTap(const QString& code);
    void startShine();

    Callback m_callback;
    std::shared_ptr<platform::Sprite> m_art;
};

}  // namespace launcher
