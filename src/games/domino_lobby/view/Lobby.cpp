/*
 * Stacks the create button, the limit tabs and the tables list, and turns tab choices and
 * scrolling into requests for tables. Requests and answers share m_index: at 0 the arriving rows
 * replace the list, otherwise they are appended. The chosen limits are kept in the model, where
 * the request for a further page picks them up.
 */
#include "games/domino_lobby/view/Lobby.h"

#include <QVariantMap>

#include "games/domino_lobby/model/FilterConfig.h"
#include "games/domino_lobby/model/ModelOfLobby.h"
#include "games/domino_lobby/view/TablesGrid.h"
#include "kit/lobbyview/CreateTableButton.h"
#include "kit/lobbyview/Hundredths.h"
#include "kit/lobbyview/Tabs.h"

namespace domlobby {

Lobby::Lobby(const ViewContext& context) : m_context(context) {
    m_createBtn = std::make_shared<kit::CreateTableButton>(context.kit, QStringLiteral("words.createTable"));
    container()->addChild(m_createBtn);
    QStringList limits;
    for (const FilterConfig::Limit& limit : FilterConfig::limits()) limits << limit.label;
    m_limitTabs = std::make_shared<kit::Tabs>(context.kit, limits, FilterConfig::DEFAULT_INDEX, false, 24);
    container()->addChild(m_limitTabs);
    m_limitTabs->addEventListener(kit::Tabs::TAB_CHOOSED, this, [this](platform::Event& event) {
        // Keeps the choice from listeners further up the display tree.
        event.stopPropagation();
        limitChosen(event.data().toMap().value(QStringLiteral("id")).toInt());
    });
    m_tablesGrid = std::make_shared<TablesGrid>(
        context, QStringList{QStringLiteral("words.player"), QStringLiteral("words.score"), QStringLiteral("words.buyIn"),
                             QStringLiteral("words.gameAmount"), QStringLiteral("words.join")});
    m_tablesGrid->setOnScrolledDown([this] { nextPage(); });
    container()->addChild(m_tablesGrid);
}

Lobby::~Lobby() = default;

// The mark returns to 0 before the range check, so even an unknown id makes the next rows replace
// the list. Such an id sends no request and leaves the stored filter alone.
void Lobby::limitChosen(int id) {
    m_index = 0;
    const auto& limits = FilterConfig::limits();
    if (id < 0 || id >= static_cast<int>(limits.size())) return;
    Filter filter;
    filter.minLimit = limits[id].minLimit;
    filter.maxLimit = limits[id].maxLimit;
    if (m_context.model) m_context.model->selectedFilter = filter;
    if (m_context.actions.getTable) m_context.actions.getTable(filter, false, 0);
}

// If loadIndex() gives 40, the request starts at 40 and the answer is appended. Without a model a
// default Filter is sent.
void Lobby::nextPage() {
    m_index = m_tablesGrid->loadIndex();
    const Filter filter = m_context.model ? m_context.model->selectedFilter : Filter();
    if (m_context.actions.getTable) m_context.actions.getTable(filter, false, m_index);
}

void Lobby::updateTablesGrid(const std::vector<link::Json>& rows, int /*page*/) {
    if (m_index == 0) {
        m_tablesGrid->updateObjects(rows);
    } else {
        m_tablesGrid->addObjects(rows);
    }
}

void Lobby::addRowToGrid(const link::Json& row) {
    m_tablesGrid->addObject(row);
}

void Lobby::updateTable(const link::Json& row) {
    m_tablesGrid->updateObject(row);
}

void Lobby::updateBallanceTab(double till) {
    m_limitTabs->updateTab(1, kit::Hundredths::text(till));
}

// Works from the top down, as each top needs the height of the part above after its own resize. A
// button at y 20 and 80 high puts the tabs at 120; tabs 60 high put the list at 200. The list
// takes the remaining height, or 0 when none is left.
void Lobby::resize(double yPos, double width, double height) {
    kit::BaseView::resize(yPos, width, height);
    if (width <= 0 || height <= 0) return;
    m_createBtn->resize(20, width, height);
    const double tabsTop = m_createBtn->y() + m_createBtn->height() + 20;
    m_limitTabs->resize(tabsTop, width, height);
    const double gridTop = tabsTop + m_limitTabs->height() + 20;
    m_tablesGrid->resize(gridTop, width, std::max(0.0, height - gridTop));
}

}  // namespace domlobby
