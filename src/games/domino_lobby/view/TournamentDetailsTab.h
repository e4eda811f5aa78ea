/*
 * Declares the tab that shows a single tournament and takes its server replies. A caller announces
 * a new tournament with setIsNewOpened(true) and then passes its details to setData; players,
 * facts and membership changes follow through the other public methods. Requests go out through
 * the actions of the context, each of which is checked before it is called.
 */
#pragma once

#include <QString>

#include <memory>
#include <optional>
#include <vector>

#include "games/domino_lobby/view/ViewContext.h"
#include "link/codec/Json.h"
#include "platform/display/Sprite.h"

namespace kit {
class Grid;
class OrangeButton;
class RadioController;
}  // namespace kit

namespace domlobby {

// A tournament's details: register, unregister and refresh buttons, a strip of three tabs and
// the facts, prizes and players lists (the shared list grids), the players loaded page by page.
// Replies for another tournament than the one shown are dropped.
class TournamentDetailsTab : public platform::Sprite {
public:
    static constexpr int kPageSize = 15;
    inline static const QString NO_DATA = QStringLiteral("Tournament Details Popup: data is not provided!!!");
    inline static const QString NO_VALUE = QStringLiteral("----------");

    explicit TournamentDetailsTab(const ViewContext& context, const link::Json* data = nullptr);
    ~TournamentDetailsTab() override;

    // isResponse tells whether the register and unregister buttons are to be derived from this
    // reply; with false they keep their state.
    void setData(const link::Json& reply, bool isResponse);
    void setIsNewOpened(bool opened);
    void updateTournamentInfo(const link::Json& reply);
    void addPlayers(const link::Json& reply);
    void addOrRemoveUser(const link::Json& payload);
    // Does nothing until setData has accepted a tournament.
    void addUser(link::Json entry);
    void toggleButtonTo(int tournamentId, bool visible);
    void toggleRefreshButtonTo(int tournamentId, bool visible);
    void toggleRegButton() {}
    void resizeWidth(double w);
    void scaleWidth(double scale, double bgWidth);
    void resizeHeight(double h);

    int shownTournamentId() const { return m_shownId; }
    bool allPlayersLoaded() const { return m_allLoaded; }
    const std::vector<link::Json>& players() const { return m_players; }
    kit::OrangeButton* registerButton() const { return m_register.get(); }
    kit::OrangeButton* unregisterButton() const { return m_unregister.get(); }
    kit::OrangeButton* refreshButton() const { return m_refresh.get(); }
    kit::RadioController* strip() const { return m_strip.get(); }
    kit::Grid* factsGrid() const { return m_facts.get(); }
    kit::Grid* prizeGrid() const { return m_prize.get(); }
    kit::Grid* playersGrid() const { return m_playersGrid.get(); }

    // Whether a button takes taps.
    static bool enabled(const kit::OrangeButton& button);

private:
    void deriveButtons(bool registered, bool blocked);
    void registerTap();
    void unregisterTap();
    void confirm();
    void refreshTap();
    void askPage();
    void removeUser(const QString& player);
    void showGrid(int index);
    void place();
    double gridsTop() const;
    static void setEnabled(kit::OrangeButton& button, bool on);

    // Held by reference, so the context must outlive the tab.
    const ViewContext& m_context;
    // Empty until the first accepted reply; registerTap, addUser and addOrRemoveUser do nothing
    // until then.
    std::optional<link::Json> m_details;
    // -1 while no tournament is shown.
    int m_shownId = -1;
    bool m_newOpened = false;
    bool m_allLoaded = false;
    // Size of the last page asked for; addPlayers compares the reply with it to spot the last
    // page.
    int m_awaitedPage = 0;
    bool m_refreshTaps = false;
    // In grid order, each entry's "id" equal to its index.
    std::vector<link::Json> m_players;
    std::shared_ptr<platform::DisplayObject> m_background;
    std::shared_ptr<platform::Sprite> m_block = std::make_shared<platform::Sprite>();
    std::shared_ptr<kit::OrangeButton> m_refresh;
    std::shared_ptr<kit::OrangeButton> m_register;
    std::shared_ptr<kit::OrangeButton> m_unregister;
    std::shared_ptr<kit::RadioController> m_strip;
    std::shared_ptr<kit::Grid> m_facts;
    std::shared_ptr<kit::Grid> m_prize;
    std::shared_ptr<kit::Grid> m_playersGrid;
    double m_width = 1080;
    // Scale of the block and grids, set by scaleWidth; resizeWidth leaves it alone.
    double m_scale = 1;
    double m_height = 800;
};

}  // namespace domlobby
