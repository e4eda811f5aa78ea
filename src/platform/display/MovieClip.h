#pragma once

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "platform/display/Sprite.h"

namespace platform {

// A sprite with numbered frames (1 to totalFrames). Each frame is a display object that stands
// in the clip, at the frames' place in the child order, only while the clip shows that frame, so
// going to a frame takes the old frame off (with "removed" events) and puts the new one on. A clip
// without frames has one empty frame. Playing advances frameRate frames per second and loops.
// getChildByName looks at the clip's own children, then into the frame shown.
class MovieClip : public Sprite {
public:
    MovieClip();
    ~MovieClip() override;

    // Appends a frame; the first one added is shown at once.
    void addFrame(std::shared_ptr<DisplayObject> content);
    int currentFrame() const { return m_current + 1; }
    int totalFrames() const { return std::max<int>(1, static_cast<int>(m_frames.size())); }
    // The object of frame n (1-based), or nullptr.
    DisplayObject* frameAt(int frame) const;
    // Frames outside 1..totalFrames are clamped.
    void gotoAndStop(int frame);
    void gotoAndPlay(int frame);
    void play();
    void stop();
    void nextFrame();
    void prevFrame();
    bool isPlaying() const { return m_playing; }
    double frameRate() const { return m_frameRate; }
    void setFrameRate(double framesPerSecond) { m_frameRate = framesPerSecond; }
    // Called each time the clip arrives at that frame (by playing or going to it).
    void addFrameScript(int frame, std::function<void()> script);

    DisplayObject* getChildByName(const QString& name) const override;
    using DisplayObjectContainer::getChildByName;

private:
    void show(int index);
    void tick();
    void setPlaying(bool on);

    std::vector<std::shared_ptr<DisplayObject>> m_frames;
    std::map<int, std::function<void()>> m_scripts;
    int m_current = 0;
    bool m_playing = false;
    double m_frameRate = 30;
    double m_pending = 0;
    quint64 m_subscription = 0;
};

}  // namespace platform
