#pragma once

#include <memory>
#include <vector>

#include "games/backgammon_lobby/model/FilterLimit.h"
#include "platform/display/Sprite.h"

namespace kit {
class OrangeButton;
class RadioController;
}  // namespace kit

namespace bglobby {

class GameViewGrids;
class MediatorOfGameGrids;

// The games tab: the create-table button, the stake-filter radios and the table list. Every tap
// on a stake radio (the selected one too) restarts the list with that radio's range.
class GameView : public platform::Sprite {
public:
    // The create-table button's notification; the main screen opens the create-table tab.
    static inline const QString OPEN_CREATE_TABLE_TAB =
        QStringLiteral("BGLobbyMediatorOfApplicationMobOpenCreateTableTab");

    explicit GameView(double designWidth);
    ~GameView() override;

    void resizeWidth(double gridWidth, double designWidth);
    void resizeHeight(double h);
    void setScale(double s);
    // Relabels the stake radios; a list of another length rebuilds them.
    void updateLimits(const std::vector<FilterLimit>& limits);
    // Selects radio 0 without asking for anything.
    void resetRadios();

    kit::OrangeButton* createButton() const { return m_create.get(); }
    kit::RadioController* stakeRadios() const { return m_radios.get(); }
    GameViewGrids* grids() const { return m_grids.get(); }

private:
    void place();
    // Listens to the text store: a language set or texts loaded after the radios were built.
    void textsChanged();
    void stakePicked();
    // The stake radios at the view's scale, drawn smaller when their labels outgrow their width.
    void fitRadios();

    std::shared_ptr<kit::OrangeButton> m_create;
    std::shared_ptr<kit::RadioController> m_radios;
    std::shared_ptr<GameViewGrids> m_grids;
    std::vector<FilterLimit> m_limits;
    double m_radiosWidth = 0;  // 0 until the first layout
    double m_scale = 1;
    double m_designWidth = 0;  // 0 until the first layout
};

}  // namespace bglobby
