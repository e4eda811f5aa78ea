#pragma once

#include <QRgb>

#include <vector>

#include "kit/datagrid/GridConfig.h"

namespace domlobby {

struct ViewContext;

// The tournament screens' list grids: the tournaments tab's cards and the details' facts, prize
// and players lists, each with its columns, cell skins, art and the notifications of its taps.
class ConfigOfTournamentGrids {
public:
    ConfigOfTournamentGrids() = delete;

    static constexpr QRgb CHOSEN_COLOUR = 0xF16522;

    // A facts row: the tournament info's field and the resource key of its caption.
    struct Label {
        const char* varName;
        const char* label;
    };
    // The facts rows in display order.
    static const std::vector<Label>& LABELS();

    static kit::GridConfig tournaments(const ViewContext& context);
    static kit::GridConfig detailsInfo(const ViewContext& context);
    static kit::GridConfig details1(const ViewContext& context);
    static kit::GridConfig details4(const ViewContext& context);
};

}  // namespace domlobby
