#pragma once

#include <memory>

#include "games/domino_lobby/view/ViewContext.h"
#include "kit/lobbyview/BaseView.h"
#include "link/codec/Json.h"

namespace domlobby {

class TournamentDetailsTab;

// The tournament details screen: a divider over one details tab, at the lobby's design width.
// Every details reply passed in becomes the shown tournament.
class TournamentDetails : public kit::BaseView {
public:
    static constexpr double kDesignWidth = 1080;

    explicit TournamentDetails(const ViewContext& context);
    ~TournamentDetails() override;

    void setData(const link::Json& reply);
    void toggleRegButton();
    void toggleButtonTo(int tournamentId, bool visible);
    void toggleRefButtonTo(int tournamentId, bool visible);
    void addPlayers(const link::Json& reply);
    void addOrRemoveUser(const link::Json& payload);
    void updateTournamentInfo(const link::Json& reply);
    void resize(double yPos, double width, double height) override;

    TournamentDetailsTab* tab() const { return m_tab.get(); }

private:
    std::shared_ptr<platform::Sprite> m_frame = std::make_shared<platform::Sprite>();
    std::shared_ptr<TournamentDetailsTab> m_tab;
};

}  // namespace domlobby
