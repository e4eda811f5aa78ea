#pragma once

#include <QString>

#include <memory>

#include "kit/lobbyview/LobbyKitSettings.h"
#include "platform/display/Sprite.h"

namespace platform {
class MovieClip;
class TextField;
}  // namespace platform

namespace bura {

// A table's rules as the join-pending and new-rules forms show them: a title, then the bet, the
// three-of-a-kind rule, the game and the royal bura, each value 5 units right of its caption.
class RulesSummary : public platform::Sprite {
public:
    static constexpr int kTextSize = 31;
    static constexpr double kGap = 5;

    RulesSummary(const kit::LobbyKitSettings& settings, const QString& titleKey);
    ~RulesSummary() override;

    // stake in currency units, shown with two decimals (0.00 when not a number); gameType 1 is
    // the three-card game, anything else the five-card game.
    void show(double stake, bool threeOfKind, int gameType, bool royalBura);

    platform::TextField* field(const QString& name) const;

private:
    void setKey(platform::TextField* field, const QString& key);
    void layout();

    const kit::LobbyKitSettings& m_settings;
    std::shared_ptr<platform::MovieClip> m_art;
};

}  // namespace bura
