// Navigation: the bake of a level copy and agents walking it.
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/data/SceneFile.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/physics/BoxCollider.h"
#include "tests/support/RuntimeFixture.h"

namespace veltrane::test {

// Notes at its start whether the agent beside it already stands on a mesh.
class StartWitness : public Behaviour {
    VELTRANE_COMPONENT(StartWitness, Behaviour)
public:
    static void describe(TypeBuilder<StartWitness>&) {}
    void start() override {
        auto* agent = get_component<NavMeshAgent>();
        // A missing agent is noted as off the mesh, so the witness can be placed on any object.
        journal().push_back(agent && agent->is_on_nav_mesh() ? "start:on_mesh" : "start:off_mesh");
    }
};
VELTRANE_REGISTER(StartWitness)

class NavigationTest : public RuntimeFixture {
protected:
    // A 40 × 40 level template: flat ground and, if asked, a wall across x = 0 from z = -15 to 20.
    SceneObject* level_template(bool wall) {
        // The template lives in the holder scene and bakes nothing by itself; the mesh comes when
        // a copy is instantiated. Each box becomes a child of the root, so one copy takes the
        // whole level along.
        SceneObject* root = holder.add_root(std::make_unique<SceneObject>("Level"));
        root->add_component<NavMeshSurface>();
        auto add_box = [&](const char* name, Vec3 position, Vec3 size, NavArea area) {
            SceneObject* o = holder.add_root(std::make_unique<SceneObject>(name));
            o->set_parent(root, false);
            o->transform().set_local_position(position);
            auto* b = o->add_component<BoxCollider>();
            b->size = size;
            b->nav_area = area;
            return o;
        };
        // The centre lies half a unit below zero and the box is one unit high, so its top, the
        // walking surface, is at y = 0. It reaches from -20 to 20 both ways.
        add_box("Ground", {0, -0.5f, 0}, {40, 1, 40}, NavArea::Walkable);
        // Centre 2.5 with length 35 gives z from -15 to 20. The upper end meets the edge of the
        // ground, so the one way past is the strip between z = -20 and -15.
        if (wall) add_box("Wall", {0, 2, 2.5f}, {1, 4, 35}, NavArea::Obstacle);
        add_box("Ornament", {10, 0.5f, 10}, {1, 1, 1}, NavArea::None);
        return root;
    }
    SceneObject* build_level(bool wall = false) { return instantiate(*level_template(wall)); }

    NavMeshAgent* agent_at(Vec3 p, float speed = 3.5f) {
        SceneObject* o = Runtime::create_object("Walker");
        // The position is set before the agent is added, so the agent starts out at the place the
        // test asked for.
        o->transform().set_position(p);
        auto* a = o->add_component<NavMeshAgent>();
        a->speed = speed;
        return a;
    }
    // Frames until the agent is within `d` of its destination; the number used, or -1.
    int walk_until_within(NavMeshAgent& a, float d, int max_frames = 1200) {
        // The distance is read before the frame runs, so an agent that is already near gives 0. An
        // agent without a path also reports distance 0 and would seem to have arrived; callers
        // therefore check first that the destination was accepted.
        for (int i = 0; i < max_frames; ++i) {
            if (a.remaining_distance() < d) return i;
            frames(1);
        }
        return -1;
    }

