#pragma once

#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "platform/display/FrameClock.h"
#include "platform/tween/TweenVars.h"

namespace platform {

class Clock;
class DisplayObject;

using TweenId = quint64;

// The tweening engine: property tweens and delayed calls advanced on display frames by the time of
// the process clock (a test's manual clock drives them). One engine for the process.
//
// - A new tween of a property replaces the running (or waiting) tween of that property on the
//   same target; a tween left with no property is dropped without its onComplete.
// - A tween whose time has run out sets the exact end values, calls onUpdate, then onComplete once.
// - A duration of 0 without delay does all of that inside the call that makes the tween.
// - A target that is destroyed drops its tweens silently.
// Callbacks may make and kill tweens; an exception from one is traced and ends nothing else.
class Tweens {
public:
    static Tweens& instance();

    TweenId to(DisplayObject* target, double seconds, TweenVars vars);
    TweenId from(DisplayObject* target, double seconds, TweenVars vars);
    // A number moved from `from` to `to` through `setter` (a sound's volume, a custom property),
    // identified by (key, property) for replacement and by key for killTweensOf.
    TweenId value(const void* key, const QString& property, double from, double to, double seconds,
                  std::function<void(double)> setter, TweenVars options = {});
    // Calls `call` once the time has passed (on the first frame after it).
    TweenId delayedCall(double seconds, std::function<void()> call, const void* owner = nullptr);

    void kill(TweenId id);
    // Every tween of the target (a display object or a value tween's key); delayed calls stay.
    void killTweensOf(const void* target);
    // Sets the end values of the target's tweens now and calls their onComplete.
    void completeTweensOf(const void* target);
    void complete(TweenId id);
    // Every tween and delayed call made with this owner. Never touches other owners' tweens.
    void killAllOf(const void* owner);
    // Every tween and delayed call of the process, none of them completed (a reused screen
    // between two fuzz inputs).
    void killAll();
    bool isTweening(const void* target) const;
    bool isActive(TweenId id) const;
    size_t activeCount() const { return m_tweens.size(); }

private:
    struct Track;
    struct Tween;

    Tweens() = default;
    TweenId add(std::unique_ptr<Tween> tween);
    void replaceOverlapping(const Tween& fresh);
    void step(Tween& tween, qint32 now, bool forceEnd);
    void frame();
    void finish(TweenId id, bool runComplete);
    void updateSubscription();
    qint32 now();

    std::map<TweenId, std::unique_ptr<Tween>> m_tweens;
    TweenId m_nextId = 1;
    FrameClock::SubscriptionId m_subscription = 0;
    Clock* m_clock = nullptr;
    qint32 m_lastNow = 0;
};

inline Tweens& tweens() {
    return Tweens::instance();
}

}  // namespace platform
