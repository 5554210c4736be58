// The stress scene: N characters (capsule body, box head, an agent walking a four-waypoint loop at
// 1.5 units/s, one 100-unit forward ray a frame each) on flat ground with box buildings, plus one
// rifle ray a frame. Each benchmark frame advances exactly one fixed step.
//
//   BM_StressFrame/N     the engine: components, navigation, physics world and ray casts
//   BM_RawBulletFrame/N  the same bodies and rays written directly against Bullet
//   BM_NavBake           the bake of a 200 × 200 level with 30 buildings
#include "bench/StressScene.h"
#include "engine/EngineContext.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/TypeBuilder.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <memory>
#include <vector>

namespace veltrane {

namespace {

constexpr float level_half = 100;
constexpr float loop_side = 8;
constexpr float walk_speed = 1.5f;
constexpr float ray_length = 100;
// Both worlds advance by this much per frame, so a walker covers 1.5 * 0.02 = 0.03 units each
// time.
constexpr float step = 0.02f;

struct Building {
    Vec3 center, half;
};

// The same layout for every benchmark: a small linear congruential sequence.
struct Layout {
    // Buildings are drawn before starts from one sequence, so Layout(20, 10) and Layout(20, 1000)
    // have the same buildings and share their first ten starts.
    std::vector<Building> buildings;
    std::vector<Vec3> starts;
    uint32_t seed = 12345;
    // The multiplication wraps modulo 2^32, and the top 24 bits become a fraction that a float
    // holds exactly. From 12345 the first seed is 87628868, shifted to 342300, about 0.0204 of the
    // range, so next(3, 7) gives about 3.08.
    float next(float lo, float hi) {
        seed = seed * 1664525u + 1013904223u;
        return lo + (hi - lo) * float(seed >> 8) / float(1u << 24);
    }
    // Tests the ground plan only, ignoring height: p must lie outside every footprint widened by
    // `margin` on all sides. A point exactly on the widened edge counts as clear.
    bool clear(Vec3 p, float margin) const {
        for (const Building& b : buildings)
            if (std::abs(p.x - b.center.x) < b.half.x + margin &&
                std::abs(p.z - b.center.z) < b.half.z + margin)
                return false;
        return true;
    }
    Layout(int building_count, int characters) {
        while (int(buildings.size()) < building_count) {
            Vec3 half(next(3, 7), next(3, 12), next(3, 7));
            // The centre is as high as the half height, so each building stands on y = 0.
            // Buildings are not tested against each other and may overlap.
            buildings.push_back({Vec3(next(-85, 85), half.y, next(-85, 85)), half});
        }
        while (int(starts.size()) < characters) {
            // The upper bound is 90 - 8 = 82, so the far corner of a loop stays within 90, inside
            // the ground's edge at 100.
            Vec3 p(next(-90, 90 - loop_side), 0, next(-90, 90 - loop_side));
            bool ok = true;
            // Four corners are enough for the whole loop: a footprint is at least 6 wide and 9
            // with the margin, more than the loop's 8, so one that reached a side would also cover
            // a corner. Rejected positions are drawn again until enough are found.
            for (Vec3 c : {Vec3(0), Vec3(loop_side, 0, 0), Vec3(loop_side, 0, loop_side),
                           Vec3(0, 0, loop_side)})
                ok = ok && clear(p + c, 1.5f);
            if (ok) starts.push_back(p);
        }
    }
    // The mask wraps the index, so corner 4 is corner 0 again. Both the engine's walkers and the
    // raw ones take their route from here.
    static Vec3 corner(Vec3 start, int i) {
        static const Vec3 c[4] = {
            {0, 0, 0}, {loop_side, 0, 0}, {loop_side, 0, loop_side}, {0, 0, loop_side}};
        return start + c[i & 3];
    }
};

// Starts 0.6 ahead of the body's axis, beyond the capsule radius of 0.35, so a character's ray
// does not begin inside its own body. `forward` must have unit length for that distance to hold.
Vec3 ray_origin(Vec3 position, Vec3 forward) {
    return position + Vec3(0, 1.2f, 0) + forward * 0.6f;
}
const Vec3 rifle_origin(0, 30, -level_half - 20);
// Falls 0.25 for each unit along z, so from height 30 at z = -120 the ray meets the ground at (12,
// 0, 0) unless something stands in the way.
const Vec3 rifle_direction = glm::normalize(Vec3(0.1f, -0.25f, 1));

} // namespace

// Walks the four corners of its loop and looks ahead with one ray a frame.
class StressWalker : public Behaviour {
    VELTRANE_COMPONENT(StressWalker, Behaviour)
public:
    static void describe(TypeBuilder<StressWalker>& t) {
        t.field("start", &StressWalker::start).field("hits", &StressWalker::hits);
    }
    // The loop's first corner, a data member that hides Behaviour's start() in this class. The
    // benchmark sets it after instantiating and before the first frame; otherwise the loop would
    // lie at the origin.
    Vec3 start{0, 0, 0};
    int hits = 0;
    // Index of the corner to be sent next. It begins at 0, the spot where the character is placed,
    // so the first real leg leads to corner 1.
    int next = 0;
    NavMeshAgent* agent = nullptr;
    void awake() override { agent = get_component<NavMeshAgent>(); }
    void update() override {
        // The distance is read only from an enabled agent with no path pending, since until the
        // path is ready it need not describe the new destination. Turning within half a unit means
        // the agent need not reach the corner exactly.
        if (agent->is_active_and_enabled() && !agent->path_pending() &&
            agent->remaining_distance() < 0.5f) {
            agent->set_destination(Layout::corner(start, next));
            next = (next + 1) & 3;
        }
        const Transform& t = transform();
        if (Physics::raycast(ray_origin(t.position(), t.forward()), t.forward(), ray_length))
            ++hits;
    }
};

// The rifle: one long ray a frame from the sniper's post.
class StressRifle : public Behaviour {
    VELTRANE_COMPONENT(StressRifle, Behaviour)
public:
    static void describe(TypeBuilder<StressRifle>& t) { t.field("hits", &StressRifle::hits); }
    int hits = 0;
    void update() override {
        if (Physics::raycast(rifle_origin, rifle_direction, 1000)) ++hits;
    }
};

VELTRANE_REGISTER(StressWalker)
VELTRANE_REGISTER(StressRifle)

namespace {

SceneObject* level_template(Scene& holder, const Layout& layout) {
    SceneObject* root = holder.add_root(std::make_unique<SceneObject>("Level"));
    root->add_component<NavMeshSurface>();
    // One unit thick and centred at -0.5, so its top is at y = 0, where buildings and characters
    // stand.
    stress::add_child_box(holder, root, "Ground", {0, -0.5f, 0},
                          {2 * level_half, 1, 2 * level_half}, NavArea::Walkable);
    // The layout stores half extents while the collider takes the full size, hence the doubling.
    for (const Building& b : layout.buildings)
        stress::add_child_box(holder, root, "Building", b.center, b.half * 2.0f, NavArea::Obstacle);
    return root;
}

SceneObject* character_template(Scene& holder) {
    SceneObject* root = holder.add_root(std::make_unique<SceneObject>("Character"));
    auto* body = root->add_component<CapsuleCollider>();
    body->radius = 0.35f;
    body->height = 1.8f;
    // Half of the height 1.8, which puts the capsule's foot at the object's origin, so a start
    // position on the ground needs no offset.
    body->center = {0, 0.9f, 0};
    auto* agent = root->add_component<NavMeshAgent>();
    agent->speed = walk_speed;
    agent->radius = 0.35f;
    agent->height = 1.8f;
    root->add_component<StressWalker>();
    stress::add_child_box(holder, root, "Head", {0, 1.65f, 0}, {0.3f, 0.3f, 0.3f}, NavArea::None);
    return root;
}

// Past the first steps, so every agent walks its loop.
constexpr int warm_up_frames = 100;

} // namespace

} // namespace veltrane

