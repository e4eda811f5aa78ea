/*
 * Builds a stone in layers: shadow, holder with the face art, then a pip clip for each half that
 * has pips. The constructor and setStoneVO() both run buildClips() and then setStyle(), because
 * newly created clips still have to be sent to the style's frame. Clip positions are worked out
 * from the face's size, with m_flipped choosing which clip goes up.
 */
#include "games/domino_game/view/DominoStone.h"

#include <array>
#include <utility>

#include "platform/display/ArtLibrary.h"
#include "platform/display/Filters.h"
#include "platform/display/MovieClip.h"

namespace dom {

namespace {

constexpr double kShadowCorner = 6;

platform::DropShadowFilter stoneShadow() {
    platform::DropShadowFilter f;
    f.distance = 6;
    f.angle = 45;
    f.color = 0x000000;
    f.alpha = 0.9;
    f.blurX = 5;
    f.blurY = 5;
    return f;
}

}  // namespace

QString DominoStone::clipSymbol(int pips) {
    static const std::array<QString, 6> names{QStringLiteral("DotOne"),   QStringLiteral("DotTwo"),
                                              QStringLiteral("DotThree"), QStringLiteral("DotFour"),
                                              QStringLiteral("DotFive"),  QStringLiteral("DotSix")};
    // Guards the index below: 3 pips read names[2], "DotThree", while 0 and 7 give an empty name
    // and so no clip.
    if (pips < 1 || pips > 6) return {};
    return names[static_cast<size_t>(pips - 1)];
}

DominoStone::DominoStone(StonePtr stone, int style)
    : m_stone(stone ? std::move(stone) : std::make_shared<StoneVO>()),
      m_shadow(std::make_shared<platform::Sprite>()),
      m_holder(std::make_shared<platform::Sprite>()) {
    m_face = platform::art().create(FACE_SYMBOL);
    m_holder->addChild(m_face);
    const double w = m_face->width();
    const double l = m_face->height();
    m_shadow->graphics().beginFill(0x000000, 0.9);
    m_shadow->graphics().drawRoundRect(0, 0, w, l, kShadowCorner);
    m_shadow->graphics().endFill();
    m_shadow->setFilters({stoneShadow()});
    m_shadow->setMouseEnabled(false);
    addChild(m_shadow);
    addChild(m_holder);
    // Built after the holder is added, so that the clips are drawn above the face.
    buildClips();
    setStyle(style);
}

DominoStone::~DominoStone() = default;

void DominoStone::setStoneVO(StonePtr stone) {
    if (!stone) return;
    m_stone = std::move(stone);
    buildClips();
    setStyle(m_style);
}

void DominoStone::buildClips() {
    for (auto* clip : {&m_sideA, &m_sideB}) {
        // The clip leaves the display list while the pointer still holds it. It is null on the
        // first build and for a blank half.
        if (*clip) removeChild(clip->get());
        clip->reset();
    }
    const auto make = [this](int pips) -> std::shared_ptr<platform::MovieClip> {
        const QString symbol = clipSymbol(pips);
        if (symbol.isEmpty()) return nullptr;
        auto clip = platform::art().create(symbol);
        clip->setMouseEnabled(false);
        clip->setMouseChildren(false);
        addChild(clip);
        return clip;
    };
    m_sideA = make(m_stone->sideA);
    m_sideB = make(m_stone->sideB);
    // New clips start with side A up whatever the record's `flipped` says; setFlip() turns them.
    m_flipped = false;
    placeClips();
}

void DominoStone::setStyle(int style) {
    m_style = style;
    for (auto* clip : {m_sideA.get(), m_sideB.get()})
        if (clip) clip->gotoAndStop(style);
    // A fresh face in the same holder: a face mirrored for a quarter turn stands upright again.
    m_holder->removeChild(m_face.get());
    m_face = platform::art().create(FACE_SYMBOL);
    // The holder keeps its place in the drawing order, so the new face stays above the shadow and
    // below the clips.
    m_holder->addChild(m_face);
}

void DominoStone::setFlip(bool flip) {
    m_flipped = flip;
    // The record is shared, so everyone else holding it sees the change too.
    m_stone->flipped = flip;
    placeClips();
}

void DominoStone::mirrorFace() {
    const double l = m_face->height();
    m_face->setScaleY(-m_face->scaleY());
    // A negative scale turns the art upwards from its origin, so it is moved down by its height to
    // fill the same rectangle. At a height of 100 the first call gives y = 100, the second
    // restores y = 0.
    m_face->setY(m_face->scaleY() < 0 ? l : 0);
}

bool DominoStone::faceMirrored() const {
    return m_face->scaleY() < 0;
}

void DominoStone::placeClips() {
    if (m_sideA) placeInHalf(*m_sideA, !m_flipped);
    if (m_sideB) placeInHalf(*m_sideB, m_flipped);
}

void DominoStone::placeInHalf(platform::MovieClip& clip, bool upper) const {
    const double w = m_face->width();
    const double half = m_face->height() / 2;
    clip.setX((w - clip.width()) / 2);
    // For a 60 x 120 face and a 40 x 40 clip, x is 10 and y is 10 in the upper half or 60 + 10 =
    // 70 in the lower.
    clip.setY((upper ? 0 : half) + (half - clip.height()) / 2);
}

}  // namespace dom
