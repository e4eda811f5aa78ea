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

    // A lazy row builds its art and parts only when it is first needed (it comes into view, or a
    // reader asks for a part), so a list of ten thousand records costs little more than a
    // screenful. Every lazy row of a list stands as high as the others.
    bool isLazy() const { return m_lazy; }
    bool isBuilt() const { return m_built; }
    void ensureBuilt() const;
    // Whether the row's layout follows the list's last resize.
    bool laidOut() const { return m_laidOut; }
    void setLaidOut(bool on) { m_laidOut = on; }

protected:
    // A subclass's constructor calls it to build on first need, through build.
    void buildLater();
    virtual void build() {}
    // Puts the art in place of the placeholder.
    void setArt(std::shared_ptr<platform::DisplayObject> art);

    std::shared_ptr<platform::DisplayObject> m_view;

private:
    bool m_lazy = false;
    mutable bool m_built = true;
    bool m_laidOut = false;
    link::Json m_bindObj;
    Click m_onClicked;
};

}  // namespace kit
