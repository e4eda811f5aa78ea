/*
 * Checks the display tree: which events adding, moving and removing raise and in what order, how
 * child indexes shift, who owns a child, and which calls are refused. A Log listens to chosen
 * objects and records their tree events as text, so the tests can compare whole sequences. Parents
 * share ownership of their children, and several tests use weak pointers to see exactly when an
 * object dies.
 */
#include <gtest/gtest.h>

#include <QStringList>

#include "platform/display/DisplayError.h"
#include "platform/display/EventTypes.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/display/StageLifecycle.h"

namespace platform {
namespace {

// Records "name:type" for every tree event seen by the objects it watches.
struct Log {
    QStringList lines;
    // The log's address is the listener key, and the callbacks point back to the log, so it must
    // outlive any event from a watched object. The type is copied because the loop variable is
    // gone when the event arrives.
    void watch(DisplayObject& o) {
        for (const QString& type :
             {eventTypes::added, eventTypes::removed, eventTypes::addedToStage, eventTypes::removedFromStage})
            o.addEventListener(type, this, [this, &o, type](Event& e) {
                if (e.currentTarget() == &o) lines << o.name() + ":" + type;
            });
    }
};

std::shared_ptr<Sprite> named(const QString& name) {
    auto s = std::make_shared<Sprite>();
    s->setName(name);
    return s;
}

class DisplayTreeTest : public ::testing::Test {
protected:
    Stage stage{800, 600};
    Log log;
};

TEST_F(DisplayTreeTest, AddingToTheStageNotifiesTheObjectAndEveryDescendantAtOnce) {
    auto parent = named("parent");
    auto child = named("child");
    auto grandchild = named("grandchild");
    child->addChild(grandchild);
    parent->addChild(child);
    // Watching starts after the subtree is built, so joining the parts leaves no lines in the log.
    for (auto* o : {parent.get(), child.get(), grandchild.get()}) log.watch(*o);

    stage.addChild(parent);

    // Only the object passed to addChild gets "added". The stage event then goes through the whole
    // subtree, each parent before its child.
    EXPECT_EQ(log.lines, QStringList({"parent:added", "parent:addedToStage", "child:addedToStage",
                                      "grandchild:addedToStage"}));
    EXPECT_EQ(grandchild->stage(), &stage);
}

TEST_F(DisplayTreeTest, RemovingNotifiesWhileStillAttachedAndKeepsTheObjectAlive) {
    auto parent = named("parent");
    auto child = named("child");
    parent->addChild(child);
    stage.addChild(parent);
    log.watch(*parent);
    log.watch(*child);
    bool stageSeenDuringRemoval = false;
    // The callback holds a plain pointer. A shared one would make the child own itself through its
    // listener and defeat the lifetime check below.
    child->addEventListener(
        eventTypes::removedFromStage, &stageSeenDuringRemoval,
        [&, raw = child.get()](Event&) { stageSeenDuringRemoval = raw->stage() == &stage; });
    std::weak_ptr<Sprite> weakChild = child;
    // Gives up the test's own reference, so the parent is the only owner left.
    child.reset();

    auto removed = stage.removeChild(parent.get());

    EXPECT_EQ(log.lines,
              QStringList({"parent:removed", "parent:removedFromStage", "child:removedFromStage"}));
    EXPECT_TRUE(stageSeenDuringRemoval);
    EXPECT_EQ(parent->parent(), nullptr);
    ASSERT_FALSE(weakChild.expired());
    EXPECT_EQ(weakChild.lock()->parent(), parent.get());
}

TEST_F(DisplayTreeTest, MovingBetweenParentsRemovesFirstThenAdds) {
    auto a = named("a");
    auto b = named("b");
    auto item = named("item");
    stage.addChild(a);
    stage.addChild(b);
    a->addChild(item);
    log.watch(*item);

    // No explicit removal is needed: addChild takes the item from its old parent first. The item
    // leaves and joins the stage again even though both parents are on it.
    b->addChild(item);

    EXPECT_EQ(log.lines,
              QStringList({"item:removed", "item:removedFromStage", "item:added", "item:addedToStage"}));
    EXPECT_EQ(a->numChildren(), 0);
    EXPECT_EQ(item->parent(), b.get());
}

TEST_F(DisplayTreeTest, AddingAgainToTheSameParentOnlyRaisesIt) {
    auto first = named("first");
    auto second = named("second");
    stage.addChild(first);
    stage.addChild(second);
    log.watch(*first);

    // The object is already a child here, so it only moves to the top, from index 0 to 1, and
    // raises no events.
    stage.addChild(first);

    EXPECT_TRUE(log.lines.isEmpty());
    EXPECT_EQ(stage.getChildIndex(first.get()), 1);
}

TEST_F(DisplayTreeTest, ChildIndexOperationsReorder) {
    auto a = named("a"), b = named("b"), c = named("c");
    stage.addChild(a);
    stage.addChild(b);
    stage.addChildAt(c, 0);
    // Joins the names from index 0 upwards, so each step below can be checked as a short string.
    auto order = [&] {
        QString s;
        for (int i = 0; i < stage.numChildren(); ++i) s += stage.getChildAt(i)->name();
        return s;
    };
    EXPECT_EQ(order(), "cab");
    // Taking c from the front of "cab" and placing it at index 2 moves the other two down by one.
    stage.setChildIndex(c.get(), 2);
    EXPECT_EQ(order(), "abc");
    // Swaps by object, whereas the next swap goes by index: "abc" becomes "cba", then "bca".
    stage.swapChildren(a.get(), c.get());
    EXPECT_EQ(order(), "cba");
    stage.swapChildrenAt(0, 1);
    EXPECT_EQ(order(), "bca");
    EXPECT_EQ(stage.getChildByName("c"), c.get());
    EXPECT_EQ(stage.getChildByName<Sprite>("a"), a.get());
    EXPECT_EQ(stage.getChildByName("none"), nullptr);
    stage.removeChildren();
    EXPECT_EQ(stage.numChildren(), 0);
    // Regression: clearing an empty container offset a null iterator by -1.
    EXPECT_NO_THROW(stage.removeChildren());
}

TEST_F(DisplayTreeTest, MisuseThrowsAndLeavesTheTreeAsItWas) {
    auto a = named("a");
    auto stranger = named("stranger");
    stage.addChild(a);
    EXPECT_THROW(stage.removeChild(stranger.get()), DisplayError);
    // With a single child, index 1 is already out of range.
    EXPECT_THROW(stage.getChildAt(1), DisplayError);
    EXPECT_THROW(stage.setChildIndex(a.get(), 5), DisplayError);
    EXPECT_THROW(a->addChild(a), DisplayError);
    auto inner = named("inner");
    a->addChild(inner);
    // The inner sprite is a descendant of a, so this would close the tree into a loop.
    EXPECT_THROW(inner->addChild(a), DisplayError);
    // A sprite on the stack has no shared owner, so the stage cannot take a share in it and must
    // refuse.
    Sprite onStack;
    EXPECT_THROW(stage.addChild(&onStack), DisplayError);
    EXPECT_EQ(stage.numChildren(), 1);
    EXPECT_EQ(a->parent(), &stage);
}

TEST_F(DisplayTreeTest, DestroyingAParentDetachesItsChildrenQuietly) {
    auto child = named("child");
    {
        auto parent = named("parent");
        parent->addChild(child);
        log.watch(*child);
    }
    // The child outlives its parent, so its parent pointer has to be cleared or it would dangle.
    // No removal events are raised for this.
    EXPECT_EQ(child->parent(), nullptr);
    EXPECT_TRUE(log.lines.isEmpty());
}

TEST_F(DisplayTreeTest, AListenerMayRemoveAndDropItsOwnTarget) {
    auto holder = named("holder");
    stage.addChild(holder);
    std::weak_ptr<Sprite> watch;
    {
        auto button = named("button");
        watch = button;
        holder->addChild(button);
        // Capturing the holder by shared pointer forms an ownership cycle through the button's
        // listener, which ends when the listener removes the button. The button itself is captured
        // as a plain pointer so that it does not keep itself alive.
        button->addEventListener("poke", this,
                                 [holder, raw = button.get()](Event&) { holder->removeChild(raw); });
    }
    // The temporary from lock() keeps the button alive until the dispatch returns. It is then the
    // last owner, so the button is gone when the statement ends.
    watch.lock()->dispatchEvent(QStringLiteral("poke"));
    EXPECT_TRUE(watch.expired());
    EXPECT_EQ(holder->numChildren(), 0);
}

TEST_F(DisplayTreeTest, AnActionForTheStageRunsOnceAtTheFirstAddOrAtOnce) {
    auto early = named("early");
    QStringList runs;
    runOnceOnStage(*early, [&] { runs << "replaced"; });
    // A second action set before the object reaches the stage replaces the waiting one; they do
    // not queue.
    runOnceOnStage(*early, [&] { runs << "early"; });
    EXPECT_TRUE(runs.isEmpty());
    stage.addChild(early);
    stage.removeChild(early.get());
    // The action was used up by the first add, so joining the stage again runs nothing.
    stage.addChild(early);
    EXPECT_EQ(runs, QStringList{"early"});

    // The object is on the stage already, so the action runs inside this call.
    runOnceOnStage(*early, [&] { runs << "on stage"; });
    EXPECT_EQ(runs, QStringList({"early", "on stage"}));
}

}  // namespace
}  // namespace platform
