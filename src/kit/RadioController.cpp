/*
 * Builds one radio item per record through a factory, keeps the picked one active and spreads the
 * row over a width. A pick arrives as the item's own change event, moves the active flag and goes
 * out again as a change of the group. The last width is remembered, so relabelled or refitted
 * items can be laid out again without the caller.
 */
#include "kit/RadioController.h"

#include "kit/RadioItemBase.h"
#include "platform/Event.h"
#include "platform/display/EventTypes.h"

namespace kit {

RadioController::RadioController() = default;
RadioController::~RadioController() = default;

void RadioController::setAlignment(const QString& alignment) {
    m_alignment = alignment == RadioAlignment::HORIZONTAL || alignment == RadioAlignment::VERTICAL
                      ? alignment
                      : RadioAlignment::DEFAULT;
}

// With widths 100 and 80 and a gap of 10, the items start at 0 and 110 and running ends at 200.
void RadioController::place(RadioItemBase& item, double& running) const {
    if (m_alignment == RadioAlignment::VERTICAL) {
        item.setY(running);
        running += item.height() + m_verticalGap;
    } else {
        item.setX(running);
        running += item.width() + m_horizontalGap;
    }
}

void RadioController::setData(const std::vector<RadioRecord>& data, ItemFactory skin) {
    // A second list replaces the items of the first.
    for (const auto& old : m_items) {
        old->removeEventListeners(this);
        if (old->parent() == this) removeChild(old.get());
    }
    m_items.clear();
    m_data = data;
    m_skin = std::move(skin);
    double running = 0;
    for (std::size_t i = 0; i < m_data.size(); ++i) {
        std::shared_ptr<RadioItemBase> item = m_skin();
        addChild(item);
        // The id comes before the data because an item's setData may read it, as RadioSkin1 does
        // to align its text.
        item->setId(static_cast<int>(i));
        item->setData(m_data[i]);
        place(*item, running);
        RadioItemBase* raw = item.get();
        item->addEventListener(platform::eventTypes::change, this, [this, raw](platform::Event& event) {
            // Only the item's own pick; a change of a field inside it is not one.
            if (event.target() != raw) return;
            picked(*raw);
        });
        m_items.push_back(std::move(item));
    }
    m_width = width();
}

void RadioController::picked(RadioItemBase& item) {
    for (const auto& other : m_items) other->setActive(false);
    item.setActive(true);
    // Stored before the dispatch, so that a listener reading selected() gets the new id.
    m_selected = item.id();
    platform::Event change(platform::eventTypes::change);
    dispatchEvent(change);
}

void RadioController::setSelected(int id) {
    // Checked before anything is switched off, so a bad id leaves the present selection standing.
    if (id < 0 || id >= static_cast<int>(m_items.size())) return;
    for (const auto& item : m_items) item->setActive(false);
    m_items[static_cast<std::size_t>(id)]->setActive(true);
    m_selected = id;
}

void RadioController::relabel(const std::vector<RadioRecord>& data) {
    for (std::size_t i = 0; i < data.size() && i < m_items.size(); ++i) {
        m_items[i]->setId(static_cast<int>(i));
        m_items[i]->setUpdatedData(data[i]);
    }
    layOut();
}

void RadioController::refit() {
    for (const auto& item : m_items) item->refit();
    layOut();
}

void RadioController::layOut() {
    double running = 0;
    // resizeWidth sets x again for a row but never y, so a column gets its positions here.
    for (const auto& item : m_items) place(*item, running);
    resizeWidth(m_width);
}

void RadioController::resizeWidth(double w) {
    m_width = w;
    const std::size_t n = m_items.size();
    if (n == 0) return;
    double sum = 0;
    for (const auto& item : m_items) {
        item->resizeWidth(w / static_cast<double>(n) - 1);
        sum += item->width();
    }
    if (m_alignment == RadioAlignment::VERTICAL) return;
    // Three items of 80 in a width of 300 with no set gap leave 60 over: the gap becomes 30, they
    // start at 0, 110 and 220, and the last ends at 300.
    const double gaps = m_horizontalGap * static_cast<double>(n - 1);
    // Too narrow to spread: the items keep the set gap between them and run past the width.
    const double gap = w < sum + gaps ? m_horizontalGap : (w - sum) / static_cast<double>(n - 1 > 0 ? n - 1 : 1);
    double x = 0;
    for (const auto& item : m_items) {
        item->setX(x);
        x += item->width() + gap;
    }
}

void RadioController::setLocked(bool locked) {
    setMouseEnabled(!locked);
    setMouseChildren(!locked);
}

void RadioController::clear() {
    for (const auto& item : m_items) item->removeEventListeners(this);
    m_items.clear();
    m_data.clear();
    m_skin = nullptr;
    m_alignment = RadioAlignment::DEFAULT;
}

}  // namespace kit
