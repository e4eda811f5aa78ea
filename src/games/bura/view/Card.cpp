/*
 * Shows one playing card and moves it between states. The card sprite itself carries position,
 * rotation and the movement's fade, while the inner holder carries the chosen lift and the
 * visibility, so lifting never disturbs a movement's target. Dealing, drawing and resetting all go
 * through flipCardOnPoint, which first lowers the card, so any movement also cancels a choice.
 */
#include "games/bura/view/Card.h"

#include "games/bura/game/enums/CardEnums.h"
#include "platform/display/ArtLibrary.h"
#include "platform/display/MovieClip.h"
#include "platform/tween/Tweens.h"

namespace bura {

Card::Card(const QString& code, bool showFace) : m_holder(std::make_shared<platform::Sprite>()) {
    // The tap area: transparent, so taps land even between the art's shapes.
    graphics().beginFill(0x000000, 0);
    // Spans x 70 to 205; the art starts at the same x, so picture and tap area line up.
    graphics().drawRect(hitX, 0, hitWidth, hitHeight);
    graphics().endFill();
    m_art = platform::art().create(QStringLiteral("BuraCard"));
    m_art->setScaleX(artScale);
    m_art->setScaleY(artScale);
    m_art->setX(hitX);
    m_art->setMouseEnabled(false);
    m_art->setMouseChildren(false);
    m_front = m_art->getChildByName<platform::Sprite>(QStringLiteral("front"));
    m_back = m_art->getChildByName<platform::Sprite>(QStringLiteral("back"));
    if (m_front) m_types = m_front->getChildByName<platform::Sprite>(QStringLiteral("types"));
    m_holder->addChild(m_art);
    // With the holder and the art closed to the mouse, taps reach the card itself.
    m_holder->setMouseEnabled(false);
    m_holder->setMouseChildren(false);
    addChild(m_holder);
    // Both calls use the children looked up above, so they must come after the lookup.
    setCardByType(code);
    showSide(showFace);
}

Card::~Card() {
    // The completion callback of a movement captures this, so it must not outlive the card.
    platform::tweens().killTweensOf(this);
    platform::tweens().killTweensOf(m_holder.get());
}

void Card::setCardByType(const QString& code) {
    m_code = code;
    m_score = CardEnums::getCardScore(code);
    // Code and score are already stored, so a card whose art lacks the symbols still plays by its
    // code.
    if (!m_types) return;
    for (int i = 0; i < m_types->numChildren(); ++i) {
        auto* symbol = m_types->getChildAt(i);
        symbol->setVisible(!code.isEmpty() && symbol->name() == code);
    }
    // m_front needs no test, because m_types can only have been found through it.
    if (auto* bg = m_front->getChildByName(QStringLiteral("bg"))) bg->setVisible(true);
}

void Card::showSide(bool face) {
    m_faceShown = face;
    if (m_front) m_front->setVisible(face);
    if (m_back) m_back->setVisible(!face);
}

void Card::setLowered() {
    m_chosen = false;
    platform::tweens().killTweensOf(m_holder.get());
    m_holder->setY(0);
    m_holder->setAlpha(1);
}

double Card::faceLift() const {
    return m_holder->y();
}

void Card::flipCard(bool showFace) {
    showSide(showFace);
    setLowered();
}

void Card::flipCardOnPoint(int state, QPointF point, bool showFace, double length, double delay,
                           double rotation) {
    // The state changes before the movement starts, so cardState() already tells the destination
    // while the card is still under way.
    m_state = state;
    const double target = state == Free ? 0 : 1;
    setLowered();
    showSide(showFace);
    if (length > 0) {
        m_animating = true;
        // Visible before the fade-in starts, or it wouldn't be seen; a card going to Free is
        // hidden only on completion, so that its fade-out shows.
        if (target > 0) m_holder->setVisible(true);
        platform::TweenVars vars;
        vars.x = point.x();
        vars.y = point.y();
        vars.alpha = target;
        vars.delay = delay;
        // The state is captured by value, so the callback goes by the movement it belongs to and
        // not by a later m_state.
        vars.onComplete = [this, state] {
            m_holder->setVisible(state != Free);
            m_animating = false;
        };
        platform::tweens().to(this, length, std::move(vars));
        return;
    }
    // A newer movement wins over one still waiting or running.
    platform::tweens().killTweensOf(this);
    setRotation(rotation);
    setAlpha(target);
    setX(point.x());
    setY(point.y());
    m_holder->setVisible(state != Free);
    // No completion callback runs on this path, so the flag left by a stopped movement is cleared
    // here.
    m_animating = false;
}

void Card::dealCard(const QString& code, QPointF point, bool showFace, double time, double delay) {
    // The slot index stays as it was; drawCard is the one that sets it.
    setCardByType(code);
    flipCardOnPoint(Hand, point, showFace, time, delay);
}

void Card::drawCard(const QString& code, QPointF point, double rotation, double time, double delay,
                    bool showFace, int slotIndex) {
    m_posIndex = slotIndex;
    m_state = Table;
    setCardByType(code);
    flipCardOnPoint(Table, point, showFace, time, delay, rotation == -1 ? 0 : rotation);
}

void Card::resetCard(bool animate, QPointF point, double delay) {
    // The current side is passed on, so that freeing a card doesn't turn it over as it fades.
    const bool face = m_faceShown;
    m_code.clear();
    m_score = 0;
    m_posIndex = -1;
    if (animate)
        flipCardOnPoint(Free, point, face, 0.5, delay);
    else
        flipCardOnPoint(Free, point, face, 0);
    // Hides the symbols straight away, even while an animated reset is still fading.
    setCardByType({});
}

QString Card::chooseCard() {
    m_chosen = true;
    platform::tweens().killTweensOf(m_holder.get());
    m_holder->setY(-raise);
    return m_code;
}

QString Card::unChooseCard() {
    // Does nothing to a card that isn't chosen, yet the code is returned either way.
    if (m_chosen) {
        m_chosen = false;
        platform::tweens().killTweensOf(m_holder.get());
        m_holder->setY(0);
    }
    return m_code;
}

void Card::decline() {
    // Restores the lift without touching m_chosen; an unchosen card stays where it is.
    if (m_chosen) m_holder->setY(-raise);
}

}  // namespace bura
