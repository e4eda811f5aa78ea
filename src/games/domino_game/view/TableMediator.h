#pragma once

#include <QPointF>
#include <QRectF>
#include <QString>

#include <memory>
#include <optional>

#include "games/domino_game/game/geometry/RackGeometry.h"
#include "games/domino_game/game/geometry/TableLine.h"
#include "games/domino_game/game/model/vo/StoneVO.h"
#include "games/domino_game/view/TableRequests.h"
#include "platform/bus/Mediator.h"

namespace platform {
class DisplayObject;
class Sprite;
}  // namespace platform

namespace dom {

class Background;
class DominoStone;
class GamblerVO;
class LineOfPlayView;
class ReserveView;
class StoneRack;
class TableProxy;

// The table view: the felt, the line of play (laid by the headless geometry under it), both racks
// and the reserve, and the own stones' input: press, drag or tap onto the target markers offered on
// the matching open ends, and taps on the reserve to draw. The server decides every move; this
// side only offers places whose pips match and sends what the player chose.
class TableMediator : public platform::Mediator {
public:
    inline static const QString NAME = QStringLiteral("tableMediator");
    static constexpr double kDisabledStoneAlpha = 0.7;
    static constexpr double kDesignWidth = 1920;
    static constexpr double kDesignHeight = 1080;

    // view: the module's 1920 x 1080 design container. tweenOwner groups the table's tweens.
    TableMediator(platform::Sprite* view, TableRequests requests, const void* tweenOwner);
    ~TableMediator() override;

    void onRegister() override;
    QStringList listNotificationInterests() const override;
    void handleNotification(const platform::Notification& notification) override;

    // The enabling pass: the own stones the server lets play react to a press.
    void onGamblerMoveChange();
    void changeSkinTo(int /*styleId*/) {}

    const TableLine& line() const { return m_line; }
    LineOfPlayView* lineView() const { return m_lineView.get(); }
    StoneRack* ownRack() const { return m_ownRack.get(); }
    StoneRack* opponentRack() const { return m_opponentRack.get(); }
    ReserveView& reserve() const { return *m_reserve; }
    Background* background() const { return m_background.get(); }
    QRectF tableArea() const { return m_line.geometry().tableArea(); }
    DominoStone* selectedStone() const { return m_selected.get(); }

private:
    std::shared_ptr<TableProxy> model() const;
    void diagnostic(const QString& line) const;
    void redrawLine();
    void placeLastStone();
    void startupStoneChanged();
    void clearForNewHand();
    void resetViews();
    void layOutTable(double rightPanelWidth);
    void onResize();
    void refitRacks();
    void listenToGamblers();
    void addGamblerStone(GamblerVO* gambler, const StonePtr& stone);
    void onGamblerTwoStonesChange();
    void reservStonesChange();
    void reservStatusChange();
    void askForReserve(int slot);
    void onStonePressed(const std::shared_ptr<DominoStone>& stone);
    void onStoneReleased();
    void onStoneLayerClick(platform::DisplayObject* target);
    void listenToOwnStone(const std::shared_ptr<DominoStone>& sprite);
    void playAt(const LineElement& target);
    // A play the server refused by its reply code alone: the stone goes back to its place in the
    // row as it was and the enabling pass runs again.
    void restoreRefusedPlay();
    void forgetSentPlay();
    void slideRowIntoPlace();
    void returnToRow(DominoStone& stone, int index);
    void removeMarkers();
    double stoneWidth() const;

    platform::Sprite* m_view;
    TableRequests m_requests;
    const void* m_tweenOwner;
    TableLine m_line;
    std::shared_ptr<platform::Sprite> m_base;
    std::shared_ptr<Background> m_background;
    std::shared_ptr<LineOfPlayView> m_lineView;
    std::shared_ptr<platform::Sprite> m_masker;
    std::unique_ptr<ReserveView> m_reserve;
    std::shared_ptr<StoneRack> m_opponentRack;
    std::shared_ptr<StoneRack> m_ownRack;
    std::unique_ptr<RackGeometry> m_rackGeometry;
    std::shared_ptr<GamblerVO> m_listenedOne;
    std::shared_ptr<GamblerVO> m_listenedTwo;
    double m_rightPanelWidth = 0;

    // Input of the own stone pressed last.
    std::shared_ptr<DominoStone> m_selected;
    int m_oldIndex = 0;
    bool m_mouseMoved = false;

    // The stone sent last, until the server lays a stone, deals again or refuses it.
    struct SentPlay {
        std::shared_ptr<DominoStone> stone;
        int index = 0;
        StoneVO before;
    };
    std::optional<SentPlay> m_sent;
};

}  // namespace dom
