#pragma once

#include <memory>
#include <vector>

#include "kit/RadioRecord.h"
#include "platform/display/Sprite.h"

namespace kit {
class RadioController;
}

namespace bglobby {

class TournamentViewGrids;

// The tournaments tab: the tournament-type radios over the tournament list. A tap on a radio
// (the selected one too) asks for the list of that type; the request carries the radio's index.
class TournamentView : public platform::Sprite {
public:
    explicit TournamentView(double designWidth);
    ~TournamentView() override;

    void resizeWidth(double gridWidth, double designWidth);
    void resizeHeight(double h);
    void setScale(double s);
    void updateLimits(const std::vector<kit::RadioRecord>& list);
    void resetRadios();

    kit::RadioController* typeRadios() const { return m_radios.get(); }
    TournamentViewGrids* grids() const { return m_grids.get(); }

private:
    void place();
    // Listens to the text store: a language set or texts loaded after the radios were built.
    void textsChanged();
    void fitRadios();
    void typePicked();

    std::shared_ptr<kit::RadioController> m_radios;
    std::shared_ptr<TournamentViewGrids> m_grids;
    double m_designWidth = 0;  // 0 until the first layout
    double m_radiosWidth = 0;
    double m_scale = 1;
};

}  // namespace bglobby
