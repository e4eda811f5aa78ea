#pragma once

#include <QString>

#include <memory>

#include "platform/display/Sprite.h"

namespace platform {
class MovieClip;
class TextField;
}  // namespace platform

namespace bg {

class ViewOfUserTime;

// A player's box in the right field: name, rank, pip count and match score over the player's
// two clock bars. The own box and the opponent's draw alike. Each update catches its own errors
// and reports them; the box keeps what it showed.
class ViewOfUserBox : public platform::Sprite {
public:
    inline static const QString SYMBOL = QStringLiteral("VisualOfUserBox");

    explicit ViewOfUserBox(bool current);
    ~ViewOfUserBox() override;

    void updateName(const QString& name);
    // The rank colour is not shown.
    void updateRank(int rank, const QString& rankColor);
    void updatePips(int pips);
    void updateScore(int value);
    void updateTime(bool actionTime, double ratio, int time, bool isReset);
    void updateBasicData(const QString& name, int rank, unsigned color);
    void highlight();
    void unhighlight();

    bool current() const { return m_current; }
    platform::TextField* part(const QString& name) const;
    ViewOfUserTime* userTime() const { return m_userTime.get(); }
    platform::MovieClip* artwork() const { return m_art.get(); }

private:
    template <typename Step>
    void guarded(const char* place, Step step);

    bool m_current;
    std::shared_ptr<platform::MovieClip> m_art;
    std::shared_ptr<ViewOfUserTime> m_userTime;
};

}  // namespace bg
