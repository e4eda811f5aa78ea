#pragma once

#include <QString>

#include <array>
#include <optional>

#include "kit/lobbyview/BaseGridItem.h"

namespace platform {
class TextField;
}

namespace bura::tournament {

// A row of the tournament screen's lists on the detail-row art: four text cells in the art's own
// column places, scaled to the list's width with the art's proportions. Rows take no clicks.
class DetailRow : public kit::BaseGridItem {
public:
    inline static const QString ART = QStringLiteral("bura.detailItem");
    static constexpr int kCells = 4;

    // maxHeight, when given, caps the row's height after the scaling.
    DetailRow(link::Json record, std::optional<double> maxHeight);
    ~DetailRow() override;

    // The cell's text; empty for a missing cell.
    QString cellText(int index) const;
    platform::TextField* cell(int index) const { return m_cells[static_cast<std::size_t>(index)]; }

    void resize(double width, const std::vector<double>& itemPositions) override;

protected:
    void setCell(int index, const QString& text);

private:
    std::array<platform::TextField*, kCells> m_cells{};
    std::optional<double> m_maxHeight;
};

}  // namespace bura::tournament
