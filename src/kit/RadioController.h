#pragma once

#include <QString>

#include <functional>
#include <memory>
#include <vector>

#include "kit/RadioAlignment.h"
#include "kit/RadioRecord.h"
#include "platform/display/Sprite.h"

namespace kit {

class RadioItemBase;

// A radio group: one item per record, laid out in a row (or a column) and spread over a width.
// A player's pick makes that item the only active one and dispatches "change" on the group;
// writing the selection dispatches nothing.
class RadioController : public platform::Sprite {
public:
    using ItemFactory = std::function<std::shared_ptr<RadioItemBase>()>;

    RadioController();
    ~RadioController() override;

    void setAlignment(const QString& alignment);
    void setHorizontalGaph(double gap) { m_horizontalGap = gap; }
    // Builds one item per record, replacing the items of an earlier list.
    void setData(const std::vector<RadioRecord>& data, ItemFactory skin);
    int selected() const { return m_selected; }
    // An id outside the items is ignored.
    void setSelected(int id);
    // Relabels the items already built; records beyond them are ignored.
    void relabel(const std::vector<RadioRecord>& data);
    void resizeWidth(double w);
    // Measures every item again and lays the row out at its width; nothing is relabelled, so
    // this is safe to run from a text store's change.
    void refit();
    // Pointer input and the hand cursors on or off.
    void setLocked(bool locked);
    // Stops listening to the items and drops them; not used again afterwards.
    void clear();

    const QString& alignment() const { return m_alignment; }
    const std::vector<std::shared_ptr<RadioItemBase>>& items() const { return m_items; }

private:
    void place(RadioItemBase& item, double& running) const;
    void layOut();
    void picked(RadioItemBase& item);

    std::vector<RadioRecord> m_data;
    ItemFactory m_skin;
    QString m_alignment = RadioAlignment::DEFAULT;
    double m_horizontalGap = 0;
    double m_verticalGap = 0;
    int m_selected = 0;
    std::vector<std::shared_ptr<RadioItemBase>> m_items;
    double m_width = 0;
};

}  // namespace kit
