#pragma once

#include "kit/RadioRecord.h"
#include "platform/display/Sprite.h"

namespace kit {

// A radio item: the group numbers it, builds it from its record, relabels it, shows its
// selection and spreads it. The base only stores; an item dispatches "change" on itself when the
// player picks it.
class RadioItemBase : public platform::Sprite {
public:
    RadioItemBase() = default;
    ~RadioItemBase() override = default;

    virtual int id() const { return m_id; }
    virtual void setId(int id) { m_id = id; }
    virtual bool active() const { return m_active; }
    virtual void setActive(bool on) { m_active = on; }
    virtual void setData(const RadioRecord& record) { m_record = record; }
    virtual void setUpdatedData(const RadioRecord& record) { m_record = record; }
    virtual void resizeWidth(double) {}
    // Measures the item again after its label's text or font changed under it (a language set
    // or texts loaded after it was built); its record stays as it is.
    virtual void refit() {}
    const RadioRecord& record() const { return m_record; }

protected:
    bool m_active = false;
    RadioRecord m_record;
    int m_id = -1;
};

}  // namespace kit
