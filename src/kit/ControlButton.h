#pragma once

#include <QString>

#include <memory>

#include "platform/display/Sprite.h"

namespace link {
class GameResourcesManager;
}
namespace platform {
class MovieClip;
class TextField;
}  // namespace platform

namespace kit {

// A table's command button: editor art with a caption, a coloured back and a sign per kind, and
// a disabled cover. A click while enabled sends the button's notification on the bus without a
// body. The enabled flag is tested at every click, so a disabled button never sends, whatever
// its art's pointer state.
class ControlButton : public platform::Sprite {
public:
    // The five kinds; each has the parts <kind>Back and <kind>Sign in the art.
    inline static const QString ROLL = QStringLiteral("roll");
    inline static const QString ACCEPT = QStringLiteral("accept");
    inline static const QString UNDO = QStringLiteral("undo");
    inline static const QString DOUBLE = QStringLiteral("double");
    inline static const QString SURRENDER = QStringLiteral("surrender");
    inline static const QString SYMBOL = QStringLiteral("VisualOfControlButton");
    static constexpr double kCaptionSize = 31;

    // The caption shows the store's text for the key, or the key itself. Starts disabled.
    ControlButton(link::GameResourcesManager& texts, const QString& captionKey, const QString& kind,
                  const QString& notification);
    ~ControlButton() override;

    void setEnabled(bool enabled);
    bool enabled() const { return m_enabled; }
    // Shows only that kind's back and sign; the stored kind stays what it was.
    void resetSymbol(const QString& kind);

    const QString& kind() const { return m_kind; }
    const QString& notification() const { return m_notification; }
    platform::MovieClip* artwork() const { return m_art.get(); }
    platform::TextField* caption() const;

private:
    void showPart(const QString& name, bool shown);
    void onClick();

    QString m_kind;
    QString m_notification;
    std::shared_ptr<platform::MovieClip> m_art;
    bool m_enabled = false;
};

}  // namespace kit
