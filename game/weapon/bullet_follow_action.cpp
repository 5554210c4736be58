/*
 * Runs the slow-motion ride of a bullet to its target and what follows. start aims the bullet,
 * slows time and schedules the timed calls; update then closes the distance, or jumps to the
 * target on a skip, and calls arrive once. Contacts come in separately through on_trigger_enter,
 * and impact deals the damage and may end the ride. The parts share a few fields: flag is up until
 * arrival, a stops the movement when it leaves 0, and DeadFlag selects the camera move in MyFun1.
 */
#include "game/weapon/bullet_follow_action.h"

#include "engine/anim/Animator.h"
#include "engine/anim/RotationTween.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/TypeBuilder.h"
#include "engine/physics/Collider.h"
#include "engine/platform/PlayerSettings.h"
#include "engine/platform/Prefs.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "game/characters/DamageRecord.h"
#include "game/missions/EnemyCounter.h"
#include "game/missions/MissionContext.h"
#include "game/missions/mission_initial_work.h"
#include "game/outcome/GameStat.h"
#include "game/state/Keys.h"
#include "game/weapon/CameraShake.h"
#include "game/weapon/Gun.h"

#include <string>

namespace veltrane {

// N is the stored level_num plus 1, matching the name that arrive builds. Without a level object
// nothing happens, the bike included.
template <int N> void bullet_follow_action::DoThis() {
    mission_initial_work* level = mission_initial_work::instance.get();
    if (!level) return;
    if constexpr (N == 25) level->panic_fun();
    level->run_fun();
    if constexpr (N == 20) {
        if (Gun::Var1 == 1) invoke("bike_fall", 0.5f);
    }
}

void bullet_follow_action::describe(TypeBuilder<bullet_follow_action>& t) {
    using B = bullet_follow_action;
    t.field("muzzle", &B::muzzle)
        .field("smoothSpeed", &B::smoothSpeed)
        .field("dis", &B::dis)
        .field("a", &B::a)
        .field("flag", &B::flag)
        .field("GunToBeShownOnFire", &B::GunToBeShownOnFire)
        .field("BulletToBeShown", &B::BulletToBeShown)
        .field("BulletCamera", &B::BulletCamera)
        .field("MuzzleTobeShownOnFire", &B::MuzzleTobeShownOnFire)
        .field("DummyX", &B::DummyX)
        .field("DummyY", &B::DummyY)
        .field("DummyZ", &B::DummyZ)
        .field("DeadFlag", &B::DeadFlag)
        .field("Clot", &B::Clot)
        .field("skip_bullet_effect_bool", &B::skip_bullet_effect_bool)
        .field("bullet_wind_effects", &B::bullet_wind_effects)
        .field("bullet_sound_repeat_check", &B::bullet_sound_repeat_check)
        .field("suspense_sound", &B::suspense_sound)
        .field("last_person_endingSound", &B::last_person_endingSound)
        .field("bullet_openingsound", &B::bullet_openingsound);
    // The timed calls find their methods by these names, so each string passed to invoke has to
    // match its op here.
    t.op("GunParentNull", &B::GunParentNull)
        .op("MyFun", &B::MyFun)
        .op("MyFun1", &B::MyFun1)
        .op("hide_skip_button", &B::hide_skip_button)
        .op("skip_ride", &B::skip_ride)
        .op("hide_wind", &B::hide_wind)
        .op("play_suspense_sound", &B::play_suspense_sound)
        .op("Set_Clot", &B::Set_Clot)
        .op("CameraOff", &B::CameraOff)
        .op("bike_fall", &B::bike_fall);
    // Everyone flees after these missions; 20 may tip the bike over, 25 panics first.
    t.op("DoThis1", &B::DoThis<1>)
        .op("DoThis3", &B::DoThis<3>)
        .op("DoThis4", &B::DoThis<4>)
        .op("DoThis6", &B::DoThis<6>)
        .op("DoThis7", &B::DoThis<7>)
        .op("DoThis10", &B::DoThis<10>)
        .op("DoThis15", &B::DoThis<15>)
        .op("DoThis16", &B::DoThis<16>)
        .op("DoThis18", &B::DoThis<18>)
        .op("DoThis20", &B::DoThis<20>)
        .op("DoThis23", &B::DoThis<23>)
        .op("DoThis24", &B::DoThis<24>)
        .op("DoThis25", &B::DoThis<25>)
        .op("DoThis32", &B::DoThis<32>);
}

void bullet_follow_action::start() {
    // Reduced motion: the ride is skipped as by a press of the skip button in the next frame
    // (the bullet must have been in flight for its impact to register).
    const bool reduced = PlayerSettings::current().reduce_motion;
    if (reduced) invoke("skip_ride", 0);
    DeadFlag = true;
    flag = true;
    // A target set in the scene wins; the tag is the fallback. If neither gives one, the bullet
    // does not move and arrive is not reached by distance.
    if (!muzzle) muzzle = ref(Runtime::find_with_tag("love"));
    if (muzzle) transform().look_at(muzzle->transform().position());
    const int gun = Prefs::get_int(keys::gun);
    if (GunToBeShownOnFire) {
        // A negative index has to be stopped before the cast, which would turn -1 into a huge
        // unsigned number.
        if (gun >= 0)
            if (SceneObject* model = GunToBeShownOnFire->child(static_cast<size_t>(gun)))
                model->set_active(true);
        GunToBeShownOnFire->set_parent(nullptr); // it stays where the rifle was
    }
    if (const Ref<SceneObject>* flash = mission::at(MuzzleTobeShownOnFire, gun))
        mission::show(*flash, true);
    mission::show(BulletToBeShown, true);
    // Almost no movement at first: the value is the share of the remaining distance covered per
    // second. MyFun1 raises it step by step, and update sets it to 10 on the final stretch.
    smoothSpeed = 0.005f;
    if (SceneObject* view = Runtime::find("GunView"))
        if (auto* camera = view->get_component<Camera>()) camera->set_enabled(false);
    Time::time_scale = 0.3f;
    invoke("GunParentNull", 1.5f);
    if (GameStat::instance && !reduced)
        mission::show(GameStat::instance->skip_bullet_effect_btn, true);
    invoke("hide_skip_button", 2.8f);
    // With reduced motion the skip is still pending at this point, so the opening sound starts
    // here and the skip branch of update stops it.
    if (!skip_bullet_effect_bool) {
        if (bullet_openingsound) bullet_openingsound->play();
        invoke("play_suspense_sound", 2);
    }
}

void bullet_follow_action::skip_ride() {
    skip_bullet_effect_bool = true;
}

void bullet_follow_action::hide_skip_button() {
    if (GameStat::instance) mission::show(GameStat::instance->skip_bullet_effect_btn, false);
}

void bullet_follow_action::play_suspense_sound() {
    // Checked again because the skip may have come during the two seconds since start.
    if (!skip_bullet_effect_bool && suspense_sound) suspense_sound->play();
}

// Works in fixed steps per call, so the speed of the camera move depends on how often it is
// called. It also ends the slow motion, even when there is no camera to move.
void bullet_follow_action::MyFun1() {
    Time::time_scale = 1;
    if (!BulletCamera) return;
    const Vec3 local = BulletCamera->transform().local_position();
    DummyX = local.x;
    DummyY = local.y;
    DummyZ = local.z;
    if (DeadFlag) {
        // From 0.005 it takes 83 calls to pass 0.75, ending at 0.752. Once update has set 10, this
        // line leaves it alone.
        if (smoothSpeed <= 0.75f) smoothSpeed += 0.009f;
        // Before the ride ends the camera creeps towards its limits, each step stopping just past
        // them: z goes from -2 to about -1.18 in some 82 calls.
        if (DummyX <= -0.28f) DummyX += 0.0025f;
        if (DummyZ <= -1.18f) DummyZ += 0.01f;
    } else {
        // After the ending impact the camera pulls away, to the side and back along z; the height
        // is kept in both cases.
        if (DummyX <= 2.21f) DummyX += 0.005f;
        if (DummyZ >= -11.69f) DummyZ -= 0.05f;
    }
    BulletCamera->transform().set_local_position({DummyX, DummyY, DummyZ});
}

void bullet_follow_action::update() {
    if (skip_bullet_effect_bool) {
        // Arrival is handled once, so a skip that comes after it changes nothing.
        if (!flag) return;
        // The slow motion from start is ended here too, since a skip may come before MyFun1 has
        // done it.
        Time::time_scale = 1;
        // The animator goes off before the jump, so it cannot move the bullet off the target
        // again.
        if (auto* anim = get_component<Animator>()) anim->set_enabled(false);
        if (muzzle) transform().set_position(muzzle->transform().position());
        arrive();
        if (BulletCamera) BulletCamera->transform().set_local_rotation(Quat{1, 0, 0, 0});
        if (bullet_openingsound) bullet_openingsound->stop();
        return;
    }
    if (!muzzle) return;
    // Once a is 1 the bullet stays put and dis keeps its last value, which the checks below go on
    // using.
    if (a == 0) {
        const Vec3 target = muzzle->transform().position();
        dis = glm::distance(transform().position(), target);
        // Each frame covers a share of what is left, so the bullet slows as it nears. At speed 10
        // and 1/60 s the share is 1/6, and 30 units become 25. Unscaled time keeps the slow motion
        // from slowing the bullet, and the clamp stops a long frame from overshooting.
        transform().set_position(glm::mix(transform().position(), target,
                                          clamp01(Time::unscaled_delta_time * smoothSpeed)));
    }
    // dis was measured before this frame's move, so arrival is noticed a frame after the bullet
    // comes within 0.5.
    if (dis < 0.5f && flag) arrive();
    if (dis < 30) {
        mission::show(bullet_wind_effects, true);
        // Each near frame replaces the pending call, so the wind stays on until 0.4 s after the
        // last of them.
        cancel_invoke("hide_wind");
        invoke("hide_wind", 0.4f);
        smoothSpeed = 10;
    }
}

void bullet_follow_action::hide_wind() {
    mission::show(bullet_wind_effects, false);
}

void bullet_follow_action::arrive() {
    // Lowered first, as this flag is what keeps update from arriving twice.
    flag = false;
    if (SceneObject* effect = object().child(3)) {
        // The bullet stops short of the marker; the blood belongs where it struck, and stays
        // there when the bullet moves on.
        if (muzzle) {
            effect->set_parent(nullptr);
            effect->transform().set_position(muzzle->transform().position());
        }
        effect->set_active(true);
    }
    if (mission_initial_work* level = mission_initial_work::instance.get())
        level->wait_for_bullet_hit_fun();
    // The stored level counts from 0 and the names from 1: level_num 19 calls DoThis20. Levels
    // without a matching op in describe have no reaction of this kind.
    invoke("DoThis" + std::to_string(Prefs::get_int(keys::level_num) + 1), 0.5f);
    invoke("Set_Clot", 0.5f);
}

void bullet_follow_action::Set_Clot() {
    if (!Clot) return;
    // The ragdoll is looked up when the call runs, so one that appears in the half second after
    // arrival is found. Without one, Clot keeps its parent.
    if (SceneObject* ragdoll = Runtime::find_with_tag("Ragdoll")) Clot->set_parent(ragdoll);
}

// Touches no camera: it switches on the sound of the central object, one second after a floor hit.
void bullet_follow_action::CameraOff() {
    if (SceneObject* central = Runtime::find(mission::central_object))
        if (auto* sound = central->get_component<AudioSource>()) sound->set_enabled(true);
}

void bullet_follow_action::bike_fall() {
    // A scene without the bike or its tween is left as it is.
    if (SceneObject* bike = Runtime::find("SportBike"))
        if (auto* tween = bike->get_component<RotationTween>()) tween->set_enabled(true);
}

namespace {
void switch_audio(SceneObject* o, bool on) {
    if (o)
        if (auto* sound = o->get_component<AudioSource>()) sound->set_enabled(on);
}
} // namespace

// Stops the bullet's animation, hides its model and starts the camera shake. Just the renderers go
// off, so the objects stay active. The parts are found by child position, so the order of children
// in the model matters.
void bullet_follow_action::impact_visuals() {
    if (auto* anim = get_component<Animator>()) anim->set_enabled(false);
    if (SceneObject* body = object().child(0))
        if (SceneObject* model = body->child(0))
            for (size_t i = 0; i < 3; ++i)
                if (SceneObject* part = model->child(i))
                    if (auto* renderer = part->get_component<MeshRenderer>())
                        renderer->set_enabled(false);
    if (BulletCamera)
        if (auto* shake = BulletCamera->get_component<CameraShake>()) shake->set_enabled(true);
}

void bullet_follow_action::on_trigger_enter(Collider& other) {
    SceneObject& touched = other.object();
    // Read before impact runs, so that switching the collider off does not depend on what the
    // impact does to the object's tag.
    const bool scored = touched.tag == "floor" || touched.tag == "Criminal";
    // A box collider counts as the head, whichever tag was hit.
    impact(touched, other.shape() == ColliderShape::Box);
    if (scored) other.set_enabled(false); // the same collider cannot be hit twice
}

void bullet_follow_action::impact(SceneObject& other, bool head) {
    // The record may sit on a parent, since the collider can belong to a single body part; scenery
    // may have none, hence the null checks below.
    DamageRecord* victim = other.get_component_in_parent<DamageRecord>();
    if (other.tag == "floor") {
        if (head && Gun::instance) Gun::instance->head_shot_responsive();
        // A floor hit ends the ride in every case, while a hit on a Criminal does so under the
        // condition further down.
        a = 1;
        invoke("CameraOff", 1);
        impact_visuals();
        if (SceneObject* body = object().child(0))
            if (SceneObject* trail = body->child(1)) trail->set_active(false);
        switch_audio(object().child(0), false);
        if (victim) victim->hp -= 100;
        DeadFlag = false;
    } else if (other.tag == "Criminal") {
        const EnemyCounter* counter = mission::enemy_counter();
        const mission_initial_work* rules = mission_initial_work::instance.get();
        // Counted before the damage is dealt, so 1 means that this victim is the last one. A
        // missing counter or rules object counts as not finished.
        const bool last = counter && counter->TotalEnemies == 1;
        const bool score_reached =
            rules && Prefs::get_int(keys::total_score) >= rules->score_required_val;
        // Otherwise the bullet stays visible and flies on: with 3 enemies left and a score below
        // the required value, just the damage and the sounds below apply.
        if (last || score_reached) {
            a = 1;
            if (SceneObject* body = object().child(0))
                if (auto* renderer = body->get_component<MeshRenderer>())
                    renderer->set_enabled(false);
            impact_visuals();
            if (SceneObject* effect = object().child(1)) effect->set_active(false);
            switch_audio(object().child(0), false);
            DeadFlag = false;
        }
        switch_audio(&object(), false);
        if (victim) victim->hp -= 201;
        if (head && Gun::instance) Gun::instance->head_shot_responsive();
    }
    if (suspense_sound) suspense_sound->stop();
    if (bullet_openingsound) bullet_openingsound->stop();
    // Any contact gets here, whatever its tag, and the flag is then cleared, so the ending sound
    // plays at the first contact at most.
    if (bullet_sound_repeat_check && last_person_endingSound) last_person_endingSound->play();
    bullet_sound_repeat_check = false;
}

VELTRANE_REGISTER(bullet_follow_action)

} // namespace veltrane
