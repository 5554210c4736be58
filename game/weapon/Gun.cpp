/*
 * Fires the rifle, runs its zoom and sway, and turns what a round strikes into scores, damage and
 * the end of a mission. Shoot() spends ammunition and calls resolve_round(), whose ray becomes the
 * ShotHit that apply_hit() judges by tag, mission rules and hp. A shot that settles the mission
 * goes to decisive() or rifle_failure(), which leave the outcome in the static Var1. Shoot() and
 * Reload() move gunState away from Idle and do not bring it back; the next shot waits until it is
 * Idle again.
 */
#include "game/weapon/Gun.h"

#include "engine/anim/Animator.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/TypeBuilder.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Prefs.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/characters/Behaviour_AI.h"
#include "game/characters/DamageRecord.h"
#include "game/characters/_explosion.h"
#include "game/characters/explosive_barrel.h"
#include "game/levels/Level17.h"
#include "game/levels/Level50Work.h"
#include "game/levels/Level53Work.h"
#include "game/missions/DecreaseCounter.h"
#include "game/missions/EnemyCounter.h"
#include "game/missions/LevelAIScript.h"
#include "game/missions/MissionContext.h"
#include "game/missions/mission_briefing_script.h"
#include "game/missions/mission_initial_work.h"
#include "game/outcome/GameStat.h"
#include "game/state/GameMode.h"
#include "game/state/Keys.h"
#include "game/weapon/FPSController.h"
#include "game/weapon/ImpactMarks.h"

#include <algorithm>
#include <optional>

namespace veltrane {

// The mission's rule fields as the shot resolution reads them; all clear without a mission.
struct Gun::Rules {
    bool headshot = false, running_killing = false, head_shot_char_specfic = false,
         score_based = false;
    bool bullet_check = false, show_bullet_lost_img = false;
    int head_shot_range = 0, score_required_val = 0, bullets_check_number = 0;
    std::string head_shot_char_name;

