/*
 * Keeps the rows of players asking to join and keeps the shared message window in step with them.
 * The grid changes first; the window is then resized or hidden only if the list is its content. A
 * row's answer arrives in onPlayClick(), which removes rows the same way a withdrawal does.
 */
#include "games/bura/view/forms/WaitList.h"

#include "games/bura/game/model/WireValues.h"
#include "games/bura/view/forms/WaitListItem.h"
#include "kit/lobbyview/MessageWindow.h"

namespace bura {

namespace {
kit::BaseGridSettings listSettings() {
    kit::BaseGridSettings settings;
    settings.topAfterClear.reset();
    return settings;
}
}  // namespace

WaitList::WaitList(kit::MessageWindow& window)
    : kit::BaseGrid(nullptr, false, 200, 100, listSettings()), m_window(window) {}

WaitList::~WaitList() = default;

std::shared_ptr<kit::BaseGridItem> WaitList::instantiateItem(const link::Json& record,
                                                             kit::BaseGridItem::Click onClick) {
    return std::make_shared<WaitListItem>(record, std::move(onClick));
}

bool WaitList::isShown() const {
    return parent() == m_window.contentHolder() && m_window.isShown();
}

void WaitList::addObject(const link::Json& record) {
    kit::BaseGrid::addObject(record);
    if (isShown()) m_window.resizeView(this);
}

void WaitList::removePlayerByName(const QString& user) {
    const bool shown = isShown();
    // The rows are collected first, because removeObject() changes the list this loop walks.
    std::vector<kit::BaseGridItem*> leaving;
    for (const auto& item : gridItems()) {
        if (static_cast<WaitListItem*>(item.get())->userName() == user) leaving.push_back(item.get());
    }
    for (kit::BaseGridItem* item : leaving) removeObject(item);
    if (!shown) return;
    if (gridItems().empty()) {
        m_window.hideWindow(true);
        return;
    }
    m_window.resizeView(this);
}

void WaitList::onPlayClick(const link::Json& answer) {
    const bool shown = isShown();
    removePlayerByName(WireValues::toText(WireValues::member(answer, "user")));
    // Accepting one of three askers leaves two rows in the grid, yet the window still goes. The
    // shown flag dates from before the removal, which may itself have hidden the window.
    if (shown && WireValues::toBool(WireValues::member(answer, "hideAll"))) m_window.hideWindow(true);
}

}  // namespace bura
