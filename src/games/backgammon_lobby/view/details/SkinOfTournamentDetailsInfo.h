#pragma once

#include <memory>

#include "kit/datagrid/ISkin.h"

namespace platform {
class TextField;
}

namespace bglobby {

// One line of the tournament's details: a grey caption (a key's text and ":") and its value
// (a key's text, or the value as sent).
class SkinOfTournamentDetailsInfo : public kit::ISkin {
public:
    SkinOfTournamentDetailsInfo();
    ~SkinOfTournamentDetailsInfo() override;

    void setData(const kit::CellData& data) override;
    void setId(int) override {}
    void resize(double width, double height) override;
    void clear() override;

    platform::TextField* caption() const { return m_caption.get(); }
    platform::TextField* value() const { return m_value.get(); }

private:
    void drop();

    std::shared_ptr<platform::TextField> m_caption;
    std::shared_ptr<platform::TextField> m_value;
};

}  // namespace bglobby
