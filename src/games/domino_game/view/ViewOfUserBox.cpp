/*
 * Puts together one player's box from library art and a clock strip, then writes values into text
 * fields found by name inside that art. A field the art lacks stays null and its updates do
 * nothing. Clock calls go straight to ViewOfUserTime, and the glow is applied to the art alone.
 */
#include "games/domino_game/view/ViewOfUserBox.h"

#include "games/domino_game/view/TableTexts.h"
#include "games/domino_game/view/ViewOfUserTime.h"
#include "platform/display/ArtLibrary.h"
#include "platform/display/Filters.h"
#include "platform/display/MovieClip.h"
#include "platform/display/TextField.h"

namespace dom {

namespace {

// Returns null when the art has no text field of that name, so each use needs a check. The fields
// are closed to the mouse and to selection because they only display text.
platform::TextField* field(platform::MovieClip& art, const QString& name) {
    auto* text = art.getChildByName<platform::TextField>(name);
    if (text) {
        text->setSelectable(false);
        text->setMouseEnabled(false);
    }
    return text;
}

}  // namespace

// The art has to exist first, as its width sets the width of the clock strip.
ViewOfUserBox::ViewOfUserBox(bool current, const void* tweenOwner)
    : m_current(current), m_art(platform::art().create(current ? OWN_SYMBOL : OPPONENT_SYMBOL)) {
    m_art->setMouseChildren(false);
    m_clocks = std::make_shared<ViewOfUserTime>(m_art->width(), tweenOwner);
    addChild(m_art);
    addChild(m_clocks);
    // Whichever part is on top stays at 0 and the other follows after the gap. A strip 40 high
    // puts the own art at 50; opponent art 120 high puts the strip at 130.
    if (current) {
        m_clocks->setY(0);
        m_art->setY(m_clocks->height() + kClockGap);
    } else {
        m_clocks->setY(m_art->height() + kClockGap);
    }
    // These pointers are borrowed from m_art, which has to live as long as they are used.
    m_name = field(*m_art, QStringLiteral("labelName"));
    m_pointsCaption = field(*m_art, QStringLiteral("labelHandScore"));
    m_points = field(*m_art, QStringLiteral("labelHandScoreValue"));
    m_score = field(*m_art, QStringLiteral("labelScore"));
    link::GameResourcesManager& texts = tableTexts();
    if (m_name) {
        m_name->setText(QString());
        // No key: the name only takes the language's font.
        texts.registerObject(m_name, 38.5, kTextProperty, kResources, QString());
    }
    if (m_pointsCaption) registerCaption(*m_pointsCaption, 26, QStringLiteral("words.point"), this);
    // Hand points start blank, while the match score starts at a visible 0.
    if (m_points) m_points->setText(QString());
    updateScore(0);
}

// Covers just the two fields the constructor registered; the points and score fields were never
// handed to the texts object. A field added there needs its entry here too.
ViewOfUserBox::~ViewOfUserBox() {
    for (platform::TextField* text : {m_name, m_pointsCaption})
        if (text) tableTexts().unregisterObject(text);
}

void ViewOfUserBox::updateName(const QString& name) {
    if (m_name) m_name->setText(name);
}

void ViewOfUserBox::updateHandScore(int points) {
    if (m_points) m_points->setText(QString::number(points));
}

void ViewOfUserBox::updateScore(int score) {
    if (m_score) m_score->setText(QString::number(score));
}

// ratio, time and isReset pass through unchanged; the flag only chooses the bar.
void ViewOfUserBox::updateTime(bool actionTime, double ratio, int time, bool isReset) {
    if (actionTime)
        m_clocks->updateActionTime(ratio, time, isReset);
    else
        m_clocks->updateTimeBank(ratio, time, isReset);
}

void ViewOfUserBox::startActionTime(int actionTime, int actionTimeMax) {
    m_clocks->startActionTime(actionTime, actionTimeMax);
}

void ViewOfUserBox::stopActionTime() {
    m_clocks->stopActionTime();
}

void ViewOfUserBox::startTimeBank(int timeBank, int timeBankMax) {
    m_clocks->startTimeBank(timeBank, timeBankMax);
}

void ViewOfUserBox::stopTimeBank() {
    m_clocks->stopTimeBank();
}

// setFilters replaces the whole list, so repeated calls don't stack glows.
void ViewOfUserBox::highlight() {
    platform::GlowFilter glow;
    glow.color = 0xF1F1F1;
    glow.alpha = 0.8;
    glow.blurX = 20;
    glow.blurY = 20;
    glow.strength = 3;
    glow.quality = 3;
    m_art->setFilters({glow});
}

// The empty list removes every filter on the art, not just the glow.
void ViewOfUserBox::unhighlight() {
    m_art->setFilters({});
}

}  // namespace dom
