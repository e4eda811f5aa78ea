#pragma once

#include <QString>

#include <memory>
#include <vector>

#include "games/domino_lobby/view/ViewContext.h"
#include "kit/lobbyview/BaseGridItem.h"

namespace platform {
class TextField;
}

namespace domlobby {

class SkinOfUserTournaments;

// One row of a tournament details list: one cell per column over the row art.
class DetailsGridItem : public kit::BaseGridItem {
public:
    enum class Cell { Label, UserName, Info };
    struct Column {
        QString name;
        double percentage = 100;
        QString label;  // the header's caption key
        Cell cell = Cell::Label;
    };
    static constexpr int kTextSize = 42;

    DetailsGridItem(const ViewContext& context, const std::vector<Column>& columns, const link::Json& record);
    ~DetailsGridItem() override;

    void bindData() override;
    void dispose() override;
    void resize(double width, const std::vector<double>& itemPositions) override;
    double rowHeight() const override;

    // The text a label cell shows for a value: "" for a value that counts as false.
    static QString labelText(const kit::LobbyTexts& texts, const link::Json& value);
    platform::TextField* textCell(size_t column) const;
    SkinOfUserTournaments* userCell() const { return m_user.get(); }

private:
    void drop();

    const ViewContext& m_context;
    std::vector<Column> m_columns;
    std::vector<std::shared_ptr<platform::TextField>> m_texts;
    std::shared_ptr<SkinOfUserTournaments> m_user;
    double m_width = 0;
};

}  // namespace domlobby
