#pragma once
// What the level scripts with gunmen share: turning the targets on the player and drawing their
// guns, the muzzle cycle with its projectiles, the drain of the player's health under fire with
// the blood overlay, and timed shots. A script that keeps a player health publishes itself as
// `current` when it wakes, which is what the health display reads. Every step skips a shooter,
// gun or marker that is not there.
#include "engine/core/Behaviour.h"
#include "engine/core/FieldOps.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"

#include <optional>
#include <string>
#include <vector>

namespace veltrane {

class SceneObject;

// Bounds of a projectile's pitch and yaw in whole degrees, drawn as the game's random integers do.
struct ProjectileAim {
    int pitch_from = 0, pitch_to = 0;
    int yaw_from = 0, yaw_to = 0;
};

class ReturnFire : public Behaviour {
    VELTRANE_COMPONENT(ReturnFire, Behaviour)
public:
    // The script whose health the display shows; null when the level keeps none.
    static inline Ref<ReturnFire> current;

    static constexpr float drain_per_step = 0.2f;
    static constexpr float overlay_per_step = 0.005f;

    static void describe(TypeBuilder<ReturnFire>& t);

    void awake() override;

    // The player's health this script keeps, if it keeps one.
    virtual std::optional<float> player_health() const { return std::nullopt; }

    // Every target (tag "Criminal") turns to the object tagged "PlayerCube" and raises its gun;
    // gun i goes to "Gun Pos i", or with `market_guns` guns 3 and 2 go to their places for every
    // shooter. The muzzle cycle starts 1 s later unless one already runs.
    void open_fire(bool market_guns = false);

    // The flashes of the guns named in `cycle_guns`, each with a projectile, every
    // `flash_period` seconds while the player lives (or for good with `cycle_endless`).
    void start_muzzle_cycle(float delay);
    bool muzzle_cycle_running() const { return cycle_running_; }

    // A copy of the projectile template at `from`, turned by a drawn pitch and yaw.
    static SceneObject* spawn_projectile(const TemplateRef& projectile, Vec3 from,
                                         const ProjectileAim& aim);

    // The flash's projectile of a script that keeps `bullet_val`, `Projectile` and the bounds
    // `bulet_x_min` … `bulet_y_max` in its fields: fired only while `bullet_val` is 1, its pitch
    // drawn between the negated x bounds and its yaw between the y bounds.
    template <class Script> static void fire_by_fields(const Script& s, Vec3 from) {
        if (s.bullet_val == 1)
            spawn_projectile(
                s.Projectile, from,
                ProjectileAim{-s.bulet_x_min, -s.bulet_x_max, s.bulet_y_min, s.bulet_y_max});
    }

    // Those four bounds in the script's reflection, after its own fields.
    template <class Script> static void describe_bullet_ranges(TypeBuilder<Script>& t) {
        t.field("bulet_y_min", &Script::bulet_y_min)
            .field("bulet_y_max", &Script::bulet_y_max)
            .field("bulet_x_min", &Script::bulet_x_min)
            .field("bulet_x_max", &Script::bulet_x_max);
    }

    // Turns a character to face a point, about the vertical.
    static void face(SceneObject& character, Vec3 point);

    // Whether one of the player's bullets is flying (the bullet camera's copy or the named ones).
    static bool player_bullet_in_flight();

    // One step of the drain under fire: lowers the health and deepens the blood overlay when the
    // player lives, the rifle view is up (where `need_rifle_view`) and no player bullet flies.
    // False when nothing was drained.
    static bool drain(float& health, bool alive, Color& overlay, bool need_rifle_view);

    // Paints the briefing's blood image with the overlay colour.
    static void paint_blood(const Color& overlay);

protected:
    // The flash of one gun's muzzle at `from`: the script's projectile, if any.
    virtual void fire_projectile(Vec3 from) { (void)from; }
    // Health for the muzzle cycle's "while the player lives".
    bool player_alive() const;

    std::vector<std::string> cycle_guns{"Enemy Gun1", "Enemy Gun2", "Enemy Gun3"};
    float flash_period = 1;
    bool cycle_endless = false;

    // Timed shots: the shooter faces `marker`, sets `Firing Rifle`, and from 0.5 s on takes
    // `damage` from `health` every `period` seconds while it exists and health is at least 0,
    // enabling the muzzle's scale tween each time.
    Routine timed_shots(Ref<SceneObject> shooter, Ref<SceneObject> marker, Ref<SceneObject> muzzle,
                        float* health, float damage, float period);

private:
    void MuzzleFlash();
    void MuzzleOff();
    void OpenFireNow();

    bool cycle_running_ = false;
    bool market_guns_ = false;
};

} // namespace veltrane