using namespace veltrane;

static void BM_StressFrame(benchmark::State& state) {
    Log::set_echo(false);
    Runtime::reset();
    Runtime::create_scene("Bench");
    const int n = static_cast<int>(state.range(0));
    Layout layout(20, n);
    // Owns the templates that instantiate() copies from, apart from the active scene, so the
    // template character is not among the walkers counted below. It must outlive the loop that
    // uses `character`.
    Scene holder("holder", -1);
    instantiate(*level_template(holder, layout));
    SceneObject* character = character_template(holder);
    for (Vec3 p : layout.starts) {
        SceneObject* c = instantiate(*character, p, Quat(1, 0, 0, 0));
        c->get_component<StressWalker>()->start = p;
    }
    auto* rifle = Runtime::create_object("Rifle")->add_component<StressRifle>();
    for (int i = 0; i < warm_up_frames; ++i)
        Runtime::frame(step);
    std::vector<StressWalker*> walkers;
    Runtime::active_scene()->visit([&](SceneObject& o) {
        if (auto* w = o.get_component<StressWalker>()) walkers.push_back(w);
    });
    auto hits_now = [&] {
        long hits = rifle->hits;
        for (auto* w : walkers)
            hits += w->hits;
        return hits;
    };
    // Hits from the warm-up are already in the counters, so they are subtracted before the average
    // per frame is taken.
    const long hits_before = hits_now();
    for (auto _ : state)
        Runtime::frame(step);
    // Rays that hit something, per frame: the same figure as the raw frame's shows the same work.
    state.counters["hits"] = double(hits_now() - hits_before) / double(state.iterations());
    // Rate times n, inverted, gives seconds per character per frame: 1000 characters in a 2 ms
    // frame show as 2 microseconds.
    state.counters["per_character"] = benchmark::Counter(
        n, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.SetComplexityN(n);
    Runtime::reset();
}

namespace {

// The raw world: static ground and buildings, two kinematic bodies per character moved along the
// same loop, and Bullet's own closest-hit ray test.
struct RawWorld {
    // The world keeps pointers to the four objects declared before it, so they must be built first
    // and destroyed last. Bodies are declared after shapes for the same reason: each body points
    // to its shape.
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    struct Walker {
        btRigidBody* body;
        btRigidBody* head;
        // `position` is at foot level, like the start; the body and head heights are added when
        // the transforms are set.
        Vec3 start, position;
        Vec3 forward{1, 0, 0};
        // The corner last reached; the walker heads for leg + 1. From corner 0 that is along +x,
        // which matches the initial `forward`.
        int leg = 0;
    };
    std::vector<Walker> walkers;

    btRigidBody* add(btCollisionShape* shape, Vec3 at, bool kinematic) {
        // Mass 0 makes the body immovable for the solver, so only frame() moves the characters.
        btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, shape);
        info.m_startWorldTransform =
            btTransform(btQuaternion::getIdentity(), btVector3(at.x, at.y, at.z));
        auto body = std::make_unique<btRigidBody>(info);
        if (kinematic) {
            // The flags and activation state are set before addRigidBody, which reads the flags as
            // it adds the body. Disabling deactivation keeps Bullet from putting a body to sleep
            // that is moved by hand.
            body->setCollisionFlags(body->getCollisionFlags() |
                                    btCollisionObject::CF_KINEMATIC_OBJECT);
            body->setActivationState(DISABLE_DEACTIVATION);
        }
        world.addRigidBody(body.get());
        // The world does not own its bodies; this vector does. The returned pointer stays valid
        // when the vector grows, because only the unique_ptr moves.
        bodies.push_back(std::move(body));
        return bodies.back().get();
    }
    // Takes ownership of `s` and hands the pointer back, so one shape can serve many bodies.
    btCollisionShape* shape(btCollisionShape* s) {
        shapes.emplace_back(s);
        return s;
    }

    explicit RawWorld(const Layout& layout) {
        add(shape(new btBoxShape(btVector3(level_half, 0.5f, level_half))), {0, -0.5f, 0}, false);
        for (const Building& b : layout.buildings)
            add(shape(new btBoxShape(btVector3(b.half.x, b.half.y, b.half.z))), b.center, false);
        // Bullet's capsule height is the distance between the two cap centres: 1.8 - 2 * 0.35 =
        // 1.1, for the same overall 1.8 as the engine's collider.
        btCollisionShape* capsule = shape(new btCapsuleShape(0.35f, 1.8f - 0.7f));
        btCollisionShape* head = shape(new btBoxShape(btVector3(0.15f, 0.15f, 0.15f)));
        for (Vec3 p : layout.starts)
            walkers.push_back({add(capsule, p + Vec3(0, 0.9f, 0), true),
                               add(head, p + Vec3(0, 1.65f, 0), true), p, p});
    }

    // Moves the walkers, steps the world, then casts the rays, so that the rays meet the bodies
    // where this frame put them. Returns the number of rays that hit, the rifle's included.
    int frame() {
        for (Walker& w : walkers) {
            Vec3 target = Layout::corner(w.start, w.leg + 1);
            Vec3 d = target - w.position;
            float len = glm::length(d);
            // Snapping to the corner when less than a step remains prevents overshoot and a
            // division by zero. A side of 8 takes 266 steps of 0.03, then one snap over the last
            // 0.02; `forward` keeps its old direction for that frame.
            if (len < walk_speed * step) {
                w.position = target;
                w.leg = (w.leg + 1) & 3;
            } else {
                w.forward = d / len;
                w.position += w.forward * (walk_speed * step);
            }
            btTransform t(btQuaternion::getIdentity(),
                          btVector3(w.position.x, w.position.y + 0.9f, w.position.z));
            w.body->setWorldTransform(t);
            t.setOrigin(btVector3(w.position.x, w.position.y + 1.65f, w.position.z));
            w.head->setWorldTransform(t);
        }
        // Zero substeps makes Bullet take one step of exactly this length instead of splitting or
        // interpolating it. The step also refreshes the bounding boxes that the ray tests search.
        world.stepSimulation(step, 0);
        int hits = 0;
        for (const Walker& w : walkers) {
            Vec3 o = ray_origin(w.position, w.forward), e = o + w.forward * ray_length;
            btCollisionWorld::ClosestRayResultCallback cb(btVector3(o.x, o.y, o.z),
                                                          btVector3(e.x, e.y, e.z));
            world.rayTest(cb.m_rayFromWorld, cb.m_rayToWorld, cb);
            hits += cb.hasHit();
        }
        // The same 1000-unit reach as StressRifle, so the hit counts can be compared.
        Vec3 e = rifle_origin + rifle_direction * 1000.0f;
        btCollisionWorld::ClosestRayResultCallback cb(
            btVector3(rifle_origin.x, rifle_origin.y, rifle_origin.z), btVector3(e.x, e.y, e.z));
        world.rayTest(cb.m_rayFromWorld, cb.m_rayToWorld, cb);
        return hits + cb.hasHit();
    }

    // Members declared after the world are destroyed before it, so the bodies must leave it here,
    // while both still exist.
    ~RawWorld() {
        for (auto& b : bodies)
            world.removeRigidBody(b.get());
    }
};

} // namespace

