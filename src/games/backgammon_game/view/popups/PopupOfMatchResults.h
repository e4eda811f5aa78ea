#pragma once

#include <QString>

#include <memory>

#include "platform/display/Sprite.h"

namespace kit {
class ViewOfPopupBackground;
class ViewOfPopupButton;
}  // namespace kit
namespace platform {
class MovieClip;
class TextField;
}  // namespace platform

namespace bg {

// The result of a match: winner, amount won and both players' new ranks, or after a tournament
// game only the winner and the players. Play again opens the create-table form, Close leaves the
// table. Made once and drawn afresh for every match end; each drawing's buttons act once.
class PopupOfMatchResults : public platform::Sprite {
public:
    // The amount and the ranks of a tournament finish.
    static constexpr double NOT_SHOWN = -1;

    PopupOfMatchResults();
    ~PopupOfMatchResults() override;

    void setData(const QString& winner, double amount, const QString& player, const QString& opponent,
                 int playerRank, int opponentRank, bool canPlayAgain = true);
    // Shows the line that tells that the server creates the new table.
    void tableCreationStarted();

    kit::ViewOfPopupButton* playAgainButton() const { return m_playAgain.get(); }
    kit::ViewOfPopupButton* closeButton() const { return m_close.get(); }
    platform::MovieClip* info() const { return m_info.get(); }
    kit::ViewOfPopupBackground* frame() const { return m_frame.get(); }
    platform::TextField* titleLabel() const { return m_title.get(); }
    platform::TextField* tableCreationLine() const { return m_creationLine.get(); }
    // The info block's text field of that name; null when the art lacks it.
    platform::TextField* infoField(const QString& name) const;

private:
    void playAgain();
    void close();

    std::shared_ptr<kit::ViewOfPopupBackground> m_frame;
    std::shared_ptr<platform::TextField> m_title;
    std::shared_ptr<kit::ViewOfPopupButton> m_playAgain;
    std::shared_ptr<kit::ViewOfPopupButton> m_close;
    std::shared_ptr<platform::MovieClip> m_info;
    std::shared_ptr<platform::TextField> m_creationLine;
    bool m_answered = false;
};

}  // namespace bg
