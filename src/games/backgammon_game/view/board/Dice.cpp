/*
 * Rolls dice by reusing a growing pool of face clips. A roll first resets the whole pool, then
 * picks one clip for each valid value, and last starts the animation of the picked ones. The clip
 * list and the face list run in parallel, and the picks of the last roll stay listed until the
 * next roll, even after the dice are faded out.
 */
#include "games/backgammon_game/view/board/Dice.h"

#include <QRandomGenerator>

#include <algorithm>

#include "platform/Trace.h"
#include "platform/display/ArtLibrary.h"
#include "platform/display/MovieClip.h"
#include "platform/tween/Tweens.h"

namespace bg {

namespace {

constexpr int FACES = 6;

platform::FilterList rollingFilters() {
    platform::DropShadowFilter shadow;
    shadow.distance = 4;
    shadow.angle = 45;
    shadow.color = 0x000000;
    shadow.alpha = 1;
    shadow.blurX = 10;
    shadow.blurY = 10;
    shadow.strength = 1;
    shadow.quality = 2;
    platform::BlurFilter blur;
    blur.blurX = 0;
    // The blur starts purely vertical; the roll's tween brings blurY down to 0.
    blur.blurY = 30;
    blur.quality = 1;
    return {shadow, blur};
}

}  // namespace

Dice::Dice() {
    setMouseEnabled(false);
    setMouseChildren(false);
    m_container = std::make_shared<platform::Sprite>();
    addChild(m_container);
    for (int face = 1; face <= FACES; ++face) makeClip(face);
}

// The tweens work on bare clip pointers, so they must end before the clips go.
Dice::~Dice() {
    for (const auto& clip : m_clips) platform::tweens().killTweensOf(clip.get());
}

// Adds the clip and its face together, which keeps the two lists aligned. The clip gets its parent
// later, when a roll shows it.
std::shared_ptr<platform::MovieClip> Dice::makeClip(int face) {
    auto clip = platform::art().create(symbolOf(face));
    // The tumble ends on the face: the last frame shows it at rest.
    const int last = clip->totalFrames();
    // A shared pointer captured in the clip's own script would keep the clip alive forever.
    platform::MovieClip* raw = clip.get();
    clip->addFrameScript(last, [raw] { raw->stop(); });
    clip->gotoAndStop(1);
    clip->setAlpha(0);
    m_clips.push_back(clip);
    m_faces.push_back(face);
    return clip;
}

// Gives 0, which is no face, for a clip not made here.
int Dice::faceOf(const platform::MovieClip* clip) const {
    for (size_t i = 0; i < m_clips.size(); ++i)
        if (m_clips[i].get() == clip) return m_faces[i];
    return 0;
}

void Dice::DiceRoll(const std::vector<int>& values, int rise, double time) {
    platform::Tweens& tweens = platform::tweens();
    for (const auto& clip : m_clips) {
        // A fade or roll still running would go on changing the clip after this reset.
        tweens.killTweensOf(clip.get());
        clip->gotoAndStop(1);
        clip->setFilters({});
        clip->setPosition(0, 0);
        clip->setRotation(0);
        clip->setAlpha(0);
    }

    m_shown.clear();
    for (const int face : values) {
        if (face < 1 || face > FACES) {
            platform::trace("bg", QStringLiteral("die face %1 is outside 1..6, not shown").arg(face));
            continue;
        }
        std::shared_ptr<platform::MovieClip> picked;
        for (size_t i = 0; i < m_clips.size() && !picked; ++i) {
            // For a roll of 4 and 4 the first value takes the existing clip. The second finds it
            // taken and gets a new one, which later doubles reuse.
            const bool taken = std::find(m_shown.begin(), m_shown.end(), m_clips[i]) != m_shown.end();
            if (m_faces[i] == face && !taken) picked = m_clips[i];
        }
        if (!picked) picked = makeClip(face);
        m_shown.push_back(picked);
    }

    QRandomGenerator& random = *QRandomGenerator::global();
    for (size_t i = 0; i < m_shown.size(); ++i) {
        platform::MovieClip& clip = *m_shown[i];
        clip.gotoAndPlay(1);
        const QRectF bounds = clip.getBounds(&clip);
        // Centres the clip on the group's origin: a clip 100 wide starts at x -50.
        clip.setPosition(-bounds.width() / 2, -bounds.height() / 2);
        clip.setAlpha(0.5);
        clip.setFilters(rollingFilters());
        m_container->addChild(m_shown[i]);

        const double sign = random.bounded(2) == 0 ? -1 : 1;
        const double landing = sign * random.bounded(MAX_LANDING_OFFSET);
        platform::TweenVars vars;
        vars.blurY = 0;
        vars.alpha = 1;
        vars.rotation = random.bounded(360.0);
        // The first die ends at x -90 and the second at 90, starting 0.1 seconds later. With a
        // rise of -600 the landing offset gives a y between -650 and -550.
        vars.x = static_cast<double>(i) * DIE_SPACING - DIE_SPACING / 2;
        vars.y = rise + landing;
        vars.delay = static_cast<double>(i) * DIE_STAGGER;
        vars.owner = this;
        tweens.to(&clip, time, vars);
    }
}

// Fades the whole pool, whether or not a clip was in the last roll.
void Dice::HideDices(double time) {
    for (const auto& clip : m_clips) {
        platform::TweenVars vars;
        vars.alpha = 0;
        vars.owner = this;
        platform::tweens().to(clip.get(), time, vars);
    }
}

}  // namespace bg
