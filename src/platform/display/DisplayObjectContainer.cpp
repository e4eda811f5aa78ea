/*
 * Keeps the ordered child list of a display tree node and moves objects between parents. Adding
 * ends in addChildAtImpl, which hands a child that is already here to setChildIndex and takes any
 * other out of its old parent through removeChild first. Membership lives in two places,
 * m_children and the child's parent pointer, and the two are changed together. Listeners run
 * inside add and remove and may edit the tree themselves, so the code looks at parent and position
 * again after dispatching.
 */
#include "platform/display/DisplayObjectContainer.h"

#include <algorithm>

#include "platform/display/DisplayError.h"
#include "platform/display/EventTypes.h"
#include "platform/display/Stage.h"

namespace platform {
namespace {

// The object and its descendants, parents before children, each with a token that tells whether
// it still lives when its turn comes.
void collect(DisplayObject* o, std::vector<std::shared_ptr<DisplayObject>>& out) {
    // An object without a shared owner is left out of the list, but its children are still
    // visited.
    if (auto s = o->shared()) out.push_back(std::move(s));
    if (auto* c = o->asContainer())
        for (const auto& child : c->children()) collect(child.get(), out);
}

// What a subtree rendered for itself is not needed off the stage: a module that leaves keeps its
// views for a later return, not their pictures.
void dropSubtreeRenderCaches(const DisplayObject& o) {
    o.dropRenderCaches();
    if (const auto* c = o.asContainer())
        for (const auto& child : c->children()) dropSubtreeRenderCaches(*child);
}

// Collects the whole subtree before the first dispatch, so listeners can add or remove children
// without disturbing this loop, and the held pointers keep each node alive until its turn. Nodes
// that join the subtree during delivery are not in the list and get nothing from it.
void deliverToSubtree(DisplayObject* o, const QString& type, bool wantOnStage) {
    std::vector<std::shared_ptr<DisplayObject>> all;
    collect(o, all);
    for (const auto& node : all) {
        // A listener may have moved part of the subtree in the meantime.
        if ((node->stage() != nullptr) != wantOnStage) continue;
        node->dispatchEvent(type);
    }
}

}  // namespace

// Children held elsewhere outlive the container, so their parent pointers are cleared to keep them
// from dangling. No removal events are sent here.
DisplayObjectContainer::~DisplayObjectContainer() {
    for (const auto& child : m_children) child->setParentInternal(nullptr);
}

DisplayObject* DisplayObjectContainer::addChild(DisplayObject* child) {
    return addChildAt(child, -1);
}

// Finds the shared owner behind the raw pointer, because the child list stores shared pointers. An
// index of -1 puts the child on top.
DisplayObject* DisplayObjectContainer::addChildAt(DisplayObject* child, int index) {
    if (!child) throw DisplayError("addChild: the child is null");
    auto shared = child->shared();
    if (!shared) throw DisplayError("addChild: the child must be held by a shared_ptr");
    addChildAtImpl(shared, index);
    return child;
}

void DisplayObjectContainer::addChildAtImpl(const std::shared_ptr<DisplayObject>& child, int index) {
    if (!child) throw DisplayError("addChild: the child is null");
    if (child.get() == this) throw DisplayError("addChild: an object cannot be added to itself");
    // A cycle would make every walk up the parents, such as the one in contains, run forever.
    if (const auto* c = child->asContainer(); c && c->contains(this))
        throw DisplayError("addChild: an object cannot be added to its own descendant");
    if (dynamic_cast<Stage*>(child.get())) throw DisplayError("addChild: the stage cannot be a child");
    // A child that is already here leaves its slot before it is put back, so it has one position
    // fewer: with three children it may go to 0..2, a new child to 0..3.
    const int limit = child->parent() == this ? numChildren() - 1 : numChildren();
    if (index > limit) throw DisplayError("addChildAt: index out of range");
    if (index < 0) index = limit;

    if (child->parent() == this) {
        setChildIndex(child.get(), index);
        return;
    }
    // The old parent sends its removal events here, and their listeners may change this container
    // too.
    if (child->parent()) child->parent()->removeChild(child.get());
    if (child->parent()) return;  // a removal listener put it somewhere else
    // Listeners may have shortened the list since the range check: index 3 was valid for three
    // children, but if one has gone the child goes in at 2.
    index = std::min(index, numChildren());
    m_children.insert(m_children.begin() + index, child);
    child->setParentInternal(this);
    bumpRevision();
    child->noteRepaint();
    const std::shared_ptr<DisplayObject> keep = child;
    Event added(eventTypes::added, true);
    child->dispatchEvent(added);
    // An "added" listener may have moved the child away again, and then the stage event is not
    // sent from here.
    if (child->parent() == this && stage()) deliverToSubtree(child.get(), eventTypes::addedToStage, true);
}

// Sends the events first and unlinks afterwards, so listeners still see the child in its place.
std::shared_ptr<DisplayObject> DisplayObjectContainer::removeChild(DisplayObject* child) {
    const int index = indexOrThrow(child, "removeChild");
    // This copy keeps the child alive once it is erased from the list, and it becomes the return
    // value.
    std::shared_ptr<DisplayObject> keep = m_children[static_cast<size_t>(index)];
    Event removedEvent(eventTypes::removed, true);
    child->dispatchEvent(removedEvent);
    if (child->parent() == this && stage()) deliverToSubtree(child, eventTypes::removedFromStage, true);
    // A listener may already have taken it out.
    auto it = std::find(m_children.begin(), m_children.end(), keep);
    // The child is searched for again because listeners may have shifted positions, which makes
    // the index found at the start stale.
    if (it != m_children.end()) {
        // The stage is told before the unlinking, while the child still has its parent.
        if (Stage* s = stage()) {
            s->forgetSubtree(child);
            s->noteLeaving(*child);
            dropSubtreeRenderCaches(*child);
        }
        m_children.erase(it);
        child->setParentInternal(nullptr);
        bumpRevision();
    }
    return keep;
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::removeChildAt(int index) {
    if (index < 0 || index >= numChildren()) throw DisplayError("removeChildAt: index out of range");
    return removeChild(m_children[static_cast<size_t>(index)].get());
}

void DisplayObjectContainer::removeChildren(int begin, int end) {
    // A negative end means the last child. In an empty container the defaults give begin 0 and end
    // -1, which passes the check below as an empty range.
    if (end < 0) end = numChildren() - 1;
    if (begin < 0 || begin > end + 1 || end >= numChildren())
        throw DisplayError("removeChildren: index out of range");
    // Works from a copy, since removeChild erases from m_children. A listener may remove some of
    // these children early, and removeChild would throw for them, hence the parent check in the
    // loop.
    std::vector<std::shared_ptr<DisplayObject>> doomed(m_children.begin() + begin,
                                                       m_children.begin() + (end + 1));
    for (const auto& child : doomed)
        if (child->parent() == this) removeChild(child.get());
}

DisplayObject* DisplayObjectContainer::getChildAt(int index) const {
    if (index < 0 || index >= numChildren()) throw DisplayError("getChildAt: index out of range");
    return m_children[static_cast<size_t>(index)].get();
}

DisplayObject* DisplayObjectContainer::getChildByName(const QString& name) const {
    for (const auto& child : m_children)
        if (child->name() == name) return child.get();
    return nullptr;
}

int DisplayObjectContainer::getChildIndex(const DisplayObject* child) const {
    return indexOrThrow(child, "getChildIndex");
}

// Compares pointers from the bottom up. A null child also ends in the throw, because null is never
// stored.
int DisplayObjectContainer::indexOrThrow(const DisplayObject* child, const char* operation) const {
    for (size_t i = 0; i < m_children.size(); ++i)
        if (m_children[i].get() == child) return static_cast<int>(i);
    throw DisplayError(std::string(operation) + ": the object is not a child of the caller");
}

// The index is the final position: moving A from 0 to 2 in A, B, C first leaves B, C and then
// gives B, C, A. No events are sent.
void DisplayObjectContainer::setChildIndex(DisplayObject* child, int index) {
    const int from = indexOrThrow(child, "setChildIndex");
    if (index < 0 || index >= numChildren()) throw DisplayError("setChildIndex: index out of range");
    if (from == index) return;
    auto moved = m_children[static_cast<size_t>(from)];
    m_children.erase(m_children.begin() + from);
    m_children.insert(m_children.begin() + index, moved);
    bumpRevision();
    moved->noteRepaint();
}

void DisplayObjectContainer::swapChildren(DisplayObject* a, DisplayObject* b) {
    // Both lookups finish before anything is swapped, so a stranger among the two leaves the order
    // as it was.
    swapChildrenAt(indexOrThrow(a, "swapChildren"), indexOrThrow(b, "swapChildren"));
}

void DisplayObjectContainer::swapChildrenAt(int a, int b) {
    if (a < 0 || b < 0 || a >= numChildren() || b >= numChildren())
        throw DisplayError("swapChildrenAt: index out of range");
    if (a == b) return;
    std::swap(m_children[static_cast<size_t>(a)], m_children[static_cast<size_t>(b)]);
    bumpRevision();
    m_children[static_cast<size_t>(a)]->noteRepaint();
    m_children[static_cast<size_t>(b)]->noteRepaint();
}

// Climbs from the object towards the root, so the cost depends on its depth and not on the size of
// this subtree. Null gives false.
bool DisplayObjectContainer::contains(const DisplayObject* object) const {
    for (const DisplayObject* n = object; n; n = n->parent())
        if (n == this) return true;
    return false;
}

}  // namespace platform
