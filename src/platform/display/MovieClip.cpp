/*
 * Keeps the current frame's object in the child list, swaps it when the position changes and runs
 * the script of the frame arrived at. The goto, step and playing paths all go through show(),
 * which takes 0-based indexes while callers and scripts count from 1. Playing holds a FrameClock
 * subscription whose ticks add up to clip frames.
 */
#include "platform/display/MovieClip.h"

#include <algorithm>

#include "platform/display/FrameClock.h"

namespace platform {

MovieClip::MovieClip() = default;

MovieClip::~MovieClip() {
    if (m_subscription) FrameClock::instance().unsubscribe(m_subscription);
}

void MovieClip::addFrame(std::shared_ptr<DisplayObject> content) {
    if (!content) return;
    m_frames.push_back(content);
    if (m_frames.size() == 1) addChild(content);
}

DisplayObject* MovieClip::frameAt(int frame) const {
    if (frame < 1 || frame > static_cast<int>(m_frames.size())) return nullptr;
    return m_frames[static_cast<size_t>(frame - 1)].get();
}

void MovieClip::show(int index) {
    if (m_frames.empty()) {
        m_current = 0;
        return;
    }
    index = std::clamp(index, 0, static_cast<int>(m_frames.size()) - 1);
    if (index != m_current) {
        DisplayObject* old = m_frames[static_cast<size_t>(m_current)].get();
        const auto& next = m_frames[static_cast<size_t>(index)];
        m_current = index;
        if (old != next.get()) {
            int slot = numChildren();
            if (old->parent() == this) {
                slot = getChildIndex(old);
                removeChild(old);
            }
            // Handlers run by the removal may have taken out more children, so the old slot is
            // capped to the current count.
            if (next->parent() != this) addChildAt(next, std::min(slot, numChildren()));
        }
    }
    if (auto it = m_scripts.find(m_current + 1); it != m_scripts.end()) {
        // Runs a copy, since the script may call addFrameScript for its own frame and replace the
        // stored function while it runs.
        auto script = it->second;
        script();
    }
}

void MovieClip::gotoAndStop(int frame) {
    // Stops before showing, so a play() in the frame's script still takes effect.
    setPlaying(false);
    show(frame - 1);
}

void MovieClip::gotoAndPlay(int frame) {
    show(frame - 1);
    setPlaying(true);
}

void MovieClip::play() {
    setPlaying(true);
}

void MovieClip::stop() {
    setPlaying(false);
}

void MovieClip::nextFrame() {
    setPlaying(false);
    show(m_current + 1);
}

void MovieClip::prevFrame() {
    setPlaying(false);
    show(m_current - 1);
}

void MovieClip::addFrameScript(int frame, std::function<void()> script) {
    m_scripts[frame] = std::move(script);
}

void MovieClip::setPlaying(bool on) {
    m_playing = on;
    if (on) FrameClock::instance().wake();
    // With fewer than two frames there is nothing to advance to, so the clip counts as playing
    // without a subscription.
    if (on && !m_subscription && m_frames.size() > 1) {
        m_pending = 0;
        m_subscription = FrameClock::instance().subscribe(FrameClock::Phase::Scripts, [this] { tick(); });
    } else if (!on && m_subscription) {
        FrameClock::instance().unsubscribe(m_subscription);
        m_subscription = 0;
    }
}

void MovieClip::tick() {
    // At half the clock's rate each tick adds 0.5, so the frame changes on every second tick.
    m_pending += m_frameRate / FrameClock::framesPerSecond;
    // A script run by show() may stop the clip, which must also end the steps still due in this
    // tick.
    while (m_pending >= 1 && m_playing) {
        m_pending -= 1;
        const int next = m_current + 1 >= static_cast<int>(m_frames.size()) ? 0 : m_current + 1;
        show(next);
    }
}

DisplayObject* MovieClip::getChildByName(const QString& name) const {
    if (DisplayObject* own = DisplayObjectContainer::getChildByName(name)) return own;
    if (m_frames.empty()) return nullptr;
    if (const auto* frame = m_frames[static_cast<size_t>(m_current)]->asContainer())
        return frame->getChildByName(name);
    return nullptr;
}

}  // namespace platform