static void BM_RawBulletFrame(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    // The same arguments as in BM_StressFrame, so both benchmarks use identical buildings and
    // starts for a given n.
    Layout layout(20, n);
    RawWorld raw(layout);
    for (int i = 0; i < warm_up_frames; ++i)
        raw.frame();
    long hits = 0;
    for (auto _ : state)
        hits += raw.frame();
    state.counters["hits"] = double(hits) / double(state.iterations());
    state.counters["per_character"] = benchmark::Counter(
        n, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.SetComplexityN(n);
}

static void BM_NavBake(benchmark::State& state) {
    Log::set_echo(false);
    Runtime::reset();
    Runtime::create_scene("Bench");
    // No characters are placed: the bake is measured on ground and buildings alone.
    Layout layout(30, 0);
    Scene holder("holder", -1);
    SceneObject* level = instantiate(*level_template(holder, layout));
    auto* surface = level->get_component<NavMeshSurface>();
    int polygons = 0;
    for (auto _ : state) {
        NavBakeStats stats = surface->bake();
        if (!stats.ok) state.SkipWithError(stats.error.c_str());
        // Overwritten by each bake of the same level, so the counter shows the last result, not a
        // sum.
        polygons = stats.polygons;
    }
    state.counters["polygons"] = polygons;
    Runtime::reset();
}

// Both frame benchmarks run the same three sizes, so their times and hits can be compared pair by
// pair; the linear fit uses the n given to SetComplexityN.
BENCHMARK(BM_StressFrame)
    ->Arg(10)
    ->Arg(100)
    ->Arg(1000)
    ->Unit(benchmark::kMicrosecond)
    ->Complexity(benchmark::oN);
BENCHMARK(BM_RawBulletFrame)
    ->Arg(10)
    ->Arg(100)
    ->Arg(1000)
    ->Unit(benchmark::kMicrosecond)
    ->Complexity(benchmark::oN);
BENCHMARK(BM_NavBake)->Unit(benchmark::kMillisecond);

// The program builds the engine context before any benchmark runs a frame.
static const veltrane::EngineContext engine_context;

BENCHMARK_MAIN();
