/*
 * Checks that process-wide state can be put back to its start without touching stored progress.
 * The reflection registry supplies each static's address, type and start value, and the tests
 * compare live and start values as JSON, so one loop serves statics of different types. Further
 * tests cover the stored keys and the published instance pointers. The fixtures reset these values
 * in TearDown, because statics outlive a test and would leak into the next one.
 */
#include "game/state/ProcessValues.h"

#include "engine/core/Reflection.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Prefs.h"
#include "game/levels/level_failed_complete.h"
#include "game/menus/MainMenu.h"
#include "game/menus/pause_game.h"
#include "game/missions/DecreaseCounter.h"
#include "game/outcome/GameStat.h"
#include "game/shop/MyLevelSelection.h"
#include "game/state/Keys.h"
#include "game/weapon/Gun.h"
#include "game/weapon/GunAnimated.h"
#include "game/weapon/follow_camera.h"
#include "game/weapon/level_loading.h"
#include "tests/game/state/FreshStore.h"
#include "tests/support/RuntimeFixture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace veltrane::test {
namespace {

using nlohmann::json;

// Pairs a printable name with a pointer into the registry's own list. The pointer is not owned and
// holds only while that type's statics list is not changed.
struct Static {
    std::string name; // Class.field
    const StaticFieldInfo* info;
};

// Walks the whole registry, so a newly registered static is covered by the reset test without
// being listed here.
std::vector<Static> registered_statics() {
    std::vector<Static> out;
    for (const TypeInfo* t : TypeInfo::all())
        for (const StaticFieldInfo& s : t->statics)
            out.push_back({t->name + "." + s.name, &s});
    return out;
}

// An unknown type and an unknown field both give nullptr, so callers must check before use.
const StaticFieldInfo* find_static(std::string_view type, std::string_view field) {
    const TypeInfo* t = TypeInfo::find(type);
    if (!t) return nullptr;
    for (const StaticFieldInfo& s : t->statics)
        if (s.name == field) return &s;
    return nullptr;
}

// The type descriptor does the conversion, so the caller needs only an untyped address; it must
// point at a value of exactly that type.
json value_of(const TypeDesc& type, const void* address) {
    json out;
    type.write(address, out);
    return out;
}

// Reads the start value kept by the registry, while now_of reads the live variable. After a reset
// the two must agree.
json start_of(const StaticFieldInfo& s) {
    return value_of(*s.type, s.start_value.get());
}
json now_of(const StaticFieldInfo& s) {
    return value_of(*s.type, s.address);
}

// Some other value of the same shape; none for shapes this test does not know how to change.
std::optional<json> other_value(const json& start) {
    // The result must differ from start. Integers are halved, which cannot overflow: 7 becomes 3
    // and 1 becomes 0. Zero would stay zero, so it becomes 7.
    if (start.is_boolean()) return !start.get<bool>();
    if (start.is_number_integer()) return start.get<int>() == 0 ? 7 : start.get<int>() / 2;
    if (start.is_number_float()) return start.get<double>() + 1.5;
    if (start.is_string()) return start.get<std::string>() + "x";
    // An empty array has no element to change, so it falls through to no value, as does an array
    // holding anything but numbers.
    if (start.is_array() && !start.empty()) {
        json changed = json::array();
        for (const json& e : start) {
            if (!e.is_number()) return std::nullopt;
            changed.push_back(e.get<double>() + 0.25);
        }
        return changed;
    }
    return std::nullopt;
}

class ProcessValuesTest : public FreshStore {
protected:
    // Statics go back first, while the test's store is still in use; the base class then detaches
    // it.
    void TearDown() override {
        reset_process_values();
        FreshStore::TearDown();
    }
};

TEST_F(ProcessValuesTest, EveryProcessWideValueIsRegisteredWithItsStartValue) {
    struct Row {
        const char* type;
        const char* field;
        json start;
    };
    const std::vector<Row> rows = {
        {"MyLevelSelection", "game_mode_number", 0},
        {"MyLevelSelection", "timed_mode_open", false},
        {"Gun", "Active", true},
        {"Gun", "Var1", 0},
        {"Gun", "dummyVar", 0},
        {"Gun", "HeadshotCounter", 0},
        {"Gun", "BodyShotCounter", 0},
        {"Gun", "running_killing_counter", 0},
        {"Gun", "bullet_display_number", 0},
        {"GameStat", "skip_level_val", 0},
        {"GameStat", "DummyStats", 0},
        {"MainMenu", "num_coin_add", 0},
        {"MainMenu", "c_val", 0},
        {"pause_game", "gun_up", false},
        {"follow_camera", "scope_bool", false},
        {"follow_camera", "muzzle_bool", false},
        {"follow_camera", "magazine_bool", false},
        {"follow_camera", "ammo_bool", false},
        {"DecreaseCounter", "score_complete_check", false},
        {"level_loading", "failed", false},
        {"level_failed_complete", "gun_scope", false},
        {"level_5_failed", "check", false},
        {"level_5_failed", "check1", true},
    };
    // The table fixes the start values themselves. The reset test below compares only with what
    // the registry holds, so it would not notice a wrong start value.
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.type) + "." + row.field);
        const StaticFieldInfo* s = find_static(row.type, row.field);
        ASSERT_NE(s, nullptr) << "not registered";
        EXPECT_EQ(start_of(*s), row.start);
    }
    // A subclass shares its base's statics rather than registering them again.
    EXPECT_TRUE(TypeInfo::find("GunAnimated")->statics.empty());
}

