/*
 * Checks how a target written in a scenario is turned into an object or component. The fixture
 * builds one scene with repeated names, inactive objects and references between objects, so that
 * the order of search decides many of the results. A lookup yields a value, or a problem text
 * together with the absent flag, which separates a well-formed address that names nothing at
 * present from one that is wrong in itself. The table covers addresses of objects; the tests after
 * it cover components and the case of no scene.
 */
#include "app/headless/TargetResolver.h"

#include "engine/core/Runtime.h"
#include "tests/app/headless/Stopwatch.h"
#include "tests/support/RuntimeFixture.h"

using namespace veltrane;
using namespace veltrane::test;

namespace {

// Canvas                 (two roots share this name)
//   Panel    (inactive)
//     Button
//   Panel
//     Extra
//   HUD      tag Hud
//     Icon
//   Spare    tag Hud, inactive
// World      Probe (inactive object first: see Watches), Stopwatch
//   Deep
//     Deeper
//       Head
//   Head     (a second Head, shallower but later)
// Canvas
//   Other
// Watches    Probe, the World Probe's buddy
//   Off      inactive, Stopwatch labelled "off"
//   Idle     Stopwatch labelled "idle", disabled
//   Lap      LapWatch labelled "lap"
class Addressing : public RuntimeFixture {
protected:
    // The order of creation is part of the test: siblings are searched in this order, and the
    // first match wins. Moving a line here can change which object an address finds.
    void SetUp() override {
        RuntimeFixture::SetUp();
        auto at = [](const char* name, SceneObject* parent = nullptr) {
            return Runtime::create_object(name, parent);
        };
        SceneObject* canvas = at("Canvas");
        SceneObject* hidden_panel = at("Panel", canvas);
        at("Button", hidden_panel);
        at("Extra", at("Panel", canvas));
        SceneObject* hud = at("HUD", canvas);
        hud->tag = "Hud";
        SceneObject* icon = at("Icon", hud);
        SceneObject* spare = at("Spare", canvas);
        spare->tag = "Hud";
        spare->set_active(false);
        hidden_panel->set_active(false);

        SceneObject* world = at("World");
        SceneObject* deep = at("Deep", world);
        at("Head", at("Deeper", deep));
        at("Head", world);
        Probe* probe = world->add_component<Probe>();
        probe->target = ref(hud);
        // The null third entry lets the table tell an empty reference, targets[2], from an index
        // past the end, targets[3].
        probe->targets = {ref(icon), ref(deep), nullptr};
        at("Other", at("Canvas"));

        SceneObject* watches = at("Watches");
        // World receives its Probe before Watches does and comes earlier in the scene, so @Probe
        // means the one on World.
        probe->buddy = ref(watches->add_component<Probe>());
        // Off comes first among the Stopwatches but is inactive, Idle is active but disabled, and
        // only Lap is both active and enabled.
        SceneObject* off = at("Off", watches);
        off->add_component<Stopwatch>()->label = "off";
        off->set_active(false);
        Stopwatch* idle = at("Idle", watches)->add_component<Stopwatch>();
        idle->label = "idle";
        idle->set_enabled(false);
        at("Lap", watches)->add_component<LapWatch>()->label = "lap";
    }
    // Made anew for each call from the scene active at that moment, so a test may change or reset
    // the scene between two lookups.
    TargetResolver resolver() const { return TargetResolver(Runtime::active_scene()); }
};

struct AddressCase {
    const char* target;
    const char* path; // of the object found, or empty
    bool absent;      // when nothing is found: names nothing (rather than being wrong)
    const char* problem;
};
void PrintTo(const AddressCase& c, std::ostream* os) {
    *os << c.target;
}

class ResolveTarget : public Addressing, public ::testing::WithParamInterface<AddressCase> {};

TEST_P(ResolveTarget, FindsTheObjectOrSaysWhy) {
    const AddressCase& c = GetParam();
    Lookup<SceneObject> found = resolver().object(c.target);
    if (*c.path) {
        ASSERT_TRUE(found) << found.problem;
        EXPECT_EQ(found.value->path(), c.path);
    } else {
        // The path is streamed only if the expectation fails, which is when an object was found
        // and there is a value to ask.
        EXPECT_FALSE(found) << found.value->path();
        EXPECT_EQ(found.absent, c.absent);
        EXPECT_NE(found.problem.find(c.problem), std::string::npos) << found.problem;
    }
}

// World//Head searches depth first: Deep and everything below it come before World's own child
// Head, so the deeper one wins. With single slashes the search goes back when a branch fails,
// which is how Canvas/Other reaches the second Canvas. A known class with no component in the
// scene, such as Quiet, is absent, whereas the unknown class Nope is an error.
INSTANTIATE_TEST_SUITE_P(
    Cases, ResolveTarget,
    ::testing::Values(
        AddressCase{"Canvas", "Canvas", false, ""},
        AddressCase{"Canvas/Panel/Button", "Canvas/Panel/Button", false, ""},
        // The first Panel has no Extra: the whole path's first match is the second Panel's child.
        AddressCase{"Canvas/Panel/Extra", "Canvas/Panel/Extra", false, ""},
        AddressCase{"Canvas/Other", "Canvas/Other", false, ""},
        AddressCase{"Canvas/[1]/Extra", "Canvas/Panel/Extra", false, ""},
        AddressCase{"Canvas/[0]/[0]", "Canvas/Panel/Button", false, ""},
        AddressCase{"World//Head", "World/Deep/Deeper/Head", false, ""},
        AddressCase{"//Button", "Canvas/Panel/Button", false, ""},
        AddressCase{"#Hud", "Canvas/HUD", false, ""},
        AddressCase{"#Hud/Icon", "Canvas/HUD/Icon", false, ""},
        AddressCase{"@Probe", "World", false, ""},
        AddressCase{"@Probe.target", "Canvas/HUD", false, ""},
        AddressCase{"@Probe.target/Icon", "Canvas/HUD/Icon", false, ""},
        AddressCase{"@Probe.targets[1]", "World/Deep", false, ""},
        AddressCase{"@Probe.targets[1]//Head", "World/Deep/Deeper/Head", false, ""},
        AddressCase{"@Probe.targets[0]", "Canvas/HUD/Icon", false, ""},
        // Enabled on an active object first; a subclass counts as the class.
        AddressCase{"@Stopwatch", "Watches/Lap", false, ""},
        AddressCase{"@LapWatch", "Watches/Lap", false, ""},
        AddressCase{"Canvas/Nope", "", true, "no child \"Nope\" under \"Canvas\""},
        AddressCase{"Canvas/Panel/Button/Deeper", "", true,
                    "no child \"Deeper\" under \"Canvas/Panel/Button\""},
        AddressCase{"Nowhere", "", true, "under the scene root"},
        AddressCase{"Canvas/[9]", "", true, "no child [9]"},
        AddressCase{"#Nobody", "", true, "no active object tagged \"Nobody\""},
        AddressCase{"@Probe.buddy", "Watches", false, ""},
        AddressCase{"@Probe.buddy/Lap", "Watches/Lap", false, ""},
        AddressCase{"@Probe.targets[2]", "", true, "@Probe.targets[2] is null"},
        AddressCase{"@Probe.targets[3]", "", true, "has 3 entries, no [3]"},
        AddressCase{"@Quiet", "", true, "no Quiet in scene"},
        AddressCase{"@Nope", "", false, "no component class \"Nope\""},
        AddressCase{"@Probe.nope", "", false, "no field \"nope\""},
        AddressCase{"@Probe.label", "", false, "is not a reference"},
        AddressCase{"@Probe.target[0]", "", false, "not a list of references"},
        AddressCase{"@Probe.targets[x]", "", false, "bad list index"},
        AddressCase{"Canvas//[1]", "", false, "a child index follows a single /"},
        AddressCase{"Canvas/[-1]", "", false, "bad child index"},
        AddressCase{"Canvas//", "", false, "an empty name"},
        AddressCase{"#", "", false, "a tag is missing"},
        AddressCase{"@", "", false, "a class name is missing"},
        AddressCase{"", "", false, "an empty target"},
        AddressCase{"-", "", false, "stands for a component"}));

TEST_F(Addressing, FirstComponentPrefersEnabledOnActiveThenTakesTheFirstOfAll) {
    // The cast to Stopwatch is valid because only Stopwatch's own type is passed in, and a
    // LapWatch found for it derives from Stopwatch.
    auto label = [&](const TypeInfo& t) {
        Lookup<Behaviour> c = resolver().first_component(t);
        return c ? static_cast<Stopwatch*>(c.value)->label : "(none) " + c.problem;
    };
    EXPECT_EQ(label(Stopwatch::static_type()), "lap");
    // With Lap inactive, no Stopwatch is enabled on an active object, so the first of all is
    // taken: Off, although it is inactive itself. Enabling Idle then gives a proper match again,
    // and it wins over Off even though it comes later.
    Runtime::find_path("Watches/Lap")->set_active(false);
    EXPECT_EQ(label(Stopwatch::static_type()), "off");
    Runtime::find_path("Watches/Idle")->get_component<Stopwatch>()->set_enabled(true);
    EXPECT_EQ(label(Stopwatch::static_type()), "idle");
}

TEST_F(Addressing, ComponentOnATargetOrTheFirstInTheScene) {
    // A named object gives its component even when that is disabled, as Idle's is. The preference
    // for enabled ones only matters where there is a choice, as with "-".
    Lookup<Behaviour> on_idle = resolver().component("Watches/Idle", Stopwatch::static_type());
    ASSERT_TRUE(on_idle);
    EXPECT_EQ(static_cast<Stopwatch*>(on_idle.value)->label, "idle");
    Lookup<Behaviour> dash = resolver().component("-", LapWatch::static_type());
    ASSERT_TRUE(dash);
    EXPECT_EQ(static_cast<Stopwatch*>(dash.value)->label, "lap");
    // Deep itself exists, yet the result is absent: the flag covers a missing component as well as
    // a missing object.
    Lookup<Behaviour> none = resolver().component("World/Deep", Stopwatch::static_type());
    EXPECT_FALSE(none);
    EXPECT_TRUE(none.absent);
    EXPECT_NE(none.problem.find("\"World/Deep\" has no Stopwatch"), std::string::npos)
        << none.problem;
}

TEST_F(Addressing, WithoutASceneNothingIsThere) {
    // After the reset there is no active scene, and the resolver must report that as a missing
    // object and not fail on it.
    Runtime::reset();
    Lookup<SceneObject> o = resolver().object("Canvas");
    EXPECT_FALSE(o);
    EXPECT_TRUE(o.absent);
}

} // namespace
