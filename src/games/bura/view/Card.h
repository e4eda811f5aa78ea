#pragma once

#include <QPointF>
#include <QString>

#include <memory>

#include "platform/display/Sprite.h"

namespace platform {
class MovieClip;
}

namespace bura {

// One card view: a code with its rank score, a state, a table slot, a face or a back, a raised
// face when chosen, and its timed movements. Free cards are invisible and reused; none is made
// or destroyed during play.
class Card : public platform::Sprite {
public:
    enum State { Free = 0, Hand = 1, Table = 2, Stack = 3 };

    static constexpr double artScale = 0.9;
    static constexpr double raise = 40;
    // The tap area, in the card's units; the art is drawn inside it.
    static constexpr double hitX = 70;
    static constexpr double hitWidth = 135;
    static constexpr double hitHeight = 180;

    explicit Card(const QString& code = {}, bool showFace = false);
    ~Card() override;

    // Sets the code, its rank score and the face's symbol (none for a code outside the deck).
    void setCardByType(const QString& code);
    // At once: face or back, and unchosen.
    void flipCard(bool showFace = false);
    // The movement primitive: the state at once, then to the point over `length` seconds after
    // `delay` (at once for a length of 0), fading in for states 1 to 3 and out for state 0.
    void flipCardOnPoint(int state, QPointF point, bool showFace = false, double length = 0.5,
                         double delay = 0, double rotation = 0);
    void dealCard(const QString& code, QPointF point, bool showFace = false, double time = 0.5,
                  double delay = 0.5);
    void drawCard(const QString& code, QPointF point, double rotation = 0, double time = 0.1,
                  double delay = 0, bool showFace = true, int slotIndex = -1);
    // Frees the card: invisible at the point, code, score and slot cleared, state 0.
    void resetCard(bool animate = false, QPointF point = {}, double delay = 0);

    QString chooseCard();
    QString unChooseCard();
    // Raises a chosen card's face again.
    void decline();
    void setPositionIndex(int index) { m_posIndex = index; }

    const QString& cardValue() const { return m_code; }
    QString cardType2() const { return m_code.left(1); }
    int cardScore() const { return m_score; }
    int cardScore2 = 0;  // written by the beater matching
    int cardState() const { return m_state; }
    int cardPosIndex() const { return m_posIndex; }
    bool choosed() const { return m_chosen; }
    bool animating() const { return m_animating; }
    bool faceShown() const { return m_faceShown; }
    // The face's lift: -40 when chosen, else 0.
    double faceLift() const;

private:
    void showSide(bool face);
    void setLowered();

    std::shared_ptr<platform::Sprite> m_holder;
    std::shared_ptr<platform::MovieClip> m_art;
    platform::Sprite* m_front = nullptr;
    platform::Sprite* m_back = nullptr;
    platform::Sprite* m_types = nullptr;
    QString m_code;
    int m_score = 0;
    int m_state = Free;
    int m_posIndex = -1;
    bool m_chosen = false;
    bool m_animating = false;
    bool m_faceShown = false;
};

}  // namespace bura
