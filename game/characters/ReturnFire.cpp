/*
 * Drives the gunmen's fire on the player. open_fire poses the shooters and places their guns, then
 * MuzzleFlash keeps re-invoking itself, handing each flash position to the script's
 * fire_projectile, while MuzzleOff darkens the flashes in between; cycle_running_ holds this to
 * one chain. Health falls separately, through drain or timed_shots, and does not depend on a
 * projectile arriving. The names passed to invoke match the ops registered in describe.
 */
#include "game/characters/ReturnFire.h"

#include "engine/anim/Animator.h"
#include "engine/anim/ScaleTween.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/Image.h"
#include "game/levels/StagingSteps.h"
#include "game/missions/mission_briefing_script.h"
#include "game/weapon/Gun.h"

#include <cmath>

namespace veltrane {

void ReturnFire::describe(TypeBuilder<ReturnFire>& t) {
    t.op("MuzzleFlash", &ReturnFire::MuzzleFlash)
        .op("MuzzleOff", &ReturnFire::MuzzleOff)
        .op("OpenFireNow", &ReturnFire::OpenFireNow);
}

void ReturnFire::awake() {
    // With several health-keeping scripts in a level, the last one to wake is the one published.
    if (player_health()) current = ref(this);
}

bool ReturnFire::player_alive() const {
    const std::optional<float> health = player_health();
    // A script that keeps no health counts as having a living player, so its muzzle cycle does not
    // stop by itself.
    return !health || *health > 0;
}

void ReturnFire::face(SceneObject& character, Vec3 point) {
    // About the vertical only, so a shooter on a roof does not lean back.
    const Vec3 to = point - character.transform().position();
    // A point straight above or below gives no heading, so the old yaw stays.
    if (std::abs(to.x) < 1e-4f && std::abs(to.z) < 1e-4f) return;
    // Taking x before z measures the angle from +z towards +x: an offset of (1, 0, 0) gives 90
    // degrees, (0, 0, 1) gives 0.
    staging::set_yaw(&character, glm::degrees(std::atan2(to.x, to.z)));
}

namespace {

void place_gun(const std::string& gun_name, const std::string& pos_name) {
    SceneObject* gun = Runtime::find(gun_name);
    SceneObject* pos = gun ? Runtime::find(pos_name) : nullptr;
    if (gun && pos)
        gun->transform().set_position_and_rotation(pos->transform().position(),
                                                   pos->transform().rotation());
}

} // namespace

void ReturnFire::open_fire(bool market_guns) {
    // Kept so that OpenFireNow, which takes no argument, repeats the latest choice.
    market_guns_ = market_guns;
    SceneObject* marker = Runtime::find_with_tag("PlayerCube");
    int number = 0;
    for (SceneObject* shooter : Runtime::find_all_with_tag("Criminal")) {
        // Numbers start at 1 and follow the order of the search result, so the third shooter found
        // gets "Enemy Gun3" at "Gun Pos3".
        ++number;
        if (marker) face(*shooter, marker->transform().position());
        if (Animator* anim = staging::animator_of(shooter)) anim->set_bool("Shoot", true);
        if (market_guns) {
            place_gun("Enemy Gun3", "Gun Pos3");
            place_gun("Enemy Gun2", "Gun Pos2");
        } else {
            place_gun("Enemy Gun" + std::to_string(number), "Gun Pos" + std::to_string(number));
        }
    }
    start_muzzle_cycle(1);
}

void ReturnFire::OpenFireNow() {
    open_fire(market_guns_);
}

void ReturnFire::start_muzzle_cycle(float delay) {
    // A dead player is not fired on again by the steps that re-open fire every frame.
    if (cycle_running_ || !(cycle_endless || player_alive())) return;
    cycle_running_ = true;
    invoke("MuzzleFlash", delay);
}

void ReturnFire::MuzzleFlash() {
    for (const std::string& name : cycle_guns) {
        SceneObject* gun = Runtime::find(name);
        SceneObject* flash = gun ? gun->child(0) : nullptr;
        if (!flash) continue;
        flash->set_active(true);
        fire_projectile(flash->transform().position());
    }
    // The flash stays lit for 0.15 s, so flash_period has to be longer for it to go dark before
    // the next one.
    invoke("MuzzleOff", 0.15f);
    // Health is checked after the shots, so a volley already scheduled still fires at a player who
    // died meanwhile. Clearing the flag then lets start_muzzle_cycle begin a new chain.
    if (cycle_endless || player_alive())
        invoke("MuzzleFlash", flash_period);
    else
        cycle_running_ = false;
}

void ReturnFire::MuzzleOff() {
    for (const std::string& name : cycle_guns)
        if (SceneObject* gun = Runtime::find(name))
            if (SceneObject* flash = gun->child(0)) flash->set_active(false);
}

SceneObject* ReturnFire::spawn_projectile(const TemplateRef& projectile, Vec3 from,
                                          const ProjectileAim& aim) {
    if (!projectile) return nullptr;
    const int pitch = Random::range(aim.pitch_from, aim.pitch_to);
    const int yaw = Random::range(aim.yaw_from, aim.yaw_to);
    return Runtime::instantiate(
        *projectile.object, from,
        quat_from_euler(Vec3(static_cast<float>(pitch), static_cast<float>(yaw), 0)));
}

bool ReturnFire::player_bullet_in_flight() {
    if (Runtime::find("AS_Bullet 2(Clone)") || Runtime::find("AS_Bullet 3(Clone)")) return true;
    // Our bullet camera's copies are named after the rifle's two templates.
    if (const Gun* gun = Gun::instance.get())
        for (const TemplateRef& bullet : gun->my_Bullets)
            if (bullet && Runtime::find(bullet.object->name + "(Clone)")) return true;
    return false;
}

// Amounts are per call, not per second: from 100 health, 500 successful steps reach about 0, while
// a clear overlay is opaque after about 200. Health is not clamped and can end slightly below 0,
// so the caller works out `alive` before each step.
bool ReturnFire::drain(float& health, bool alive, Color& overlay, bool need_rifle_view) {
    if (!alive || (need_rifle_view && !Gun::Active) || player_bullet_in_flight()) return false;
    health -= drain_per_step;
    overlay.a = std::min(1.0f, overlay.a + overlay_per_step);
    paint_blood(overlay);
    return true;
}

void ReturnFire::paint_blood(const Color& overlay) {
    const mission_briefing_script* briefing = mission_briefing_script::instance.get();
    if (!briefing || !briefing->blood_img) return;
    if (Image* image = briefing->blood_img->get_component<Image>()) image->color = overlay;
}

// The coroutine writes through `health` after each wait, so the float must outlive it.
Routine ReturnFire::timed_shots(Ref<SceneObject> shooter, Ref<SceneObject> marker,
                                Ref<SceneObject> muzzle, float* health, float damage,
                                float period) {
    if (!shooter) co_return;
    if (marker) face(*shooter, marker->transform().position());
    if (Animator* anim = staging::animator_of(shooter.get())) anim->set_bool("Firing Rifle", true);
    co_await wait_seconds(0.5);
    // The shooter is tested again after every wait because it may be gone by then. Health of
    // exactly 0 still takes a shot: 20 with damage 10 goes to 10, 0, then -10 before the loop
    // ends.
    while (shooter && *health >= 0) {
        *health -= damage;
        if (muzzle)
            if (ScaleTween* tween = muzzle->get_component<ScaleTween>()) {
                // Switching off first makes the enable a real change even when the tween is still
                // on from the previous shot.
                tween->set_enabled(false);
                tween->set_enabled(true);
            }
        co_await wait_seconds(period);
    }
}

VELTRANE_REGISTER(ReturnFire)

} // namespace veltrane
