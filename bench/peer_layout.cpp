// The stress frame on the layout other engines are measured with, so the figures compare:
// N characters (capsule body, box head, a navigation agent walking a 6 × 6 square loop at
// 1.5 units/s), one per 8-unit cell of a square grid of max(10, ceil(sqrt(N + 20))) cells a
// side, 20 box buildings of varied heights on the even cells near the middle. A frame is one
// fixed step of 1/60 s, then one 100-unit ray forward from each character's eye and one rifle
// ray from (0, 40, -300) towards the middle.
//
//   peer_layout N [frames] [none|low|medium|high]    (600 frames, avoidance none by default)
//
// prints one line: microseconds per frame (after a first frame that starts everything, counted
// with the building) and the ray hits, which show the same work was done as by a program of
// the same world on another stack (hits within a few per cent). The other
// programs move their bodies straight along the loops, so the agents here do not steer around
// each other unless asked: with avoidance, neighbours two units apart step aside and about a
// tenth fewer rays meet a character.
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

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace veltrane {

namespace {

constexpr float cell = 8;
constexpr float loop_half = 3;
constexpr float walk_speed = 1.5f;
constexpr float ray_length = 100;
constexpr float eye_height = 1.7f;
constexpr float eye_ahead = 0.5f;
constexpr float turn_distance = 0.5f;
const Vec3 rifle_origin(0, 40, -300);

bool building_cell(int gx, int gz) {
    return gx >= -4 && gx <= 4 && gz >= -4 && gz <= 2 && gx % 2 == 0 && gz % 2 == 0;
}

Vec3 corner(Vec3 center, int i) {
    static const Vec3 c[4] = {{-loop_half, 0, -loop_half},
                              {loop_half, 0, -loop_half},
                              {loop_half, 0, loop_half},
                              {-loop_half, 0, loop_half}};
    return center + c[i & 3];
}

} // namespace

// Walks the corners of its loop, turning when within half a unit of the next, and looks ahead
// (towards that corner) with one ray a frame.
class PeerWalker : public Behaviour {
    VELTRANE_COMPONENT(PeerWalker, Behaviour)
public:
    static void describe(TypeBuilder<PeerWalker>&) {}
    Vec3 center{0, 0, 0};
    int target = 0;
    long hits = 0;
    NavMeshAgent* agent = nullptr;
    void awake() override { agent = get_component<NavMeshAgent>(); }
    void start() override { agent->set_destination(corner(center, target)); }
    void update() override {
        const Vec3 p = transform().position();
        Vec3 to = corner(center, target) - p;
        to.y = 0;
        if (glm::length(to) < turn_distance) {
            target = (target + 1) & 3;
            agent->set_destination(corner(center, target));
            to = corner(center, target) - p;
            to.y = 0;
        }
        const Vec3 dir = glm::normalize(to);
        if (Physics::raycast(p + Vec3(0, eye_height, 0) + dir * eye_ahead, dir, ray_length)) ++hits;
    }
};

// The rifle: one long ray a frame from the sniper's post towards the middle of the town.
class PeerRifle : public Behaviour {
    VELTRANE_COMPONENT(PeerRifle, Behaviour)
public:
    static void describe(TypeBuilder<PeerRifle>&) {}
    long hits = 0;
    void update() override {
        if (Physics::raycast(rifle_origin, -rifle_origin, 1000)) ++hits;
    }
};

VELTRANE_REGISTER(PeerWalker)
VELTRANE_REGISTER(PeerRifle)

namespace {

// The ground covers the grid and a margin (the rays are level or fall on the buildings, so the
// ground's size changes no hit), which keeps the navigation bake fine-grained.
SceneObject* level_template(Scene& holder, int grid) {
    SceneObject* root = holder.add_root(std::make_unique<SceneObject>("Level"));
    auto* surface = root->add_component<NavMeshSurface>();
    surface->agent_radius = 0.4f;
    surface->agent_height = 1.8f;
    surface->cell_size = 0.5f;
    const float side = (grid + 2) * cell * 2;
    stress::add_child_box(holder, root, "Ground", {0, -1, 0}, {side, 2, side}, NavArea::Walkable);
    for (int b = 0; b < 20; ++b) {
        const int gx = (b % 5) * 2 - 4, gz = (b / 5) * 2 - 4;
        const Vec3 half(2.5f + float(b % 3) * 0.5f, 5.0f + float(b % 4) * 5.0f,
                        3.5f - float(b % 2));
        stress::add_child_box(holder, root, "Building", {gx * cell, half.y, gz * cell}, half * 2.0f,
                              NavArea::Obstacle);
    }
    return root;
}

SceneObject* character_template(Scene& holder, AvoidanceQuality avoidance) {
    SceneObject* root = holder.add_root(std::make_unique<SceneObject>("Character"));
    auto* body = root->add_component<CapsuleCollider>();
    body->radius = 0.4f;
    body->height = 1.8f;
    body->center = {0, 1, 0};
    auto* agent = root->add_component<NavMeshAgent>();
    agent->speed = walk_speed;
    agent->radius = 0.4f;
    agent->height = 1.8f;
    agent->avoidance = avoidance;
    root->add_component<PeerWalker>();
    stress::add_child_box(holder, root, "Head", {0, 2, 0}, {0.3f, 0.3f, 0.3f}, NavArea::None);
    return root;
}

double seconds_since(std::chrono::steady_clock::time_point a) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - a).count();
}

} // namespace

} // namespace veltrane

