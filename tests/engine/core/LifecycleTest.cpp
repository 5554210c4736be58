/*
 * Records the hooks of Probe components in a journal and compares their order with what creation,
 * enabling, activation and destruction should cause. Entries have the form label.hook, so the
 * label shows which component ran. Tests change an object, run frames and read the journal, often
 * clearing it first to drop the hooks of the setup.
 */
#include "tests/support/RuntimeFixture.h"

using namespace veltrane;
using namespace veltrane::test;

using Lifecycle = RuntimeFixture;
using Strings = std::vector<std::string>;

TEST_F(Lifecycle, FirstFramesRunTheHooksInFrameOrder) {
    SceneObject* o = Runtime::create_object("A");
    o->add_component<Probe>()->label = "a";
    // awake and on_enable happen at creation, before the label was set.
    EXPECT_EQ(entries(), (Strings{"p.awake", "p.enable"}));
    journal().clear();
    frames(2);
    // 1/60 s frames: the first has no fixed step yet, the second one.
    EXPECT_EQ(entries(), (Strings{"a.start", "a.update", "a.late", "a.gui", "a.fixed", "a.update",
                                  "a.late", "a.gui"}));
}

TEST_F(Lifecycle, AwakeRunsForADisabledComponentButStartWaitsForItsFirstEnable) {
    SceneObject* o = Runtime::create_object("A");
    // Switched off before it is added, so that adding it wakes it without enabling it.
    auto probe = std::make_unique<Probe>();
    probe->set_enabled(false);
    Probe* p = static_cast<Probe*>(o->add_component(std::move(probe)));
    frames(3);
    EXPECT_EQ(entries(), (Strings{"p.awake"}));
    p->set_enabled(true);
    frames(1);
    // start is put off until the first frame with the component enabled, and there it runs ahead
    // of the fixed step.
    EXPECT_EQ(entries(), (Strings{"p.awake", "p.enable", "p.start", "p.fixed", "p.update", "p.late",
                                  "p.gui"}));
}

TEST_F(Lifecycle, AComponentCreatedDuringAFrameStartsAndUpdatesInTheNextFrame) {
    Probe* spawner = Runtime::create_object("S")->add_component<Probe>();
    spawner->label = "s";
    spawner->on_update = [](Probe& self) {
        if (self.counter++ == 0)
            Runtime::create_object("Child")->add_component<Probe>()->label = "c";
    };
    frames(1);
    EXPECT_EQ(entries("c."), Strings{}) << "created during update: nothing more this frame";
    EXPECT_NE(Runtime::find("Child"), nullptr);
    frames(1);
    EXPECT_EQ(entries("c."), (Strings{"c.start", "c.fixed", "c.update", "c.late", "c.gui"}));
}

TEST_F(Lifecycle, DeactivationDisablesTheWholeSubtreeAndReactivationEnablesItAgain) {
    SceneObject* parent = Runtime::create_object("P");
    SceneObject* child = Runtime::create_object("C", parent);
    parent->add_component<Probe>()->label = "p";
    child->add_component<Probe>()->label = "c";
    frames(1);
    journal().clear();
    parent->set_active(false);
    // The child's own flag stays true; only the inactive parent takes it out of the hierarchy.
    // That is why reactivating the parent is enough to bring it back.
    EXPECT_FALSE(child->active_in_hierarchy());
    EXPECT_TRUE(child->active_self());
    frames(1);
    parent->set_active(true);
    frames(1);
    // Each hook runs for the parent and then the child before the next hook begins. The frame
    // spent inactive adds nothing, and start is missing because it already ran in the first frame.
    EXPECT_EQ(entries(),
              (Strings{"p.disable", "c.disable", "p.enable", "c.enable", "p.fixed", "c.fixed",
                       "p.update", "c.update", "p.late", "c.late", "p.gui", "c.gui"}));
}

TEST_F(Lifecycle, ObjectsCreatedInactiveAwakeAtTheirFirstActivation) {
    SceneObject* o = Runtime::create_object("A");
    // Must come before add_component, since a component added to an active object wakes at once.
    o->set_active(false);
    o->add_component<Probe>();
    frames(2);
    EXPECT_TRUE(entries().empty());
    o->set_active(true);
    EXPECT_EQ(entries(), (Strings{"p.awake", "p.enable"}));
}

TEST_F(Lifecycle, DestroyHappensAtTheEndOfTheFrameAndRefsReadNullAfterwards) {
    SceneObject* o = Runtime::create_object("A");
    SceneObject* child = Runtime::create_object("B", o);
    Probe* p = child->add_component<Probe>();
    Ref<SceneObject> ref_object = ref(o);
    Ref<Probe> ref_probe = ref(p);
    frames(1);
    journal().clear();
    destroy(o);
    EXPECT_TRUE(ref_object) << "still there until the end of the frame";
    frames(1);
    EXPECT_FALSE(ref_object);
    EXPECT_FALSE(ref_probe);
    // The doomed object still takes part in the whole frame, then gets disable before destroy. The
    // child goes with its parent, so its Ref turns null as well.
    EXPECT_EQ(entries(),
              (Strings{"p.fixed", "p.update", "p.late", "p.gui", "p.disable", "p.destroy"}));
    EXPECT_EQ(Runtime::find("A"), nullptr);
}

TEST_F(Lifecycle, DelayedDestroyWaitsForGameTime) {
    SceneObject* o = Runtime::create_object("A");
    Ref<SceneObject> ref(o);
    destroy(o, 1.0f);
    // One second is 60 frames, so the object must outlast 59 and be gone after the next.
    frames(59);
    EXPECT_TRUE(ref);
    frames(1);
    EXPECT_FALSE(ref);
}
