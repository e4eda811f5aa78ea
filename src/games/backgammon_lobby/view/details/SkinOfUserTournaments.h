#pragma once

#include <memory>

#include "kit/datagrid/ISkin.h"

namespace platform {
class TextField;
}

namespace bglobby {

// A player in a tournament's games or players list: the user name, on a green mark when it is
// the logged-in player (whatever the case of the name).
class SkinOfUserTournaments : public kit::ISkin {
public:
    static constexpr QRgb MARK_COLOUR = 0x1BF630;

    SkinOfUserTournaments();
    ~SkinOfUserTournaments() override;

    void setData(const kit::CellData& data) override;
    void setId(int) override {}
    void resize(double width, double height) override;
    void clear() override;

    platform::TextField* nameField() const { return m_name.get(); }
    bool isMarked() const;

private:
    void drop();
    void drawMark(double width);

    std::shared_ptr<platform::Sprite> m_mark;
    std::shared_ptr<platform::TextField> m_name;
    double m_height = 0;
    double m_designWidth = 0;
};

}  // namespace bglobby
