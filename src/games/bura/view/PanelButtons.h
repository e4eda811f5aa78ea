#pragma once

#include <QList>

#include <array>
#include <memory>
#include <optional>

#include "platform/display/Sprite.h"

namespace bura {

class PanelButton;

// The panel's action buttons: up to four of the server's codes in a two-column grid, the lobby
// button in the last cell while that cell is free, and a click lock shared by all five buttons
// that absorbs repeated clicks for a second (or until the enabling rule runs). The buttons are
// made once and reused for every list.
class PanelButtons : public platform::Sprite {
public:
    static constexpr int cellCount = 4;
    static constexpr double columnStep = 260;
    static constexpr double rowStep = 200;
    static constexpr double lockTime = 1.0;

    PanelButtons();
    ~PanelButtons() override;

    // Keeps the list for showCachedButtons, empties the four buttons and lays out a non-empty list.
    void showButtons(const QList<int>& codes);
    // Empties the four buttons; the kept list and the lobby button stay.
    void hideButtons();
    void showCachedButtons();
    // The enabling rule: move and pass as given, the doubles as the server allows, codes of 18
    // and above disabled; frees the click lock.
    void updateButtonsByCases(bool move, bool pass, bool canDouble);
    void setButtonsActive(bool active, bool move = true, bool pass = true, bool canDouble = true);

    PanelButton* lobbyButton() const { return m_lobby.get(); }
    PanelButton* button(int slot) const { return m_buttons.at(static_cast<size_t>(slot)).get(); }
    bool locked() const { return m_locked; }
    // A tap at a stage point that lands on the shown lobby button works it; false elsewhere.
    bool tapLobbyAt(QPointF stagePos);

private:
    void layOut(const QList<int>& codes);
    void emptyButtons();
    void onClick(PanelButton& button);
    static void runAction(int code);

    std::array<std::shared_ptr<PanelButton>, cellCount> m_buttons;
    std::shared_ptr<PanelButton> m_lobby;
    std::optional<QList<int>> m_cached;
    bool m_locked = false;
};

}  // namespace bura
