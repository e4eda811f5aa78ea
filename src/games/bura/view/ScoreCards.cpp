/*
 * Shows a finished hand's cards and score for a moment, then fades them out by itself. A show
 * first cancels what the previous one left running, fills the reused card views, writes the score
 * line, fits the whole to the last known size and starts the fade and the hide timer. Row, line
 * and scale depend on each other, so the fitting runs after the cards and the text are set.
 */
#include "games/bura/view/ScoreCards.h"

#include <algorithm>

#include "games/bura/view/Card.h"
#include "link/resources/ResourcesManager.h"
#include "platform/display/ArtLibrary.h"
#include "platform/display/MovieClip.h"
#include "platform/display/TextField.h"
#include "platform/tween/Tweens.h"

namespace bura {

namespace {

const QString kKey = QStringLiteral("table.totalScore");

link::ResourcesManager& texts() {
    return link::ResourcesManager::instance();
}

}  // namespace

ScoreCards::ScoreCards()
    : m_content(std::make_shared<platform::Sprite>()),
      m_row(std::make_shared<platform::Sprite>()),
      m_lineArt(platform::art().create(SYMBOL)) {
    setMouseEnabled(false);
    setMouseChildren(false);
    addChild(m_content);
    m_content->addChild(m_row);
    for (auto& card : m_cards) {
        card = std::make_shared<Card>();
        card->setVisible(false);
        m_row->addChild(card);
    }
    m_content->addChild(m_lineArt);
    m_label = m_lineArt->getChildByName<platform::TextField>(QStringLiteral("label"));
    if (m_label) m_label->setText({});
    setVisible(false);
}

// The tweens, the delayed hide and the text callback all capture this object, so they are dropped
// before it goes.
ScoreCards::~ScoreCards() {
    platform::tweens().killAllOf(this);
    platform::tweens().killTweensOf(this);
    if (m_label) texts().unregisterObject(m_label);
}

void ScoreCards::showCards(const QStringList& codes, int score) {
    m_score = score;
    // Cancels the previous show's hide timer, which would otherwise cut this one short, and leaves
    // the display hidden when the score is 0 or less.
    hideCards(false);
    m_rowLength = 0;
    for (int i = 0; i < maxCards; ++i) {
        Card& card = *m_cards[static_cast<size_t>(i)];
        const bool shown = i < codes.size() && !codes[i].isEmpty();
        card.setVisible(shown);
        if (!shown) continue;
        card.setCardByType(codes[i]);
        card.flipCardOnPoint(Card::Table, QPointF(i * cardStep, 0), true, 0);
        // Ends as the last shown place plus one, so gaps count: codes A, empty, B give 3, while a
        // trailing empty code adds nothing.
        m_rowLength = i + 1;
    }
    if (score <= 0) return;
    if (m_label) {
        texts().reRegisterObjectWithValue(m_label, lineSize, QStringLiteral("text"),
                                          QStringLiteral("resources"), kKey, QString::number(score), true,
                                          [this] { rewriteLine(); });
        // The callback runs only when the language has a text; else the line's own text is used.
        rewriteLine();
    }
    // Without arguments it keeps the stored size and refits to the new row and text.
    resize();
    setAlpha(0);
    setVisible(true);
    platform::TweenVars in;
    in.alpha = 1;
    in.owner = this;
    // The hide timer starts together with this fade, so the fade-in is part of the three seconds
    // and the fade-out comes after them.
    platform::tweens().to(this, fadeTime, in);
    platform::tweens().delayedCall(
        showTime, [this] { hideCards(true); }, this);
}

// Puts the score before the second piece of the resolved text: with a score of 31, "x|points"
// becomes "31 points". A text without a second piece leaves the number alone. Running it again on
// its own result changes nothing, so the callback and the direct call may both happen.
void ScoreCards::rewriteLine() {
    if (!m_label) return;
    const QString resolved = m_label->text();
    QStringList pieces;
    if (resolved.contains(u' '))
        pieces = resolved.split(u' ', Qt::SkipEmptyParts);
    else if (resolved.contains(u'|'))
        pieces = resolved.split(u'|');
    const QString score = QString::number(m_score);
    m_label->setText(pieces.size() > 1 ? score + u' ' + pieces[1] : score);
}

void ScoreCards::hideCards(bool animate) {
    platform::tweens().killAllOf(this);
    platform::tweens().killTweensOf(this);
    if (!animate) {
        setVisible(false);
        return;
    }
    platform::TweenVars out;
    out.alpha = 0;
    out.owner = this;
    out.onComplete = [this] { setVisible(false); };
    platform::tweens().to(this, fadeTime, out);
}

// Steps between the cards plus one full card: three places give 2 * 100 + hitWidth. An empty row
// counts as one card, so the divisions in resize have a width to work with.
double ScoreCards::rowWidth() const {
    return m_rowLength > 0 ? (m_rowLength - 1) * cardStep + Card::hitWidth : Card::hitWidth;
}

void ScoreCards::resize(double width, double areaHeight) {
    if (width > 0) m_width = width;
    if (areaHeight > 0) m_areaHeight = areaHeight;
    const double rowW = rowWidth();
    // The line under the row, as wide as the row at most 50 high.
    m_lineArt->setScaleX(1);
    m_lineArt->setScaleY(1);
    if (m_label && m_label->width() > 0 && m_label->height() > 0) {
        // The smaller ratio keeps both limits: a label 200 by 20 over a row of 300 gets min(1.5,
        // 2.5) = 1.5, making it 300 by 30.
        const double s = std::min(rowW / m_label->width(), maxLineHeight / m_label->height());
        m_lineArt->setScaleX(s);
        m_lineArt->setScaleY(s);
    }
    const QRectF lineBox = m_label ? m_label->getBounds(m_content.get()) : QRectF();
    m_row->setX(-Card::hitX);
    // Subtracting the art's own position leaves the label's offset inside it, so the label is
    // centred wherever the art stood before. With the art at 40, the label's centre at 100 and a
    // row of 300, x becomes 150 - 60 = 90.
    m_lineArt->setX(rowW / 2 - (lineBox.center().x() - m_lineArt->x()));
    m_lineArt->setY(Card::hitHeight + lineGap - (lineBox.top() - m_lineArt->y()));
    const double contentH = Card::hitHeight + lineGap + lineBox.height();
    if (m_width <= 0 || contentH <= 0) return;
    // For a width of 1200, a row of 500 and a content height of 200 this is min(2, 0.75) = 0.75,
    // and the left margin is (1200 - 375) / 2 = 412.5.
    const double scale = std::min((m_width / 1.2) / rowW, maxHeight / contentH);
    m_content->setScaleX(scale);
    m_content->setScaleY(scale);
    m_content->setX((m_width - rowW * scale) / 2);
    if (m_areaHeight > 0) m_content->setY((m_areaHeight - contentH * scale) / 2);
}

double ScoreCards::displayHeight() const {
    // Measured inside the content, so before its scale, which is then applied once to the whole
    // sum.
    const double lineH = m_label ? m_label->getBounds(m_content.get()).height() : 0;
    return (Card::hitHeight + lineGap + lineH) * m_content->scaleY();
}

}  // namespace bura
