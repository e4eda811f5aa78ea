#pragma once

#include <array>
#include <memory>

#include "games/domino_lobby/view/ViewContext.h"
#include "kit/datagrid/ISkin.h"
#include "link/codec/Json.h"

namespace platform {
class TextField;
}

namespace domlobby {

// One tournament card: name and start date on top, buy-in, prize and type in the middle, the
// player count and the state at the bottom. The card keeps the layout of its last drawing.
class SkinOfTournaments : public kit::ISkin {
public:
    static constexpr int kTextSize = 36;
    enum Label { Name, StartDate, BuyInCaption, BuyIn, PrizeCaption, Prize, TypeCaption, Type, Players, State, Count };

    explicit SkinOfTournaments(const ViewContext& context);
    ~SkinOfTournaments() override;

    // A cell without data keeps the row of the last drawing.
    void setData(const kit::CellData& cell) override;
    void setId(int id) override { m_id = id; }
    void resize(double /*w*/, double /*h*/) override {}
    void clear() override;

    int tournamentId() const { return m_tournamentId; }
    platform::TextField* label(Label which) const { return m_labels[which].get(); }

private:
    void draw(double w, double h);

    const ViewContext& m_context;
    link::Json m_row;
    int m_tournamentId = -1;
    int m_id = -1;
    std::array<std::shared_ptr<platform::TextField>, Count> m_labels;
};

}  // namespace domlobby
