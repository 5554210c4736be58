// The cost of resolving one round on a range of 1 000 colliders: the ray from the aiming camera
// (1 500 units, every collider) and the rifle's hit table, as the rifle does for each round.
//
//   BM_ShotIntoScenery   the ray meets a wall: two visible bullets and the miss alert
//   BM_ShotOnTargetBody  the ray meets a target's body while others remain: one visible bullet,
//                        the score keys written, the target hurt
#include "engine/EngineContext.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/PrefsStore.h"
#include "engine/render/Camera.h"
#include "game/characters/DamageManager.h"
#include "game/missions/EnemyCounter.h"
#include "game/missions/LevelAIScript.h"
#include "game/missions/mission_initial_work.h"
#include "game/outcome/GameStat.h"
#include "game/state/ProcessValues.h"
#include "game/weapon/GunAnimated.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace veltrane {

namespace {

constexpr int collider_count = 1000;
constexpr float step = 0.02f;

struct Range {
    std::unique_ptr<PrefsStore> store = PrefsStore::open_in_memory();
    SceneObject bullet_template{"Bullet"};
    GunAnimated* gun = nullptr;
    Camera* camera = nullptr;
    DamageManager* target = nullptr;
    EnemyCounter* counter = nullptr;

    Range() {
        Log::set_echo(false);
        reset_process_values();
        Prefs::use(store.get());
        Runtime::reset();
        Runtime::create_scene("Range");
        SceneObject* central = Runtime::create_object("Dorvan Script");
        central->add_component<GameStat>();
        counter = central->add_component<EnemyCounter>();
        central->add_component<LevelAIScript>()->set_enabled(false);
        counter->TotalEnemies = 5;
        Runtime::create_object("Level(Clone)")->add_component<mission_initial_work>();

        // The sniper position comes before the level copy, as in the gameplay scene, where the
        // level is copied in at load: a look-up of the aiming camera by name stops early.
        camera = Runtime::create_object("FPSCamera")->add_component<Camera>();
        camera->transform().set_position({0, 1, -2});

        // 997 boxes of scenery in a 40 × 25 grid behind and beside the lane, a wall at 60,
        // and one target (capsule body, box head) at 30: 1 000 colliders.
        int made = 0;
        for (int row = 0; row < 25 && made < collider_count - 3; ++row)
            for (int col = 0; col < 40 && made < collider_count - 3; ++col, ++made) {
                SceneObject* box = Runtime::create_object("Crate " + std::to_string(made));
                box->transform().set_position({-100.0f + 5.0f * col, 0.5f, 5.0f + 8.0f * row});
                box->add_component<BoxCollider>();
            }
        SceneObject* wall = Runtime::create_object("Wall");
        wall->transform().set_position({12, 2, 60});
        wall->add_component<BoxCollider>()->size = {4, 4, 1};
        SceneObject* man = Runtime::create_object("Target");
        man->tag = "Criminal";
        target = man->add_component<DamageManager>();
        man->transform().set_position({-12, 1, 30});
        man->add_component<CapsuleCollider>()->height = 1.6f;
        SceneObject* head = Runtime::create_object("Head", man);
        head->tag = "Criminal";
        head->transform().set_local_position({0, 1.2f, 0});
        head->add_component<BoxCollider>()->size = {0.3f, 0.3f, 0.3f};

        gun = Runtime::create_object("Rifle")->add_component<GunAnimated>();
        gun->Bullets = TemplateRef{"Bullet", &bullet_template};
        gun->NormalCamera = ref(camera);
        for (int i = 0; i < 3; ++i)
            Runtime::frame(step);
    }
    ~Range() {
        Runtime::reset();
        reset_process_values();
        Prefs::use(nullptr);
    }

    void aim_at(Vec3 point) {
        camera->transform().look_at(point);
        Runtime::frame(step);
    }

    // The round as the rifle resolves it: the aiming camera's centre ray, then the hit table.
    void resolve() {
        const Transform& eye = camera->transform();
        const std::optional<RaycastHit> ray = Physics::raycast(eye.position(), eye.forward(), 1500);
        if (!ray || !ray->object) return;
        gun->apply_hit(ShotHit{ray->object.get(), ray->shape == ColliderShape::Box, ray->point});
    }

    // The visible bullets live 2.5 s in a mission; here they are cleared outside the timing.
    void clear_bullets(benchmark::State& state) {
        state.PauseTiming();
        Runtime::frame(step);
        Runtime::active_scene()->visit([](SceneObject& o) {
            if (o.name == "Bullet(Clone)") Runtime::destroy(&o);
            return true;
        });
        Runtime::frame(step);
        state.ResumeTiming();
    }
};

void BM_ShotIntoScenery(benchmark::State& state) {
    Range range;
    range.aim_at({12, 2, 60});
    long rounds = 0;
    for (auto _ : state) {
        range.resolve();
        if (++rounds % 256 == 0) range.clear_bullets(state);
    }
    if (Gun::Var1 != 0) state.SkipWithError("the ray did not end in the scenery");
}
BENCHMARK(BM_ShotIntoScenery);

void BM_ShotOnTargetBody(benchmark::State& state) {
    Range range;
    range.aim_at({-12, 1, 30});
    long rounds = 0;
    for (auto _ : state) {
        range.target->hp = 1'000'000; // never the last 200, never dead
        range.resolve();
        if (++rounds % 256 == 0) range.clear_bullets(state);
    }
    if (Gun::Var1 != 5 || range.gun->body_shot_score == 0)
        state.SkipWithError("the ray did not hit the target's body");
}
BENCHMARK(BM_ShotOnTargetBody);

} // namespace

} // namespace veltrane

// The program builds the engine context before any benchmark runs a frame.
static const veltrane::EngineContext engine_context;

BENCHMARK_MAIN();
