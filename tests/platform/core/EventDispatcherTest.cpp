/*
 * Checks how events reach listeners, and what happens when listeners change the dispatcher while
 * an event is running. A listener is identified by its event type and a key address, which is also
 * what removal uses. Bubbling events go from the target up through eventParent(), and the Node
 * type supplies that link for the tests.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/EventDispatcher.h"
#include "platform/Trace.h"

using platform::Event;
using platform::EventDispatcher;

namespace {

// A dispatcher with a parent, standing in for a display container.
class Node : public EventDispatcher {
public:
    // A plain pointer that owns nothing; tests set it directly and may clear it in the middle of a
    // dispatch.
    Node* parent = nullptr;

protected:
    EventDispatcher* eventParent() const override { return parent; }
};

// Only the addresses of these are used, as listener keys; their values play no part.
int keyA, keyB, keyC;

}  // namespace

TEST(EventDispatcher, AddingTheSameKeyTwiceKeepsOneListener) {
    EventDispatcher d;
    int calls = 0;
    d.addEventListener("x", &keyA, [&](Event&) { ++calls; });
    // The first callback stays in place. Replacing it would give 100 calls, and keeping both would
    // give 101.
    d.addEventListener("x", &keyA, [&](Event&) { calls += 100; });
    d.dispatchEvent("x");
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(d.hasEventListener("x"));
    d.removeEventListener("x", &keyA);
    EXPECT_FALSE(d.hasEventListener("x"));
}

TEST(EventDispatcher, ListenerThatRemovesItselfRunsOnce) {
    EventDispatcher d;
    int calls = 0;
    d.addEventListener("x", &keyA, [&](Event&) {
        ++calls;
        // Removes the entry whose callback is still running, so the dispatcher has to cope with
        // its list changing under it.
        d.removeEventListener("x", &keyA);
    });
    d.dispatchEvent("x");
    d.dispatchEvent("x");
    EXPECT_EQ(calls, 1);
}

TEST(EventDispatcher, ListenerRemovedByAnEarlierOneIsNotCalled) {
    EventDispatcher d;
    QStringList order;
    d.addEventListener("x", &keyA, [&](Event&) {
        order << "a";
        // The second listener was present when the dispatch began, yet removal must take effect at
        // once.
        d.removeEventListener("x", &keyB);
    });
    d.addEventListener("x", &keyB, [&](Event&) { order << "b"; });
    d.dispatchEvent("x");
    EXPECT_EQ(order, QStringList{"a"});
}

TEST(EventDispatcher, ListenerAddedDuringDispatchWaitsForTheNextEvent) {
    EventDispatcher d;
    int late = 0;
    // The second dispatch runs this callback again, but adding keyB twice has no effect, so the
    // late listener counts just one call.
    d.addEventListener("x", &keyA, [&](Event&) { d.addEventListener("x", &keyB, [&](Event&) { ++late; }); });
    d.dispatchEvent("x");
    EXPECT_EQ(late, 0);
    d.dispatchEvent("x");
    EXPECT_EQ(late, 1);
}

TEST(EventDispatcher, ThrowingListenerIsTracedAndTheOthersStillRun) {
    platform::TraceCapture capture;
    EventDispatcher d;
    bool secondRan = false;
    // The exception must not leave dispatchEvent; it becomes a trace line that holds the quoted
    // event type and the exception text.
    d.addEventListener("boom", &keyA, [](Event&) { throw std::runtime_error("bad state"); });
    d.addEventListener("boom", &keyB, [&](Event&) { secondRan = true; });
    d.dispatchEvent("boom");
    EXPECT_TRUE(secondRan);
    EXPECT_TRUE(capture.contains("\"boom\""));
    EXPECT_TRUE(capture.contains("bad state"));
}

TEST(EventDispatcher, BubblingEventVisitsTargetThenParentsInOrder) {
    Node root, middle, leaf;
    middle.parent = &root;
    leaf.parent = &middle;
    QStringList order;
    root.addEventListener("tap", &keyA, [&](Event& e) {
        order << "root";
        // The target stays the leaf during the whole trip, while the current target follows the
        // node whose listeners are running.
        EXPECT_EQ(e.target(), &leaf);
        EXPECT_EQ(e.currentTarget(), &root);
    });
    middle.addEventListener("tap", &keyA, [&](Event&) { order << "middle"; });
    leaf.addEventListener("tap", &keyA, [&](Event&) { order << "leaf"; });
    Event tap("tap", true);
    leaf.dispatchEvent(tap);
    EXPECT_EQ(order, (QStringList{"leaf", "middle", "root"}));

    order.clear();
    Event plain("tap", false);
    leaf.dispatchEvent(plain);
    EXPECT_EQ(order, QStringList{"leaf"});
}

TEST(EventDispatcher, TargetLeavingItsParentDuringDispatchStillBubblesOnThePathItHad) {
    Node root, leaf;
    leaf.parent = &root;
    bool rootSaw = false;
    // The path is fixed before any listener runs, so cutting the link here does not keep the event
    // from the root.
    leaf.addEventListener("close", &keyA, [&](Event&) { leaf.parent = nullptr; });
    root.addEventListener("close", &keyA, [&](Event&) { rootSaw = true; });
    Event e("close", true);
    leaf.dispatchEvent(e);
    EXPECT_TRUE(rootSaw);
}

TEST(EventDispatcher, DispatcherDestroyedByItsOwnListenerStopsSafely) {
    Node root;
    // Created with new because its own listener deletes it; no smart pointer may own it as well.
    auto* leaf = new Node;
    leaf->parent = &root;
    int afterDelete = 0;
    bool rootSaw = false;
    // Destroys the dispatcher in the middle of its own dispatch. Its remaining listeners must be
    // skipped, while the parent is still visited.
    leaf->addEventListener("x", &keyA, [&](Event&) { delete leaf; });
    leaf->addEventListener("x", &keyB, [&](Event&) { ++afterDelete; });
    root.addEventListener("x", &keyC, [&](Event&) { rootSaw = true; });
    Event e("x", true);
    leaf->dispatchEvent(e);
    // The leaf pointer dangles by now, so the checks read only locals.
    EXPECT_EQ(afterDelete, 0);
    EXPECT_TRUE(rootSaw);
}

TEST(EventDispatcher, StopPropagationEndsBubbling) {
    Node root, leaf;
    leaf.parent = &root;
    bool rootSaw = false;
    leaf.addEventListener("x", &keyA, [](Event& e) { e.stopPropagation(); });
    root.addEventListener("x", &keyA, [&](Event&) { rootSaw = true; });
    Event e("x", true);
    leaf.dispatchEvent(e);
    EXPECT_FALSE(rootSaw);
}

TEST(EventDispatcher, RemoveByKeyDropsEveryTypeOfThatKey) {
    EventDispatcher d;
    int calls = 0;
    d.addEventListener("a", &keyA, [&](Event&) { ++calls; });
    d.addEventListener("b", &keyA, [&](Event&) { ++calls; });
    d.addEventListener("b", &keyB, [&](Event&) { ++calls; });
    // Drops the key from both "a" and "b". Only the keyB listener on "b" is left, which gives the
    // single call.
    d.removeEventListeners(&keyA);
    d.dispatchEvent("a");
    d.dispatchEvent("b");
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(d.hasEventListener("a"));
}
