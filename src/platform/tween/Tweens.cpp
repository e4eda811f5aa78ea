/*
 * Runs timed changes of display object properties, of plain numbers through a setter, and delayed
 * calls. The methods to, from, value and delayedCall each fill a Tween and hand it to add, which
 * gives it an id and a start time, takes its properties away from older tweens of the same key and
 * stores it in m_tweens. While that map holds anything, the engine is subscribed to the
 * FrameClock: frame calls step for the stored tweens, and step writes the values and calls finish
 * at the end. Callbacks may start or kill tweens at any point, so tweens are looked up again by id
 * after one has run. Methods that change the map end with updateSubscription, which stops the
 * frames when nothing is left.
 */
#include "platform/tween/Tweens.h"

#include <QSet>

#include <cmath>
#include <exception>

#include "platform/Clock.h"
#include "platform/Trace.h"
#include "platform/display/DisplayObject.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/TextField.h"

namespace platform {

// One change within a tween. The kind decides which ends are in use: start and end, the two tints,
// the two colours, or p0 and p2 with the control point between them.
struct Tweens::Track {
    enum class Kind { Number, Tint, TextColor, Bezier };
    Kind kind = Kind::Number;
    QString property;
    double start = 0;
    double end = 0;
    ColorTransform tintStart;
    ColorTransform tintEnd;
    QRgb colourStart = 0;
    QRgb colourEnd = 0;
    QPointF p0, control, p2;

