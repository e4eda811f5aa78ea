#include "games/backgammon_lobby/view/WidthFit.h"

#include "kit/RadioController.h"
#include "kit/RadioItemBase.h"

namespace bglobby {

double WidthFit::factor(const kit::RadioController& row, double gap, double width) {
    const auto& items = row.items();
    if (width <= 0 || items.empty()) return 1;
    // The items' own widths, in the row's unscaled frame, however the row spread them.
    double natural = gap * static_cast<double>(items.size() - 1);
    for (const auto& item : items) natural += item->width();
    if (natural <= width) return 1;
    return width * MARGIN / natural;
}

}  // namespace bglobby
