#pragma once

#include <QRgb>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "kit/datagrid/ISkin.h"
#include "link/codec/Json.h"

namespace link {
class GameResourcesManager;
}
namespace platform {
class TextField;
}

namespace kit {

// What a lobby gives its tournament cards.
struct SkinOfTournamentsSettings {
    link::GameResourcesManager* texts = nullptr;
    // The colour of a state name; none: white.
    std::function<std::optional<QRgb>(const QString& state)> stateColour;
};

// A whole tournament row drawn as one card: name and start date on top, four caption and value
// pairs (game type, buy-in, prize, tournament type) in the middle, the players as current/maximum
// and the state in its colour at the bottom. The card keeps the layout it was drawn for.
class SkinOfTournaments : public ISkin {
public:
    static constexpr double LEAD = 70;
    static constexpr double FONT_SIZE = 36;
    static constexpr QRgb WHITE = 0xFDFDFD;
    static constexpr QRgb GREY = 0x666769;

    enum Field {
        Name,
        StartDate,
        GameTypeCaption,
        GameTypeValue,
        BuyInCaption,
        BuyInValue,
        PrizeCaption,
        PrizeValue,
        TypeCaption,
        TypeValue,
        Players,
        State,
        FieldCount
    };

    explicit SkinOfTournaments(SkinOfTournamentsSettings settings);
    ~SkinOfTournaments() override;

    void setData(const CellData& data) override;
    void setId(int id) override { m_id = id; }
    void resize(double, double) override {}
    void clear() override;

    platform::TextField* field(Field which) const;

private:
    void drop();

    SkinOfTournamentsSettings m_settings;
    std::vector<std::shared_ptr<platform::TextField>> m_fields;
    int m_id = 0;
};

}  // namespace kit