    // A Bezier track has no property name and stands for both x and y, so a new tween of x alone
    // takes away the whole curve.
    bool claims(const QString& p) const {
        return kind == Kind::Bezier ? (p == u"x" || p == u"y") : property == p;
    }
};

// One running tween or delayed call. The key is what replacement and the kill calls compare;
// display stays null for value tweens and delayed calls. An unset weak_ptr also reports expired,
// so hasLife must be tested before life, or tweens without a display object would be dropped as if
// their target had died. isFrom means that both ends are known at creation, so step does not read
// the start values.
struct Tweens::Tween {
    TweenId id = 0;
    const void* key = nullptr;
    DisplayObject* display = nullptr;
    std::weak_ptr<const void> life;
    bool hasLife = false;
    bool isFrom = false;
    bool isCall = false;
    bool touchesBlur = false;
    std::function<void(double)> setter;
    std::function<void()> call;
    std::vector<Track> tracks;
    qint32 startTime = 0;
    double delayMs = 0;
    double durationMs = 0;
    bool started = false;
    QEasingCurve ease;
    std::function<void()> onComplete;
    std::function<void()> onUpdate;
    const void* owner = nullptr;
};

namespace {

double blurOf(const DisplayObject& o, bool xAxis) {
    for (const auto& f : o.filters())
        if (const auto* b = std::get_if<BlurFilter>(&f)) return xAxis ? b->blurX : b->blurY;
    return 0;
}

void setBlur(DisplayObject& o, bool xAxis, double v) {
    FilterList list = o.filters();
    for (auto& f : list)
        if (auto* b = std::get_if<BlurFilter>(&f)) {
            (xAxis ? b->blurX : b->blurY) = v;
            o.setFilters(std::move(list));
            return;
        }
    BlurFilter b;
    // Both axes are cleared first, so that the axis not asked for starts at 0 and not at the
    // filter's default.
    b.blurX = b.blurY = 0;
    (xAxis ? b.blurX : b.blurY) = v;
    list.push_back(b);
    o.setFilters(std::move(list));
}

double getNumber(const DisplayObject& o, const QString& p) {
    if (p == u"x") return o.x();
    if (p == u"y") return o.y();
    if (p == u"alpha") return o.alpha();
    if (p == u"scaleX") return o.scaleX();
    if (p == u"scaleY") return o.scaleY();
    if (p == u"width") return o.width();
    if (p == u"height") return o.height();
    if (p == u"rotation") return o.rotation();
    if (p == u"blurX") return blurOf(o, true);
    if (p == u"blurY") return blurOf(o, false);
    return 0;
}

void setNumber(DisplayObject& o, const QString& p, double v) {
    if (p == u"x")
        o.setX(v);
    else if (p == u"y")
        o.setY(v);
    else if (p == u"alpha")
        o.setAlpha(v);
    else if (p == u"scaleX")
        o.setScaleX(v);
    else if (p == u"scaleY")
        o.setScaleY(v);
    else if (p == u"width")
        o.setWidth(v);
    else if (p == u"height")
        o.setHeight(v);
    else if (p == u"rotation")
        o.setRotation(v);
    else if (p == u"blurX")
        setBlur(o, true, v);
    else if (p == u"blurY")
        setBlur(o, false, v);
}

// The least change of the property that can show on the window: half a pixel for places and
// sizes (the app's stage takes its window's size, a unit a pixel), a step of the 256 levels for
// alpha; 0 (every change) off the stage and for the other properties.
double visibleStep(const DisplayObject& o, const QString& p) {
    if (!o.stage()) return 0;
    if (p == u"alpha") return 0.5 / 255;
    // The parent's matrix is the one that counts, because x and y are in the parent's units. Under
    // a parent scaled by 2, one unit is two pixels and the step for x is 0.5 / 2 = 0.25.
    const QTransform toStage = o.parent() ? o.parent()->concatenatedMatrix() : QTransform();
    const double alongX = std::hypot(toStage.m11(), toStage.m12());
    const double alongY = std::hypot(toStage.m21(), toStage.m22());
    double pixelsPerUnit = 0;
    if (p == u"x" || p == u"width") pixelsPerUnit = alongX;
    if (p == u"y" || p == u"height") pixelsPerUnit = alongY;
    if (p == u"scaleX" || p == u"scaleY") {
        // A change of scale moves an edge by the object's size times the change. For bounds of 100
        // by 50 under unscaled parents, the step is 0.5 / 100 = 0.005. Empty bounds give 0, so no
        // change is held back.
        const QRectF local = o.getBounds(&o);
        pixelsPerUnit = std::max(alongX, alongY) * std::max(std::abs(local.width()), std::abs(local.height()));
    }
    return pixelsPerUnit > 0 ? 0.5 / pixelsPerUnit : 0;
}

// Mixes each channel by itself with rounding: 0 to 255 at t = 0.5 gives 127.5 and so 128. The
// result is opaque whatever the alpha of the two colours.
QRgb mix(QRgb a, QRgb b, double t) {
    auto c = [t](int p, int q) { return static_cast<int>(std::lround(p + (q - p) * t)); };
    return qRgb(c(qRed(a), qRed(b)), c(qGreen(a), qGreen(b)), c(qBlue(a), qBlue(b)));
}

}  // namespace

Tweens& Tweens::instance() {
    static Tweens engine;
    return engine;
}

// More than a reading of the time: when the clock object has changed since the last call, the
// stored start times are moved to the new clock. A tween that was 400 ms along when the new clock
// reads 50 gets the start time -350, and so is still 400 ms along.
qint32 Tweens::now() {
    Clock* c = &clock();
    const qint32 t = c->getTimer();
    if (m_clock && c != m_clock) {
        // A test installed another clock: keep every tween's progress.
        for (auto& [id, tw] : m_tweens) tw->startTime = t - Clock::elapsed(tw->startTime, m_lastNow);
    }
    m_clock = c;
    m_lastNow = t;
    return t;
}

namespace {

// The tracks a set of values asks for, each holding its value as `end`.
template <typename Track>
std::vector<Track> tracksFor(const TweenVars& v) {
    std::vector<Track> out;
    auto number = [&out](const char* p, const std::optional<double>& value) {
        if (!value) return;
        Track t;
        t.property = QString::fromLatin1(p);
        t.end = *value;
        out.push_back(t);
    };
    // The curve needs both x and y; with one of them missing the control point is ignored and the
    // given one moves in a straight line.
    if (v.bezierControl && v.x && v.y) {
        Track t;
        t.kind = Track::Kind::Bezier;
        t.control = *v.bezierControl;
        t.p2 = QPointF(*v.x, *v.y);
        out.push_back(t);
    } else {
        number("x", v.x);
        number("y", v.y);
    }
    number("alpha", v.alpha);
    // scale wins over scaleX and scaleY. It becomes two tracks, so a later tween of scaleX alone
    // takes over one axis and leaves the other running.
    number("scaleX", v.scale ? v.scale : v.scaleX);
    number("scaleY", v.scale ? v.scale : v.scaleY);
    number("width", v.width);
    number("height", v.height);
    number("rotation", v.rotation);
    number("blurX", v.blurX);
    number("blurY", v.blurY);
    if (v.tint || v.removeTint) {
        Track t;
        t.kind = Track::Kind::Tint;
        t.property = QStringLiteral("tint");
        // removeTint wins over a tint given with it; the end is then a default ColorTransform.
        t.tintEnd = v.removeTint ? ColorTransform() : ColorTransform::tint(*v.tint);
        out.push_back(t);
    }
    if (v.textColor) {
        Track t;
        t.kind = Track::Kind::TextColor;
        t.property = QStringLiteral("textColor");
        t.colourEnd = *v.textColor;
        out.push_back(t);
    }
    return out;
}

}  // namespace

// The start values are not read here but in the first step after the delay, so the tween sets out
// from whatever the target shows by then. A null target returns 0 and none of the callbacks run.
TweenId Tweens::to(DisplayObject* target, double seconds, TweenVars vars) {
    if (!target) return 0;
    auto tw = std::make_unique<Tween>();
    tw->key = target;
    tw->display = target;
    tw->life = target->lifeToken();
    tw->hasLife = true;
    tw->tracks = tracksFor<Track>(vars);
    tw->touchesBlur = vars.blurX || vars.blurY;
    // Negative times count as 0.
    tw->delayMs = std::max(0.0, vars.delay * 1000);
    tw->durationMs = std::max(0.0, seconds * 1000);
    tw->ease = vars.ease;
    tw->onComplete = std::move(vars.onComplete);
    tw->onUpdate = std::move(vars.onUpdate);
    tw->owner = vars.owner;
    return add(std::move(tw));
}

TweenId Tweens::from(DisplayObject* target, double seconds, TweenVars vars) {
    if (!target) return 0;
    auto tw = std::make_unique<Tween>();
    tw->key = target;
    tw->display = target;
    tw->life = target->lifeToken();
    tw->hasLife = true;
    tw->isFrom = true;
    tw->touchesBlur = vars.blurX || vars.blurY;
    // The given values are where it starts; it ends where the target is now.
    for (Track t : tracksFor<Track>(vars)) {
        switch (t.kind) {
            case Track::Kind::Number:
                // tracksFor puts the given value in end, so it moves to start here. With x = 10
                // given and the target at 50, the tween runs from 10 to 50. The end is the value
                // of this moment, even if an older tween of the property is still under way.
                t.start = t.end;
                t.end = getNumber(*target, t.property);
                break;
            case Track::Kind::Tint:
                t.tintStart = t.tintEnd;
                t.tintEnd = target->colorTransform();
                break;
            case Track::Kind::TextColor: {
                auto* field = dynamic_cast<TextField*>(target);
                t.colourStart = t.colourEnd;
                t.colourEnd = field ? field->textColor() : t.colourStart;
                break;
            }
            case Track::Kind::Bezier:
                t.p0 = t.p2;
                t.p2 = QPointF(target->x(), target->y());
                break;
        }
        tw->tracks.push_back(t);
    }
    tw->delayMs = std::max(0.0, vars.delay * 1000);
    tw->durationMs = std::max(0.0, seconds * 1000);
    tw->ease = vars.ease;
    tw->onComplete = std::move(vars.onComplete);
    tw->onUpdate = std::move(vars.onUpdate);
    tw->owner = vars.owner;
    return add(std::move(tw));
}

// The key is only compared, never dereferenced, and property is just a name: a new tween with the
// same key and name replaces the running one. Of the options only the delay, ease, callbacks and
// owner are used. The setter is first called after the delay, not at creation, unless delay and
// duration are both 0.
TweenId Tweens::value(const void* key, const QString& property, double from, double to, double seconds,
                      std::function<void(double)> setter, TweenVars options) {
    if (!key || !setter) return 0;
    auto tw = std::make_unique<Tween>();
    tw->key = key;
    tw->isFrom = true;  // both ends are known now
    Track t;
    t.property = property;
    t.start = from;
    t.end = to;
    tw->tracks.push_back(t);
    tw->setter = std::move(setter);
    tw->delayMs = std::max(0.0, options.delay * 1000);
    tw->durationMs = std::max(0.0, seconds * 1000);
    tw->ease = options.ease;
    tw->onComplete = std::move(options.onComplete);
    tw->onUpdate = std::move(options.onUpdate);
    tw->owner = options.owner;
    return add(std::move(tw));
}

// A delayed call has no key, so killTweensOf and isTweening pass it over; it is cancelled by its
// id, its owner or killAll. Even with 0 seconds it waits for a frame and does not run inside this
// method.
TweenId Tweens::delayedCall(double seconds, std::function<void()> call, const void* owner) {
    if (!call) return 0;
    auto tw = std::make_unique<Tween>();
    tw->isCall = true;
    tw->call = std::move(call);
    tw->delayMs = std::max(0.0, seconds * 1000);
    tw->owner = owner;
    return add(std::move(tw));
}

TweenId Tweens::add(std::unique_ptr<Tween> tween) {
    tween->id = m_nextId++;
    tween->startTime = now();
    const TweenId id = tween->id;
    // Must come before the tween is stored: once in the map it would match its own key and lose
    // its own tracks.
    if (!tween->isCall) replaceOverlapping(*tween);
    Tween& ref = *tween;
    m_tweens[id] = std::move(tween);
    if (ref.isFrom && !ref.isCall && ref.display) {
        // A from tween shows its start values at once, also while it waits for its delay.
        for (const Track& t : ref.tracks) {
            if (t.kind == Track::Kind::Number) setNumber(*ref.display, t.property, t.start);
            if (t.kind == Track::Kind::Tint) ref.display->setColorTransform(t.tintStart);
            if (t.kind == Track::Kind::Bezier) ref.display->setPosition(t.p0.x(), t.p0.y());
            if (auto* field = dynamic_cast<TextField*>(ref.display);
                field && t.kind == Track::Kind::TextColor)
                field->setTextColor(t.colourStart);
        }
    }
    if (!ref.isCall && ref.delayMs <= 0 && ref.durationMs <= 0) {
        // With neither delay nor duration the tween is over before add returns, and onComplete has
        // run before the caller knows the id. finish erases the tween, so ref must not be used
        // after this; that is why id was copied earlier.
        step(ref, ref.startTime, true);
    }
    updateSubscription();
    return id;
}

void Tweens::killAll() {
    m_tweens.clear();
    updateSubscription();
}

// Takes the properties of the new tween away from older ones with the same key. If an older tween
// moves x and alpha and the new one moves x, the older goes on with alpha and keeps its callbacks.
// One left without tracks is dropped, and its onComplete does not run.
void Tweens::replaceOverlapping(const Tween& fresh) {
    QSet<QString> claimed;
    for (const Track& t : fresh.tracks) {
        if (t.kind == Track::Kind::Bezier) {
            claimed << QStringLiteral("x") << QStringLiteral("y");
        } else {
            claimed << t.property;
        }
    }
    // Collected first and erased after the loop, since erasing the current entry would break the
    // iteration.
    std::vector<TweenId> emptied;
    for (auto& [id, tw] : m_tweens) {
        if (tw->isCall || tw->key != fresh.key) continue;
        std::erase_if(tw->tracks, [&](const Track& t) {
            for (const QString& p : claimed)
                if (t.claims(p)) return true;
            return false;
        });
        if (tw->tracks.empty()) emptied.push_back(id);
    }
    for (TweenId id : emptied) m_tweens.erase(id);
}

// Brings one tween to the time given, or straight to its end with forceEnd, which ignores the
// clock and any delay left. The tween may be erased by the time this returns.
void Tweens::step(Tween& tw, qint32 at, bool forceEnd) {
    double progress = 1;
    if (!forceEnd) {
        const double elapsed = Clock::elapsed(tw.startTime, at);
        // Returns before started is set, so the start values are read only once the delay is over.
        if (elapsed < tw.delayMs) return;
        // With a delay of 200 ms and a duration of 1000 ms, 700 ms after the start gives (700 -
        // 200) / 1000 = 0.5. A duration of 0 finishes in the first step after the delay.
        progress = tw.durationMs <= 0 ? 1 : std::min(1.0, (elapsed - tw.delayMs) / tw.durationMs);
    }
    const TweenId id = tw.id;
    if (tw.isCall) {
        if (progress >= 1) finish(id, true);
        return;
    }
    // Holds on to the target for the rest of the step, so that a callback that lets go of it does
    // not destroy it while it is in use.
    const auto keep = tw.display ? tw.display->shared() : nullptr;
    if (!tw.started) {
        tw.started = true;
        if (!tw.isFrom && tw.display) {
            for (Track& t : tw.tracks) {
                switch (t.kind) {
                    case Track::Kind::Number:
                        t.start = getNumber(*tw.display, t.property);
                        break;
                    case Track::Kind::Tint:
                        t.tintStart = tw.display->colorTransform();
                        break;
                    case Track::Kind::TextColor:
                        if (auto* field = dynamic_cast<TextField*>(tw.display))
                            t.colourStart = field->textColor();
                        break;
                    case Track::Kind::Bezier:
                        t.p0 = QPointF(tw.display->x(), tw.display->y());
                        break;
                }
            }
        }
    }
    const bool done = progress >= 1;
    // The last step skips the curve and below uses the end values themselves, so the target lands
    // on them without rounding, also with a curve that does not finish at 1.
    const double e = done ? 1.0 : tw.ease.valueForProgress(progress);
    for (const Track& t : tw.tracks) {
        if (tw.setter) {
            tw.setter(done ? t.end : t.start + (t.end - t.start) * e);
            continue;
        }
        if (!tw.display) continue;
        switch (t.kind) {
            case Track::Kind::Number: {
                // With OutQuad, progress 0.5 gives e = 0.75, so a move from 0 to 100 stands at 75.
                // The comparison below is with the value the target has now, not with the last one
                // computed, which is what lets small steps add up. The final value is written
                // however small the change.
                const double v = done ? t.end : t.start + (t.end - t.start) * e;
                // A step too small to show waits until the steps add up to one that shows.
                if (!done && std::abs(v - getNumber(*tw.display, t.property)) < visibleStep(*tw.display, t.property))
                    break;
                setNumber(*tw.display, t.property, v);
                break;
            }
            case Track::Kind::Tint:
                tw.display->setColorTransform(done ? t.tintEnd
                                                   : ColorTransform::interpolate(t.tintStart, t.tintEnd, e));
                break;
            case Track::Kind::TextColor:
                if (auto* field = dynamic_cast<TextField*>(tw.display))
                    field->setTextColor(done ? t.colourEnd : mix(t.colourStart, t.colourEnd, e));
                break;
            case Track::Kind::Bezier: {
                QPointF p = t.p2;
                if (!done) {
                    const double u = 1 - e;
                    // At e = 0.5 the weights are 0.25, 0.5 and 0.25: from (0, 0) over the control
                    // point (50, 100) to (100, 0), the target is at (50, 50). The curve is drawn
                    // towards the control point but does not pass through it.
                    p = u * u * t.p0 + 2 * u * e * t.control + e * e * t.p2;
                }
                tw.display->setPosition(p.x(), p.y());
                break;
            }
        }
    }
    if (done && tw.touchesBlur && tw.display && blurOf(*tw.display, true) == 0 &&
        blurOf(*tw.display, false) == 0) {
        FilterList list = tw.display->filters();
        std::erase_if(list, [](const Filter& f) { return std::holds_alternative<BlurFilter>(f); });
        tw.display->setFilters(std::move(list));
    }
    if (tw.onUpdate) {
        // Called through a copy, because the callback may kill this very tween and so destroy the
        // function while it runs. After it tw may be gone, so only the locals done and id are
        // used.
        auto update = tw.onUpdate;
        update();
    }
    // finish looks the id up again, so a tween killed by its own onUpdate does not run onComplete.
    if (done) finish(id, true);
}

void Tweens::finish(TweenId id, bool runComplete) {
    auto it = m_tweens.find(id);
    if (it == m_tweens.end()) return;
    // The callback and a hold on the target are taken out first, since erasing the entry destroys
    // the tween they come from.
    std::function<void()> callback = it->second->isCall ? it->second->call : it->second->onComplete;
    const auto keep = it->second->display ? it->second->display->shared() : nullptr;
    // Removed first, so that the callback may start a new tween of the same property.
    m_tweens.erase(it);
    if (runComplete && callback) callback();
}

// Steps the stored tweens with a single reading of the time, so those started together stay
// together.
void Tweens::frame() {
    const qint32 t = now();
    // The ids are copied because callbacks change the map during the loop. A tween started by a
    // callback has its first regular step in the next frame, and one killed by a callback is
    // skipped by the lookup below.
    std::vector<TweenId> ids;
    ids.reserve(m_tweens.size());
    for (const auto& [id, tw] : m_tweens) ids.push_back(id);
    for (TweenId id : ids) {
        auto it = m_tweens.find(id);
        if (it == m_tweens.end()) continue;
        Tween& tw = *it->second;
        // display is a plain pointer, so a destroyed target has to be noticed here, before step
        // touches it.
        if (tw.hasLife && tw.life.expired()) {
            m_tweens.erase(it);
            continue;
        }
        // A callback that throws ends its own tween and not the frame: the remaining ones are
        // still stepped. The erase does nothing when finish had already removed the tween.
        try {
            step(tw, t, false);
        } catch (const std::exception& e) {
            trace("tween", QStringLiteral("tween callback failed: %1").arg(QString::fromUtf8(e.what())));
            m_tweens.erase(id);
        } catch (...) {
            trace("tween", QStringLiteral("tween callback failed with an unknown exception"));
            m_tweens.erase(id);
        }
    }
    updateSubscription();
}

// Keeps the subscription in line with the map: one while there is something to run, none when it
// is empty. m_subscription is 0 while there is none, so repeated calls do not subscribe twice.
void Tweens::updateSubscription() {
    // Tweens of destroyed targets go now, so that the frames stop once nothing is left to do.
    std::erase_if(m_tweens, [](const auto& e) { return e.second->hasLife && e.second->life.expired(); });
    if (!m_tweens.empty()) FrameClock::instance().wake();
    if (!m_tweens.empty() && !m_subscription)
        m_subscription = FrameClock::instance().subscribe(FrameClock::Phase::Tweens, [this] { frame(); });
    if (m_tweens.empty() && m_subscription) {
        FrameClock::instance().unsubscribe(m_subscription);
        m_subscription = 0;
    }
}

// The target stays at the values it has reached, and onComplete does not run. An unknown or
// finished id is ignored.
void Tweens::kill(TweenId id) {
    m_tweens.erase(id);
    updateSubscription();
}

void Tweens::killTweensOf(const void* target) {
    if (!target) return;
    std::erase_if(m_tweens, [target](const auto& e) { return !e.second->isCall && e.second->key == target; });
    updateSubscription();
}

// The ids are gathered first, because completing a tween erases it and its callbacks may start or
// kill others. One killed along the way is passed over by complete.
void Tweens::completeTweensOf(const void* target) {
    if (!target) return;
    std::vector<TweenId> ids;
    for (const auto& [id, tw] : m_tweens)
        if (!tw->isCall && tw->key == target) ids.push_back(id);
    for (TweenId id : ids) complete(id);
}

// Jumps to the end values at once, also when the delay has not passed, and runs onUpdate and
// onComplete; a delayed call is made immediately. A tween whose target is gone is dropped without
// callbacks.
void Tweens::complete(TweenId id) {
    auto it = m_tweens.find(id);
    if (it == m_tweens.end()) return;
    if (it->second->hasLife && it->second->life.expired()) {
        m_tweens.erase(it);
    } else {
        step(*it->second, now(), true);
    }
    updateSubscription();
}

// Unlike killTweensOf this also cancels delayed calls. A null owner matches nothing, so tweens
// made without an owner are not swept away together.
void Tweens::killAllOf(const void* owner) {
    if (!owner) return;
    std::erase_if(m_tweens, [owner](const auto& e) { return e.second->owner == owner; });
    updateSubscription();
}

// A tween still waiting for its delay counts; a delayed call does not.
bool Tweens::isTweening(const void* target) const {
    for (const auto& [id, tw] : m_tweens)
        if (!tw->isCall && tw->key == target) return true;
    return false;
}

bool Tweens::isActive(TweenId id) const {
    return m_tweens.count(id) != 0;
}

}  // namespace platform