    // A copy, so one hit is judged by the same rules from start to end even if a reaction along
    // the way changes the mission's fields.
    static Rules current() {
        Rules r;
        if (const mission_initial_work* m = mission_initial_work::instance.get()) {
            r.headshot = m->headshot;
            r.running_killing = m->running_killing;
            r.head_shot_char_specfic = m->head_shot_char_specfic;
            r.score_based = m->score_based_level_check;
            r.bullet_check = m->bullet_check;
            r.show_bullet_lost_img = m->show_bullet_lost_img;
            r.head_shot_range = m->head_shot_range;
            r.score_required_val = m->score_required_val;
            r.bullets_check_number = m->bullets_check_number;
            r.head_shot_char_name = m->head_shot_char_name;
        }
        return r;
    }
};

void Gun::describe(TypeBuilder<Gun>& t) {
    t.field("Bullets", &Gun::Bullets)
        .field("LifeTimeBullet", &Gun::LifeTimeBullet)
        .field("Shell", &Gun::Shell)
        .field("ShellSpawn", &Gun::ShellSpawn)
        .field("MuzzlePoint", &Gun::MuzzlePoint)
        .field("MuzzleFX", &Gun::MuzzleFX)
        .field("NormalCamera", &Gun::NormalCamera)
        .field("FireRate", &Gun::FireRate)
        .field("KickPower", &Gun::KickPower)
        .field("IndexZoom", &Gun::IndexZoom)
        .field("Offset", &Gun::Offset)
        .field("CooldownTime", &Gun::CooldownTime)
        .field("BoltTime", &Gun::BoltTime)
        .field("CrosshairImg", &Gun::CrosshairImg)
        .field("CrosshairZoom", &Gun::CrosshairZoom)
        .field("SoundGunFire", &Gun::SoundGunFire)
        .field("SoundBoltStart", &Gun::SoundBoltStart)
        .field("SoundBoltEnd", &Gun::SoundBoltEnd)
        .field("SoundReloadStart", &Gun::SoundReloadStart)
        .field("SoundReloadEnd", &Gun::SoundReloadEnd)
        .field("HideGunWhileZooming", &Gun::HideGunWhileZooming)
        .field("MouseSensitive", &Gun::MouseSensitive)
        .field("MouseSensitiveZoom", &Gun::MouseSensitiveZoom)
        .field("Zooming", &Gun::Zooming)
        .field("SemiAuto", &Gun::SemiAuto)
        .field("InfinityAmmo", &Gun::InfinityAmmo)
        .field("BulletNum", &Gun::BulletNum)
        .field("Clip", &Gun::Clip)
        .field("ClipSize", &Gun::ClipSize)
        .field("AmmoIn", &Gun::AmmoIn)
        .field("AmmoPack", &Gun::AmmoPack)
        .field("AmmoPackMax", &Gun::AmmoPackMax)
        .field("boltout", &Gun::boltout)
        .field("timefire", &Gun::timefire)
        .field("gunState", &Gun::gunState)
        .field("cooldowntime", &Gun::cooldowntime)
        .field("positionTemp", &Gun::positionTemp)
        .field("IdlePose", &Gun::IdlePose)
        .field("ShootPose", &Gun::ShootPose)
        .field("ReloadPose", &Gun::ReloadPose)
        .field("BoltPose", &Gun::BoltPose)
        .field("FPSmotor", &Gun::FPSmotor)
        .field("zoom_val", &Gun::zoom_val)
        .field("bullets_fired", &Gun::bullets_fired)
        .field("body_shot_score", &Gun::body_shot_score)
        .field("head_shot_score", &Gun::head_shot_score)
        .field("total_score", &Gun::total_score)
        .field("go", &Gun::go)
        .field("MyScope", &Gun::MyScope)
        .field("MyEnemy", &Gun::MyEnemy)
        .field("FireButton", &Gun::FireButton)
        .field("Slider", &Gun::Slider)
        .field("CFCanvas", &Gun::CFCanvas)
        .field("my_Bullets", &Gun::my_Bullets)
        .field("BulletInstantiatePoint", &Gun::BulletInstantiatePoint)
        .field("a", &Gun::a)
        .field("head_shot_person_name", &Gun::head_shot_person_name)
        .field("HeadshotImage", &Gun::HeadshotImage)
        .field("controll_panel", &Gun::controll_panel)
        .field("Clot", &Gun::Clot)
        .field("ScopeFlag", &Gun::ScopeFlag)
        .field("temp_val_slider", &Gun::temp_val_slider)
        .field("fovTemp", &Gun::fovTemp)
        .field("scope_img", &Gun::scope_img)
        .field("dot_img", &Gun::dot_img);
    t.static_field("Active", &Gun::Active)
        .static_field("Var1", &Gun::Var1)
        .static_field("dummyVar", &Gun::dummyVar)
        .static_field("HeadshotCounter", &Gun::HeadshotCounter)
        .static_field("BodyShotCounter", &Gun::BodyShotCounter)
        .static_field("running_killing_counter", &Gun::running_killing_counter)
        .static_field("bullet_display_number", &Gun::bullet_display_number);
    t.op("UpdateFixedGun", &Gun::UpdateFixedGun)
        .op("UpdateGun", &Gun::UpdateGun)
        .op("ZoomDelta", &Gun::ZoomDelta)
        .op("Reload", &Gun::Reload)
        .op("helicopter_failure", &Gun::helicopter_failure)
        .op("Zoom", &Gun::Zoom)
        .op("ZoomToggle", &Gun::ZoomToggle)
        .op("ShootAnimation", &Gun::ShootAnimation)
        .op("Shoot", &Gun::Shoot)
        .op("SetActive", &Gun::SetActive)
        .op("MyFun", &Gun::MyFun)
        .op("Set_Clot", &Gun::Set_Clot)
        .op("clot_off", &Gun::clot_off)
        .op("head_shot_responsive", &Gun::head_shot_responsive)
        .op("head_shot_on", &Gun::head_shot_on)
        .op("head_shot_off", &Gun::head_shot_off)
        .op("Zoomin", &Gun::Zoomin);
}

veltrane::Slider* Gun::zoom_slider() const {
    return Slider ? Slider->get_component<veltrane::Slider>() : nullptr;
}

float Gun::slider_minimum() const {
    const veltrane::Slider* slider = zoom_slider();
    // Without a slider the minimum is -40, which matches the unzoomed field of view of 40 that
    // zoom_step() sets.
    return slider ? slider->min_value() : -40;
}

void Gun::play_clip(const std::string& clip) {
    if (clip.empty() || !audio_) return;
    audio_->clip = clip;
    audio_->play();
}

void Gun::hide_gun(bool show) {
    if (FPSmotor) FPSmotor->HideGun(show);
}

void Gun::awake() {
    instance = ref(this);
    mission::show(scope_img, false);
    // The rest pose has to be read before the rifle is lowered below; read afterwards, the rest
    // position itself would lie one unit too low.
    rotationTemp = transform().local_rotation();
    positionTemp = transform().local_position();
    transform().set_local_position(positionTemp - vec3_up);
    SceneObject* root = &object();
    // Searches from the top of the hierarchy, since the look controller need not be below the
    // rifle.
    while (root->parent())
        root = root->parent();
    if (!FPSmotor) FPSmotor = ref(root->get_component_in_children<FPSController>(true));
    Zooming = false;
    audio_ = ref(get_component<AudioSource>());
    // Remembered so that SetActive() can undo a zoom left by the last use.
    if (NormalCamera) fovTemp = NormalCamera->field_of_view;
    // The chamber holds one round at the most, whatever number the scene was set up with.
    if (AmmoIn > 1) AmmoIn = 1;
}

void Gun::SetActive(bool active) {
    Active = active;
    object().set_active(active);
    IndexZoom = 0;
    Zooming = false;
    // It rises back to rest through the sway.
    transform().set_local_position(positionTemp - vec3_up);
    if (NormalCamera) NormalCamera->field_of_view = fovTemp;
}

// Takes minus the slider's value, as the input controller sends it. The slider's lowest position
// means no zoom: with a minimum of -40, a val of 40 clears Zooming and 15 leaves it set. The
// comparison is exact, so the smallest step above the minimum already counts as zoomed.
void Gun::ZoomToggle(float val) {
    Zooming = true;
    zoom_val = val;
    if (val == -slider_minimum()) Zooming = false;
}

void Gun::ZoomDelta(int plus) {
    if (!Active) return;
    if (plus > 0)
        ++IndexZoom;
    else if (IndexZoom > 0)
        --IndexZoom;
}

void Gun::Reload() {
    // Refused outside Idle, so a request cannot break into a bolt or reload under way. Rounds left
    // in the clip and the chamber are dropped, not returned to AmmoPack.
    if (gunState != Idle) return;
    Clip = 0;
    AmmoIn = 0;
    gunState = ReloadRequested;
}

void Gun::zoom_step() {
    if (FPSController* look = FPSmotor.get()) {
        // Applied before the scoped sensitivity is worked out below, so a change of zoom reaches
        // the look on the next call.
        look->sensitivityXMult = look->sensitivityYMult =
            Zooming ? MouseSensitiveZoom : MouseSensitive;
        look->Noise = Zooming;
    }
    Camera* camera = NormalCamera.get();
    if (!Zooming) {
        // Leaving the scope snaps back at once, while zooming in eases.
        if (camera) camera->field_of_view = 40;
    } else if (zoom_val > 0) {
        // The sensitivity falls in proportion to the zoomed field of view.
        MouseSensitiveZoom = zoom_val * (MouseSensitive * 0.16f / 10);
        // Closes an eighth of the gap per call: from 40 toward 8 the view goes to 36, then 32.5.
        if (camera) camera->field_of_view += (zoom_val - camera->field_of_view) * 0.125f;
    }
    // While ScopeFlag is set the rifle view is left alone, so zooming in does not hide the rifle
    // before Zoomin() has brought up the scope. After a zoom ends, this has to run once before
    // scope_overlay() sets the flag again, or the rifle would stay hidden.
    if (HideGunWhileZooming && FPSmotor && camera && camera->is_active_and_enabled() && !ScopeFlag)
        hide_gun(!Zooming);
}

void Gun::on_gui() {
    // With the aiming camera off, as MyFun() leaves it, the scope and the dot are no longer
    // touched from here.
    if (Active && NormalCamera && NormalCamera->is_active_and_enabled()) scope_overlay();
}

void Gun::UpdateGun() {
    zoom_step();
    // Shots fired in slow motion sound deeper, but never below half pitch.
    if (audio_) audio_->pitch = std::max(Time::time_scale, 0.5f);
}

void Gun::UpdateFixedGun() {
    if (!FPSmotor || !Active) return;
    // Half the rig's walking speed, 0..10; a sniper without a controller stands still.
    SceneObject* root = &object();
    while (root->parent())
        root = root->parent();
    const auto* walker = root->get_component_in_children<CharacterController>(true);
    const float v = walker ? std::clamp(glm::length(walker->velocity()) / 2, 0.0f, 10.0f) : 0.0f;
    // The sway grows with the walking pace. A rig moving at 6 units per second gives v = 3 and the
    // widest, fastest sway. Below v = 1 the frequency is 0, so the sine is 0 and the cosine 1: the
    // target stands still, 0.05 x 0.3 = 0.015 above rest.
    float amplitude = 0.1f, frequency = 1;
    if (v > 2)
        amplitude = 0.2f, frequency = 1.4f;
    else if (v < 1)
        amplitude = 0.05f, frequency = 0;
    const float t = static_cast<float>(Time::time);
    const float step = Time::fixed_delta_time;
    const Vec3 target = positionTemp + Vec3{amplitude * std::sin(frequency * t * 5) * 0.2f,
                                            amplitude * std::cos(frequency * t * 10) * 0.3f, 0};
    // Covers a share of the remaining way instead of jumping: a fixed step of 0.02 s gives 0.08 of
    // it. This is also what lifts a rifle lowered by awake() or SetActive().
    transform().set_local_position(
        glm::mix(transform().local_position(), target, clamp01(step * 4)));
    const FPSController& look = *FPSmotor;
    // The rifle leans with the view: the camera's last change of angle is added to the rest pose,
    // and sideways input to the third angle, so an input of 0.5 adds 3.5. With no movement the
    // target is the rest pose again.
    const Vec3 rest = euler_from_quat(rotationTemp);
    const Quat wanted = quat_from_euler(
        rest + Vec3{look.rotationDif.x, look.rotationDif.y, look.mouseDirection.x * 7});
    transform().set_local_rotation(
        glm::slerp(transform().local_rotation(), wanted, clamp01(step * 3)));
}

// One call fires BulletNum rounds if the rifle is idle, loaded and past its fire interval. The
// shot budget is checked after them, even when nothing was fired.
void Gun::Shoot() {
    if (!Active) return;
    const float now = static_cast<float>(Time::time);
    // Measured in game time, so slow motion lengthens the real wait between shots.
    if (now > timefire + FireRate && gunState == Idle) {
        if (AmmoIn >= 1) {
            if (FPSmotor) FPSmotor->stunY = KickPower;
            play_clip(SoundGunFire);
            for (int i = 0; i < BulletNum; ++i) {
                // Without a bullet template the round is skipped: no ammunition is spent, nothing
                // is counted and no ray is cast.
                if (!Bullets) continue;
                boltout = false;
                ShootAnimation();
                timefire = cooldowntime = now;
                // A semi-automatic rifle chambers the next round itself: Clip 5 and AmmoIn 1
                // become Clip 4 and AmmoIn 1. Other rifles are left with an empty chamber in
                // Cooldown, and Clip is not touched here.
                if (SemiAuto) {
                    eject_shell();
                    if (Clip < 1)
                        gunState = ReloadRequested;
                    else {
                        --Clip;
                        AmmoIn = 1;
                    }
                } else {
                    gunState = Cooldown;
                    --AmmoIn;
                }
                ++bullets_fired;
                if (MyScope)
                    if (auto* clip = MyScope->get_component<ClipPlayer>())
                        clip->play("Scope Image Animation");
                resolve_round();
            }
            boltout = false;
        }
        // Replaces the Cooldown set above. A semi-automatic that has just chambered its last round
        // also goes to reload, since the clip is what counts here.
        if (Clip <= 0) gunState = ReloadRequested;
    }
    check_shot_budget();
}

Camera* Gun::aiming_camera() const {
    // The holder hands it over; a lookup by name only when it has not.
    if (Camera* camera = NormalCamera.get()) return camera;
    SceneObject* aiming = Runtime::find("FPSCamera");
    return aiming ? aiming->get_component<Camera>() : nullptr;
}

void Gun::resolve_round() {
    // While the aiming camera is off (briefing, bullet camera) no ray is cast.
    Camera* camera = aiming_camera();
    if (!camera || !camera->is_active_and_enabled()) return;
    const Transform& eye = camera->transform();
    // Cast from the camera and not from the muzzle, so the round lands where the view is centred.
    const std::optional<RaycastHit> ray = Physics::raycast(eye.position(), eye.forward(), 1500);
    // A ray that meets nothing within 1500 units ends here: no score, no visible bullet and no
    // miss_alert().
    if (!ray || !ray->object) return;
    apply_hit(
        ShotHit{ray->object.get(), ray->shape == ColliderShape::Box, ray->point, ray->normal});
}

void Gun::helicopter_failure() {
    // Runs after a delay, so the mission may have been settled in the meantime; an outcome already
    // reached is kept.
    if (GameStat* stat = mission::game_stat(); stat && stat->result() == GameStat::Result::None)
        stat->FailFun2();
}

void Gun::eject_shell() {
    if (!Shell || !ShellSpawn) return;
    const Transform& spawn = ShellSpawn->transform();
    SceneObject* shell = Runtime::instantiate(*Shell.object, spawn.position(), spawn.rotation());
    if (auto* body = shell->get_component<Rigidbody>()) {
        body->add_force(2.0f * spawn.right());
        const Vec3 spin{Random::range(0.0f, 360.0f), Random::range(0.0f, 360.0f),
                        Random::range(0.0f, 360.0f)};
        body->add_torque(10.0f * euler_from_quat(quat_from_euler(spin)));
    }
    // Removed after 5 s, so that shells do not pile up during a long mission.
    Runtime::destroy(shell, 5);
}

void Gun::check_shot_budget() {
    const EnemyCounter* counter = mission::enemy_counter();
    const Rules rules = Rules::current();
    // decisive() clears Active, so a winning last round is not turned into a failure by the
    // budget. The same holds once no enemies are left.
    if (!counter || counter->TotalEnemies < 1 || !Active || !rules.bullet_check) return;
    // With a budget of 5, the fifth round fails the mission if it did not decide it.
    if (bullets_fired < rules.bullets_check_number) return;
    Var1 = 2;
    if (GameStat* stat = mission::game_stat()) stat->FailFun();
    hide_controls();
    if (LevelAIScript* ai = mission::level_ai()) ai->set_enabled(true);
}

void Gun::hide_controls() {
    mission::show(FireButton, false);
    mission::show(Slider, false);
}

// The running score and its stored copy change together, which lets target_hit() read the new
// total back from Prefs straight away.
void Gun::add_score(std::string_view key, int& score, int points) {
    score = mission::saturating_add(score, points);
    Prefs::set_int(key, score);
}

// Leaves total_score alone, unlike the head shots that target_hit() scores.
void Gun::score_head() {
    ++HeadshotCounter;
    add_score(keys::head_shot_score, head_shot_score, 200);
}

// Closes the rifle's part of the mission with a shot that settles it: the controls and the scope
// are hidden, and Active goes false so that Shoot() ignores further calls. It takes no hp. The
// callers pair code 1 with plus_a and code 4 without it. my_fun_now means that the caller has
// already run MyFun(); otherwise it is scheduled here to follow a moment later.
void Gun::decisive(const ShotHit& what, SceneObject& character, int code, bool plus_a,
                   bool my_fun_now) {
    if (!my_fun_now) invoke("MyFun", 0.001f);
    if (go) {
        // Parented first and placed second, so the change of parent cannot move it off the hit
        // point, and it then travels with the character.
        go->set_parent(&character);
        go->transform().set_position(what.point);
    }
    MyEnemy = ref(&character);
    mission::show(MyScope, false);
    dummyVar = 1;
    Var1 = code;
    mission::show(controll_panel, false);
    Active = false;
    hide_controls();
    if (CFCanvas)
        if (auto* canvas = CFCanvas->get_component<Canvas>()) canvas->set_enabled(false);
    if (plus_a) a = 1;
}

// Fails the mission by a wrong hit. Unlike decisive() it takes the damage from the character's
// record, if there is one, and leaves Active set.
void Gun::rifle_failure(SceneObject& character, int damage) {
    if (auto* record = character.get_component<DamageRecord>()) record->hp -= damage;
    Var1 = 2;
    if (GameStat* stat = mission::game_stat()) stat->FailFun();
    hide_controls();
    if (LevelAIScript* ai = mission::level_ai()) ai->set_enabled(true);
}

void Gun::spawn_visible_bullet() {
    if (!Bullets) return;
    // At the aiming camera itself, looking where it looks.
    Camera* camera = aiming_camera();
    const Transform& from = camera ? camera->transform() : transform();
    Runtime::instantiate(*Bullets.object, from.position(), from.rotation());
}

// Judges one hit in stages: effects of the struck object, a chain by tag that settles innocents,
// soldiers and rule targets, then the Criminal targets in target_hit(), and last the alert for a
// miss. The order of the chain matters, because its first matching branch takes the hit.
void Gun::apply_hit(const ShotHit& what) {
    if (!what.object) return;
    // Kept for Set_Clot(), which places its mark at this point.
    hit = what;
    SceneObject& struck = *what.object;
    // Copied, so the later tests still go by what was struck even if a reaction below changes the
    // object.
    const std::string tag = struck.tag;
    const std::string name = struck.name;
    const Rules rules = Rules::current();
    // The hit character is the nearest object that is, or sits above, a damage record; a head
    // is a box collider on one.
    DamageRecord* record = struck.get_component_in_parent<DamageRecord>();
    SceneObject& character = record ? record->object() : struck;
    leave_impact_mark(what, record != nullptr);
    // A box collider without a damage record above it, such as a crate, is not a head.
    const bool head = what.box_collider && record;
    const auto* ai = character.get_component<Behaviour_AI>();
    const bool running = ai && ai->run;
    const int level = Prefs::get_int(keys::level_num);
    mission_initial_work* mission = mission_initial_work::instance.get();

    // Apart from the chain below: a struck car part or barrel sets off its blast and then still
    // passes through the chain.
    if (tag == "car_part")
        if (auto* blast = struck.get_component_in_parent<_explosion>()) blast->destroy();
    if (tag == "barrel")
        if (auto* barrel = struck.get_component_in_parent<explosive_barrel>()) barrel->explode();

    // Innocents and helicopters come before the head rows, so a box collider on them cannot
    // win the mission.
    if (tag == "floor1") {
        rifle_failure(character, 100);
        if (level == 0 && mission) mission->run_fun();
        if (level == 30)
            if (SceneObject* paths = Runtime::find("Paths Run"))
                for (size_t i = 0; i < 2; ++i)
                    if (SceneObject* path = paths->child(i)) path->set_active(false);
        a = 1;
    } else if (tag == "heli") {
        if (record) record->hp -= 100;
        Var1 = 2;
        hide_controls();
        if (LevelAIScript* level_ai = mission::level_ai()) level_ai->set_enabled(true);
        // Few level reactions end a mission; the rifle's failure code must not leave the
        // player with no controls and no panel.
        invoke("helicopter_failure", helicopter_failure_delay);
        a = 1;
    } else if (tag == "Enemy" && record) {
        // A patrol soldier falls to the hit itself, without the bullet camera, so the rifle
        // stays ready for the next one (the timed mode counts them down).
        record->hp -= head ? 201 : 100;
        a = 1;
    } else if (head && tag != "Criminal" && tag != "floor" &&
               !character.get_component<DecreaseCounter>()) {
        // A head that counts for nothing (a bystander, a protected man): deciding the mission on
        // it would leave the player with no rifle and no panel.
        rifle_failure(character, 100);
    } else if (head && tag != "Criminal") {
        // Under the running rule a head shot wins on a running character and fails on a standing
        // one; without the rule it wins either way.
        if (rules.running_killing && running) {
            score_head();
            ++running_killing_counter;
            decisive(what, character, 1, true, false);
        } else if (rules.running_killing) {
            rifle_failure(character, 100);
        } else {
            score_head();
            // Run at once here, so decisive() is told not to schedule it a second time, which
            // would spawn another bullet.
            MyFun();
            decisive(what, character, 1, true, true);
        }
    } else if (tag == "floor" && !head) {
        // The score is added before the rules are looked at, so a body hit that fails a head-shot
        // mission still counts in it.
        add_score(keys::body_shot_score, body_shot_score, 100);
        if (rules.headshot)
            rifle_failure(character, 100);
        else if (!rules.running_killing)
            decisive(what, character, 1, true, false);
        else if (running) {
            ++running_killing_counter;
            decisive(what, character, 1, true, false);
        } else
            rifle_failure(character, 100);
    } else {
        spawn_visible_bullet();
    }

    if (name == "Real Car") {
        // The shot car stops and its passengers get out.
        if (SceneObject* chase = Runtime::find("Level_17_new(Clone)"))
            if (Level17* passengers = chase->get_component<Level17>())
                passengers->set_enabled(true);
        if (mission) mission->halt_car_fun();
    }

    // A Criminal matches none of the named branches above and so has already left one visible
    // bullet from the last of them. Var1 stays 5 if the hit settles nothing; decisive() and
    // rifle_failure() overwrite it.
    if (tag == "Criminal") {
        Var1 = 5;
        target_hit(what, character, rules);
    } else if (a == 0) {
        spawn_visible_bullet(); // a miss leaves two visible bullets
    }

    // Called for hits as well; it sorts out by tag and name what does not count as a miss.
    miss_alert(what, rules);
    // Tested after the verdict: a decisive shot has cleared Active by now and leaves no clot mark.
    if ((tag == "Criminal" || tag == "floor" || tag == "floor1") && Active) Set_Clot();
}

// Scores the hit, then looks for a verdict: first the required score while several enemies remain,
// then the rules for the last enemy. A hit that reaches neither just wounds. The struck target is
// still part of the enemy count here, so a count of 1 means that it is the last.
void Gun::target_hit(const ShotHit& what, SceneObject& character, const Rules& rules) {
    SceneObject& struck = *what.object;
    DamageRecord* record = character.get_component<DamageRecord>();
    const bool head = what.box_collider && record;
    const auto* ai = character.get_component<Behaviour_AI>();
    const bool running = ai && ai->run;
    if (head) {
        ++HeadshotCounter;
        add_score(keys::head_shot_score, head_shot_score, 200);
        add_score(keys::total_score, total_score, 200);
        head_shot_person_name = struck.name;
        if (head_shot_person_name == rules.head_shot_char_name)
            Prefs::set_string(keys::person, head_shot_person_name);
    } else {
        add_score(keys::total_score, total_score, 100);
        add_score(keys::body_shot_score, body_shot_score, 100);
    }
    const EnemyCounter* counter = mission::enemy_counter();
    const int remaining = counter ? counter->TotalEnemies : 0;
    // Without a record hp is 0, which passes the upper limits below as a weakened target would.
    const int hp = record ? record->hp : 0;
    // Read after the scores were added, so this shot counts: with 400 stored and 500 required, a
    // body hit brings 500 and is enough.
    const int stored_total = Prefs::get_int(keys::total_score);

    // Reaching the score wins early, with enemies still standing.
    if (remaining > 1 && hp <= 200 && rules.score_based &&
        stored_total >= rules.score_required_val) {
        decisive(what, character, 1, true, false);
        return;
    }
    // A last target with more than 200 hp is not settled yet: at 300 a body hit falls through to
    // the damage below and leaves 200.
    if (remaining == 1 && hp < 201) {
        if (rules.score_based) {
            if (stored_total < rules.score_required_val)
                rifle_failure(character, 200);
            else
                decisive(what, character, 1, true, false);
        } else if (!rules.headshot) {
            if (head) {
                if (!rules.running_killing)
                    decisive(what, character, 4, false, false);
                else if (running) {
                    ++running_killing_counter;
                    decisive(what, character, 1, true, false);
                } else
                    rifle_failure(character, 100);
            } else if (hp > 100) {
                // A body hit at 200 hp leaves 100, and the next one, at 100, is decisive. The
                // record exists here, since hp would be 0 without one.
                record->hp -= 100; // the target survives this hit
            } else {
                decisive(what, character, 4, false, false);
            }
        } else if (HeadshotCounter >= rules.head_shot_range) {
            if (rules.running_killing) {
                if (running) {
                    ++running_killing_counter;
                    decisive(what, character, 1, true, false);
                } else
                    rifle_failure(character, 100);
            } else if (rules.head_shot_char_specfic) {
                // Compares the name of the last head struck, which a body hit does not change.
                if (head_shot_person_name == rules.head_shot_char_name)
                    decisive(what, character, 4, false, false);
                else
                    rifle_failure(character, 100);
            } else {
                decisive(what, character, 4, false, false);
            }
        } else {
            rifle_failure(character, 200);
        }
        return;
    }
    // A target hit that decides nothing yet.
    if (hp == 200) {
        if (auto* anim = character.get_component<Animator>()) anim->set_bool("Drunk", true);
        const std::string partner = character.name == "Fat Criminal"     ? "Black Criminal"
                                    : character.name == "Black Criminal" ? "Fat Criminal"
                                                                         : "";
        if (!partner.empty()) {
            SceneObject* other = Runtime::find(partner);
            if (other) {
                // The partner of the one hit draws: Black Criminal takes gun 3, Fat Criminal gun 2.
                SceneObject* shooter = other;
                if (auto* anim = shooter->get_component<Animator>()) anim->set_bool("Shoot", true);
                const std::string gun =
                    character.name == "Fat Criminal" ? "Enemy Gun3" : "Enemy Gun2";
                const std::string pos = character.name == "Fat Criminal" ? "Gun Pos3" : "Gun Pos2";
                if (SceneObject* player_cube = Runtime::find_with_tag("PlayerCube"))
                    shooter->transform().look_at(player_cube->transform().position());
                SceneObject* enemy_gun = Runtime::find(gun);
                SceneObject* gun_pos = Runtime::find(pos);
                // Both the gun and its place must be found; otherwise the partner still turns and
                // draws, but no gun is moved or shown.
                if (enemy_gun && gun_pos) {
                    enemy_gun->transform().set_position_and_rotation(
                        gun_pos->transform().position(), gun_pos->transform().rotation());
                    if (SceneObject* shown = enemy_gun->child(0)) shown->set_active(true);
                }
            }
        }
    }
    if (record) {
        if (!head) {
            Prefs::set_int(keys::total_score, total_score);
            record->hp -= 100;
        } else if (Active) {
            // 201 takes even a target with 200 hp below zero, where a body hit would leave it 100.
            record->hp -= 201;
            head_shot_responsive();
        }
    }
    // Marks the hit as undecided, the counterpart of the 1 set by decisive().
    dummyVar = 0;
}

// Raises the alarm for a round that struck none of the listed tags or names. Rounds that met
// nothing at all do not get this far.
void Gun::miss_alert(const ShotHit& what, const Rules& rules) {
    const std::string& tag = what.object->tag;
    const std::string& name = what.object->name;
    if (tag == "floor" || tag == "floor1" || tag == "floor2" || tag == "Criminal" ||
        tag == "Enemy" || name == "Head" || name == "RTyre")
        return;
    if (mission::game_mode() == brave_heart_mode) {
        const int brave = Prefs::get_int(keys::level_num_brave);
        if (Level50Work* work = Level50Work::instance.get(); work && brave == 0) work->spotted();
        if (Level53Work* work = Level53Work::instance.get(); work && brave == 3) work->spotted();
    }
    if (rules.show_bullet_lost_img && mission_briefing_script::instance)
        mission::show(mission_briefing_script::instance->bullet_lost_img, true);
    LevelAIScript* ai = mission::level_ai();
    if (!ai) return;
    // The level's script is switched on after a miss on whatever level; the stored numbers 0 to 2
    // also call Level1() to Level3(), as the count starts at zero.
    ai->set_enabled(true);
    switch (Prefs::get_int(keys::level_num)) {
    case 0:
        ai->Level1();
        break;
    case 1:
        ai->Level2();
        break;
    case 2:
        ai->Level3();
        break;
    default:
        break;
    }
}

// Hands the view over to the flying bullet: it spawns one, switches the aiming camera off and
// tells the mission to wait for the hit.
void Gun::MyFun() {
    if (mission_initial_work* level = mission_initial_work::instance.get())
        level->turn_off_indicator_for_alllevels();
    if (const TemplateRef* bullet = mission::at(my_Bullets, bullet_display_number);
        bullet && *bullet) {
        const Vec3 at = BulletInstantiatePoint ? BulletInstantiatePoint->transform().position()
                                               : transform().position();
        Runtime::instantiate(*bullet->object, at, Quat{1, 0, 0, 0});
    }
    // Alternates between the entries 0 and 1 of my_Bullets. The index moves on even if the entry
    // was missing and nothing was spawned.
    if (++bullet_display_number > 1) bullet_display_number = 0;
    // With this camera off, resolve_round() drops further rounds until it is switched on again.
    if (Camera* camera = aiming_camera()) camera->set_enabled(false);
    if (mission_initial_work* level = mission_initial_work::instance.get())
        level->wait_for_bullet_hit_fun();
    if (SceneObject* target_text = Runtime::find("Target Text"))
        if (auto* text = target_text->get_component<Text>()) text->set_enabled(false);
    if (SceneObject* background = Runtime::find("TargetImageBg")) background->set_active(false);
}

void Gun::Set_Clot() {
    if (!Clot) return;
    Clot->transform().set_position(hit.point);
    Clot->set_active(true);
    invoke("clot_off", 2);
}

void Gun::clot_off() {
    mission::show(Clot, false);
}

void Gun::head_shot_responsive() {
    invoke("head_shot_on", 0);
}

void Gun::head_shot_on() {
    mission::show(HeadshotImage, true);
    invoke("head_shot_off", 1.5f);
}

void Gun::head_shot_off() {
    mission::show(HeadshotImage, false);
}

// Keeps the aiming pictures in step with Zooming. ScopeFlag means that the scope has not yet
// opened for the current zoom: it is set while not zoomed and cleared by Zoomin().
void Gun::scope_overlay() {
    if (!Zooming) {
        ScopeFlag = true;
        mission::show(scope_img, false);
        mission::show(dot_img, true);
        return;
    }
    mission::show(dot_img, false);
    mission::show(MyScope, true);
    if (ScopeFlag && MyScope) {
        // The scope object is active but shrunk to nothing, so it stays unseen for the 0.2 s until
        // Zoomin() gives it its size.
        MyScope->transform().set_local_scale({0, 0, 0});
        invoke("Zoomin", 0.2f);
    }
}

void Gun::Zoomin() {
    if (MyScope) MyScope->transform().set_local_scale({1.1f, 1.1f, 1.1f});
    ScopeFlag = false;
}

VELTRANE_REGISTER(Gun)

} // namespace veltrane