    Scene holder{"holder", -1};
};

TEST_F(NavigationTest, CopyIsBakedBeforeAnyStart) {
    SceneObject* tpl = level_template(false);
    SceneObject* walker = holder.add_root(std::make_unique<SceneObject>("Walker"));
    walker->set_parent(tpl, false);
    walker->transform().set_local_position({5, 0, 5});
    walker->add_component<NavMeshAgent>();
    walker->add_component<StartWitness>();
    // No frame runs between these two checks, so the bake must happen inside the instantiate call.
    // The frame after it runs the starts, and the witness then finds its neighbour on the mesh.
    EXPECT_FALSE(NavMesh::available());
    instantiate(*tpl);
    EXPECT_TRUE(NavMesh::available());
    frames(1);
    EXPECT_EQ(entries("start:"), (std::vector<std::string>{"start:on_mesh"}));
}

TEST_F(NavigationTest, LevelTemplateWrittenAsDataBakesWhenCopied) {
    const char* json =
        R"({"name": "Level_1", "components": [{"type": "NavMeshSurface", "agent_radius": 0.4}],
        "children": [
          {"name": "Ground", "transform": {"position": [0, -0.5, 0]},
           "components": [{"type": "BoxCollider", "size": [30, 1, 30], "nav_area": "walkable"}]},
          {"name": "Tower", "transform": {"position": [0, 5, 0]},
           "components": [{"type": "CapsuleCollider", "radius": 2, "height": 10, "direction": "y",
                           "nav_area": "obstacle"}]},
          {"name": "Guard", "transform": {"position": [-10, 0, 0]},
           "components": [{"type": "NavMeshAgent", "speed": 2, "stopping_distance": 0.2}]}]})";
    std::string error;
    auto tpl = read_template_json(json, "templates/levels/Level_1.json", error);
    ASSERT_TRUE(tpl) << error;
    SceneObject* copy = instantiate(*tpl);
    auto* guard = copy->find_child("Guard")->get_component<NavMeshAgent>();
    ASSERT_TRUE(guard->is_on_nav_mesh());
    EXPECT_FALSE(NavMesh::sample_position({0, 0, 0}, 0.5f)) << "under the tower";
    ASSERT_TRUE(guard->set_destination({10, 0, 0}));
    // The straight way is 20 units. Going round a circle of 2.4, the tower's radius 2 plus the
    // agent's 0.4, takes about 20.6, so the limit of 20.5 fails a path that cuts through the
    // clearance.
    EXPECT_GT(guard->remaining_distance(), 20.5f) << "round the tower";
}

TEST_F(NavigationTest, BakeKeepsWalkableGroundAndLeavesObstaclesOut) {
    build_level(true);
    EXPECT_TRUE(NavMesh::sample_position({-10, 0, 0}, 0.5f));
    EXPECT_FALSE(NavMesh::sample_position({0, 4, 2.5f}, 0.5f))
        << "the top of the wall is no ground";
    EXPECT_FALSE(NavMesh::sample_position({0, 0, 2.5f}, 0.5f)) << "inside the wall";
    // The point lies half a unit from the ornament's face at z = 9.5.
    EXPECT_TRUE(NavMesh::sample_position({10, 0, 9}, 0.5f))
        << "a collider without an area is ignored";
    auto around = NavMesh::path_length({-5, 0, 0}, {5, 0, 0});
    ASSERT_TRUE(around);
    // The straight line is 10 units. By way of the wall's end at z = -15 each half is the root of
    // 5² + 15², about 15.8, so the whole is about 31.6.
    EXPECT_GT(*around, 30.0f) << "the way round the wall's open end";
}

TEST_F(NavigationTest, BakeWithoutGroundIsLoggedAndLeavesNoMesh) {
    Log::clear();
    SceneObject* root = holder.add_root(std::make_unique<SceneObject>("Empty"));
    auto* s = root->add_component<NavMeshSurface>();
    (void)s;
    SceneObject* copy = instantiate(*root);
    // The copy of the surface exists but holds no mesh, and the log names the copy, hence the
    // "(Clone)" in the message.
    EXPECT_FALSE(copy->get_component<NavMeshSurface>()->has_mesh());
    EXPECT_FALSE(NavMesh::available());
    EXPECT_TRUE(Log::contains("Navigation bake of \"Empty(Clone)\" failed: no walkable collider"));
}

