#pragma once

#include <memory>

#include "platform/bus/Mediator.h"

namespace kit {
class RadioController;
}
namespace platform {
class DisplayObject;
class DisplayObjectContainer;
class MovieClip;
class Sprite;
}  // namespace platform

namespace bglobby {

class GameView;
class Header;
class LobbyTab;
class TournamentDetailsTab;
class TournamentView;

// The lobby's root screen: a portrait layout (header, games/tournaments switch, the two tab views)
// turned a quarter turn onto the landscape stage and scaled to it, the create-table and
// tournament-details tabs that slide in over it, and the back button to the launcher.
// One tab of each kind at a time: an opening while one is there (sliding or open) is ignored.
class MediatorOfApplicationMob : public platform::Mediator {
public:
    static inline const QString NAME = QStringLiteral("BGLobbyMediatorOfApplicationMob");
    static inline const QString OPEN_CREATE_TABLE_TAB =
        QStringLiteral("BGLobbyMediatorOfApplicationMobOpenCreateTableTab");
    static inline const QString CLOSE_CREATE_TABLE_TAB =
        QStringLiteral("BGLobbyMediatorOfApplicationMobCloseCreateTableTab");
    static inline const QString CLOSE_TOURNAMENT_DETAILS_TAB =
        QStringLiteral("BGLobbyMediatorOfApplicationMobCloseTournamentDetailsTab");
    // Declared for a direct game loader this lobby does not have; nothing sends it.
    static inline const QString LOAD_GAME = QStringLiteral("BGLobbyMediatorOfApplicationMobLoadGame");

    static constexpr double DESIGN_WIDTH = 1080;
    static constexpr double DESIGN_HEIGHT = 1965;
    static constexpr double MARGIN = 20;
    static constexpr double HEADER_TOP = 10;
    static constexpr double SLIDE_SECONDS = 0.6;

    // The root must stand on the stage. The screen's tweens are grouped under tweenOwner (the
    // lobby's entry kills that group when the lobby leaves the display); null: the root.
    explicit MediatorOfApplicationMob(platform::DisplayObjectContainer* root,
                                      const void* tweenOwner = nullptr);
    ~MediatorOfApplicationMob() override;

    QStringList listNotificationInterests() const override;
    void handleNotification(const platform::Notification& notification) override;

    void swapGameTournamentsTo(int id);
    void resize();
    void killAll() {}

    GameView* gameView() const { return m_games.get(); }
    TournamentView* tournamentView() const { return m_tournaments.get(); }
    platform::Sprite* portrait() const { return m_portrait.get(); }
    Header* header() const { return m_header.get(); }
    kit::RadioController* tabSwitch() const { return m_switch.get(); }
    LobbyTab* createTab() const { return m_create.tab.get(); }
    TournamentDetailsTab* detailsTab() const;
    bool isSliding(bool details) const;

private:
    enum class Slide { In, Open, Out };
    struct TabSlot {
        std::shared_ptr<LobbyTab> tab;
        Slide slide = Slide::In;
    };

    void build();
    void onStageResize();
    void followStage();
    void widthPass();
    void heightPass();
    double portraitWidth() const;
    double portraitHeight() const;
    void openTab(TabSlot& slot, std::shared_ptr<LobbyTab> tab);
    void closeTab(TabSlot& slot);
    void sizeTab(LobbyTab& tab);
    void forwardToDetails(const platform::Notification& notification);

    platform::DisplayObjectContainer* m_root;
    std::shared_ptr<platform::MovieClip> m_background;
    std::shared_ptr<platform::Sprite> m_portrait;
    std::shared_ptr<platform::Sprite> m_headerBlock;
    std::shared_ptr<Header> m_header;
    std::shared_ptr<kit::RadioController> m_switch;
    std::shared_ptr<GameView> m_games;
    std::shared_ptr<TournamentView> m_tournaments;
    TabSlot m_create;
    TabSlot m_details;
    double m_lastWidth = DESIGN_HEIGHT;
    double m_lastHeight = DESIGN_WIDTH;
    std::weak_ptr<const void> m_stageLife;
    std::weak_ptr<const void> m_rootLife;
    platform::DisplayObject* m_listenedStage = nullptr;
    // Slides that end after the screen went find it gone.
    std::shared_ptr<const int> m_life = std::make_shared<const int>(0);
};

}  // namespace bglobby
