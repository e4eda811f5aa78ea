#pragma once

#include <QString>

#include <memory>

#include "platform/display/Sprite.h"

namespace platform {
class MovieClip;
class TextField;
}  // namespace platform

namespace bura {

class PanelButtons;
class UserBar;

// The table screen's right panel in its 540 x 1080 design: the rival's bar with its countdown at
// the top, the five table facts (balance, score setting, bet, table id, three-of-a-kind rule),
// the action buttons, and the player's bar with its countdown at the bottom. The places match
// the panel's art (scripts/make-table-art.py).
class TablePanel : public platform::Sprite {
public:
    inline static const QString SYMBOL = QStringLiteral("BuraRightPanel");
    static constexpr double designWidth = 540;
    static constexpr double designHeight = 1080;
    static constexpr double barX = 25;
    static constexpr double rivalBarY = 20;
    static constexpr double playerBarY = 960;
    static constexpr double buttonsX = 20;
    static constexpr double buttonsY = 470;
    static constexpr int captionSize = 25;

    TablePanel();
    ~TablePanel() override;

    // Two decimals; a value that is not a number shows as 0.00.
    void updateBallance(double value);
    void updateBet(double value);
    void updateGameScore(int value);
    void updateGameID(const QString& id);
    // The key's text in the current language, following language changes; the key itself when
    // the language has no text for it.
    void updateThreeOfAKind(const QString& key);
    void setPlayer1Name(const QString& name);
    void setPlayer2Name(const QString& name);
    void setPlayer1Score(int score);
    void setPlayer2Score(int score);
    void startPlayer1Timer(double length, double wholeTime);
    void startPlayer2Timer(double length, double wholeTime);
    void stopPlayer1Timer();
    void stopPlayer2Timer();
    void stopTimers();
    // Stops both countdowns, clears names, scores and values, hides the action buttons.
    void reset();
    // Scaled uniformly to the given height, its right edge at the given width.
    void resize(double width, double height);

    PanelButtons* buttons() const { return m_buttons.get(); }
    UserBar* playerBar() const { return m_player.get(); }
    UserBar* rivalBar() const { return m_rival.get(); }
    platform::TextField* field(const QString& name) const;

private:
    void setValue(platform::TextField* field, const QString& text);

    std::shared_ptr<platform::MovieClip> m_art;
    std::shared_ptr<UserBar> m_rival;
    std::shared_ptr<UserBar> m_player;
    std::shared_ptr<PanelButtons> m_buttons;
    platform::TextField* m_balance = nullptr;
    platform::TextField* m_game = nullptr;
    platform::TextField* m_bet = nullptr;
    platform::TextField* m_gameId = nullptr;
    platform::TextField* m_maliutka = nullptr;
};

}  // namespace bura
