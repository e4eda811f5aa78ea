#pragma once

#include <QString>
#include <QStringList>

#include <array>
#include <memory>

#include "platform/display/Sprite.h"

namespace platform {
class MovieClip;
class TextField;
}  // namespace platform

namespace bura {

class Card;

// The hand-end display: up to twelve cards face up in a row with the hand's total under them,
// shown for three seconds over the table. The twelve card views are made once and reused.
class ScoreCards : public platform::Sprite {
public:
    inline static const QString SYMBOL = QStringLiteral("BuraScoreLabel");
    static constexpr int maxCards = 12;
    static constexpr double cardStep = 100;
    static constexpr double lineGap = 10;
    static constexpr double maxLineHeight = 50;
    static constexpr double maxHeight = 150;
    static constexpr double fadeTime = 0.5;
    static constexpr double showTime = 3;
    static constexpr int lineSize = 26;

    ScoreCards();
    ~ScoreCards() override;

    // Shows the codes (an empty code keeps its place empty) with the score; a score of 0 or
    // less shows nothing.
    void showCards(const QStringList& codes, int score);
    void hideCards(bool animate = false);
    // Fits the display into width / 1.2 and 150 units, centred in the width and, given an area
    // height, in that height; 0 keeps the last value.
    void resize(double width = 0, double areaHeight = 0);

    int score() const { return m_score; }
    // The display's height as laid out, in the parent's units.
    double displayHeight() const;
    Card* card(int i) const { return m_cards.at(static_cast<size_t>(i)).get(); }
    platform::TextField* line() const { return m_label; }

private:
    void rewriteLine();
    double rowWidth() const;

    std::shared_ptr<platform::Sprite> m_content;
    std::shared_ptr<platform::Sprite> m_row;
    std::array<std::shared_ptr<Card>, maxCards> m_cards;
    std::shared_ptr<platform::MovieClip> m_lineArt;
    platform::TextField* m_label = nullptr;
    int m_score = 0;
    int m_rowLength = 0;
    double m_width = 0;
    double m_areaHeight = 0;
};

}  // namespace bura
