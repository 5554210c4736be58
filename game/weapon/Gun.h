#pragma once
// The mission's rifle: firing gate, ammunition between chamber, magazine and reserve, the bolt
// and reload cycle, recoil, zoom state, and the resolution of every round it fires. Its statics
// are the outcome of the shots of the current mission; the rifle sets them back at every
// mission start.
// Process-wide values are plain statics that survive scene changes; reset_process_values()
// puts them back to the values written here.
#include "engine/core/Behaviour.h"
#include "engine/core/FieldOps.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"
#include "game/weapon/ShotHit.h"

#include <string>
#include <vector>

namespace veltrane {

class Camera;
class AudioSource;
class FPSController;
class Slider;

class Gun : public Behaviour {
    VELTRANE_COMPONENT(Gun, Behaviour)
public:
    // Rifle states.
    static constexpr int Idle = 0, Cooldown = 1, Bolt = 2, ReloadRequested = 3, Reloading = 4;

    TemplateRef Bullets; // the visible bullet of a shot; without it no round is cast at all
    float LifeTimeBullet = 5;
    TemplateRef Shell;
    Ref<SceneObject> ShellSpawn; // its right direction is the ejection direction
    Ref<SceneObject> MuzzlePoint, MuzzleFX;
    Ref<Camera> NormalCamera; // the aiming camera, given by the holder
    float FireRate = 0.2f;
    float KickPower = 10;
    int IndexZoom = 0;
    Vec2 Offset{0, 0};
    float CooldownTime = 0.8f;
    float BoltTime = 0.35f;                  // normalised bolt time at which the case flies
    std::string CrosshairImg, CrosshairZoom; // sprite names
    // Clip names, each played once at its moment when it is set and the rifle has a source.
    std::string SoundGunFire, SoundBoltStart, SoundBoltEnd, SoundReloadStart, SoundReloadEnd;
    bool HideGunWhileZooming = true;
    float MouseSensitive = 1;
    float MouseSensitiveZoom = 0.1f;
    bool Zooming = false;
    bool SemiAuto = false;
    bool InfinityAmmo = true;
    int BulletNum = 1;
    int Clip = 30; // magazine, not counting the chambered round
    int ClipSize = 30;
    int AmmoIn = 1; // chamber, 0 or 1
    int AmmoPack = 90;
    int AmmoPackMax = 90;
    bool boltout = false;
    float timefire = 0;
    int gunState = Idle;
    float cooldowntime = 0;
    Quat rotationTemp{1, 0, 0, 0}; // rest pose of the model, captured at creation
    Vec3 positionTemp{0, 0, 0};
    std::string IdlePose = "Idle", ShootPose = "Shoot", ReloadPose = "Reload", BoltPose = "Bolt";
    Ref<FPSController> FPSmotor;
    float zoom_val = 0;
    int bullets_fired = 0;
    int body_shot_score = 0, head_shot_score = 0, total_score = 0;
    ShotHit hit;         // the last ray hit, valid only while its round is resolved
    Ref<SceneObject> go; // the marker the decisive shot leaves at the hit point
    Ref<SceneObject> MyScope, MyEnemy, FireButton, Slider, CFCanvas;
    std::vector<TemplateRef> my_Bullets; // the two bullet-camera templates
    Ref<SceneObject> BulletInstantiatePoint;
    int a = 0; // 1 once a shot this mission was decisive (some branches) or hit an innocent
    std::string head_shot_person_name;
    Ref<SceneObject> HeadshotImage, controll_panel, Clot;
    bool ScopeFlag = false;
    float temp_val_slider = 0;
    float fovTemp = 40;
    Ref<SceneObject> scope_img, dot_img;

    // The rifle accepts shots, zoom and bolt; cleared by the decisive hit.
    static inline bool Active = true;
    // Outcome code of the last shot that hit a target or decided the mission.
    static inline int Var1 = 0;
    // 1 once a shot has ended the mission as a success.
    static inline int dummyVar = 0;
    // Head shots in the current mission.
    static inline int HeadshotCounter = 0;
    // Zeroed at every mission start; nothing raises it.
    static inline int BodyShotCounter = 0;
    // Running targets killed in the current mission.
    static inline int running_killing_counter = 0;
    // Which of the two bullet-follow objects the next tracked shot uses (0 or 1).
    static inline int bullet_display_number = 0;

    // The last one created; null once its scene is gone.
    static inline Ref<Gun> instance;

    static void describe(TypeBuilder<Gun>& t);

    void awake() override;
    void update() override { UpdateGun(); }
    void fixed_update() override { UpdateFixedGun(); }
    void on_gui() override;

    // Virtual operations in the order the rifle family overrides them.
    virtual void UpdateFixedGun();
    virtual void UpdateGun();
    virtual void ZoomDelta(int plus);
    virtual void Reload();
    virtual void Zoom() { Zooming = !Zooming; }
    virtual void ZoomToggle(float val);
    virtual void OffsetAdjust(Vec2 adj) { Offset += adj; }
    virtual void ShootAnimation() {}
    virtual void Shoot();

    void SetActive(bool active);

    // Resolves one round that met `what` (Part of Shoot, after the ray cast).
    void apply_hit(const ShotHit& what);
    // Fails the mission once the shots allowed while targets remain are spent.
    void check_shot_budget();

    void MyFun();
    void Set_Clot();
    void clot_off();
    void head_shot_responsive();
    void head_shot_on();
    void head_shot_off();
    void Zoomin();

    // The overlay on each repaint while the rifle is active and the aiming camera is on.
    void scope_overlay();

    // A helicopter hit hands the mission to the level AI; when nothing has ended it this long
    // after, the target is lost.
    static constexpr float helicopter_failure_delay = 3;
    void helicopter_failure();

    // The zoom slider on `Slider`; null when the scene has none.
    veltrane::Slider* zoom_slider() const;
    // Its minimum (minus the widest view); -40 without a slider.
    float slider_minimum() const;

protected:
    void play_clip(const std::string& clip);
    // Shows or hides the rifle view through the look controller.
    void hide_gun(bool show);
    // Casts the round's ray from the aiming camera (1500 units, solid colliders only).
    Camera* aiming_camera() const;
    void resolve_round();
    void eject_shell();
    void zoom_step();

private:
    struct Rules;
    void decisive(const ShotHit& what, SceneObject& character, int code, bool plus_a,
                  bool my_fun_now);
    void rifle_failure(SceneObject& character, int damage);
    void score_head();
    void add_score(std::string_view key, int& score, int points);
    void spawn_visible_bullet();
    void miss_alert(const ShotHit& what, const Rules& rules);
    void target_hit(const ShotHit& what, SceneObject& character, const Rules& rules);
    void hide_controls();

    Ref<AudioSource> audio_; // the rifle's own source
};

} // namespace veltrane
