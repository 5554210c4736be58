#pragma once
// The bullet of the decisive shot, seen from its own camera: the game slows to 30 %, the bullet
// glides to the marker left at the hit point (on unscaled time), speeds up for the last 30
// units, and on impact applies the decisive damage while the camera shakes and pulls back.
// Half a second after arrival the campaign mission's own reaction runs (DoThis + number). A
// skip button jumps straight to arrival.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <vector>

namespace veltrane {

class AudioSource;

class bullet_follow_action : public Behaviour {
    VELTRANE_COMPONENT(bullet_follow_action, Behaviour)
public:
    Ref<SceneObject> muzzle; // the destination; the object tagged `love` when empty
    float smoothSpeed = 1;
    float dis = 0;
    int a = 0;        // 1 once the bullet has touched its target
    bool flag = true; // the arrival actions have not run yet
    Ref<SceneObject> GunToBeShownOnFire;
    Ref<SceneObject> BulletToBeShown;
    Ref<SceneObject> BulletCamera;
    std::vector<Ref<SceneObject>> MuzzleTobeShownOnFire;
    float DummyX = 0, DummyY = 0, DummyZ = 0;
    bool DeadFlag = true; // still flying
    Ref<SceneObject> Clot;
    bool skip_bullet_effect_bool = false;
    Ref<SceneObject> bullet_wind_effects;
    bool bullet_sound_repeat_check = true;
    Ref<AudioSource> suspense_sound, last_person_endingSound, bullet_openingsound;

    static inline Ref<bullet_follow_action> instance;

    static void describe(TypeBuilder<bullet_follow_action>& t);

    void awake() override { instance = ref(this); }
    void start() override;
    void update() override;

    void GunParentNull() { MyFun(); }
    void MyFun() { invoke_repeating("MyFun1", 0.001f, 0.02f); }
    void MyFun1();
    void skip_ride();
    void hide_skip_button();
    void hide_wind();
    void play_suspense_sound();
    void Set_Clot();
    void CameraOff();

    // What touching a collider does: `other` is the collider's object, `head` whether it is a
    // head (box) collider.
    void impact(SceneObject& other, bool head);
    void on_trigger_enter(Collider& other) override;

    // The reactions after arrival, by campaign mission number.
    template <int N> void DoThis();
    void bike_fall();

private:
    void arrive();
    void impact_visuals();
};

} // namespace veltrane