using namespace veltrane;

int main(int argc, char** argv) {
    veltrane::EngineContext engine_context;
    const int n = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;
    const int frames = argc > 2 ? std::max(1, std::atoi(argv[2])) : 600;
    AvoidanceQuality avoidance = AvoidanceQuality::None;
    if (argc > 3) {
        const std::string a = argv[3];
        const char* names[] = {"none", "low", "medium", "high"};
        auto it = std::find(std::begin(names), std::end(names), a);
        if (it == std::end(names)) {
            std::fprintf(stderr,
                         "peer_layout: unknown avoidance '%s' (none, low, medium or high)\n",
                         argv[3]);
            return 2;
        }
        avoidance = AvoidanceQuality(it - std::begin(names));
    }
    Log::set_echo(false);
    const auto built = std::chrono::steady_clock::now();
    Runtime::reset();
    Time::fixed_delta_time = 1.0f / 60.0f;
    Runtime::create_scene("PeerLayout");
    const int grid = std::max(10, int(std::ceil(std::sqrt(double(n) + 20))));
    Scene holder("holder", -1);
    instantiate(*level_template(holder, grid));
    SceneObject* character = character_template(holder, avoidance);
    std::vector<PeerWalker*> walkers;
    const int first = -(grid / 2);
    for (int i = 0; int(walkers.size()) < n; ++i) {
        const int gx = first + i % grid, gz = first + i / grid;
        if (building_cell(gx, gz)) continue;
        const Vec3 center(gx * cell, 0, gz * cell);
        const int s = int(walkers.size()) % 4;
        SceneObject* c = instantiate(*character, corner(center, s), Quat(1, 0, 0, 0));
        auto* w = c->get_component<PeerWalker>();
        w->center = center;
        w->target = (s + 1) & 3;
        walkers.push_back(w);
    }
    auto* rifle = Runtime::create_object("Rifle")->add_component<PeerRifle>();
    // The first frame starts every component and makes the physics bodies, which the other
    // programs do while building their worlds: it is counted with the building.
    Runtime::frame(1.0f / 60.0f);
    const double build_ms = seconds_since(built) * 1e3;
    for (PeerWalker* w : walkers)
        w->hits = 0;
    rifle->hits = 0;

    const auto t0 = std::chrono::steady_clock::now();
    for (int f = 0; f < frames; ++f)
        Runtime::frame(1.0f / 60.0f);
    const double total = seconds_since(t0);

    long hits = 0;
    for (const PeerWalker* w : walkers)
        hits += w->hits;
    const Vec3 p0 = walkers.front()->transform().position();
    std::printf("RESULT engine=veltrane avoidance=%s n=%d frames=%d total_s=%.4f us_per_frame=%.1f "
                "build_ms=%.1f char_ray_hits=%ld "
                "rifle_hits=%ld char0=(%.3f,%.3f,%.3f)\n",
                argc > 3 ? argv[3] : "none", n, frames, total, total * 1e6 / frames, build_ms, hits,
                rifle->hits, p0.x, p0.y, p0.z);
    Runtime::reset();
    return 0;
}
