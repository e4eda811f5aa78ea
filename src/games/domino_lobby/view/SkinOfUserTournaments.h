#pragma once

#include <QString>

#include <memory>

#include "games/domino_lobby/view/ViewContext.h"
#include "kit/datagrid/ISkin.h"
#include "platform/display/Shape.h"

namespace platform {
class TextField;
}

namespace domlobby {

// A player's name in the details' players list; the logged-in user's own name on a green mark.
// A long name shrinks until it fits its column, down to a smallest size.
class SkinOfUserTournaments : public kit::ISkin {
public:
    static constexpr int kTextSize = 42;
    static constexpr int kStartSize = 41;
    // Below this the name is cut rather than shrunk further.
    static constexpr int kMinSize = 12;
    static constexpr QRgb kHighlight = 0x1BF630;

    explicit SkinOfUserTournaments(const ViewContext& context);
    ~SkinOfUserTournaments() override;

    void setData(const kit::CellData& cell) override;
    void setId(int id) override { m_id = id; }
    // A height of 0 keeps the row height of the last drawing.
    void resize(double w, double h) override;
    void clear() override;

    platform::TextField* label() const { return m_label.get(); }
    platform::Shape* highlight() const { return m_highlight.get(); }
    bool isOwnName() const;

private:
    const ViewContext& m_context;
    QString m_userName;
    int m_id = -1;
    double m_initCellWidth = 0;
    double m_height = 0;
    std::shared_ptr<platform::TextField> m_label;
    std::shared_ptr<platform::Shape> m_highlight;
};

}  // namespace domlobby
