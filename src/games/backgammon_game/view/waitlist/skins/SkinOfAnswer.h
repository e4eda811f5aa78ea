#pragma once

#include <QString>

#include <memory>

#include "games/backgammon_game/view/waitlist/grid/ISkin.h"

namespace platform {
class MovieClip;
}

namespace bg {

// The owner's answer button of a row; it answers once.
class SkinOfAnswer : public ISkin {
public:
    void setData(double cellWidth, double cellHeight, int id, const std::optional<CellRecord>& data) override;
    platform::MovieClip* button() const { return m_button.get(); }

protected:
    SkinOfAnswer(QString symbol, bool accepted) : m_symbol(std::move(symbol)), m_accepted(accepted) {}
    // Takes the answered row off the list.
    virtual void removeRow() = 0;

private:
    QString m_symbol;
    bool m_accepted;
    bool m_answered = false;
    std::shared_ptr<platform::MovieClip> m_button;
};

}  // namespace bg