TEST_F(NavigationTest, AgentReachesAWaypointAndRemainingDistanceFalls) {
    build_level();
    auto* a = agent_at({-10, 0, -10});
    EXPECT_FLOAT_EQ(a->remaining_distance(), 0.0f) << "no path yet";
    ASSERT_TRUE(a->set_destination({10, 0, 10}));
    EXPECT_FALSE(a->path_pending());
    // The way is 20 along x and 20 along z, so its length is the root of 800, about 28.3. No frame
    // has run yet, so the path must be found within the call that sets the destination.
    EXPECT_NEAR(a->remaining_distance(), std::sqrt(800.0f), 0.5f) << "measured at once";
    const int used = walk_until_within(*a, 0.5f);
    ASSERT_GE(used, 0);
    // 28.3 units at 3.5 units/s with a gentle slowdown at the end: about 8 s.
    EXPECT_GT(used, 7 * 60);
    EXPECT_LT(used, 10 * 60);
    const Vec3 p = a->transform().position();
    EXPECT_NEAR(p.x, 10, 0.6f);
    EXPECT_NEAR(p.z, 10, 0.6f);
    EXPECT_GT(a->transform().euler_angles().y, 20.0f) << "turned towards +X";
}

TEST_F(NavigationTest, AgentHaltsAtItsStoppingDistance) {
    build_level();
    auto* a = agent_at({-10, 0, 0});
    a->stopping_distance = 2;
    ASSERT_TRUE(a->set_destination({10, 0, 0}));
    // The agent has 18 units to cover at 3.5 a second, a little over five seconds, so ten leave it
    // time to settle. It halts at x = 10 - 2 = 8 and keeps its path.
    frames(60 * 10);
    EXPECT_NEAR(a->transform().position().x, 8, 0.3f);
    EXPECT_NEAR(a->remaining_distance(), 2, 0.3f);
    EXPECT_NEAR(glm::length(a->velocity()), 0, 1e-3f);
    EXPECT_TRUE(a->has_path());
}

TEST_F(NavigationTest, AgentWalksRoundAnObstacle) {
    build_level(true);
    auto* a = agent_at({-5, 0, 0});
    ASSERT_TRUE(a->set_destination({5, 0, 0}));
    EXPECT_GT(a->remaining_distance(), 30.0f);
    float min_z = 0;
    // 1500 frames are 25 seconds, enough for some 87 units, while the way round is a little over
    // 30.
    for (int i = 0; i < 1500 && a->remaining_distance() >= 0.5f; ++i) {
        frames(1);
        const Vec3 p = a->transform().position();
        min_z = std::min(min_z, p.z);
        // The wall is half a unit thick on each side of x = 0, and the band checked here is twice
        // as wide, so clipping a face is caught too. The fatal check ends the walk at the first
        // bad position.
        ASSERT_FALSE(std::abs(p.x) < 1.0f && p.z > -15 && p.z < 20)
            << "walked through the wall at z " << p.z;
    }
    EXPECT_LT(a->remaining_distance(), 0.5f);
    EXPECT_LT(min_z, -15.0f) << "round the nearer end";
}

TEST_F(NavigationTest, AgentOffTheMeshSimplyStands) {
    build_level();
    auto* a = agent_at({500, 0, 500});
    EXPECT_FALSE(a->is_on_nav_mesh());
    EXPECT_FALSE(a->set_destination({0, 0, 0}));
    frames(60);
    // The comparison is exact, since an agent without a mesh must not be moved at all.
    EXPECT_EQ(a->transform().position(), Vec3(500, 0, 500));
    EXPECT_FLOAT_EQ(a->remaining_distance(), 0.0f);
    EXPECT_FALSE(a->has_path());
    EXPECT_EQ(a->velocity(), Vec3(0));
}

TEST_F(NavigationTest, AgentWithoutAnyMeshStandsAndJoinsOnceOneIsBaked) {
    auto* a = agent_at({-10, 0, -10});
    EXPECT_FALSE(a->set_destination({10, 0, 10}));
    frames(10);
    EXPECT_EQ(a->transform().position(), Vec3(-10, 0, -10));
    build_level();
    // The agent existed before the level and joins without a frame in between. The destination
    // refused earlier is not remembered, so it has to be given again.
    EXPECT_TRUE(a->is_on_nav_mesh());
    EXPECT_TRUE(a->set_destination({10, 0, 10}));
}

