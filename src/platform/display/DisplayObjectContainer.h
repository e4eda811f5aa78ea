#pragma once

#include <memory>
#include <vector>

#include "platform/display/DisplayObject.h"

namespace platform {

// A display object with children, drawn in index order (index 0 at the bottom). Holds each child
// by shared_ptr (see DisplayObject on ownership). Adding a child that has another parent moves it;
// adding it again to the same parent only moves it to the top (no events). "added" and
// "addedToStage" are delivered after the child is in place, "removed" and "removedFromStage"
// while it still is, all before the call returns. Misuse throws DisplayError and changes nothing.
class DisplayObjectContainer : public DisplayObject {
public:
    DisplayObjectContainer() = default;
    ~DisplayObjectContainer() override;

    DisplayObjectContainer* asContainer() override { return this; }

    template <typename T>
    T* addChild(std::shared_ptr<T> child) {
        addChildAtImpl(child, -1);
        return child.get();
    }
    template <typename T>
    T* addChildAt(std::shared_ptr<T> child, int index) {
        addChildAtImpl(child, index);
        return child.get();
    }
    // The child must be held by a shared_ptr somewhere (e.g. a child looked up elsewhere).
    DisplayObject* addChild(DisplayObject* child);
    DisplayObject* addChildAt(DisplayObject* child, int index);

    // Returns the removed child, still alive while the result (or anyone else) holds it.
    std::shared_ptr<DisplayObject> removeChild(DisplayObject* child);
    std::shared_ptr<DisplayObject> removeChildAt(int index);
    // Removes children from begin to end inclusive (end -1: the last).
    void removeChildren(int begin = 0, int end = -1);

    int numChildren() const { return static_cast<int>(m_children.size()); }
    DisplayObject* getChildAt(int index) const;
    // The first child (in index order) with that name, or nullptr.
    virtual DisplayObject* getChildByName(const QString& name) const;
    template <typename T>
    T* getChildByName(const QString& name) const {
        return dynamic_cast<T*>(getChildByName(name));
    }
    int getChildIndex(const DisplayObject* child) const;
    void setChildIndex(DisplayObject* child, int index);
    void swapChildren(DisplayObject* a, DisplayObject* b);
    void swapChildrenAt(int a, int b);
    // True for this object itself and for every descendant.
    bool contains(const DisplayObject* object) const;
    const std::vector<std::shared_ptr<DisplayObject>>& children() const { return m_children; }

    // When false, no descendant is a pointer target: a hit anywhere inside targets this object.
    bool mouseChildren() const { return m_mouseChildren; }
    void setMouseChildren(bool on) { m_mouseChildren = on; }

protected:
    // Finds the child index or throws.
    int indexOrThrow(const DisplayObject* child, const char* operation) const;

private:
    void addChildAtImpl(const std::shared_ptr<DisplayObject>& child, int index);

    std::vector<std::shared_ptr<DisplayObject>> m_children;
    bool m_mouseChildren = true;
};

}  // namespace platform