TEST_F(ProcessValuesTest, ResetPutsEveryRegisteredStaticBack) {
    const std::vector<Static> statics = registered_statics();
    ASSERT_FALSE(statics.empty());
    for (const Static& s : statics) {
        SCOPED_TRACE(s.name);
        // Derived from the start value rather than the live one, so the change is certain to
        // differ from what the reset must restore.
        const std::optional<json> changed = other_value(start_of(*s.info));
        if (!changed) {
            // Fails without stopping, so the remaining statics are still checked. A static of a
            // new shape needs a case in other_value.
            ADD_FAILURE() << "this test cannot yet change a static of type " << s.info->type->name;
            continue;
        }
        ReadContext ctx;
        ASSERT_TRUE(s.info->type->read(s.info->address, *changed, ctx, "")) << ctx.error.problem;
        // Without this, a read that wrote nothing would let the final comparison pass even if the
        // reset did nothing.
        ASSERT_NE(now_of(*s.info), start_of(*s.info));
    }

    // One call after all statics have been changed, so a static the reset misses shows up by name
    // below.
    reset_process_values();

    for (const Static& s : statics)
        EXPECT_EQ(now_of(*s.info), start_of(*s.info)) << s.name;
}

TEST_F(ProcessValuesTest, NewProcessStartsInCampaignAndKeepsTheStore) {
    const IntValues stored = {{keys::level_num_arcade, 4},
                              {keys::level_complete_arcade, 6},
                              {keys::level_num, 12},
                              {keys::level_complete, 30}};
    // Mode 1 is set first, so the 0 expected later can only come from the reset.
    MyLevelSelection::game_mode_number = 1;
    given(stored);
    Gun::Active = false;
    Gun::Var1 = 4;

    reset_process_values();

    EXPECT_EQ(MyLevelSelection::game_mode_number, 0);
    EXPECT_TRUE(Gun::Active);
    EXPECT_EQ(Gun::Var1, 0);
    // The stored numbers must survive, since a new process loses its statics but not its saved
    // progress.
    expect_ints(stored);
}

class PublishedInstanceTest : public RuntimeFixture {
protected:
    void TearDown() override {
        reset_process_values();
        RuntimeFixture::TearDown();
    }
};

TEST_F(PublishedInstanceTest, LastCreatedIsPublishedUntilANewProcess) {
    struct Row {
        const char* type;
        std::function<Behaviour*()> instance;
    };
    // GunAnimated is looked up through Gun::instance because a subclass shares its base's slot.
    const std::vector<Row> rows = {
        {"MyLevelSelection", [] { return MyLevelSelection::instance.get(); }},
        {"Gun", [] { return Gun::instance.get(); }},
        {"GunAnimated", [] { return Gun::instance.get(); }},
        {"GameStat", [] { return GameStat::instance.get(); }},
        {"MainMenu", [] { return MainMenu::instance.get(); }},
        {"pause_game", [] { return pause_game::instance.get(); }},
        {"follow_camera", [] { return follow_camera::instance.get(); }},
        {"DecreaseCounter", [] { return DecreaseCounter::instance.get(); }},
        {"level_loading", [] { return level_loading::instance.get(); }},
        {"level_failed_complete", [] { return level_failed_complete::instance.get(); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.type);
        const TypeInfo* type = TypeInfo::find(row.type);
        ASSERT_NE(type, nullptr);
        Behaviour* first = Runtime::create_object("first")->add_component(*type);
        // No frame runs between adding the component and this check, so the instance must be
        // published during add_component.
        EXPECT_EQ(row.instance(), first);
        Behaviour* second = Runtime::create_object("second")->add_component(*type);
        EXPECT_EQ(row.instance(), second);

        // Also clears the slot for the next row: GunAnimated would otherwise start with the
        // pointer left by Gun.
        reset_process_values();
        EXPECT_EQ(row.instance(), nullptr);
    }
}

} // namespace
} // namespace veltrane::test
