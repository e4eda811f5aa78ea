#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "link/codec/Json.h"
#include "platform/display/Sprite.h"

namespace kit {

// One row of a touch-scroll list, bound to one record over its row art. Subclasses draw the
// record in bindData, which their constructors call once they stand.
class BaseGridItem : public platform::Sprite {
public:
    using Click = std::function<void(const link::Json&)>;

    BaseGridItem(link::Json record, Click onClick, std::shared_ptr<platform::DisplayObject> art);
    ~BaseGridItem() override;

    virtual void bindData() {}
    platform::DisplayObject* view() const { return m_view.get(); }
    const link::Json& bindObj() const { return m_bindObj; }
    // Replaces the record; draws nothing by itself.
    void setBindObj(link::Json record) { m_bindObj = std::move(record); }
    const Click& onClicked() const { return m_onClicked; }
    // Drops the record and the callback, empties and removes the art.
    virtual void dispose();
    // The art scaled to the width, aspect ratio kept; the column centres are for subclasses.
    virtual void resize(double width, const std::vector<double>& itemPositions);
    // The height the list stacks this row by.
    virtual double rowHeight() const { return height(); }

protected:
    std::shared_ptr<platform::DisplayObject> m_view;

private:
    link::Json m_bindObj;
    Click m_onClicked;
};

}  // namespace kit
