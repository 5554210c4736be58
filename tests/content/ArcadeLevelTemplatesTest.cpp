// The arcade level templates as the mission rules read them: the cast each mission needs, with
// heads where the shot resolution looks for them and group lists that reach every character.
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/data/ContentFolder.h"
#include "engine/data/TemplateLibrary.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "game/characters/DamageRecord.h"
#include "game/missions/DecreaseCounter.h"
#include "game/missions/EnemyCounter.h"
#include "game/missions/FailDueToInnocentKill.h"
#include "game/missions/mission_initial_work.h"
#include "game/state/GameMode.h"
#include "tests/support/ContentFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace veltrane::test {
namespace {

struct ArcadeCase {
    int index;
    const char* name;
};

class ArcadeLevelTest : public ContentFixture, public ::testing::WithParamInterface<ArcadeCase> {};

bool holds(const std::vector<Ref<SceneObject>>& list, const SceneObject* o) {
    return std::any_of(list.begin(), list.end(),
                       [o](const Ref<SceneObject>& e) { return e.get() == o; });
}

TEST_P(ArcadeLevelTest, CastFitsTheMissionRules) {
    const ArcadeCase& c = GetParam();
    std::string error;
    const SceneObject* original = TemplateLibrary::get(c.name, error);
    ASSERT_NE(original, nullptr) << error;
    Log::clear();
    SceneObject* level = Runtime::instantiate(*original);
    frames(2);
    // A copy that complains (a parameter its controller lacks, a missing model) is broken.
    for (const std::string& line : Log::lines())
        ADD_FAILURE() << c.name << ": " << line;

    ASSERT_GE(level->child_count(), 3u); // briefing start, look-at point, stand point
    SceneObject* ground = level->find_child("Ground");
    ASSERT_NE(ground, nullptr);
    ASSERT_NE(ground->get_component<BoxCollider>(), nullptr);
    EXPECT_EQ(ground->get_component<BoxCollider>()->nav_area, NavArea::Walkable);

    auto* rules = level->get_component<mission_initial_work>();
    ASSERT_NE(rules, nullptr);
    std::vector<SceneObject*> targets;
    for (DamageRecord* record : level->get_components_in_children<DamageRecord>(true)) {
        SceneObject& man = record->object();
        SCOPED_TRACE(man.path());
        // Only targets and innocents: a head of any other tag would decide the mission on a
        // character that counts for nothing.
        if (man.tag == "Criminal") {
            EXPECT_NE(man.get_component<DecreaseCounter>(), nullptr);
            EXPECT_TRUE(holds(rules->enemy, &man));
            targets.push_back(&man);
        } else {
            EXPECT_EQ(man.tag, "floor1");
            EXPECT_NE(man.get_component<FailDueToInnocentKill>(), nullptr);
            EXPECT_FALSE(holds(rules->enemy, &man));
        }
        EXPECT_TRUE(holds(rules->humans, &man)); // frozen during the briefing
        EXPECT_TRUE(holds(rules->all_humans, &man));
        // Every collider of the character carries its tag; its one box, the head, sits above the
        // body capsule.
        std::vector<BoxCollider*> boxes = man.get_components_in_children<BoxCollider>(true);
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0]->object().tag, man.tag);
        auto* body = man.get_component<CapsuleCollider>();
        ASSERT_NE(body, nullptr);
        Vec3 head_min, head_max, body_min, body_max;
        boxes[0]->world_bounds(head_min, head_max);
        body->world_bounds(body_min, body_max);
        EXPECT_GT(head_min.y, body_max.y);
    }
    EXPECT_EQ(static_cast<int>(targets.size()), EnemyCounter::target_count(arcade_mode, c.index));
    EXPECT_EQ(rules->all_humans.size(),
              level->get_components_in_children<DamageRecord>(true).size());

    // Objective indicators go by position in `humans`: the targets come first.
    ASSERT_TRUE(rules->indicator_bool);
    ASSERT_EQ(rules->indicator.size(), targets.size());
    for (size_t i = 0; i < targets.size(); ++i) {
        ASSERT_TRUE(rules->humans[i]);
        EXPECT_EQ(rules->humans[i]->tag, "Criminal");
        EXPECT_EQ(rules->indicator[i].get(), rules->humans[i]->child(0));
    }

    // A named head is a target's head box of that name.
    if (rules->head_shot_char_specfic) {
        bool found = false;
        for (SceneObject* target : targets)
            for (BoxCollider* box : target->get_components_in_children<BoxCollider>(true))
                found = found || box->object().name == rules->head_shot_char_name;
        EXPECT_TRUE(found) << rules->head_shot_char_name;
    }
}

INSTANTIATE_TEST_SUITE_P(Arcade, ArcadeLevelTest,
                         ::testing::Values(ArcadeCase{0, "Arcade_1"}, ArcadeCase{1, "Arcade_2"},
                                           ArcadeCase{2, "Arcade_3"}, ArcadeCase{3, "Arcade_4"}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace veltrane::test
