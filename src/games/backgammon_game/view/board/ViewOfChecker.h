#pragma once

#include <QRectF>
#include <QString>

#include <memory>
#include <optional>

#include "games/backgammon_game/model/ICheckerView.h"
#include "games/backgammon_game/model/VOofChecker.h"
#include "platform/display/Sprite.h"

namespace platform {
class Event;
class MovieClip;
}  // namespace platform

namespace bg {

class ModelOfGame;
class ModelOfGameBoard;

// One checker on the board: its play art and borne-off art (drawn once it stands on the
// display), its record, and the pointer input on the play art: hover asks for the targets, a
// press on the top checker of a stack starts a drag within the current bound, a release after
// more than 2 px of travel is a drop and otherwise a click, a right click plays the smaller die.
// What the input means is decided by MediatorOfCheckers and the board controller.
class ViewOfChecker : public platform::Sprite, public ICheckerView {
public:
    static constexpr unsigned WHITE = 1;
    static constexpr unsigned BLACK = 2;
    inline static const QString PLAY_CHECKER = QStringLiteral("CheckerViewPlayChecker");
    inline static const QString BEARED_CHECKER = QStringLiteral("CheckerViewBearedChecker");
    inline static const QString PLAY_BOUND = QStringLiteral("CheckerViewPlayBound");
    inline static const QString BORN_BOUND = QStringLiteral("CheckerViewBornBound");
    // A release further than this from the resting point, on either axis, is a drop.
    static constexpr double CLICK_SLOP = 2;

    // Another colour than WHITE or BLACK gives a checker without record or art.
    ViewOfChecker(unsigned color, QRectF playBound, QRectF bornBound);
    ~ViewOfChecker() override;

    void changeCheckerVisual(const QString& visual);
    void editBounds(QRectF playBound, QRectF bornBound);
    void changeBounds(const QString& boundName);
    void takeCheckerUpOnStage();
    void registerMouseOutEvent();
    void hoverMouse();

    bool hasRecord() const { return m_hasRecord; }
    // Whether the stage's pointer is over the play art.
    bool isPointerOver() const { return pointerOverMe(); }
    bool isBeared() const { return m_beared; }
    const QRectF& currentBound() const { return m_currentBound; }
    platform::MovieClip* playArt() const { return m_playArt.get(); }
    // This checker as the board model holds it.
    std::shared_ptr<ICheckerView> asCheckerView();

    // ICheckerView
    VOofChecker& checkerData() override { return m_data; }
    const VOofChecker& checkerData() const override { return m_data; }
    double measuredHeight() const override;
    double presentX() const override { return x(); }
    void slideYTo(double y, double seconds) override;
    void fadeTo(double alpha, double seconds) override;

private:
    void drawArts();
    void onOver();
    void onOut();
    void onDown();
    // byRightPress: the right button went down during the press and ended it.
    void onRelease(bool byRightPress);
    void onRightClick();
    bool playable(const ModelOfGameBoard& board, const ModelOfGame& game) const;
    bool onTray() const;
    bool pointerOverMe() const;
    void stopListeningForRelease();

    VOofChecker m_data;
    bool m_hasRecord = false;
    bool m_beared = false;
    bool m_listeningForOut = false;
    bool m_listeningForRelease = false;
    // The right press that ended a press already played it; its click must not play again.
    bool m_rightPressEndedPress = false;
    QRectF m_playBound;
    QRectF m_bornBound;
    QRectF m_currentBound;
    std::shared_ptr<platform::MovieClip> m_playArt;
    std::shared_ptr<platform::MovieClip> m_bornArt;
    platform::Stage* m_releaseStage = nullptr;
    std::weak_ptr<const void> m_releaseLife;
};

}  // namespace bg
