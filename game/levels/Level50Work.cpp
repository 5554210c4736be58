#include "game/levels/Level50Work.h"

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/Slider.h"
#include "game/characters/Behaviour_AI.h"
#include "game/missions/EnemyCounter.h"
#include "game/missions/MissionContext.h"
#include "game/outcome/GameStat.h"
#include "game/weapon/FPSInputControllerMobile.h"
#include "game/weapon/Gun.h"

namespace veltrane {

namespace {

Behaviour_AI* ai_of(const Ref<SceneObject>& character) {
    return character ? character->get_component<Behaviour_AI>() : nullptr;
}

void show_first_child(const Ref<SceneObject>& character, bool shown) {
    if (character)
        if (SceneObject* child = character->child(0)) child->set_active(shown);
}

} // namespace

void Level50Work::describe(TypeBuilder<Level50Work>& t) {
    using L = Level50Work;
    t.field("Flag", &L::Flag)
        .field("PlayerHealth", &L::PlayerHealth)
        .field("PlayerDeadFlag", &L::PlayerDeadFlag)
        .field("FailFlag", &L::FailFlag)
        .field("enemy1", &L::enemy1)
        .field("enemy2", &L::enemy2)
        .field("enemy3", &L::enemy3)
        .field("enemy_bomb", &L::enemy_bomb)
        .field("head_protect_tag", &L::head_protect_tag)
        .field("Flag1", &L::Flag1)
        .field("bullet_val", &L::bullet_val)
        .field("Projectile", &L::Projectile)
        .field("alphacolor", &L::alphacolor)
        .field("bulet_y_min", &L::bulet_y_min)
        .field("bulet_y_max", &L::bulet_y_max)
        .field("bulet_x_min", &L::bulet_x_min)
        .field("bulet_x_max", &L::bulet_x_max);
    t.op("AgentSneak", &L::AgentSneak)
        .op("AgentCover", &L::AgentCover)
        .op("AgentRun", &L::AgentRun)
        .op("EnemyWalk", &L::EnemyWalk)
        .op("EnemyStop", &L::EnemyStop)
        .op("FirstCutScene", &L::FirstCutScene)
        .op("PairWalkIn", &L::PairWalkIn)
        .op("PairStop", &L::PairStop)
        .op("spotted", &L::spotted);
}

void Level50Work::awake() {
    instance = ref(this);
    Flag = true;
    mission::show(head_protect_tag, false);
    EscortWork::awake();
}

void Level50Work::start() {
    alphacolor.r = 1;
    // The next guards and the bomb are marked only once the cut scene has shown them.
    show_first_child(enemy2, false);
    show_first_child(enemy3, false);
    show_first_child(enemy_bomb, false);
    mission::show(head_protect_tag, true);
    invoke("AgentSneak", 1);
    invoke("AgentCover", 6);
    invoke("EnemyWalk", 2);
    invoke("EnemyStop", 4);
}

void Level50Work::AgentSneak() {
    if (Behaviour_AI* ai = ai_of(agent)) ai->crouch_sneak_fun();
}
void Level50Work::AgentCover() {
    if (Behaviour_AI* ai = ai_of(agent)) ai->cover_idle_180_fun();
}
void Level50Work::AgentRun() {
    if (Behaviour_AI* ai = ai_of(agent)) ai->run_fun();
}
void Level50Work::EnemyWalk() {
    if (Behaviour_AI* ai = ai_of(enemy1)) ai->walk_fun();
}
void Level50Work::EnemyStop() {
    if (Behaviour_AI* ai = ai_of(enemy1)) ai->idle_fun();
}

void Level50Work::spotted() {
    if (enemy1) {
        if (Behaviour_AI* ai = ai_of(enemy1)) ai->idle_fun();
        const EnemyCounter* counter = mission::enemy_counter();
        if (Flag && counter && counter->TotalEnemies == 4) {
            Flag = false;
            take_aim(*enemy1, true);
            start_shooter_cycle(0, enemy1, ref(Runtime::find("Enemy Gun1")), 1, 1);
        }
        return;
    }
    for (const Ref<SceneObject>* guard : {&enemy2, &enemy3})
        if (Behaviour_AI* ai = ai_of(*guard)) ai->idle_fun();
    if (!Flag) return;
    Flag = false;
    if (enemy2) {
        take_aim(*enemy2, false);
        start_shooter_cycle(1, enemy2, ref(Runtime::find("Enemy Gun2")), 1, 1);
    }
    if (enemy3) {
        take_aim(*enemy3, false);
        start_shooter_cycle(2, enemy3, ref(Runtime::find("Enemy Gun3")), 1, 1);
    }
}

void Level50Work::update() {
    if (Flag1 && !enemy1) {
        Flag1 = false;
        AgentRun();
        for (const Ref<SceneObject>* guard : {&enemy2, &enemy3})
            if (Behaviour_AI* ai = ai_of(*guard)) ai->can_shoot = true;
        invoke("FirstCutScene", 1);
    }
    // Only the first guard's fire hurts: the pair after the cut scene never drains.
    if (!Flag && enemy1) drain(PlayerHealth, PlayerDeadFlag, alphacolor, true);
    if (PlayerHealth <= 0) {
        PlayerDeadFlag = false;
        if (!FailFlag && Gun::Active) {
            FailFlag = true;
            if (GameStat* stat = mission::game_stat()) stat->MyFun5();
        }
    }
}

void Level50Work::FirstCutScene() {
    AgentCover();
    start_cut_scene("clear the way for out Agent", "two more enemies are blocking the way");
    if (FPSInputControllerMobile* input = FPSInputControllerMobile::instance.get())
        if (Slider* zoom = input->zoom_slider.get()) zoom->set_value(zoom->min_value());
    invoke("PairWalkIn", 2);
}

void Level50Work::PairWalkIn() {
    for (const Ref<SceneObject>* guard : {&enemy2, &enemy3})
        if (Behaviour_AI* ai = ai_of(*guard)) ai->walk_fun();
    invoke("PairStop", 6);
}

void Level50Work::PairStop() {
    for (const Ref<SceneObject>* guard : {&enemy2, &enemy3})
        if (Behaviour_AI* ai = ai_of(*guard)) ai->idle_fun();
    show_first_child(enemy2, true);
    show_first_child(enemy3, true);
    show_first_child(enemy_bomb, true);
}

void Level50Work::cut_scene_over() {
    Flag = true;
    invoke("AgentRun", 1);
    invoke("AgentCover", 9);
}

void Level50Work::fire_projectile(Vec3 from) {
    if (bullet_val == 1)
        spawn_projectile(Projectile, from,
                         ProjectileAim{-bulet_x_min, -bulet_x_max, bulet_y_min, bulet_y_max});
}

VELTRANE_REGISTER(Level50Work)

} // namespace veltrane