TEST_F(NavigationTest, SpeedChangesTakeEffectAtOnce) {
    build_level();
    auto* a = agent_at({-15, 0, 0}, 4);
    ASSERT_TRUE(a->set_destination({15, 0, 0}));
    frames(30);
    EXPECT_NEAR(glm::length(a->velocity()), 4.0f, 0.05f);
    a->speed = 1;
    frames(1);
    EXPECT_NEAR(glm::length(a->velocity()), 1.0f, 0.05f);
    // One frame is let pass before the position is noted, so the hold is measured after the new
    // speed has been taken up.
    a->speed = 0;
    frames(1);
    const Vec3 held = a->transform().position();
    frames(30);
    EXPECT_EQ(a->transform().position(), held);
    a->speed = 6;
    frames(1);
    EXPECT_NEAR(glm::length(a->velocity()), 6.0f, 0.05f);
}

TEST_F(NavigationTest, IsStoppedHoldsTheAgentAndKeepsItsPath) {
    build_level();
    auto* a = agent_at({-15, 0, 0});
    ASSERT_TRUE(a->set_destination({15, 0, 0}));
    frames(20);
    a->set_is_stopped(true);
    frames(1);
    const Vec3 held = a->transform().position();
    frames(20);
    EXPECT_EQ(a->transform().position(), held);
    EXPECT_TRUE(a->has_path());
    a->set_is_stopped(false);
    // No new destination is given after the release, so arriving proves that the old path was
    // kept.
    EXPECT_GE(walk_until_within(*a, 0.5f), 0);
}

TEST_F(NavigationTest, SwitchedOffAgentStopsWhereItIsAndKeepsItsDestination) {
    build_level();
    auto* a = agent_at({-15, 0, 0});
    ASSERT_TRUE(a->set_destination({15, 0, 0}));
    frames(60);
    a->set_enabled(false);
    const Vec3 held = a->transform().position();
    // One second at 3.5 units would bring the agent from -15 to about -11.5; the limit of -13
    // leaves room for speeding up.
    EXPECT_GT(held.x, -13.0f);
    frames(60);
    EXPECT_EQ(a->transform().position(), held);
    EXPECT_EQ(a->velocity(), Vec3(0));
    EXPECT_FLOAT_EQ(a->remaining_distance(), 0.0f);
    EXPECT_FALSE(a->set_destination({-15, 0, 10})) << "ignored while off";
    EXPECT_EQ(a->destination(), Vec3(15, 0, 0));
    a->set_enabled(true);
    // Switching it on again restores a path to the kept destination at once, measured from where
    // the agent stood. The destination refused while it was off has not replaced it.
    EXPECT_NEAR(a->remaining_distance(), 15 - held.x, 0.5f);
    ASSERT_GE(walk_until_within(*a, 0.5f), 0);
    EXPECT_NEAR(a->transform().position().x, 15, 0.6f);
}

TEST_F(NavigationTest, MovingTheTransformWarpsTheAgent) {
    build_level();
    auto* a = agent_at({-15, 0, 0});
    ASSERT_TRUE(a->set_destination({15, 0, 0}));
    frames(10);
    a->transform().set_position({10, 0, 0});
    // The next frame takes the new position as the agent's own and walks on from there. From x =
    // 10 at most 5 units are left, and x above 10 shows it was not pulled back.
    frames(1);
    EXPECT_GT(a->transform().position().x, 10.0f);
    EXPECT_LT(a->remaining_distance(), 5.1f);
}

TEST_F(NavigationTest, WaypointLoopCyclesAsThePatrolExpects) {
    build_level();
    auto* a = agent_at({0, 0, 0});
    const Vec3 points[] = {{5, 0, 0}, {5, 0, 5}, {0, 0, 5}};
    std::vector<int> visited;
    int next = 0;
    for (int i = 0; i < 60 * 20 && visited.size() < 5; ++i) {
        // Without a path the distance is 0, so the first pass sets out for point 0 at once.
        // Setting a destination renews the distance immediately, so a point is not counted twice.
        // The fifth entry is written when point 0 is reached for the second time.
        if (!a->path_pending() && a->remaining_distance() < 0.5f) {
            a->set_destination(points[next]);
            visited.push_back(next);
            next = (next + 1) % 3;
        }
        frames(1);
    }
    EXPECT_EQ(visited, (std::vector<int>{0, 1, 2, 0, 1}));
}

} // namespace veltrane::test
