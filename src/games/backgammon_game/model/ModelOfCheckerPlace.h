#pragma once

#include <QString>

#include <memory>
#include <vector>

#include "games/backgammon_game/model/ICheckerView.h"
#include "games/backgammon_game/model/VOofCheckerPlace.h"
#include "platform/bus/Proxy.h"

namespace bg {

// One shown place: its number, its geometry and the stack of checker views on it, the first
// added at the bottom. The board view makes the board's 28 as plain instances; the instance the
// start-up command registers under NAME is not used.
class ModelOfCheckerPlace : public platform::Proxy {
public:
    inline static const QString NAME = QStringLiteral("BGGameCheckerPlaceModel");

    ModelOfCheckerPlace();
    ModelOfCheckerPlace(int index, VOofCheckerPlace checkerPlaceData);

    int index() const { return m_index; }
    const VOofCheckerPlace& checkerPlaceData() const { return m_checkerPlaceData; }

    // Puts the view on top; the stack is not laid out again (the view's animation does that).
    void addChecker(std::shared_ptr<ICheckerView> checker);
    // Takes the top view off and lays out the rest; nullptr when the place is empty.
    std::shared_ptr<ICheckerView> removeChecker();
    // The top view, nullptr when the place is empty.
    ICheckerView* getChecker() const;
    // Throws std::out_of_range ("Provided Index - i is out of bounds") outside 0..count-1.
    ICheckerView& getCheckerAt(int i) const;
    int numCheckers() const { return static_cast<int>(m_checkers.size()); }

    // Every view of the stack takes input again.
    void resetCheckers();
    // Slots the stack from the anchor: full checker steps while the room allows, evenly
    // compressed beyond; the bars keep the newest checker at the anchor. Trays are not laid out.
    void arrangeCheckersY();
    // Fades the views at lowerRange..higherRange-1; nothing when higherRange exceeds the count.
    void changeCheckerAlpha(double alpha, int lowerRange, int higherRange);

    // +1 where stacks grow down the screen (13..24 and the user's bar 25), -1 elsewhere.
    static int stackDirection(int place) { return (place >= 13 && place <= 25) ? 1 : -1; }
    static bool isTray(int place) { return place == 26 || place == 27; }
    static bool isBar(int place) { return place == 0 || place == 25; }

private:
    int m_index = -1;
    VOofCheckerPlace m_checkerPlaceData;
    std::vector<std::shared_ptr<ICheckerView>> m_checkers;
};

}  // namespace bg
